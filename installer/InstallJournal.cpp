#include "installer/InstallJournal.h"

#include <windows.h>

#include <cstdio>

#include "installer/WriteAll.h"
#include "winbase/Exception.h"
#include "winbase/Guard.h"
#include "winbase/Handles.h"
#include "winbase/SecondThread.h"
#include "winbase/WinText.h"

namespace qelvane {

namespace {

// Steps run on second threads may log too: one line at a time.
struct TJournal {
  TSlimLock Lock;
  UniqueHandle File;
  std::wstring Path;
};

TJournal& TheJournal() {
  static TJournal j;
  return j;
}

} // namespace

void OpenInstallJournal(const std::wstring& Path) {
  TJournal& j = TheJournal();
  TSlimLock::TScope lock(j.Lock);
  j.File.reset(CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
  if (!j.File) throw EOSError(GetLastError(), L"Cannot create the log file \"" + Path + L"\"");
  j.Path = Path;
}

void CloseInstallJournal() {
  TJournal& j = TheJournal();
  TSlimLock::TScope lock(j.Lock);
  j.File.reset();
}

void Journal(std::wstring_view Line) {
  TJournal& j = TheJournal();
  TSlimLock::TScope lock(j.Lock);
  if (!j.File) return;
  SYSTEMTIME t;
  GetLocalTime(&t);
  char stamp[24];
  std::snprintf(stamp, sizeof(stamp), "%02u:%02u:%02u.%03u  ", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  // A message of several lines (a log prefix and its error) stays one line.
  std::wstring line(Line);
  for (size_t at = line.find(L"\r\n"); at != std::wstring::npos; at = line.find(L"\r\n", at))
    line.replace(at, 2, L" | ");
  const std::string text = stamp + WideToAnsi(line, CP_UTF8) + "\r\n";
  // The log never stops the run: a write that fails ends the log alone.
  GuardAndLog([&] { WriteAll(j.File.get(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), j.Path); },
              [&](const std::exception&) { j.File.reset(); });
}

} // namespace qelvane
