#pragma once
// The one boundary between the controls, which hold Unicode, and the engine and the INI files,
// which hold cp1252 bytes. Every text crosses it here and nowhere else.
#include <QString>
#include <string>
#include <string_view>

namespace plattform {

QString AusCp1252(std::string_view text);

// Characters that cp1252 cannot hold become '?'.
std::string NachCp1252(const QString& text);

}  // namespace plattform
