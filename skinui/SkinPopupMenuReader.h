#pragma once
// What a screen reader is told of an open popup-menu level: the level's
// window is a menu popup whose entries are its items (entry I: child id
// I + 1), menu items named by their captions and separators, with the
// highlighted entry focused and hot-tracked.
#include <windows.h>

#include "ui/AccessibleItems.h"

namespace qelvane {

class TSkinPopupLevel;

class TPopupLevelReaderItems final : public TAccessibleItems {
public:
  explicit TPopupLevelReaderItems(TSkinPopupLevel& ALevel) : FLevel(ALevel) {}

  // The items of the level whose window is AWnd (null for any other window).
  static TAccessibleItems* Of(HWND AWnd);

  bool GetWindowInfo(TAccessibleInfo& AInfo) override;
  std::size_t ItemCount() override;
  void GetItemInfo(std::size_t AIndex, TAccessibleInfo& AInfo) override;
  // In the level window's pixels.
  bool ItemRect(std::size_t AIndex, TRect& ARect) override;
  long FocusedItem() override;
  // SELFLAG_TAKEFOCUS highlights the entry.
  bool SelectItem(std::size_t AIndex, long AFlags) override;
  // What Enter does on the entry: opens its submenu, or runs it.
  void DoItemAction(std::size_t AIndex) override;

private:
  bool Selectable(std::size_t AIndex) const;
  // Where the entry lies in the level's logical units.
  bool LogicalItemRect(std::size_t AIndex, TRect& ARect) const;

  TSkinPopupLevel& FLevel;
};

} // namespace qelvane
