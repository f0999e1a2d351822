#pragma once
// Items a window shows without a control for each (a tree's entries, a
// menu's entries), as a screen reader sees them: simple elements of the
// window's accessible object, numbered after the window's windowless child
// controls (item I's child id: the number of child controls + I + 1).
//
// A control describes its items by returning an object of this kind from
// TControl::AccessibleItems; a window that is no control (a menu level) hands
// a lookup of it to AccessibleWindowResult (ui/Accessible.h). The accessible
// object asks again at every call, so the items may change at any time.
#include <cstddef>

#include "ui/Control.h"

namespace qelvane {

class TAccessibleItems {
public:
  TAccessibleItems() = default;
  TAccessibleItems(const TAccessibleItems&) = delete;
  TAccessibleItems& operator=(const TAccessibleItems&) = delete;
  virtual ~TAccessibleItems() = default;

  // For a window that is no control: its own name, role and state; false
  // for a control's items (the control speaks for itself).
  virtual bool GetWindowInfo(TAccessibleInfo& /*AInfo*/) { return false; }
  virtual std::size_t ItemCount() = 0;
  // Name, role, value, default action and every state of item AIndex.
  virtual void GetItemInfo(std::size_t AIndex, TAccessibleInfo& AInfo) = 0;
  // Where item AIndex lies, in the control's client coordinates (a window
  // that is no control: in its client pixels); false when it has no place now.
  virtual bool ItemRect(std::size_t AIndex, TRect& ARect) = 0;
  // The item that has the keyboard focus, the selected one; -1 for none.
  virtual long FocusedItem() { return -1; }
  virtual long SelectedItem() { return -1; }
  // A reader's selection request (SELFLAG_* flags); false when the item
  // takes none of it.
  virtual bool SelectItem(std::size_t /*AIndex*/, long /*AFlags*/) { return false; }
  // Runs item AIndex's default action (from the message loop).
  virtual void DoItemAction(std::size_t /*AIndex*/) {}
};

} // namespace qelvane
