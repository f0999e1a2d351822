#include "installer/InstallSequence.h"

#include <windows.h>

#include "installer/InstallFolderCheck.h"
#include "installer/InstallJournal.h"
#include "installer/InstallLog.h"
#include "installer/InstallRecord.h"
#include "installer/InstalledFiles.h"
#include "installer/PreviousVersion.h"
#include "installer/Profile.h"
#include "installer/Shell.h"
#include "winbase/SecondThread.h"

namespace qelvane {

void ProcessPendingMessages(TInstallView& View, int Count) {
  for (int i = 0; i <= Count; ++i)
    if (!View.ProcessMessages()) return;
}

std::wstring InstallDirFromPathText(const std::wstring& Text, const std::wstring& ProgramFilesDir) {
  if (Text.size() <= 2) return ProgramFilesDir + L"\\" + std::wstring(PublisherShortName) + L"\\";
  return (Text.back() == L'\\') ? Text : Text + L"\\";
}

std::wstring DefaultInstallPath() {
  std::wstring folder;
  GetProgramFilesDir(folder);
  if (folder.empty()) folder = GetSpecialFolderPath(CSIDL_PROGRAM_FILES_);
  return folder + L"\\" + std::wstring(PublisherShortName);
}

TInstaller::TInstaller(TInstallView& View) : FView(View) {}

TInstaller::~TInstaller() = default;

void TInstaller::RemovePreviousVersion(TPreviousVersion& Previous) {
  const bool hasLastVersion = CheckIsHasLastVer();
  if (hasLastVersion) {
    FView.SetStatus(StepText(TInstallStep::RemoveOld));
    FView.SetProgressRange(0, 100);
    FView.SetProgress(0);
  }
  if (hasLastVersion) Journal(L"previous version found, moved aside: " + Installer().LastInstallLocation);
  try {
    Previous.MoveAside(hasLastVersion);
  } catch (...) {
    if (hasLastVersion) FView.SetProgress(100);
    throw;
  }
  if (hasLastVersion) FView.SetProgress(100);
}

void TInstaller::CopyFailed(const std::wstring& Reason) {
  FInstallSuccess = false;
  FOutcome = FPayloadDamaged ? TInstallOutcome::PayloadDamaged : TInstallOutcome::CopyFailed;
  std::wstring text(CopyFailureText);
  if (!Reason.empty()) text += L"\r\n\r\n" + Reason;
  FView.ShowCopyFailure(text, std::wstring(CopyFailureCaption));
}

bool TInstaller::DoInstall() {
  TInstallerState& s = Installer();
  FFolderRefusal.clear();
  FFolderFailure.clear();
  FCancelled = false;
  FPayloadDamaged = false;
  FOutcome = TInstallOutcome::Cancelled;
  std::wstring programFiles;
  std::wstring text = FView.InstallPathText();
  if (text.size() <= 2) GetProgramFilesDir(programFiles);
  const std::wstring typed = InstallDirFromPathText(text, programFiles);

  // A damaged payload is found before anything of the previous version is
  // touched; the inflated archive is kept for the extraction. It inflates on
  // a second thread while the page paints and the machine's folders for the
  // folder rules are asked for (together some 100 ms under Wine).
  TSecondThread<bool> loading([this] { return LoadPayload(); });
  ProcessPendingMessages(FView, 1000);
  TFolderFacts facts = MachineFolderFacts();
  if (!loading.Wait()) {
    FPayloadDamaged = true;
    CopyFailed(L"");
    return false;
  }
  // The folder rules again, now that the longest entry is known: a folder
  // refused here is told to the user before anything is touched.
  facts.LongestEntry = LongestEntry();
  const TFolderCheck check = CheckInstallFolderHere(typed, facts);
  if (check.Problem != TFolderProblem::None) {
    FArchive.Clear();
    FFolderRefusal = FolderProblemText(check.Problem);
    FOutcome = TInstallOutcome::FolderRefused;
    WriteInstallLog(L"CheckInstallFolder:安装目录不可用\r\n" + typed + L": " + FFolderRefusal);
    return false;
  }
  s.InstallDir = check.Folder;
  s.ProductDir = s.InstallDir + std::wstring(ProductFolderName);
  Journal(L"install folder: " + s.InstallDir);

  // Until the new version is completely written, the previous one is only
  // moved aside, and a failure puts it back as it was.
  TPreviousVersion previous(s.InstallDir);
  bool copied = false;
  std::wstring failure;
  try {
    RemovePreviousVersion(previous);
    FView.SetStatus(StepText(TInstallStep::Copy));
    ProcessPendingMessages(FView, 1000);
    if (FView.CancelRequested()) throw EInstallCancelled();
    if (ExtractLoaded(s.InstallDir, &previous.Replaced())) {
      // The list a later upgrade removes by; without it the copy counts as
      // failed, since that upgrade could not tell the user's files apart.
      FCreatedFiles.push_back(WriteInstalledFiles(s.InstallDir, FWrittenFiles));
      copied = true;
    }
  } catch (const EInstallCancelled&) {
    FCancelled = true;
  } catch (const std::exception& e) {
    failure = ErrorText(e);
    WriteInstallLog(L"ExtractPayload:拷贝安装文件失败\r\n" + failure);
  }
  FArchive.Clear();
  if (!copied) {
    // Everything the copy made goes, everything moved aside comes back.
    FWrittenFiles.clear();
    Journal(L"rolled back: " + std::to_wstring(FCreatedFiles.size()) + L" files and " +
            std::to_wstring(FCreatedFolders.size()) + L" folders removed, the previous state put back");
    RemoveCreated();
    previous.Restore();
    FInstallSuccess = false;
    if (FCancelled) {
      Journal(L"cancelled by the user");
      return false;
    }
    if (!FFolderFailure.empty()) {
      FFolderRefusal = L"无法创建安装目录。"; // which folder and why: in the log
      FOutcome = TInstallOutcome::FolderRefused;
      return false;
    }
    CopyFailed(failure);
    return false;
  }
  FCreatedFiles.clear();
  FCreatedFolders.clear();
  FWrittenFiles.clear();
  previous.Supersede();

  // The payload carries no component files; the previous installation's
  // folder is where any registered ones would be. The registration programs
  // are started, and the three shortcuts made, each on its own thread: each
  // step starts a program (a shortcut's save starts the system's menu
  // builder under Wine), some 20 to 50 ms apiece there, and none waits for
  // another. Their texts are shown first, so that the page's paints do not
  // compete with them; their log lines follow in the order of the steps.
  TInstallRecordState& r = s.InstallRecordState;
  r.IsAutoRun = false;
  r.IsCreateDeskTopShortCut = FDesktopShortcut;
  r.IsCreateProgramsShortCut = true;
  r.ShortcutFileName.clear();
  FView.SetStatus(StepText(TInstallStep::Shortcut));
  ProcessPendingMessages(FView, 1000);
  FView.SetStatus(StepText(TInstallStep::StartMenu));
  ProcessPendingMessages(FView, 1000);
  const std::wstring mainExe = s.ProductDir + std::wstring(MainExeName);
  const std::wstring uninstallExe = s.ProductDir + std::wstring(UninstallExeName);
  TSecondThread<bool> registering([folder = s.LastInstallLocation] {
    RegisterComponents(folder);
    return true;
  });
  TSecondThread<bool> desktop(
      [&] { return FDesktopShortcut && CreateShortcut(mainExe, r.ShortcutFileName, ProductTag(), L"", -1); });
  TSecondThread<bool> programs([&] {
    return CreateLinkToProgramsStartUp(mainExe, s.ProductDir, ProductTag(), true, ProductTag(),
                                       r.ProgramsStartUpFileName);
  });
  const bool uninstallLink = CreateLinkToProgramsStartUp(uninstallExe, s.ProductDir, L"卸载" + ProductTag(), true,
                                                         ProductTag(), r.ProgramsStartUpUnInstallFileName);
  if (desktop.Wait()) Journal(L"shortcut: " + r.ShortcutFileName + L" -> " + mainExe);
  if (!FDesktopShortcut) Journal(L"no desktop shortcut, as asked");
  if (programs.Wait()) Journal(L"shortcut: " + r.ProgramsStartUpFileName + L" -> " + mainExe);
  if (uninstallLink) Journal(L"shortcut: " + r.ProgramsStartUpUnInstallFileName + L" -> " + uninstallExe);
  registering.Wait();

  FView.SetStatus(StepText(TInstallStep::Register));
  ProcessPendingMessages(FView, 1000);
  RegisterSoftwareInfoToRegistry();

  previous.Discard();
  FInstallSuccess = true;
  FOutcome = TInstallOutcome::Succeeded;
  return true;
}

} // namespace qelvane
