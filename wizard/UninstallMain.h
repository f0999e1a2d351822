#pragma once
// TfrmUninstallMain: the uninstaller's window, in the wizard's look. Three
// pages: the question (with the choice to remove the user's settings and data
// too), the progress of the removal, and the outcome, which lists the files
// that could not be removed.
#include <array>
#include <memory>
#include <vector>
#include <string>

#include "installer/Removal.h"
#include "skinui/SkinCheckBox.h"
#include "skinui/SkinForm.h"
#include "skinui/SkinLabel.h"
#include "skinui/SkinPanel.h"
#include "ui/Image.h"
#include "ui/ProgressBar.h"
#include "wizard/InstallDisplay.h"
#include "wizard/PictureButton.h"

namespace qelvane {

class TfrmUninstallMain : public TDefaultSkinForm {
public:
  enum TPage { pgConfirm, pgRemoving, pgFinished };

  explicit TfrmUninstallMain(TComponent* AOwner);
  std::wstring_view ClassName() const override { return L"TfrmUninstallMain"; }

  TPage Page() const { return FPage; }
  const TRemovalResult& Result() const { return FResult; }
  // The question answered: removes the installation, then shows the outcome.
  void StartRemoval();
  // While the removal runs the window stays.
  void Close() override;

  TSkinPanel *pnlConfirm, *pnlRemoving, *pnlFinished, *pnlOperate, *pnlBack;
  TImage *imgLogoConfirm, *imgLogoRemoving, *imgLogoFinished, *imgBottom;
  TSkinLabel *lblQuestion, *lblCancel, *lblState;
  std::array<TSkinLabel*, 6> lblOutcome{}; // the outcome, one line each
  TSkinCheckBox* chkRemoveData;
  TProgressBar* pbProgress;
  TImage *imgUninstall, *imgDone;
  TPictureStates UninstallStates, DoneStates;

protected:
  void DoCreate() override;
  // Enter answers the page's main button; Escape leaves where leaving is
  // harmless (not while removing).
  TControl* DefaultControl() const override;
  bool EscapeKey() override;

private:
  void Build();
  void ShowPage(TPage APage);
  // The outcome's lines (at most lblOutcome's count).
  std::vector<std::wstring> OutcomeLines() const;

  TPage FPage = pgConfirm;
  bool FRemoving = false;
  TRemovalResult FResult;
  std::unique_ptr<TInstallDisplay> FDisplay;
};

} // namespace qelvane
