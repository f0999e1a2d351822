#pragma once
// Uninstall.exe's switches and what they ask for. The line is parsed by the
// same rules as Install.exe's (CommandLine.h); the help prompt lists
// UninstallerSwitchHelp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/cmdline/CommandLine.h"
#include "core/cmdline/InstallerSwitches.h"

namespace qelvane {

inline constexpr std::array<TSwitchDef, 7> UninstallerSwitches = {{
    {L"/S", TSwitchArg::None},
    {L"/LOG", TSwitchArg::Value},
    {L"/KEEPDATA", TSwitchArg::None},
    {L"/REMOVEDATA", TSwitchArg::None},
    {L"/CLOSEAPPS", TSwitchArg::None},
    {L"/?", TSwitchArg::None},
    {L"/HELP", TSwitchArg::None},
}};

struct TUninstallOptions {
  bool Silent = false; // no window at all
  bool Help = false;
  bool RemoveData = false; // also the user's settings and data ("/KEEPDATA", the default, keeps them)
  bool CloseApps = false;  // ask a running product to close instead of ending
  std::wstring LogFile;    // empty: no full log
  std::vector<std::wstring> Errors;
};

// The options of Uninstall.exe's command line (without the program's name).
// Errors are filled for anything not acceptable, "/KEEPDATA" with
// "/REMOVEDATA" too; the options recognised are set all the same.
TUninstallOptions ParseUninstallerCommandLine(std::wstring_view Line);

inline constexpr std::array<TSwitchHelp, 6> UninstallerSwitchHelp = {{
    {L"/S", L"静默卸载,不显示任何窗口"},
    {L"/LOG=<文件>", L"把每一步写入日志文件(UTF-8)"},
    {L"/KEEPDATA", L"保留我的设置和数据(默认)"},
    {L"/REMOVEDATA", L"同时删除我的设置和数据"},
    {L"/CLOSEAPPS", L"程序正在运行时请它关闭"},
    {L"/? 或 /HELP", L"显示本说明"},
}};

} // namespace qelvane
