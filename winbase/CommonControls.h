#pragma once
// The system's common control classes (progress bar, hot key). The library
// that holds them is loaded when a control first needs one, not when the
// program starts: the wizard's first page shows none of them.
#include <windows.h>

namespace qelvane {

// Registers the classes named by AClasses (ICC_* flags); false when the
// library or the registration failed.
bool InitCommonControlClasses(DWORD AClasses);

} // namespace qelvane
