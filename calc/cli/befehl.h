#pragma once
// The subcommands of `salrix`. Each returns the exit code.
#include <string>
#include <vector>

#include "platform/befehlszeile/optionen.h"

namespace salrix::cli {

using plattform::ArgumenteHoechstens;
using plattform::EAufruf;
using plattform::OptionenLesen;
using plattform::TOptionDefinition;
using plattform::TOptionen;

int Abrechnung(const std::vector<std::string>& argumente);
int Tabelle(const std::vector<std::string>& argumente);
int Stapel(const std::vector<std::string>& argumente);
int Brutto(const std::vector<std::string>& argumente);
int Kurve(const std::vector<std::string>& argumente);

// The options each command reads, also for the shell's completion.
std::vector<TOptionDefinition> AbrechnungOptionen();
std::vector<TOptionDefinition> TabellenOptionen();
std::vector<TOptionDefinition> StapelOptionen();
std::vector<TOptionDefinition> BruttoOptionen();
std::vector<TOptionDefinition> KurveOptionen();

// Exit codes of the command line.
inline constexpr int kErfolg = 0;
inline constexpr int kTeilweiseFehler = 1;
inline constexpr int kAufruffehler = 2;

}  // namespace salrix::cli
