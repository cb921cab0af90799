#pragma once
// The grid editor's keys in the running program's settings file: read at
// creation (TFrmSch::LeggiFileIni, also run by the archive folder dialog's
// start-up), written at destruction (TFrmSch::ScriviFileIni), and the
// archive choices copied into the other programs' settings files
// (TFrmSch::PAggiornaCBDXCBDYInTuttiFileIni). The members are in
// editor_settings.cpp.
#include <string>

namespace px {

// "PAROLIX" + ProgramDigit + ".Ini", in the settings folder.
std::string EditorSettingsFile();

// A whole number written in a settings value (blanks around it allowed).
bool ParseSettingsNumber(const std::string& text, int& value);

}  // namespace px
