#pragma once
// TfrmInstallProgress: the small window of "/PROGRESS" installs, in the
// wizard's look (its logo, status line and bar on the skinned form): it
// shows the install sequence's progress and asks nothing. It has no close
// button, and a close request during the sequence is ignored: an unattended
// install is not stopped halfway by a stray click.
#include <memory>
#include <string>

#include "installer/InstallSequence.h"
#include "skinui/SkinForm.h"
#include "skinui/SkinLabel.h"
#include "skinui/SkinPanel.h"
#include "ui/Image.h"
#include "ui/ProgressBar.h"
#include "wizard/InstallDisplay.h"

namespace qelvane {

class TfrmInstallProgress : public TDefaultSkinForm, public TInstallView {
public:
  TfrmInstallProgress(TComponent* AOwner, std::wstring AFolder);
  std::wstring_view ClassName() const override { return L"TfrmInstallProgress"; }

  void Close() override;
  // Runs Body (the install) with close requests ignored.
  template <class F> auto WhileInstalling(F&& Body) {
    FInstalling = true;
    struct TDone {
      bool& Flag;
      ~TDone() { Flag = false; }
    } done{FInstalling};
    return Body();
  }

  // TInstallView.
  std::wstring InstallPathText() override { return FFolder; }
  void SetStatus(const std::wstring& Text) override;
  void SetProgressRange(int Min, int Max) override;
  void SetProgress(int Position) override;
  bool ProcessMessages() override;
  void ShowCopyFailure(const std::wstring& Text, const std::wstring& Caption) override;

  TSkinPanel* pnlMain;
  TImage* imgLogo;
  TSkinLabel* lblState;
  TProgressBar* pbProgress;

private:
  std::wstring FFolder;
  bool FInstalling = false;
  std::unique_ptr<TInstallDisplay> FDisplay;
};

} // namespace qelvane
