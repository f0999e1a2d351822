#include "wizard/CommandLinePrompts.h"

#include <windows.h>

#include "core/cmdline/InstallerSwitches.h"
#include "ui/Application.h"
#include "wizard/BaseMsgBox.h"

namespace qelvane {

namespace {

void ShowBox(const wchar_t* AName, const std::wstring& AText, uint16_t AType) {
  // Owned by the application and freed by its own close, as the prompts are.
  TfrmBaseMsgBox& box = TComponent::Create<TfrmBaseMsgBox>(Application());
  box.SetName(AName);
  box.FinishCreation();
  box.MessageBox(nullptr, AText, L"命令行参数", AType);
}

} // namespace

void ShowSwitchHelpDialog() {
  ShowBox(L"frmSwitchHelp", L"Install.exe [开关]\r\n\r\n" + InstallerSwitchHelp(), MB_ICONINFORMATION | MB_OK);
}

void ShowCommandLineErrorDialog(const std::vector<std::wstring>& Errors) {
  std::wstring text;
  for (const std::wstring& e : Errors)
    text += e + L"\r\n";
  ShowBox(L"frmCommandLineError", text + L"\r\nInstall.exe /? 列出可用的开关。", MB_ICONERROR | MB_OK);
}

} // namespace qelvane
