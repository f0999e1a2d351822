#include "installer/TempCopy.h"

#include <cstdint>
#include <cwchar>
#include <string>

#include "installer/Profile.h"
#include "winbase/Files.h"
#include "winbase/Handles.h"

namespace qelvane {

namespace {

// Names the environment variable that tells the copy the handles (numbers)
// of the process that started it and of the pipe's end its code goes into:
// "<process>,<pipe>".
constexpr const wchar_t* StarterVariable = L"QELVANE_UNINSTALL_STARTER";

std::wstring StarterValue() {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(StarterVariable, value, 64);
  return n > 0 && n < 64 ? std::wstring(value, n) : std::wstring();
}

HANDLE HandleFrom(const wchar_t* Text, wchar_t** End) {
  return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::wcstoull(Text, End, 10)));
}

std::wstring HandleText(HANDLE Handle) {
  return std::to_wstring(reinterpret_cast<uintptr_t>(Handle));
}

// The copy's side: taken from the variable once (the variable goes, so
// programs the copy starts do not take it over).
struct TStarter {
  HANDLE Process = nullptr;
  HANDLE Pipe = nullptr;
  bool Reported = false;
};

TStarter& Starter() {
  static TStarter starter = [] {
    TStarter s;
    const std::wstring value = StarterValue();
    if (value.empty()) return s;
    SetEnvironmentVariableW(StarterVariable, nullptr);
    wchar_t* end = nullptr;
    s.Process = HandleFrom(value.c_str(), &end);
    if (*end == L',') s.Pipe = HandleFrom(end + 1, &end);
    return s;
  }();
  return starter;
}

// The starter's side: the copy's code from the pipe, or, when the copy ended
// without writing one, its process's exit code.
DWORD WaitForCopy(HANDLE Pipe, HANDLE Process) {
  DWORD code = 0, read = 0;
  if (ReadFile(Pipe, &code, sizeof code, &read, nullptr) && read == sizeof code) return code;
  WaitForSingleObject(Process, INFINITE);
  return GetExitCodeProcess(Process, &code) ? code : DWORD(1);
}

} // namespace

bool IsTemporaryCopy() {
  return Starter().Process != nullptr;
}

void ReportToStarter(DWORD Code) {
  TStarter& s = Starter();
  if (!s.Process || s.Reported) return;
  s.Reported = true;
  if (s.Pipe) {
    DWORD written = 0;
    WriteFile(s.Pipe, &Code, sizeof Code, &written, nullptr);
    CloseHandle(s.Pipe);
    s.Pipe = nullptr;
  }
  WaitForSingleObject(s.Process, 60000);
  CloseHandle(s.Process);
}

std::optional<DWORD> RunFromTemporaryCopy() {
  if (IsTemporaryCopy()) return std::nullopt;
  wchar_t temp[MAX_PATH + 1] = {};
  if (!GetTempPathW(MAX_PATH + 1, temp)) return std::nullopt;
  const std::wstring copy =
      std::wstring(temp) + L"~" + ProductTag() + L"Uninstall" + std::to_wstring(GetCurrentProcessId()) + L".exe";
  if (!CopyFileW(ExeFileName().c_str(), copy.c_str(), FALSE)) return std::nullopt;
  // Handed down to the copy and never used there: when the copy ends, the
  // last handle closes and the file is deleted.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  UniqueHandle deleteOnClose(
      CreateFileW(copy.c_str(), 0, FILE_SHARE_READ, &inherit, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  HANDLE self = nullptr, readEnd = nullptr, writeEnd = nullptr;
  if (!deleteOnClose ||
      !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0)) {
    deleteOnClose.reset();
    DeleteFileW(copy.c_str());
    return std::nullopt;
  }
  UniqueHandle starter(self);
  // Only the write end is inherited: once the copy's end closes, a read
  // returns, with the code or without.
  SECURITY_ATTRIBUTES noInherit{sizeof noInherit, nullptr, FALSE};
  if (!CreatePipe(&readEnd, &writeEnd, &noInherit, 0)) {
    deleteOnClose.reset();
    return std::nullopt;
  }
  UniqueHandle reader(readEnd), writer(writeEnd);
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  SetEnvironmentVariableW(StarterVariable, (HandleText(self) + L"," + HandleText(writeEnd)).c_str());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring commandLine = GetCommandLineW();
  const bool started =
      CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(StarterVariable, nullptr);
  if (!started) {
    deleteOnClose.reset();
    return std::nullopt;
  }
  CloseHandle(pi.hThread);
  UniqueHandle copyProcess(pi.hProcess);
  writer.reset();
  return WaitForCopy(reader.get(), copyProcess.get());
}

} // namespace qelvane
