#include "installer/Unattended.h"

#include <algorithm>
#include <vector>

#include "installer/InstallFolderCheck.h"
#include "installer/InstallJournal.h"
#include "installer/InstallLog.h"
#include "installer/Profile.h"
#include "installer/StartupChecks.h"
#include "winbase/Handles.h"

namespace qelvane {

namespace {

struct TCloseSearch {
  const std::vector<DWORD>* Ids;
  int Asked = 0;
};

BOOL CALLBACK AskToClose(HWND Wnd, LPARAM Data) {
  auto& search = *reinterpret_cast<TCloseSearch*>(Data);
  DWORD pid = 0;
  GetWindowThreadProcessId(Wnd, &pid);
  if (std::find(search.Ids->begin(), search.Ids->end(), pid) != search.Ids->end() && PostMessageW(Wnd, WM_CLOSE, 0, 0))
    ++search.Asked;
  return TRUE;
}

} // namespace

bool OpenFullLog(const std::wstring& LogFile, std::wstring_view Program, std::wstring_view CommandLine) {
  if (LogFile.empty()) return true;
  if (!InstallLogGuard(L"CommandLine:无法创建日志文件\r\n", [&] { OpenInstallJournal(LogFile); })) return false;
  Journal(std::wstring(Program) + L" " + std::wstring(CommandLine));
  return true;
}

void LogCommandLineErrors(const std::vector<std::wstring>& Errors) {
  std::wstring text = L"CommandLine:命令行有误";
  for (const std::wstring& e : Errors)
    text += L"\r\n" + e;
  WriteInstallLog(text);
}

TExitCode FinishRun(TExitCode Code) {
  Journal(L"result: exit code " + ExitCodeText(Code));
  CloseInstallJournal();
  return Code;
}

TExitCode ExitCodeOf(TInstallOutcome Outcome) {
  switch (Outcome) {
  case TInstallOutcome::Succeeded:
    return TExitCode::Success;
  case TInstallOutcome::FolderRefused:
    return TExitCode::FolderRefused;
  case TInstallOutcome::PayloadDamaged:
    return TExitCode::PayloadDamaged;
  case TInstallOutcome::CopyFailed:
    return TExitCode::CopyFailed;
  case TInstallOutcome::Cancelled:
    break;
  }
  return TExitCode::Cancelled;
}

std::wstring ExitCodeText(TExitCode Code) {
  static const wchar_t* const texts[] = {L"success",
                                         L"cancelled by the user",
                                         L"another copy of the installer is running",
                                         L"the product is running",
                                         L"bad command line",
                                         L"install folder refused",
                                         L"payload damaged",
                                         L"copy failed, rolled back",
                                         L"needs administrator rights",
                                         L"nothing to remove: not installed, or the install record is damaged",
                                         L"not everything could be removed; the install record is kept"};
  const auto i = static_cast<size_t>(Code);
  return std::to_wstring(static_cast<int>(Code)) + L" (" + (i < std::size(texts) ? texts[i] : L"?") + L")";
}

bool CloseRunningProgram(const std::wstring& ExeName, DWORD TimeoutMs) {
  const std::vector<DWORD> ids = ProcessIdsByExeName(ExeName);
  if (ids.empty()) return true;
  TCloseSearch search{&ids};
  EnumWindows(&AskToClose, reinterpret_cast<LPARAM>(&search));
  Journal(L"asked " + ExeName + L" to close (" + std::to_wstring(search.Asked) + L" windows)");
  const DWORD start = GetTickCount();
  while (IsProgramRunning(ExeName)) {
    if (GetTickCount() - start >= TimeoutMs) return false;
    Sleep(100);
  }
  return true;
}

bool HasAdministratorRights() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  UniqueHandle owner(token);
  TOKEN_ELEVATION elevation = {};
  DWORD size = 0;
  return GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size) &&
         elevation.TokenIsElevated != 0;
}

TExitCode UnattendedStartupChecks(const TInstallOptions& Options) {
  if (IsInstallerRunning()) {
    Journal(L"another copy of the installer is running");
    return TExitCode::AlreadyRunning;
  }
  return UnattendedProductCheck(Options.CloseApps);
}

TExitCode UnattendedProductCheck(bool CloseApps) {
  const std::wstring product(MainExeName);
  if (!IsProgramRunning(product)) return TExitCode::Success;
  Journal(product + L" is running");
  if (CloseApps && CloseRunningProgram(product, CloseAppsTimeoutMs)) {
    Journal(product + L" closed");
    return TExitCode::Success;
  }
  WriteInstallLog(L"StartupChecks:" + product + (CloseApps ? L" 未在限定时间内关闭" : L" 正在运行"));
  return TExitCode::ProductRunning;
}

std::wstring GivenFolderRefusal(const std::wstring& Folder) {
  // A short text ("C:") is checked as it is, not read as the default folder.
  const std::wstring text = Folder.size() <= 2 ? Folder : InstallDirFromPathText(Folder, L"");
  const TFolderCheck check = CheckInstallFolderHere(text);
  if (check.Problem == TFolderProblem::None) return {};
  const std::wstring reason = FolderProblemText(check.Problem);
  WriteInstallLog(L"CheckInstallFolder:安装目录不可用\r\n" + Folder + L": " + reason);
  return reason;
}

TExitCode RunUnattendedInstall(const TInstallOptions& Options, TInstallView& View) {
  if (!HasAdministratorRights()) {
    WriteInstallLog(L"StartupChecks:安装需要管理员权限");
    return TExitCode::NeedsAdmin;
  }
  // A short text ("C:") is refused here; any other is checked by the install
  // sequence itself, before anything is touched (checking it twice cost a
  // silent install some 50 ms under Wine: the machine's folders are asked for).
  if (!Options.Folder.empty() && Options.Folder.size() <= 2 && !GivenFolderRefusal(Options.Folder).empty())
    return TExitCode::FolderRefused;
  TInstaller installer(View);
  installer.SetDesktopShortcut(!Options.NoShortcuts);
  installer.DoInstall();
  return ExitCodeOf(installer.Outcome());
}

void TSilentView::ShowCopyFailure(const std::wstring& Text, const std::wstring&) {
  Journal(L"copy failed: " + Text);
}

} // namespace qelvane
