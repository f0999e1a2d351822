#include "installer/TempCopy.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "installer/Profile.h"
#include "winbase/Files.h"
#include "winbase/Handles.h"

namespace qelvane {

namespace {

// Names the environment variable that tells the copy the handle (a number)
// of the process that started it.
constexpr const wchar_t* StarterVariable = L"QELVANE_UNINSTALL_STARTER";

std::wstring StarterValue() {
  wchar_t value[32] = {};
  const DWORD n = GetEnvironmentVariableW(StarterVariable, value, 32);
  return n > 0 && n < 32 ? std::wstring(value, n) : std::wstring();
}

} // namespace

bool IsTemporaryCopy() {
  return !StarterValue().empty();
}

bool RunFromTemporaryCopy() {
  if (const std::wstring starter = StarterValue(); !starter.empty()) {
    // The copy: the starter's file is free once the starter has ended. The
    // variable goes, so programs this one starts do not take it over.
    SetEnvironmentVariableW(StarterVariable, nullptr);
    const HANDLE process =
        reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::wcstoull(starter.c_str(), nullptr, 10)));
    WaitForSingleObject(process, 60000);
    CloseHandle(process);
    return false;
  }
  wchar_t temp[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, temp)) return false;
  const std::wstring copy =
      std::wstring(temp) + L"~" + ProductTag() + L"Uninstall" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  if (!CopyFileW(ExeFileName().c_str(), copy.c_str(), FALSE)) return false;
  // Handed down to the copy and never used there: when the copy ends, the
  // last handle closes and the file is deleted.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  UniqueHandle deleteOnClose(
      CreateFileW(copy.c_str(), 0, FILE_SHARE_READ, &inherit, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  HANDLE self = nullptr;
  if (!deleteOnClose ||
      !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0)) {
    deleteOnClose.reset();
    DeleteFileW(copy.c_str());
    return false;
  }
  UniqueHandle starter(self);
  SetEnvironmentVariableW(StarterVariable, std::to_wstring(reinterpret_cast<uintptr_t>(self)).c_str());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring commandLine = GetCommandLineW();
  const bool started =
      CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(StarterVariable, nullptr);
  if (!started) {
    deleteOnClose.reset();
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

} // namespace qelvane
