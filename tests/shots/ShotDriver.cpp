// shot_driver.exe: one user action on a window of the virtual display, for
// the screenshot script. "click W H X Y" clicks at (X, Y) of the visible
// top-level window whose size is W x H (H 0: any height); "type W H TEXT" types into its edit;
// "rect W H" prints its left and top; "close W H" closes it as its close
// button would; "prompt" prints the size of a visible form that is not the
// wizard; "ok" presses OK on a visible system message box; "install EXE" starts an installer and
// takes it through a quick install as a user would, returning its exit code;
// "uninstall EXE [data]" starts an uninstaller and takes its form through a
// removal (ticking "remove my settings and data" with "data"), returning the
// uninstaller's exit code; "hold FILE MS" keeps a file open, unshared, for MS
// milliseconds (a file in use).
// "freeze W H" waits for that window and for its progress bar to be a third
// of the way, then suspends its process, so a window that is soon gone (the
// progress window) can be shot.
// "key W H VK [TIMES]" presses a virtual key on the window as the keyboard would.
// Exit code 0 when done.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
// clang-format on

#include <cstdio>
#include <string>

#include "tests/e2e/WizardDriver.h"
#include "winbase/Handles.h"

using namespace qelvane;
using namespace qelvane::test;

namespace {

HWND FindBySize(int W, int H) {
  struct TF {
    int W, H;
    HWND Found = nullptr;
  } f{W, H};
  EnumWindows(
      [](HWND w, LPARAM l) CALLBACK -> BOOL {
        auto* f = reinterpret_cast<TF*>(l);
        RECT r;
        if (!IsWindowVisible(w) || !GetWindowRect(w, &r)) return TRUE;
        if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_NOACTIVATE) return TRUE; // a drop shadow
        if (r.right - r.left == f->W && (f->H == 0 || r.bottom - r.top == f->H)) {
          f->Found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&f));
  return f.Found;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  // Sizes, positions and clicks in screen pixels, as the (DPI-aware) forms
  // have them at any display scale.
  SetProcessDPIAware();
  const std::wstring verb = argv[1];
  if (verb == L"list") { // the visible top-level windows and their sizes
    EnumWindows(
        [](HWND w, LPARAM) CALLBACK -> BOOL {
          RECT r;
          if (IsWindowVisible(w) && GetWindowRect(w, &r))
            std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
          return TRUE;
        },
        0);
    return 0;
  }
  if (verb == L"ok") {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (!box) return 1;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  }
  if (verb == L"prompt") { // the size of a visible form that is not the wizard
    struct TP {
      HWND Found = nullptr;
    } p;
    EnumWindows(
        [](HWND w, LPARAM l) CALLBACK -> BOOL {
          RECT r;
          wchar_t cls[64] = {};
          GetClassNameW(w, cls, 64);
          if (!IsWindowVisible(w) || !GetWindowRect(w, &r) || std::wstring(cls) == L"#32770") return TRUE;
          if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_NOACTIVATE) return TRUE; // a drop shadow
          if (r.right - r.left == 562 && r.bottom - r.top == 371) return TRUE;
          if (r.right - r.left < 100 || r.bottom - r.top < 60) return TRUE;
          reinterpret_cast<TP*>(l)->Found = w;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&p));
    RECT r;
    if (!p.Found || !GetWindowRect(p.Found, &r)) return 1;
    std::printf("%ld %ld\n", r.right - r.left, r.bottom - r.top);
    return 0;
  }
  if (verb == L"install" && argc >= 3) {
    TInstallerProcess installer(argv[2]);
    if (!installer.Id()) return 3;
    TWizardAutopilot pilot(installer.Id());
    const DWORD start = GetTickCount();
    for (;;) {
      const DWORD rc = installer.WaitForExit(200);
      if (rc != STILL_ACTIVE) return static_cast<int>(rc);
      if (GetTickCount() - start > 600000) return 4; // a prompt nobody answers
      pilot.Step();
    }
  }
  if (verb == L"hold" && argc >= 4) {
    HANDLE file = CreateFileW(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    Sleep(static_cast<DWORD>(_wtoi(argv[3])));
    CloseHandle(file);
    return 0;
  }
  if (verb == L"uninstall" && argc >= 3) {
    auto uninstaller = StartUninstaller(argv[2]);
    if (!uninstaller) return 3;
    return static_cast<int>(DriveUninstaller(*uninstaller, argc >= 4 && std::wstring(argv[3]) == L"data"));
  }
  if (verb == L"freeze" && argc >= 4) {
    HWND w = nullptr;
    for (const DWORD start = GetTickCount(); !w && GetTickCount() - start < 20000; Sleep(20))
      w = FindBySize(_wtoi(argv[2]), _wtoi(argv[3]));
    if (!w) return 1;
    // Held as soon as its progress bar is under way, or after a while: the
    // demo install is over in a few tenths of a second, so each question to
    // the busy window waits only briefly. The installing page's windows are
    // made when it first shows.
    HWND bar = WaitForChildOfClass(w, L"msctls_progress32");
    for (const DWORD start = GetTickCount(); bar && GetTickCount() - start < 10000; Sleep(5)) {
      DWORD_PTR pos = 0, max = 0;
      SendMessageTimeoutW(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 30, &pos);
      SendMessageTimeoutW(bar, PBM_GETRANGE, FALSE, 0, SMTO_ABORTIFHUNG, 30, &max);
      if (max > 0 && pos > 0) break;
    }
    Sleep(40); // the bar's next redraw
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    UniqueHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 t{};
    t.dwSize = sizeof t;
    for (BOOL more = Thread32First(snap.get(), &t); more; more = Thread32Next(snap.get(), &t)) {
      if (t.th32OwnerProcessID != pid) continue;
      UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, t.th32ThreadID));
      if (thread) SuspendThread(thread.get());
    }
    return 0;
  }
  if (argc < 4) return 2;
  HWND w = FindBySize(_wtoi(argv[2]), _wtoi(argv[3]));
  if (!w) return 1;
  if (verb == L"rect") {
    RECT r;
    GetWindowRect(w, &r);
    std::printf("%ld %ld %ld\n", r.left, r.top, r.bottom - r.top);
    return 0;
  }
  if (verb == L"close") {
    PostMessageW(w, WM_CLOSE, 0, 0);
    return 0;
  }
  if (verb == L"click" && argc >= 6) {
    ClickForm(w, _wtoi(argv[4]), _wtoi(argv[5]));
    return 0;
  }
  if (verb == L"hover" && argc >= 6) {
    HoverForm(w, _wtoi(argv[4]), _wtoi(argv[5]));
    return 0;
  }
  if (verb == L"key" && argc >= 5) {
    PressKey(w, static_cast<WORD>(_wtoi(argv[4])), argc >= 6 ? _wtoi(argv[5]) : 1);
    return 0;
  }
  if (verb == L"type" && argc >= 5) {
    HWND edit = WaitForChildOfClass(w, L"Edit");
    if (!edit) return 1;
    TypeInto(edit, argv[4]);
    return 0;
  }
  return 2;
}
