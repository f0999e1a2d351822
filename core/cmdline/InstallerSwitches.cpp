#include "core/cmdline/InstallerSwitches.h"

namespace qelvane {

TInstallOptions ParseInstallerCommandLine(std::wstring_view Line) {
  const TCommandLine c = ParseCommandLine(Line, InstallerSwitches);
  TInstallOptions o;
  o.Silent = c.Has(L"/S");
  o.Progress = c.Has(L"/PROGRESS");
  o.Help = c.Has(L"/?") || c.Has(L"/HELP");
  o.NoRun = c.Has(L"/NORUN");
  o.NoWeb = c.Has(L"/NOWEB");
  o.NoShortcuts = c.Has(L"/NOSHORTCUTS");
  o.CloseApps = c.Has(L"/CLOSEAPPS");
  o.FirstFrame = c.Has(L"--first-frame");
  o.Folder = c.Value(L"/D");
  o.LogFile = c.Value(L"/LOG");
  o.Errors = c.Errors();
  if (o.Silent && o.Progress) o.Errors.push_back(L"/S 与 /PROGRESS 不能同时使用");
  return o;
}

std::wstring InstallerSwitchHelp() {
  return L"/S  静默安装,不显示任何窗口\r\n"
         L"/PROGRESS  只显示安装进度,不询问\r\n"
         L"/D=<目录>  安装目录(须放在最后,或加引号)\r\n"
         L"/LOG=<文件>  把每一步写入日志文件(UTF-8)\r\n"
         L"/NORUN  完成后不运行程序\r\n"
         L"/NOWEB  完成后不打开网站\r\n"
         L"/NOSHORTCUTS  不创建桌面快捷方式\r\n"
         L"/CLOSEAPPS  程序正在运行时请它关闭\r\n"
         L"/? 或 /HELP  显示本说明";
}

} // namespace qelvane
