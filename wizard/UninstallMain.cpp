#include "wizard/UninstallMain.h"

#include <windows.h>

#include <oleacc.h>

#include "installer/InstallLog.h"
#include "installer/Profile.h"
#include "ui/Application.h"
#include "ui/Colors.h"
#include "winbase/Files.h"
#include "winbase/Log.h"
#include "wizard/FormBuild.h"

namespace qelvane {

namespace {

constexpr TColor clLink = 0xC86400; // the wizard's blue links, a shade softer
constexpr TColor clInk = 0x463A2E;  // the art's dark text
// Failures the finished page names, without their reasons; the rest are
// counted (the log has all, with reasons).
constexpr size_t ShownFailures = 3;

// A path as the user reads it on the page: below the product folder when it
// lies there.
std::wstring ShortPath(const std::wstring& Path, const std::wstring& ProductDir) {
  if (!ProductDir.empty() && Path.size() > ProductDir.size() &&
      CompareStringOrdinal(Path.c_str(), static_cast<int>(ProductDir.size()), ProductDir.c_str(),
                           static_cast<int>(ProductDir.size()), TRUE) == CSTR_EQUAL)
    return std::wstring(ProductFolderName) + Path.substr(ProductDir.size());
  return Path;
}

} // namespace

TfrmUninstallMain::TfrmUninstallMain(TComponent* AOwner) : TDefaultSkinForm(AOwner) {
  SetName(L"frmUninstallMain");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  Position = poScreenCenter;
  SetFont(*this, L"微软雅黑", -16, clWhite);
  SetClientSize(562, 371);
  Build();
}

void TfrmUninstallMain::Build() {
  TComponent& o = *this;
  const auto picture = [&](TWinControl* AParent, const wchar_t* AName, int32_t L, int32_t T_, int32_t W, int32_t H,
                           const wchar_t* ARes) -> TImage& {
    return MakeFormPictureImage(o, AParent, AName, L, T_, W, H, ARes);
  };
  const auto label = [&](TWinControl* AParent, const wchar_t* AName, int32_t L, int32_t T_, int32_t H,
                         TColor AColor) -> TSkinLabel& {
    TSkinLabel& l = Make<TSkinLabel>(o, AParent, AName, L, T_, 100, 20);
    l.UseSkinFont = false;
    SetFont(l, L"微软雅黑", H, AColor);
    return l;
  };

  // The bottom bars, as on the wizard: the picture bar under the progress
  // and finished pages, the bar with the cancel link under the question.
  pnlBack = &Make<TSkinPanel>(o, this, L"pnlBack", 0, 0, 562, 30);
  pnlBack->SetAlign(alBottom);
  imgBottom = &picture(pnlBack, L"imgBottom", 0, 0, 562, 30, L"BOTTOM_BAR");
  imgBottom->SetAlign(alClient);
  pnlOperate = &Make<TSkinPanel>(o, this, L"pnlOperate", 0, 0, 562, 35);
  pnlOperate->SetAlign(alBottom);
  lblCancel = &Make<TSkinLabel>(o, pnlOperate, L"lblCancel", 470, 12, 80, 21);
  lblCancel->UseSkinFont = false;
  lblCancel->Cursor = crHandPoint;
  SetFont(*lblCancel, L"宋体", -16, clLink);
  lblCancel->SetCaption(L"取消卸载");

  pnlConfirm = &Make<TSkinPanel>(o, this, L"pnlConfirm", 0, 0, 562, 306);
  pnlRemoving = &Make<TSkinPanel>(o, this, L"pnlRemoving", 0, 0, 562, 341);
  pnlFinished = &Make<TSkinPanel>(o, this, L"pnlFinished", 0, 0, 562, 341);
  for (TSkinPanel* p : {pnlConfirm, pnlRemoving, pnlFinished})
    p->SetAlign(alClient);

  // The question.
  imgLogoConfirm = &picture(pnlConfirm, L"imgLogoConfirm", 117, 18, 321, 108, L"LOGO_UNINSTALL");
  lblQuestion = &label(pnlConfirm, L"lblQuestion", 122, 134, -26, clInk);
  lblQuestion->SetCaption(L"确定要卸载 Qelvane 3.0 吗？");
  chkRemoveData = &Make<TSkinCheckBox>(o, pnlConfirm, L"chkRemoveData", 124, 178, 320, 17);
  chkRemoveData->SetCaption(L"同时删除我的设置和数据（Users、Config）");
  chkRemoveData->SetChecked(false);
  UninstallStates = MakePictureStates(o, pnlConfirm, {L"imgUninstallNor", L"imgUninstallHov", L"imgUninstallDown"},
                                      L"BTN_UNINSTALL", 171, 55);
  imgUninstall = &picture(pnlConfirm, L"imgUninstall", 192, 220, 171, 55, L"BTN_UNINSTALL_NORMAL");
  imgUninstall->Cursor = crHandPoint;

  // The removal.
  imgLogoRemoving = &picture(pnlRemoving, L"imgLogoRemoving", 122, 30, 321, 108, L"LOGO_UNINSTALL");
  lblState = &label(pnlRemoving, L"lblState", 90, 155, -12, clBlack);
  lblState->SetCaption(L"正在卸载...");
  pbProgress = &Make<TProgressBar>(o, pnlRemoving, L"pbProgress", 90, 181, 422, 17);
  FDisplay = std::make_unique<TInstallDisplay>(o, *lblState, *pbProgress);

  // The outcome.
  imgLogoFinished = &picture(pnlFinished, L"imgLogoFinished", 117, 18, 321, 108, L"LOGO_UNINSTALL");
  for (size_t i = 0; i < lblOutcome.size(); ++i)
    lblOutcome[i] = &label(pnlFinished, (L"lblOutcome" + std::to_wstring(i + 1)).c_str(), 122,
                           132 + 20 * static_cast<int32_t>(i), -17, clInk);
  DoneStates = MakePictureStates(o, pnlFinished, {L"imgDoneNor", L"imgDoneHov", L"imgDoneDown"}, L"BTN_DONE", 171, 55);
  imgDone = &picture(pnlFinished, L"imgDone", 192, 254, 171, 55, L"BTN_DONE_NORMAL");
  imgDone->Cursor = crHandPoint;

  WirePictureButtons({imgUninstall}, UninstallStates, L"确定卸载");
  WirePictureButtons({imgDone}, DoneStates, L"完成");
  chkRemoveData->TabStop = true;
  lblCancel->TabStop = true;
  lblCancel->AccessibleRole = ROLE_SYSTEM_LINK;
  imgUninstall->OnClick = [this](TObject*) { StartRemoval(); };
  imgDone->OnClick = [this](TObject*) { Close(); };
  lblCancel->OnClick = [this](TObject*) { Close(); };
}

void TfrmUninstallMain::DoCreate() {
  // Errors no operation caught go to the install log, unseen.
  SetInstallLogAppExceptionHandler();
  Constraints.MinWidth = Constraints.MaxWidth = Width();
  Constraints.MinHeight = Constraints.MaxHeight = Height();
  SetCaption(L"");
  ShowPage(pgConfirm);
  TDefaultSkinForm::DoCreate();
}

TControl* TfrmUninstallMain::DefaultControl() const {
  switch (FPage) {
  case pgConfirm:
    return imgUninstall;
  case pgFinished:
    return imgDone;
  default:
    return nullptr;
  }
}

bool TfrmUninstallMain::EscapeKey() {
  if (FPage != pgRemoving) Close();
  return true;
}

void TfrmUninstallMain::ShowPage(TPage APage) {
  FPage = APage;
  pnlOperate->SetVisible(APage == pgConfirm);
  pnlBack->SetVisible(APage != pgConfirm);
  pnlConfirm->SetVisible(APage == pgConfirm);
  pnlRemoving->SetVisible(APage == pgRemoving);
  pnlFinished->SetVisible(APage == pgFinished);
  if (APage == pgConfirm) ResetPictureButton(*imgUninstall, UninstallStates);
  if (APage == pgFinished) {
    const std::vector<std::wstring> lines = OutcomeLines();
    for (size_t i = 0; i < lblOutcome.size(); ++i)
      lblOutcome[i]->SetCaption(i < lines.size() ? lines[i] : L"");
    ResetPictureButton(*imgDone, DoneStates);
  }
}

std::vector<std::wstring> TfrmUninstallMain::OutcomeLines() const {
  if (FResult.Outcome == TRemovalOutcome::Removed) {
    if (!DirectoryExists(FResult.ProductDir)) return {L"Qelvane 3.0 已从您的电脑中卸载。"};
    return {L"Qelvane 3.0 已从您的电脑中卸载。", L"您的设置、数据和您自己的文件仍保留在：", FResult.ProductDir};
  }
  std::vector<std::wstring> lines = {L"以下文件未能删除，其余均已删除。", L"请关闭使用它们的程序后再次卸载："};
  for (size_t i = 0; i < FResult.Failures.size() && i < ShownFailures; ++i)
    lines.push_back(ShortPath(FResult.Failures[i].Path, FResult.ProductDir));
  if (FResult.Failures.size() > ShownFailures)
    lines.push_back(L"……另有 " + std::to_wstring(FResult.Failures.size() - ShownFailures) + L" 个，详见 " +
                    std::wstring(ProductFolderName) + UninstallLogName);
  return lines;
}

void TfrmUninstallMain::StartRemoval() {
  if (FRemoving || FPage != pgConfirm) return;
  FRemoving = true;
  ShowPage(pgRemoving);
  Application().ProcessMessages();
  std::vector<std::wstring> log;
  TRemovalOptions options;
  options.RemoveData = chkRemoveData->Checked();
  options.Log = [&log](const std::wstring& Line) { log.push_back(Line); };
  options.Progress = [this](size_t Done, size_t Total, const std::wstring& File) {
    FDisplay->SetProgressRange(0, static_cast<int>(Total));
    FDisplay->SetProgress(static_cast<int>(Done));
    FDisplay->SetStatus(L"正在删除: " + File.substr(File.find_last_of(L'\\') + 1));
    Application().ProcessMessages();
  };
  FResult = RemoveInstallation(options);
  FDisplay->Flush();
  // Files stayed, so the product folder did: the log goes there, for the
  // user and the next run (which removes it with the rest).
  if (FResult.Outcome == TRemovalOutcome::Incomplete)
    for (const std::wstring& line : log)
      AppendLogLine(line, FResult.ProductDir + UninstallLogName);
  FRemoving = false;
  ShowPage(pgFinished);
}

void TfrmUninstallMain::Close() {
  if (!FRemoving) TDefaultSkinForm::Close();
}

} // namespace qelvane
