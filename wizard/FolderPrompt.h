#pragma once
// Plain skinned prompts: the message box with a text, a caption, an icon and
// buttons; among them the wizard's prompt for an install folder it cannot use.
#include <cstdint>
#include <string>

namespace qelvane {

// Shows Text in the skinned message box (AType: the system message box's
// icon and button flags); returns the pressed button's result once answered.
int32_t ShowMessageDialog(const std::wstring& Text, const std::wstring& Caption, uint16_t AType);

// Shows Reason with an error icon and an OK button (the folder the user gave
// is in the path edit behind it); returns when it is answered.
void ShowFolderRefusedDialog(const std::wstring& Reason);

} // namespace qelvane
