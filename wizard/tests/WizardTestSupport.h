#pragma once
// The wizard as the tests use it: made, shown without its fade-in and in
// front, its first messages processed.
#include <windows.h>

#include "ui/Application.h"
#include "ui/tests/UiTestSupport.h"
#include "wizard/InstallerMain.h"

namespace qelvane::test {

inline TfrmInstallerMain& ShownWizard() {
  auto& wizard = Application().CreateForm<TfrmInstallerMain>();
  wizard.SetAlphaBlend(false);
  wizard.Show();
  SetForegroundWindow(wizard.Handle());
  Pump();
  return wizard;
}

} // namespace qelvane::test
