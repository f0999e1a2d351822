#include "wizard/CommandLinePrompts.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "core/cmdline/InstallerSwitches.h"
#include "ui/Application.h"
#include "wizard/BaseMsgBox.h"

namespace qelvane {

namespace {

// The skinned message box with its text in rows of two columns (the box's
// own label takes one line only); the box grows to hold them.
class TfrmRowsPrompt : public TfrmBaseMsgBox {
public:
  using TRow = std::pair<std::wstring, std::wstring>;
  using TfrmBaseMsgBox::TfrmBaseMsgBox;

  void SetRows(const std::vector<TRow>& ARows) {
    constexpr int32_t left = 76, top = 24, rowHeight = 22, gap = 16;
    std::vector<std::pair<TSkinLabel*, TSkinLabel*>> labels;
    int32_t firstWidth = 0, secondWidth = 0;
    for (size_t i = 0; i < ARows.size(); ++i) {
      const int32_t y = top + static_cast<int32_t>(i) * rowHeight;
      TSkinLabel& a = Label(ARows[i].first, left, y);
      TSkinLabel& b = Label(ARows[i].second, left, y);
      firstWidth = std::max(firstWidth, a.Width());
      if (!ARows[i].second.empty()) secondWidth = std::max(secondWidth, b.Width());
      labels.emplace_back(&a, &b);
    }
    const int32_t second = left + firstWidth + gap;
    for (auto& [a, b] : labels)
      b->SetLeft(second);
    const int32_t contentRight = secondWidth > 0 ? second + secondWidth : left + firstWidth;
    const int32_t rowsBottom = top + static_cast<int32_t>(ARows.size()) * rowHeight;
    // Room for the buttons below the rows (21 high, 15 from the bottom).
    const int32_t panelWidth = std::max<int32_t>(289, contentRight + 24);
    const int32_t panelHeight = std::max<int32_t>(107, rowsBottom + 12 + 21 + 15);
    pnlMain->SetBounds(pnlMain->Left(), pnlMain->Top(), panelWidth, panelHeight);
    SetClientSize(panelWidth + 11, panelHeight + 38);
  }

private:
  TSkinLabel& Label(const std::wstring& AText, int32_t L, int32_t T) {
    TSkinLabel& l = TComponent::Create<TSkinLabel>(*this);
    l.SetBounds(L, T, 10, 20);
    l.UseSkinFont = false;
    l.Font().SetName(L"微软雅黑");
    l.Font().SetHeight(-12);
    l.SetCaption(AText);
    l.SetParent(pnlMain);
    return l;
  }
};

void ShowRows(const wchar_t* AName, const std::vector<TfrmRowsPrompt::TRow>& ARows, uint16_t AType) {
  // Owned by the application and freed by its own close, as the prompts are.
  TfrmRowsPrompt& box = TComponent::Create<TfrmRowsPrompt>(Application());
  box.SetName(AName);
  box.FinishCreation();
  box.SetRows(ARows);
  box.MessageBox(nullptr, L"", L"命令行参数", AType);
}

} // namespace

void ShowSwitchHelpDialog(std::span<const TSwitchHelp> Switches) {
  std::vector<TfrmRowsPrompt::TRow> rows;
  for (const TSwitchHelp& h : Switches)
    rows.emplace_back(std::wstring(h.Switch), std::wstring(h.Text));
  ShowRows(L"frmSwitchHelp", rows, MB_ICONINFORMATION | MB_OK);
}

void ShowCommandLineErrorDialog(const std::vector<std::wstring>& Errors, const std::wstring& Program) {
  std::vector<TfrmRowsPrompt::TRow> rows;
  for (const std::wstring& e : Errors)
    rows.emplace_back(e, L"");
  rows.emplace_back(Program + L" /? 列出可用的开关。", L"");
  ShowRows(L"frmCommandLineError", rows, MB_ICONERROR | MB_OK);
}

} // namespace qelvane
