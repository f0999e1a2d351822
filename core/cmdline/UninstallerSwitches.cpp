#include "core/cmdline/UninstallerSwitches.h"

namespace qelvane {

TUninstallOptions ParseUninstallerCommandLine(std::wstring_view Line) {
  const TCommandLine c = ParseCommandLine(Line, UninstallerSwitches);
  TUninstallOptions o;
  o.Silent = c.Has(L"/S");
  o.Help = c.Has(L"/?") || c.Has(L"/HELP");
  o.RemoveData = c.Has(L"/REMOVEDATA");
  o.CloseApps = c.Has(L"/CLOSEAPPS");
  o.LogFile = c.Value(L"/LOG");
  o.Errors = c.Errors();
  if (o.RemoveData && c.Has(L"/KEEPDATA")) o.Errors.push_back(L"/KEEPDATA 与 /REMOVEDATA 不能同时使用");
  return o;
}

} // namespace qelvane
