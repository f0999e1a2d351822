#pragma once
// What a screen reader is told of a zone view's zones: every zone the view
// lays out (the top-level ones and the children of expanded ones, in display
// order) is an outline item of the view's accessible object, named by its
// caption, with its level as value ("1" for a top-level zone) and the
// states of a tree's items.
#include "ui/AccessibleItems.h"

namespace qelvane {

class TSkinZoneView;
class TZone;

class TZoneViewReaderItems final : public TAccessibleItems {
public:
  explicit TZoneViewReaderItems(TSkinZoneView& AView) : FView(AView) {}

  std::size_t ItemCount() override;
  void GetItemInfo(std::size_t AIndex, TAccessibleInfo& AInfo) override;
  bool ItemRect(std::size_t AIndex, TRect& ARect) override;
  long FocusedItem() override;
  long SelectedItem() override;
  // SELFLAG_TAKEFOCUS focuses the view, SELFLAG_TAKESELECTION (or
  // ADDSELECTION) selects the zone, scrolled into view.
  bool SelectItem(std::size_t AIndex, long AFlags) override;
  // What Enter does on the zone.
  void DoItemAction(std::size_t AIndex) override;

private:
  TZone* Zone(std::size_t AIndex);

  TSkinZoneView& FView;
};

} // namespace qelvane
