// Program entry of the uninstaller. Started from the product folder, it
// starts a copy of itself from the temporary folder and ends, so that its own
// file can be removed too (installer/TempCopy.h). The copy loads the skin;
// without a usable install record a prompt says so and it ends; a running
// product is answered by the installer's prompt (retry or cancel); then the
// uninstaller's form runs until it closes.
// Exit code: 0 when the installation was removed, 1 otherwise.
#include <objbase.h>
#include <windows.h>

#include "installer/Profile.h"
#include "installer/Removal.h"
#include "installer/StartupChecks.h"
#include "installer/TempCopy.h"
#include "skin/SkinStartup.h"
#include "skinui/HintWindow.h"
#include "ui/Application.h"
#include "wizard/FolderPrompt.h"
#include "wizard/Prompts.h"
#include "wizard/UninstallMain.h"

using namespace qelvane;

namespace {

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

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (RunFromTemporaryCopy()) return 0;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  InitSkinEngineAtStartup();
  InstallGDIHintWindows();

  bool go = true;
  if (const std::wstring nothing = NothingToRemoveText(CheckInstallation().Outcome); !nothing.empty()) {
    ShowMessageDialog(nothing, L"卸载 Qelvane 3.0", MB_ICONINFORMATION | MB_OK);
    go = false;
  } else if (IsProgramRunning(std::wstring(MainExeName)) &&
             ShowInstanceRunningDialog(L"RUNNING_MESSAGE_UNINSTALL") != mrRetry) {
    go = false;
  }
  bool removed = false;
  if (go) {
    TfrmUninstallMain& main = Application().CreateForm<TfrmUninstallMain>();
    main.Show();
    Application().Run();
    removed = main.Result().Outcome == TRemovalOutcome::Removed;
  }
  // Forms (a released prompt too) go while everything they use still exists.
  Application().DestroyComponents();
  CoUninitialize();
  return removed ? 0 : 1;
}
