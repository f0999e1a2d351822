#pragma once
// Install.exe's switches and what they ask for.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/cmdline/CommandLine.h"

namespace qelvane {

inline constexpr std::array<TSwitchDef, 11> InstallerSwitches = {{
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

// The switches as the help prompt lists them: the switch, what it does.
struct TSwitchHelp {
  std::wstring_view Switch, Text;
};
inline constexpr std::array<TSwitchHelp, 9> InstallerSwitchHelp = {{
    {L"/S", L"静默安装,不显示任何窗口"},
    {L"/PROGRESS", L"只显示安装进度,不询问"},
    {L"/D=<目录>", L"安装目录(不带引号时须放在最后)"},
    {L"/LOG=<文件>", L"把每一步写入日志文件(UTF-8)"},
    {L"/NORUN", L"完成后不运行程序"},
    {L"/NOWEB", L"完成后不打开网站"},
    {L"/NOSHORTCUTS", L"不创建桌面快捷方式"},
    {L"/CLOSEAPPS", L"程序正在运行时请它关闭"},
    {L"/? 或 /HELP", L"显示本说明"},
}};

} // namespace qelvane
