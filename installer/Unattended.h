#pragma once
// The install without questions ("/S", "/PROGRESS"): the start-up checks are
// answered by the exit code instead of a prompt, the folder given with "/D="
// is checked as a typed one, and the same install sequence as the wizard's
// reports to the view it is given (nothing on screen, or the progress
// window). Every step and the result go to the full log when one is open.
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "core/cmdline/ExitCode.h"
#include "core/cmdline/InstallerSwitches.h"
#include "installer/InstallSequence.h"

namespace qelvane {

// How long "/CLOSEAPPS" waits for the product to close.
inline constexpr DWORD CloseAppsTimeoutMs = 15000;

// Opens the full log asked for with "/LOG=" (nothing when LogFile is empty)
// and writes the program's command line first; false (the reason in the
// install log) when it cannot be created.
bool OpenFullLog(const std::wstring& LogFile, std::wstring_view Program, std::wstring_view CommandLine);

// Writes the errors of a command line that is not acceptable to the install
// log (and so the full log), one a line.
void LogCommandLineErrors(const std::vector<std::wstring>& Errors);

// The full log's last line (the exit code and its meaning), then the log is
// closed; returns Code.
TExitCode FinishRun(TExitCode Code);

// The exit code an install outcome ends the program with.
TExitCode ExitCodeOf(TInstallOutcome Outcome);

// What an exit code means, for the log's last line.
std::wstring ExitCodeText(TExitCode Code);

// Asks every running copy of ExeName to close (WM_CLOSE to each of its
// top-level windows) and waits up to TimeoutMs for them to end; true when
// none runs any more.
bool CloseRunningProgram(const std::wstring& ExeName, DWORD TimeoutMs);

// Whether this process runs with administrator rights (an elevated token).
bool HasAdministratorRights();

// The start-up checks without questions: another copy of the installer
// running, the product running (closed first with "/CLOSEAPPS"). Success
// when the install may go on.
TExitCode UnattendedStartupChecks(const TInstallOptions& Options);

// The product's check alone (the uninstaller's too): Success when it does
// not run, or when with CloseApps it was asked to close and did in time;
// ProductRunning otherwise.
TExitCode UnattendedProductCheck(bool CloseApps);

// Why the install folder given with "/D=" is refused (logged), as the user
// reads it; empty when it is not.
std::wstring GivenFolderRefusal(const std::wstring& Folder);

// Runs the install sequence into Options.Folder (the default folder when
// empty) reporting to View, and returns its exit code. A folder the rules
// refuse ends with FolderRefused before anything is touched (the sequence
// checks it); a text of two characters or fewer is refused too rather than
// read as the default.
TExitCode RunUnattendedInstall(const TInstallOptions& Options, TInstallView& View);

// The view of a silent install: nothing is shown; the copy failure goes to
// the full log.
class TSilentView : public TInstallView {
public:
  explicit TSilentView(std::wstring Folder) : FFolder(std::move(Folder)) {}
  std::wstring InstallPathText() override { return FFolder; }
  void SetStatus(const std::wstring&) override {}
  void SetProgressRange(int, int) override {}
  void SetProgress(int) override {}
  bool ProcessMessages() override { return false; }
  void ShowCopyFailure(const std::wstring& Text, const std::wstring& Caption) override;

private:
  std::wstring FFolder;
};

} // namespace qelvane
