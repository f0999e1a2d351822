#pragma once
// The prompts of the command line: the switches ("/?", "/HELP") and a line
// that is not acceptable (what is wrong, and where to read the switches).
// Skinned message boxes, shown modally; each returns when answered.
#include <span>
#include <string>
#include <vector>

#include "core/cmdline/InstallerSwitches.h"

namespace qelvane {

// The program's switches (Install.exe's by default).
void ShowSwitchHelpDialog(std::span<const TSwitchHelp> Switches = InstallerSwitchHelp);
// Program names the program whose "/?" lists the switches.
void ShowCommandLineErrorDialog(const std::vector<std::wstring>& Errors, const std::wstring& Program = L"Install.exe");

} // namespace qelvane
