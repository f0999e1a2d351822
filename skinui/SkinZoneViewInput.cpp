// The zone view's mouse, keyboard, hover and focus handling for its zones.
// Handlers called from here may free zones: each entry holds the tree walk,
// so the zones it still refers to stay alive until it returns.
#include "skinui/SkinZoneView.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>

#include "skin/SkinLog.h"
#include "skinui/SkinZoneViewReader.h"

namespace qelvane {

bool TSkinZoneView::CursorInClient() const {
  POINT p;
  if (!GetCursorPos(&p) || !HandleAllocated()) return false;
  return PtInRect(GetClientRect(), ScreenToClient({p.x, p.y}));
}

TZone* TSkinZoneView::ZoneUnderCursor() {
  POINT p;
  if (!GetCursorPos(&p)) return nullptr;
  const TPoint c = ScreenToClient({p.x, p.y});
  return GetZoneFromPoint(c.X, c.Y);
}

void TSkinZoneView::MouseWheel(int ADelta) {
  if (EnableWheelInSelf && !CursorInClient()) return;
  PrepareDisplay();
  if (!VertScrollVisible()) return;
  SetVertScrollPosition(VertScrollPosition() + (ADelta < 0 ? 10 : -10));
}

void TSkinZoneView::ClearZoneHover() {
  bool changed = false;
  for (TZone* z : FDisplayZoneList) {
    if (!z->MouseOver()) continue;
    z->SetMouseOver(false);
    changed = true;
  }
  if (FLastMouseOverZone && FLastMouseOverZone->MouseOver()) {
    FLastMouseOverZone->SetMouseOver(false);
    changed = true;
  }
  FLastMouseOverZone = nullptr;
  if (changed) RepaintSelfImage();
}

void TSkinZoneView::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TSkinCustomControl::MouseDown(Button, Shift, X, Y);
  const TZoneWalker::THold hold = FWalker->Hold();
  FMouseDown = true;
  PrepareDisplay();
  if (FBars->Press(Button, X, Y)) {
    RepaintSelfImage();
    return;
  }
  bool hit = false;
  for (TZone* z : DisplayedZones()) {
    if (!FWalker->InTree(*z)) continue;
    const bool h = FWalker->Hit(*z, X, Y);
    z->SetMouseDown(h);
    hit = hit || h;
  }
  if (!hit && HideSelection) ClearSelectedZones();
  RepaintSelfImage();
}

void TSkinZoneView::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TSkinCustomControl::MouseUp(Button, Shift, X, Y);
  const TZoneWalker::THold hold = FWalker->Hold();
  const bool held = FBars->Release();
  FMouseDown = false;
  PrepareDisplay();
  if (FBars->PressedInBar() || FBars->Contains(X, Y)) {
    RepaintSelfImage();
    return;
  }
  if (held) RepaintSelfImage();
  if (FDisplayZoneList.size() > 10000) return;
  TZone* zone = nullptr;
  for (TZone* z : DisplayedZones()) {
    if (!FWalker->InTree(*z)) continue;
    if (!zone && FWalker->Hit(*z, X, Y)) zone = z;
    z->SetMouseDown(false);
  }
  RepaintSelfImage();
  if (Button != mbRight) return;
  if (zone && FWalker->InTree(*zone)) {
    zone->SetMouseOver(true);
    FLastMouseOverZone = zone;
    if (OnZonePopup) OnZonePopup(this, zone, zone->FDrawRect);
  } else if (OnClientPopup) {
    OnClientPopup(this);
  }
}

void TSkinZoneView::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TSkinCustomControl::MouseMove(Shift, X, Y);
  if (FBars->Dragging()) {
    FBars->Drag(X, Y);
    return;
  }
  UpdateHover(X, Y);
  if (FLastMouseOverZone && OnMouseMoveZone) OnMouseMoveZone(this, FLastMouseOverZone, X, Y);
}

// The zone under (X, Y) is the hovered one; repaints when that changed.
void TSkinZoneView::UpdateHover(int32_t X, int32_t Y) {
  const TZoneWalker::THold hold = FWalker->Hold();
  PrepareDisplay();
  const bool overBars = FBars->Contains(X, Y);
  if (TZone* last = FLastMouseOverZone; last && !overBars && FWalker->Hit(*last, X, Y)) {
    if (!last->MouseOver()) {
      last->SetMouseOver(true);
      RepaintSelfImage();
    }
    return;
  }
  bool changed = false;
  TZone* hover = nullptr;
  for (TZone* z : DisplayedZones()) {
    if (!FWalker->InTree(*z)) continue;
    const bool h = !overBars && !hover && FWalker->Hit(*z, X, Y);
    if (z->MouseOver() != h) {
      z->SetMouseOver(h);
      changed = true;
    }
    if (h) hover = z;
  }
  if (FLastMouseOverZone && FLastMouseOverZone != hover && FLastMouseOverZone->MouseOver()) {
    FLastMouseOverZone->SetMouseOver(false); // scrolled out of the viewport meanwhile
    changed = true;
  }
  FLastMouseOverZone = hover;
  if (changed) RepaintSelfImage();
}

