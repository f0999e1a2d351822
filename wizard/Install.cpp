// Program entry of the installer. The command line (core/cmdline) picks the
// mode: "/S" installs with no window at all (the skin is not even loaded),
// "/PROGRESS" shows only the progress window, "/?" shows the switches; a line
// that is not acceptable is told (silently: in the logs) and ends with its
// exit code. Otherwise the skin is loaded before any window; a second copy of
// the installer and a running product are each answered by their prompt
// (both, one after the other, when both apply); then the wizard runs as the
// main form until it closes. Every mode ends with the exit codes of
// core/cmdline/ExitCode.h.
// "--first-frame" prints the start-up breakdown when the wizard's first frame
// is painted (milliseconds since process start) and ends; scripts/bench uses it.
#include <objbase.h>
#include <windows.h>

#include <string>

#include "core/cmdline/InstallerSwitches.h"
#include "installer/Profile.h"
#include "installer/StartupChecks.h"
#include "installer/Unattended.h"
#include "winbase/StartupBreakdown.h"
#include "skin/SkinStartup.h"
#include "skinui/HintWindow.h"
#include "ui/Application.h"
#include "wizard/Agreement.h"
#include "wizard/CommandLinePrompts.h"
#include "wizard/FolderPrompt.h"
#include "wizard/InstallerMain.h"
#include "wizard/ProgressWindow.h"
#include "wizard/Prompts.h"

using namespace qelvane;

namespace {

// Chains the wizard's message handling: after its first paint the windows
// inside it are painted at once too (the whole first frame), then the
// breakdown is printed and the message loop ends.
void ReportFirstFrame(TfrmInstallerMain& AMain, TStartupBreakdown& AStartup) {
  AMain.WindowProc = [&AMain, &AStartup, inner = AMain.WindowProc, done = false](TMessage& m) mutable {
    inner(m);
    if (m.Msg != WM_PAINT || done) return;
    done = true;
    RedrawWindow(AMain.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    AStartup.PrintFirstFrame("first-composition");
    Application().Terminate();
  };
}

// The full log's last line, then the exit code.
int Finish(TExitCode ACode) {
  return static_cast<int>(FinishRun(ACode));
}

// "/S": no window, no prompt, no skin.
int RunSilent(const TInstallOptions& AOptions, const wchar_t* ACommandLine) {
  if (!OpenFullLog(AOptions.LogFile, L"Install.exe", ACommandLine)) return Finish(TExitCode::BadCommandLine);
  if (!AOptions.Errors.empty()) {
    LogCommandLineErrors(AOptions.Errors);
    return Finish(TExitCode::BadCommandLine);
  }
  if (const TExitCode code = UnattendedStartupChecks(AOptions); code != TExitCode::Success) return Finish(code);
  TSilentView view(AOptions.Folder);
  return Finish(RunUnattendedInstall(AOptions, view));
}

// "/PROGRESS": the start-up checks without questions, then the install in
// the progress window.
int RunWithProgress(const TInstallOptions& AOptions) {
  if (const TExitCode code = UnattendedStartupChecks(AOptions); code != TExitCode::Success) return Finish(code);
  auto& form = TComponent::Create<TfrmInstallProgress>(Application(), AOptions.Folder);
  form.FinishCreation();
  form.Show();
  Application().ProcessMessages();
  return Finish(form.WhileInstalling([&] { return RunUnattendedInstall(AOptions, form); }));
}

// The wizard, as without switches, with what the switches ask of it.
int RunWizard(const TInstallOptions& AOptions, TStartupBreakdown& AStartup) {
  if (!AOptions.Folder.empty()) {
    if (const std::wstring refusal = GivenFolderRefusal(AOptions.Folder); !refusal.empty()) {
      ShowFolderRefusedDialog(refusal);
      return Finish(TExitCode::FolderRefused);
    }
  }
  TExitCode stopped = TExitCode::Success;
  if (IsInstallerRunning()) {
    ShowInstallerRunningDialog();
    StopInstaller();
    stopped = TExitCode::AlreadyRunning;
  }
  // A terminate request never ends a prompt's modal loop, so this prompt is
  // answered even after the one above.
  if (IsProgramRunning(std::wstring(MainExeName)) && ShowInstanceRunningDialog() != mrRetry) {
    StopInstaller();
    if (stopped == TExitCode::Success) stopped = TExitCode::ProductRunning;
  }
  AStartup.Mark("start-checks");

  if (!Installer().ContinueStartup) {
    Application().Run(); // returns at once: termination was requested
    Application().Terminate();
    return Finish(stopped);
  }
  TfrmInstallerMain& main = Application().CreateForm<TfrmInstallerMain>();
  main.SetFinishActions(!AOptions.NoRun, !AOptions.NoWeb);
  main.SetDesktopShortcut(!AOptions.NoShortcuts);
  if (!AOptions.Folder.empty()) main.SetInstallPath(AOptions.Folder);
  AStartup.Mark("wizard-build");
  TfrmAgreement& agreement = Application().CreateForm<TfrmAgreement>();
  main.OnShowAgreement = [&agreement] { agreement.ShowModal(); };
  AStartup.Mark("agreement-build");
  if (AOptions.FirstFrame) ReportFirstFrame(main, AStartup);
  main.Show();
  Application().Run();
  return Finish(main.ExitCode());
}

// Every mode that shows a window: the skin is loaded first.
int RunWithWindows(const TInstallOptions& AOptions, const wchar_t* ACommandLine, TStartupBreakdown& AStartup) {
  // The skin manager loads the embedded skin before any window exists.
  InitSkinEngineAtStartup();
  // Drawing elements show their hints in the skinned hint window.
  InstallGDIHintWindows();
  AStartup.Mark("skin-load");
  if (!AOptions.Errors.empty()) {
    LogCommandLineErrors(AOptions.Errors);
    ShowCommandLineErrorDialog(AOptions.Errors);
    return Finish(TExitCode::BadCommandLine);
  }
  if (AOptions.Help) {
    ShowSwitchHelpDialog();
    return Finish(TExitCode::Success);
  }
  if (!OpenFullLog(AOptions.LogFile, L"Install.exe", ACommandLine)) {
    ShowCommandLineErrorDialog({L"无法创建日志文件: " + AOptions.LogFile});
    return Finish(TExitCode::BadCommandLine);
  }
  return AOptions.Progress ? RunWithProgress(AOptions) : RunWizard(AOptions, AStartup);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR ACmdLine, int) {
  TStartupBreakdown startup;
  const TInstallOptions options = ParseInstallerCommandLine(ACmdLine);
  Installer().ContinueStartup = true;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int code =
      // "/S" with "/?" shows the switches; a bad line with "/S" stays silent.
      options.Silent && (!options.Help || !options.Errors.empty()) ? RunSilent(options, ACmdLine)
                                                                   : RunWithWindows(options, ACmdLine, startup);
  // Forms (a released prompt too) go while everything they use still exists.
  Application().DestroyComponents();
  CoUninitialize();
  return code;
}
