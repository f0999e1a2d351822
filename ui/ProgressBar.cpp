#include "ui/ProgressBar.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdint>

#include "winbase/CommonControls.h"

namespace qelvane {

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TProgressBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.SystemClassName = PROGRESS_CLASSW;
}

void TProgressBar::CreateHandle() {
  // The class is registered when the first bar gets its window.
  static const bool registered = InitCommonControlClasses(ICC_PROGRESS_CLASS);
  (void)registered;
  TWinControl::CreateHandle();
  SendMessageW(FHandle, PBM_SETRANGE32, FMin, FMax);
  SendMessageW(FHandle, PBM_SETPOS, FPosition, 0);
}

void TProgressBar::SetRange(int AMin, int AMax) {
  FMin = AMin;
  FMax = AMax;
  if (FPosition < FMin) FPosition = FMin;
  if (FPosition > FMax) FPosition = FMax;
  if (HandleAllocated()) SendMessageW(FHandle, PBM_SETRANGE32, FMin, FMax);
}

void TProgressBar::SetPosition(int Value) {
  if (Value < FMin) Value = FMin;
  if (Value > FMax) Value = FMax;
  if (Value == FPosition) return;
  const int oldPercent = Percent();
  FPosition = Value;
  if (HandleAllocated()) SendMessageW(FHandle, PBM_SETPOS, FPosition, 0);
  // Readers hear the percentage: a step within the same percent is no change.
  if (Percent() != oldPercent) NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
}

int TProgressBar::Percent() const {
  if (FMax <= FMin) return 0;
  return static_cast<int>((static_cast<int64_t>(FPosition - FMin) * 100) / (FMax - FMin));
}

void TProgressBar::GetAccessibleInfo(TAccessibleInfo& AInfo) const {
  TWinControl::GetAccessibleInfo(AInfo);
  if (!AccessibleRole) AInfo.Role = ROLE_SYSTEM_PROGRESSBAR;
  AInfo.State |= STATE_SYSTEM_READONLY;
  AInfo.Value = std::to_wstring(Percent()) + L"%";
}

} // namespace qelvane