// After scrolling the zones moved under a resting pointer.
void TSkinZoneView::HoverAfterScroll() {
  POINT p;
  if (!MouseInClient() || !GetCursorPos(&p)) return;
  const TPoint c = ScreenToClient({p.x, p.y});
  UpdateHover(c.X, c.Y);
}

void TSkinZoneView::Click() {
  TSkinCustomControl::Click();
  if (FBars->PressedInBar()) return;
  const TZoneWalker::THold hold = FWalker->Hold();
  if (TZone* z = ZoneUnderCursor(); z && OnClickZone) OnClickZone(this, z, z->FDrawRect);
}

void TSkinZoneView::DblClick() {
  TSkinCustomControl::DblClick();
  if (FBars->PressedInBar()) return;
  const TZoneWalker::THold hold = FWalker->Hold();
  if (TZone* z = ZoneUnderCursor(); z && OnDblClickZone) OnDblClickZone(this, z, z->FDrawRect);
}

void TSkinZoneView::GetAccessibleInfo(TAccessibleInfo& AInfo) const {
  TSkinCustomControl::GetAccessibleInfo(AInfo);
  if (!AccessibleRole) AInfo.Role = ROLE_SYSTEM_OUTLINE;
  if (const TZone* z = GetSelected()) AInfo.Value = z->ZoneName();
}

TAccessibleItems* TSkinZoneView::AccessibleItems() {
  if (!FReaderItems) FReaderItems = std::make_unique<TZoneViewReaderItems>(*this);
  return FReaderItems.get();
}

void TSkinZoneView::NotifyZone(DWORD AEvent, TZone& AZone) {
  // A handler that changed the tree while the view paints: the layout waits.
  if (FDestroying || !HandleAllocated() || FPainting || AZone.ZoneView() != this) return;
  PrepareDisplay();
  if (AZone.DisplayIndex() >= 0) NotifyAccessibleItem(AEvent, static_cast<std::size_t>(AZone.DisplayIndex()));
}

void TSkinZoneView::ActOnZone(TZone& AZone) {
  const TZoneWalker::THold hold = FWalker->Hold();
  if (OnDblClickZone)
    OnDblClickZone(this, &AZone, AZone.FDrawRect);
  else if (AZone.ChildZones().Count() > 0)
    AZone.SetExpanded(!AZone.Expanded());
}

std::wstring TSkinZoneView::ZoneActionName(const TZone& AZone) const {
  if (OnDblClickZone) return L"Double Click";
  if (AZone.ChildZones().Count() == 0) return {};
  return AZone.Expanded() ? L"Collapse" : L"Expand";
}

bool TSkinZoneView::FocusKey(WORD Key, TShiftState Shift) {
  if (Key == VK_APPS || (Key == VK_F10 && Shift == ssShift)) {
    // The context menu by keyboard: the selected zone's, else the view's.
    const TZoneWalker::THold hold = FWalker->Hold();
    if (TZone* z = GetSelected(); z && OnZonePopup)
      OnZonePopup(this, z, z->FDrawRect);
    else if (OnClientPopup)
      OnClientPopup(this);
    return true;
  }
  if (Shift & (ssCtrl | ssAlt)) return false;
  return KeyDown(Key);
}

void TSkinZoneView::SelectByKey(TZone& AZone) {
  AZone.SetSelected(true);
  PrepareDisplay();
  // Scrolled into view: the zone's whole height where it fits.
  const TRect& r = AZone.DisplayRect();
  const int32_t top = VertScrollPosition(), height = Scroll().ViewHeight;
  if (r.Top < top)
    SetVertScrollPosition(r.Top);
  else if (r.Bottom > top + height)
    SetVertScrollPosition(r.Bottom - height);
}

