// Program entry of the uninstaller. Started from the product folder, it
// starts a copy of itself from the temporary folder, waits for the copy's
// exit code and ends with it, so that its own file can be removed too and
// whoever started it still learns the result (installer/TempCopy.h).
//
// The copy reads the command line (core/cmdline/UninstallerSwitches.h): "/S"
// removes with no window at all (the skin is not even loaded), "/?" shows the
// switches, a line that is not acceptable is told (silently: in the logs).
// Otherwise it loads the skin; without a usable install record a prompt says
// so and it ends; while another installer or uninstaller of the product runs,
// it says so (silently: in the log) and ends; a running product is answered by the installer's prompt
// (retry or cancel); then the uninstaller's form runs until it closes. Both
// run the same removal (RemoveInstallation). Every mode ends with the exit
// codes of core/cmdline/ExitCode.h.
#include <objbase.h>
#include <windows.h>

#include "core/cmdline/UninstallerSwitches.h"
#include "installer/InstallJournal.h"
#include "installer/InstallLog.h"
#include "installer/Profile.h"
#include "installer/Removal.h"
#include "installer/StartupChecks.h"
#include "installer/TempCopy.h"
#include "installer/Unattended.h"
#include "skin/SkinStartup.h"
#include "skinui/HintWindow.h"
#include "ui/Application.h"
#include "winbase/Log.h"
#include "wizard/CommandLinePrompts.h"
#include "wizard/FolderPrompt.h"
#include "wizard/Prompts.h"
#include "wizard/UninstallMain.h"

using namespace qelvane;

