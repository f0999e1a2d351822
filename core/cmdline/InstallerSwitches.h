#pragma once
// Install.exe's switches and what they ask for.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/cmdline/CommandLine.h"

namespace qelvane {

inline constexpr std::array<TSwitchSpec, 11> InstallerSwitches = {{
    {L"/S", TSwitchArg::None},
    {L"/PROGRESS", TSwitchArg::None},
    {L"/D", TSwitchArg::RestOfLine},
    {L"/LOG", TSwitchArg::Value},
    {L"/NORUN", TSwitchArg::None},
    {L"/NOWEB", TSwitchArg::None},
    {L"/NOSHORTCUTS", TSwitchArg::None},
    {L"/CLOSEAPPS", TSwitchArg::None},
    {L"/?", TSwitchArg::None},
    {L"/HELP", TSwitchArg::None},
    // The start-up benchmark's: the wizard's first frame, timed (scripts/bench).
    {L"--first-frame", TSwitchArg::None},
}};

struct TInstallOptions {
  bool Silent = false;   // no window at all
  bool Progress = false; // only the progress window, no questions
  bool Help = false;
  bool NoRun = false;
  bool NoWeb = false;
  bool NoShortcuts = false; // no desktop shortcut
  bool CloseApps = false;   // ask a running product to close instead of ending
  bool FirstFrame = false;
  std::wstring Folder;  // empty: the default (the wizard's path edit)
  std::wstring LogFile; // empty: no full log
  std::vector<std::wstring> Errors;

  // Nothing is asked: the silent and the progress-window modes.
  bool Unattended() const { return Silent || Progress; }
};

// The options of a command line. Errors are filled for anything not
// acceptable; the options recognised are set all the same (a bad line with
// "/S" is still told silently).
TInstallOptions ParseInstallerCommandLine(std::wstring_view Line);

// The switches as the help prompt lists them, one line each.
std::wstring InstallerSwitchHelp();

} // namespace qelvane
