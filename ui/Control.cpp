#include "ui/Control.h"

#include <oleacc.h>

#include "ui/Accessible.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/HostTracker.h"
#include "ui/Scaling.h"
#include "ui/WinControl.h"

namespace qelvane {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  MarkDestroying();
  LeaveHostTracking();
  if (FParent) FParent->RemoveControl(this);
}

void TControl::LeaveHostTracking() {
  // Every tracker that may know the control: its form's and the application's.
  if (TCustomForm* form = ParentForm()) form->Tracker().ControlGone(this);
  Application().Tracker().ControlGone(this);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) {
    HostTrackerOf(*this).ControlHidden(this);
    LeaveHostTracking();
    FParent->RemoveControl(this);
  }
  FParent = nullptr;
  if (AParent) AParent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent)
    c = c->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::StoreBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool resized = AWidth != FWidth || AHeight != FHeight;
  if (!moved && !resized) return;
  // A graphic control repaints where it was and where it is now.
  if (FParent && FVisible) Invalidate();
  StoreBounds(ALeft, ATop, AWidth, AHeight);
  if (FParent && FVisible) Invalidate();
  BoundsChanged(moved, resized);
}

void TControl::BoundsChanged(bool, bool Resized) {
  if (Resized) Resize();
  RequestAlign();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  if (FParent && FAlign != alNone) FParent->Realign();
}

TPoint TControl::ClientOrigin() const {
  return ClientToScreen({0, 0});
}

TPoint TControl::ClientToScreen(TPoint P) const {
  // A windowless control lies in its parent's window.
  if (FParent) return FParent->ClientToScreen({P.X + FLeft, P.Y + FTop});
  return {P.X + FLeft, P.Y + FTop};
}

TRect TControl::ClientRectToScreen(const TRect& R) const {
  const TPoint tl = ClientToScreen(TPoint{R.Left, R.Top});
  const TPoint br = ClientToScreen(TPoint{R.Right, R.Bottom});
  return {tl.X, tl.Y, br.X, br.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  if (FParent) {
    const TPoint p = FParent->ScreenToClient(P);
    return {p.X - FLeft, p.Y - FTop};
  }
  return {P.X - FLeft, P.Y - FTop};
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (!Value) HostTrackerOf(*this).ControlHidden(this);
  FVisible = Value;
  if (FParent) {
    // The area it covered (or now covers) is painted again by the parent.
    if (HWND h = FParent->HandleIfAllocated()) {
      const RECT rc = ToDeviceRECT(*FParent, BoundsRect());
      InvalidateRect(h, &rc, TRUE);
    }
    if (FAlign != alNone) FParent->Realign();
  }
  CMVisibleChanged();
}

bool TControl::Showing() const {
  return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  if (!Value) HostTrackerOf(*this).ControlHidden(this);
  FEnabled = Value;
  EnabledChangedFromParent();
  NotifyAccessible(EVENT_OBJECT_STATECHANGE);
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  if (Value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  FSettingParentFont = true;
  FFont.Assign(FParent->Font());
  FSettingParentFont = false;
}

void TControl::FontChanged() {
  // An explicit font change breaks the link to the parent's font.
  if (!FSettingParentFont) FParentFont = false;
  CMFontChanged();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (std::size_t i = 0; i < w->ControlCount(); ++i)
      w->Controls(i)->ParentFontChanged();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  CMColorChanged();
}

void TControl::SetCaption(const std::wstring& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowTextW(w->HandleIfAllocated(), FCaption.c_str());
  CMTextChanged();
  NotifyAccessible(EVENT_OBJECT_NAMECHANGE);
}

void TControl::SetMouseInClient(bool Value) {
  if (Value == FMouseInClient) return;
  FMouseInClient = Value;
  if (Value)
    CMMouseEnter();
  else
    CMMouseLeave();
}

void TControl::CMMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Invalidate() {
  if (!FParent || !FVisible) return;
  if (HWND h = FParent->HandleIfAllocated()) {
    const RECT rc = ToDeviceRECT(*FParent, BoundsRect());
    InvalidateRect(h, &rc, FALSE);
  }
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

} // namespace qelvane

// --- Keyboard and screen readers.

namespace qelvane {

bool TControl::CanFocus() const {
  return Showing() && EffectivelyEnabled();
}

bool TControl::IsFocusedControl() const {
  return HostTrackerOf(*this).FocusedControl() == this;
}

bool TControl::ShowsFocusMark() const {
  // Only a tab stop is marked: a form or panel that keeps the focus for lack
  // of one is not.
  const TCustomForm* form = ParentForm();
  return TabStop && form && form->FocusCuesShown() && IsFocusedControl();
}

bool TControl::FocusKey(WORD Key, TShiftState Shift) {
  if ((Key != VK_RETURN && Key != VK_SPACE) || (Shift & (ssCtrl | ssAlt)) || !OnClick) return false;
  if (EffectivelyEnabled()) Click();
  return true;
}

void TControl::CMFocusChanged(bool AFocused) {
  // The system raises the event for a window that takes the focus; a
  // windowless control raises its own.
  if (AFocused && !IsWindowed()) NotifyAccessible(EVENT_OBJECT_FOCUS);
  if (ParentForm() && ParentForm()->FocusCuesShown()) FocusMarkChanged();
}

void TControl::FocusMarkChanged() {
  if (IsWindowed() || !FParent || !FParent->HandleAllocated() || !FVisible) {
    Invalidate();
    return;
  }
  const RECT rc = ToDeviceRECT(*FParent, BoundsRect());
  InvalidateRect(FParent->HandleIfAllocated(), &rc, TRUE);
}

void TControl::GetAccessibleInfo(TAccessibleInfo& AInfo) const {
  AInfo.Name = AccessibleName.empty() ? FCaption : AccessibleName;
  AInfo.Role = AccessibleRole ? AccessibleRole : (IsWindowed() ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_GRAPHIC);
  AInfo.DefaultAction = DefaultActionOfRole(AInfo.Role);
}

void TControl::NotifyAccessible(DWORD AEvent) const {
  if (IsWindowed()) {
    if (HWND h = static_cast<const TWinControl*>(this)->HandleIfAllocated())
      NotifyWinEvent(AEvent, h, OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  if (!FParent || !FParent->HandleAllocated()) return;
  NotifyWinEvent(AEvent, FParent->HandleIfAllocated(), OBJID_CLIENT, AccessibleChildId(*FParent, *this));
}

void TControl::NotifyAccessibleItem(DWORD AEvent, std::size_t AIndex) const {
  if (!IsWindowed()) return;
  const auto& self = static_cast<const TWinControl&>(*this);
  if (HWND h = self.HandleIfAllocated()) NotifyWinEvent(AEvent, h, OBJID_CLIENT, AccessibleItemId(self, AIndex));
}

} // namespace qelvane
