#include "winbase/CommonControls.h"

#include <commctrl.h>

#include "winbase/SystemFunction.h"

namespace qelvane {

bool InitCommonControlClasses(DWORD AClasses) {
  using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  static const auto init = SystemFunction<TInit>(L"comctl32.dll", "InitCommonControlsEx");
  if (!init) return false;
  const INITCOMMONCONTROLSEX icc{sizeof icc, AClasses};
  return init(&icc) != FALSE;
}

} // namespace qelvane
