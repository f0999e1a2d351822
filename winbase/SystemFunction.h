#pragma once
// Functions of the system looked up at run time: those of newer systems
// (absent on older ones) and those of libraries the program loads only when
// it first needs them.
#include <windows.h>

namespace qelvane {

// The function AName of ADll, loading the library if it is not loaded yet;
// null when either is absent.
template <class F> F SystemFunction(const wchar_t* ADll, const char* AName) {
  HMODULE m = GetModuleHandleW(ADll);
  if (!m) m = LoadLibraryW(ADll);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, AName))) : nullptr;
}

} // namespace qelvane
