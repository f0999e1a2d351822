#include "wizard/ProgressWindow.h"

#include "installer/InstallJournal.h"
#include "installer/Profile.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "wizard/PictureButton.h"

namespace qelvane {

TfrmInstallProgress::TfrmInstallProgress(TComponent* AOwner, std::wstring AFolder)
    : TDefaultSkinForm(AOwner), FFolder(std::move(AFolder)) {
  SetName(L"frmInstallProgress");
  SetBorderStyle(bsSingle);
  SetBorderIcons(0);
  Position = poScreenCenter;
  SetClientSize(420, 222);
  SetCaption(ProductTag() + L" 安装");
  Font().SetName(L"微软雅黑");
  Font().SetHeight(-16);
  Font().SetColor(clWhite);
  pnlMain = &TComponent::Create<TSkinPanel>(*this);
  pnlMain->SetName(L"pnlMain");
  pnlMain->SetBounds(2, 34, 416, 186);
  pnlMain->SetParent(this);
  imgLogo = &MakeFormPictureImage(*this, pnlMain, L"imgLogo", 47, 6, 321, 108, L"LOGO");
  lblState = &TComponent::Create<TSkinLabel>(*this);
  lblState->SetName(L"lblState");
  lblState->SetBounds(22, 124, 372, 18);
  lblState->UseSkinFont = false;
  lblState->Font().SetName(L"微软雅黑");
  lblState->Font().SetHeight(-12);
  lblState->Font().SetColor(clBlack);
  lblState->SetParent(pnlMain);
  pbProgress = &TComponent::Create<TProgressBar>(*this);
  pbProgress->SetName(L"pbProgress");
  pbProgress->SetBounds(22, 150, 372, 17);
  pbProgress->SetParent(pnlMain);
  FDisplay = std::make_unique<TInstallDisplay>(*this, *lblState, *pbProgress);
}

void TfrmInstallProgress::Close() {
  if (!FInstalling) TDefaultSkinForm::Close();
}

void TfrmInstallProgress::SetStatus(const std::wstring& Text) {
  FDisplay->SetStatus(Text);
}
void TfrmInstallProgress::SetProgressRange(int Min, int Max) {
  FDisplay->SetProgressRange(Min, Max);
}
void TfrmInstallProgress::SetProgress(int Position) {
  FDisplay->SetProgress(Position);
}
bool TfrmInstallProgress::ProcessMessages() {
  return Application().ProcessMessages();
}
void TfrmInstallProgress::ShowCopyFailure(const std::wstring& Text, const std::wstring&) {
  // No questions and no message box: the reason is in the logs, the exit
  // code tells the caller.
  FDisplay->Flush();
  Journal(L"copy failed: " + Text);
}

} // namespace qelvane