bool TSkinZoneView::KeyDown(WORD AKey) {
  PrepareDisplay();
  const std::vector<TZone*> zones = FVisibleZoneList; // in display order
  TZone* const selected = GetSelected();
  const auto at = std::find(zones.begin(), zones.end(), selected);
  const std::ptrdiff_t index = at == zones.end() ? -1 : at - zones.begin();
  const auto last = static_cast<std::ptrdiff_t>(zones.size()) - 1;
  const auto select = [&](std::ptrdiff_t AIndex) {
    if (!zones.empty()) SelectByKey(*zones[static_cast<size_t>(std::clamp<std::ptrdiff_t>(AIndex, 0, last))]);
    return true;
  };
  switch (AKey) {
  case VK_RETURN:
  case VK_SPACE:
    // The selected zone's action, wherever the pointer is.
    FBars->ForgetPress();
    if (selected) ActOnZone(*selected);
    return true;
  case VK_UP:
    return select(index < 0 ? last : index - 1);
  case VK_DOWN:
    return select(index + 1);
  case VK_HOME:
    return select(0);
  case VK_END:
    return select(last);
  case VK_PRIOR:
  case VK_NEXT: {
    if (index < 0) return select(AKey == VK_NEXT ? 0 : last);
    // A page of the viewport's height up or down from the selected zone.
    // The last zone that still fits a viewport starting at the selected one
    // (Page Down), or ending at it (Page Up).
    const int32_t page = std::max<int32_t>(1, Scroll().ViewHeight);
    const TRect& from = selected->DisplayRect();
    std::ptrdiff_t to = index;
    if (AKey == VK_NEXT) {
      while (to < last && zones[static_cast<size_t>(to + 1)]->DisplayRect().Bottom <= from.Top + page)
        ++to;
      if (to == index) to = index + 1;
    } else {
      while (to > 0 && zones[static_cast<size_t>(to - 1)]->DisplayRect().Top >= from.Bottom - page)
        --to;
      if (to == index) to = index - 1;
    }
    return select(to);
  }
  case VK_LEFT:
    if (!selected) return true;
    if (selected->Expanded() && selected->ChildZones().Count() > 0)
      selected->SetExpanded(false);
    else if (TZone* parent = selected->ParentZone())
      SelectByKey(*parent);
    return true;
  case VK_RIGHT:
    if (!selected || selected->ChildZones().Count() == 0) return true;
    if (!selected->Expanded())
      selected->SetExpanded(true);
    else
      SelectByKey(*selected->ChildZones().Items(0));
    return true;
  default:
    return false;
  }
}

void TSkinZoneView::WndProc(TMessage& m) {
  switch (m.Msg) {
  case WM_MOUSEWHEEL:
    MouseWheel(GET_WHEEL_DELTA_WPARAM(m.WParam));
    m.Result = 0;
    return;
  case WM_GETDLGCODE:
    m.Result = DLGC_WANTARROWS;
    return;
  case WM_KEYDOWN:
    KeyDown(static_cast<WORD>(m.WParam));
    break;
  case WM_CAPTURECHANGED:
    // The capture went elsewhere (another window, or the user switched
    // away mid-drag): a held thumb or arrow lets go.
    if (reinterpret_cast<HWND>(m.LParam) != HandleIfAllocated() && FBars->Release()) RepaintSelfImage();
    break;
  default:
    break;
  }
  TSkinCustomControl::WndProc(m);
}

// --- Hover over the whole view, and the focus.

void TSkinZoneView::CMMouseEnter() {
  TSkinCustomControl::CMMouseEnter();
  if (!EnableHover) return;
  // Back inside before the leave counted: still hovered.
  if (FLeaveHoverTimer) FLeaveHoverTimer->SetEnabled(false);
  if (FIsStartHoverTimer || FIsMouseHovered) return;
  FIsStartHoverTimer = true;
  if (!FEnterHoverTimer) {
    FEnterHoverTimer = &TComponent::Create<TTimer>(*this);
    FEnterHoverTimer->OnTimer = [this](TObject*) { EnterHoverTimerTimer(); };
  }
  FEnterHoverTimer->SetInterval(HoverInterval);
  FEnterHoverTimer->SetEnabled(true);
}

void TSkinZoneView::CMMouseLeave() {
  TSkinCustomControl::CMMouseLeave();
  FMouseDown = false;
  if (!CursorInClient()) ClearZoneHover();
  if (FEnterHoverTimer) FEnterHoverTimer->SetEnabled(false);
  FIsStartHoverTimer = false;
  if (!FIsMouseHovered) return;
  if (!FLeaveHoverTimer) {
    FLeaveHoverTimer = &TComponent::Create<TTimer>(*this);
    FLeaveHoverTimer->OnTimer = [this](TObject*) { LeaveHoverTimerTimer(); };
  }
  FLeaveHoverTimer->SetInterval(HoverInterval);
  FLeaveHoverTimer->SetEnabled(true);
}

void TSkinZoneView::EnterHoverTimerTimer() {
  FEnterHoverTimer->SetEnabled(false);
  FIsStartHoverTimer = false;
  if (!CursorInClient()) return;
  FIsMouseHovered = true;
  SkinGuard(TLogSubject{ClassName(), Name()}, L"OnEnterHoverTimerTimer", [&] {
    if (OnMouseEnterHover) OnMouseEnterHover(this);
  });
}

void TSkinZoneView::LeaveHoverTimerTimer() {
  FLeaveHoverTimer->SetEnabled(false);
  FIsMouseHovered = false;
  SkinGuard(TLogSubject{ClassName(), Name()}, L"OnLeaveHoverTimerTimer", [&] {
    if (OnMouseLeaveHover) OnMouseLeaveHover(this);
  });
}

void TSkinZoneView::CMFocusChanged(bool AFocused) {
  TSkinCustomControl::CMFocusChanged(AFocused);
  if (AFocused) {
    // A reader follows the focus to the selected zone, as in any tree.
    if (TZone* z = GetSelected()) NotifyZone(EVENT_OBJECT_FOCUS, *z);
    return;
  }
  if (!CursorInClient()) ClearZoneHover();
  SkinGuard(TLogSubject{ClassName(), Name()}, L"WMActivate", [&] {
    if (OnDeActive) OnDeActive(this);
  });
}

} // namespace qelvane
