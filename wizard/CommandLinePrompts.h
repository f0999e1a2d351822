#pragma once
// The prompts of the command line: the switches ("/?", "/HELP") and a line
// that is not acceptable (what is wrong, and where to read the switches).
// Skinned message boxes, shown modally; each returns when answered.
#include <string>
#include <vector>

namespace qelvane {

void ShowSwitchHelpDialog();
void ShowCommandLineErrorDialog(const std::vector<std::wstring>& Errors);

} // namespace qelvane
