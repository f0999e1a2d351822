#include "wizard/FolderPrompt.h"

#include <windows.h>

#include "ui/Application.h"
#include "wizard/BaseMsgBox.h"

namespace qelvane {

int32_t ShowMessageDialog(const std::wstring& Text, const std::wstring& Caption, uint16_t AType) {
  // Owned by the application and freed by its own close, as the prompts are.
  TfrmBaseMsgBox& box = TComponent::Create<TfrmBaseMsgBox>(Application());
  box.SetName(L"frmMessage");
  box.FinishCreation();
  return box.MessageBox(nullptr, Text, Caption, AType);
}

void ShowFolderRefusedDialog(const std::wstring& Reason) {
  ShowMessageDialog(Reason, L"选择安装目录", MB_ICONERROR | MB_OK);
}

} // namespace qelvane
