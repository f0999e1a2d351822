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

} // namespace qelvane
