#pragma once
// Running the built Install.exe from end-to-end tests: answering its message
// box, killing it at a chosen archive entry, damaging its payload, pointing
// its default folder elsewhere, and shell commands on the Unix side of Wine.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qelvane::test {

// Folder of the Windows build (Install.exe, its log), ending in a backslash.
std::wstring BuildFolder();
std::wstring InstallExe();
// The demo payload's files as packed: build/win/installer/demo-payload\.
std::wstring DemoPayloadFolder();

// The installer's failure-only log beside it, and its text.
std::wstring InstallerLogPath();
std::wstring InstallerLogText();
// UTF-8 for test messages.
std::string Utf8(const std::wstring& Text);

struct TInstallerRun {
  DWORD ExitCode = DWORD(-1);
  // Each message box shown: caption + "|" + text. Each is answered with OK.
  std::vector<std::wstring> Boxes;
  // The window class of each visible top-level window the process showed.
  std::vector<std::wstring> Windows;
};
// Runs the installer with Args after its name (a wizard is taken through a
// quick install) and waits for its end.
TInstallerRun RunInstaller(const std::wstring& Exe = InstallExe(), const std::wstring& Args = L"");

// Runs the installer under the debugger. AtOutput is called with the
// installer held at each line of its debug output (one per archive entry),
// Idle between debug events while it runs. Returns its exit code, DWORD(-1)
// when it did not start or did not end within four minutes.
struct TDebuggedRun {
  std::function<void(const PROCESS_INFORMATION& AInstaller, const std::string& ALine)> AtOutput;
  std::function<void(const PROCESS_INFORMATION& AInstaller)> Idle;
};
DWORD RunInstallerDebugged(const TDebuggedRun& ARun);

// Runs the installer under the debugger and kills it when its debug output
// (one line per archive entry) first names Entry. False when it never did.
bool RunInstallerKilledAt(const std::string& Entry);

// A copy of Install.exe beside it whose payload stream has flipped bytes.
std::wstring DamagedInstaller();

// Sets the program folder the installer defaults to (restored by the
// destructor).
class TProgramFilesDir {
public:
  explicit TProgramFilesDir(const std::wstring& Folder);
  ~TProgramFilesDir();

private:
  std::wstring FSaved;
};

// Runs a shell command on the Unix side and returns its exit status (-1 when
// it did not run). Wine starts Unix programs without a handle to wait on, so
// the command reports its status through a file.
int RunUnix(const std::string& Command);
// The Unix path of a Windows path ('' when Wine does not say).
std::string UnixPath(const std::wstring& Path);

} // namespace qelvane::test