namespace {

// What the prompt says when another installer or uninstaller runs.
constexpr const wchar_t* AnotherSetupRunningText = L"Qelvane 3.0 的安装或卸载程序正在运行。";

// Why there is nothing to remove, as the prompt says it (empty: there is).
std::wstring NothingToRemoveText(TRemovalOutcome AOutcome) {
  switch (AOutcome) {
  case TRemovalOutcome::NoRecord:
    return L"Qelvane 3.0 没有安装在这台电脑上，没有需要卸载的内容。";
  case TRemovalOutcome::DamagedRecord:
    return L"Qelvane 3.0 的安装信息已损坏，无法卸载。请重新安装后再卸载。";
  default:
    return {};
  }
}

// The exit code a removal that ran ends with.
TExitCode RemovalExitCode(const TRemovalResult& AResult) {
  switch (AResult.Outcome) {
  case TRemovalOutcome::Removed:
    return TExitCode::Success;
  case TRemovalOutcome::Incomplete:
    return TExitCode::RemovalIncomplete;
  case TRemovalOutcome::NoRecord:
  case TRemovalOutcome::DamagedRecord:
    return TExitCode::NothingToRemove;
  case TRemovalOutcome::Installed:
    break;
  }
  return TExitCode::Cancelled;
}

// One installer or uninstaller of the product at a time (they share the
// installer's mutex): two removals, or a removal under an install, would take
// files from each other. Logged when another runs.
bool AnotherSetupRunning() {
  if (!IsInstallerRunning()) return false;
  Journal(L"another installer or uninstaller of the product is running");
  return true;
}

// "/S": no window, no prompt, no skin; the form's removal with the data
// choice of the command line.
TExitCode RunSilent(const TUninstallOptions& AOptions, const wchar_t* ACommandLine) {
  if (!OpenFullLog(AOptions.LogFile, L"Uninstall.exe", ACommandLine)) return FinishRun(TExitCode::BadCommandLine);
  if (!AOptions.Errors.empty()) {
    LogCommandLineErrors(AOptions.Errors);
    return FinishRun(TExitCode::BadCommandLine);
  }
  if (!HasAdministratorRights()) {
    WriteInstallLog(L"StartupChecks:卸载需要管理员权限");
    return FinishRun(TExitCode::NeedsAdmin);
  }
  if (AnotherSetupRunning()) return FinishRun(TExitCode::AlreadyRunning);
  if (CheckInstallation().Outcome != TRemovalOutcome::Installed) return FinishRun(TExitCode::NothingToRemove);
  if (const TExitCode code = UnattendedProductCheck(AOptions.CloseApps); code != TExitCode::Success)
    return FinishRun(code);
  std::vector<std::wstring> log;
  TRemovalOptions options;
  options.RemoveData = AOptions.RemoveData;
  options.Log = [&log](const std::wstring& Line) { log.push_back(Line); };
  const TRemovalResult result = RemoveInstallation(options);
  // Files stayed, so the product folder did: its log goes there, as the
  // form's does, for the user and the next run.
  if (result.Outcome == TRemovalOutcome::Incomplete)
    for (const std::wstring& line : log)
      AppendLogLine(line, result.ProductDir + UninstallLogName);
  return FinishRun(RemovalExitCode(result));
}

// The form, as without switches; "/REMOVEDATA" ticks its data choice.
TExitCode RunForm(const TUninstallOptions& AOptions) {
  if (AnotherSetupRunning()) {
    ShowMessageDialog(AnotherSetupRunningText, L"卸载 Qelvane 3.0", MB_ICONINFORMATION | MB_OK);
    return FinishRun(TExitCode::AlreadyRunning);
  }
  if (const std::wstring nothing = NothingToRemoveText(CheckInstallation().Outcome); !nothing.empty()) {
    ShowMessageDialog(nothing, L"卸载 Qelvane 3.0", MB_ICONINFORMATION | MB_OK);
    return FinishRun(TExitCode::NothingToRemove);
  }
  if (IsProgramRunning(std::wstring(MainExeName)) && ShowInstanceRunningDialog(L"RUNNING_MESSAGE_UNINSTALL") != mrRetry)
    return FinishRun(TExitCode::ProductRunning);
  TfrmUninstallMain& main = Application().CreateForm<TfrmUninstallMain>();
  if (AOptions.RemoveData) main.chkRemoveData->SetChecked(true);
  main.Show();
  Application().Run();
  return FinishRun(RemovalExitCode(main.Result()));
}

// Every mode that shows a window: the skin is loaded first.
TExitCode RunWithWindows(const TUninstallOptions& AOptions, const wchar_t* ACommandLine) {
  InitSkinEngineAtStartup();
  InstallGDIHintWindows();
  if (!AOptions.Errors.empty()) {
    LogCommandLineErrors(AOptions.Errors);
    ShowCommandLineErrorDialog(AOptions.Errors, L"Uninstall.exe");
    return FinishRun(TExitCode::BadCommandLine);
  }
  if (AOptions.Help) {
    ShowSwitchHelpDialog(UninstallerSwitchHelp);
    return FinishRun(TExitCode::Success);
  }
  if (!OpenFullLog(AOptions.LogFile, L"Uninstall.exe", ACommandLine)) {
    ShowCommandLineErrorDialog({L"无法创建日志文件: " + AOptions.LogFile}, L"Uninstall.exe");
    return FinishRun(TExitCode::BadCommandLine);
  }
  return RunForm(AOptions);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR ACmdLine, int) {
  if (const std::optional<DWORD> copied = RunFromTemporaryCopy()) return static_cast<int>(*copied);
  const TUninstallOptions options = ParseUninstallerCommandLine(ACmdLine);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const TExitCode code =
      // "/S" with "/?" shows the switches; a bad line with "/S" stays silent.
      options.Silent && (!options.Help || !options.Errors.empty()) ? RunSilent(options, ACmdLine)
                                                                   : RunWithWindows(options, ACmdLine);
  // The program started from the product folder ends with the code now (if
  // the removal has not let it go already).
  ReportToStarter(static_cast<DWORD>(code));
  // Forms (a released prompt too) go while everything they use still exists.
  Application().DestroyComponents();
  CoUninitialize();
  return static_cast<int>(code);
}
