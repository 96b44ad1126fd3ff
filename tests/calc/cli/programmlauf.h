#pragma once
// Runs a program with arguments and a text on its standard input, and collects what it writes.
#include <string>
#include <vector>

namespace testhilfe {

struct TLauf {
  int Rueckgabe = -1;
  std::string Ausgabe;
  std::string Fehler;
};

TLauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                 const std::string& eingabe = "");

std::string DateiLesen(const std::string& pfad);
void DateiSchreiben(const std::string& pfad, const std::string& inhalt);

}  // namespace testhilfe
