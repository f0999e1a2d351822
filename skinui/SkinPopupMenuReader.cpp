#include "skinui/SkinPopupMenuReader.h"

#include <oleacc.h>

#include "skinui/SkinPopupMenu.h"
#include "ui/Accessible.h"

namespace qelvane {

TAccessibleItems* TPopupLevelReaderItems::Of(HWND AWnd) {
  TSkinPopupLevel* level = TSkinPopupLevel::FindLevel(AWnd);
  return level ? level->FReader.get() : nullptr;
}

bool TPopupLevelReaderItems::GetWindowInfo(TAccessibleInfo& AInfo) {
  // A submenu is named by the entry that opens it.
  AInfo.Name = FLevel.MenuItem().Caption;
  AInfo.Role = ROLE_SYSTEM_MENUPOPUP;
  AInfo.State = FLevel.Visible ? 0 : STATE_SYSTEM_INVISIBLE;
  return true;
}

std::size_t TPopupLevelReaderItems::ItemCount() {
  return static_cast<std::size_t>(FLevel.MenuItem().Count());
}

bool TPopupLevelReaderItems::Selectable(std::size_t AIndex) const {
  const TMenuItem& item = FLevel.MenuItem().Items(static_cast<int32_t>(AIndex));
  return item.Visible && item.Enabled && !item.IsLine();
}

void TPopupLevelReaderItems::GetItemInfo(std::size_t AIndex, TAccessibleInfo& AInfo) {
  const auto i = static_cast<int32_t>(AIndex);
  const TMenuItem& item = FLevel.MenuItem().Items(i);
  long state = 0;
  if (item.IsLine()) {
    AInfo.Role = ROLE_SYSTEM_SEPARATOR;
  } else {
    AInfo.Name = item.Caption;
    AInfo.Role = ROLE_SYSTEM_MENUITEM;
    AInfo.DefaultAction = DefaultActionOfRole(ROLE_SYSTEM_MENUITEM);
    state |= item.Enabled ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE;
    if (item.Count() > 0) state |= STATE_SYSTEM_HASPOPUP;
    if (item.Checked) state |= STATE_SYSTEM_CHECKED;
    if (i == FLevel.HotIndex) state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
  }
  TRect r;
  if (!FLevel.Visible || !LogicalItemRect(AIndex, r))
    state |= STATE_SYSTEM_INVISIBLE;
  else if (r.Bottom <= FLevel.ViewTop() || r.Top >= FLevel.ViewBottom())
    state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN; // scrolled out of a tall level
  AInfo.State = state;
}

bool TPopupLevelReaderItems::LogicalItemRect(std::size_t AIndex, TRect& ARect) const {
  const auto i = static_cast<int32_t>(AIndex);
  if (!FLevel.MenuItem().Items(i).Visible) return false;
  ARect = FLevel.GetItemRect(i);
  return ARect.Bottom > ARect.Top;
}

bool TPopupLevelReaderItems::ItemRect(std::size_t AIndex, TRect& ARect) {
  if (!LogicalItemRect(AIndex, ARect)) return false;
  ARect = ScaleEdgesToDpi(ARect, FLevel.Dpi());
  return true;
}

long TPopupLevelReaderItems::FocusedItem() {
  return FLevel.Visible ? FLevel.HotIndex : -1;
}

bool TPopupLevelReaderItems::SelectItem(std::size_t AIndex, long AFlags) {
  if (!(AFlags & SELFLAG_TAKEFOCUS) || !FLevel.Visible || !Selectable(AIndex)) return false;
  const auto i = static_cast<int32_t>(AIndex);
  // As the pointer moving onto the entry: the open submenu of another goes.
  if (FLevel.HotIndex >= 0 && FLevel.HotIndex != i)
    if (TSkinPopupLevel* open = FLevel.Child(FLevel.HotIndex)) open->CloseLevel();
  FLevel.SetHotIndex(i);
  return true;
}

void TPopupLevelReaderItems::DoItemAction(std::size_t AIndex) {
  if (!FLevel.Visible || AIndex >= ItemCount() || !Selectable(AIndex)) return;
  const auto i = static_cast<int32_t>(AIndex);
  if (TSkinPopupLevel* sub = FLevel.Child(i)) {
    FLevel.ShowSubmenu(i);
    if (sub->Visible) sub->SetHotIndex(sub->NextSelectable(-1, 1));
  } else {
    FLevel.RunItem(i);
  }
}

} // namespace qelvane
