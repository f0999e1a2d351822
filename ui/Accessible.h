#pragma once
// Screen-reader access to the toolkit's controls. Every window of the toolkit
// answers WM_GETOBJECT for its client area with one accessible object
// (IAccessible) that speaks for the control and for its windowless children,
// which are its simple elements (child id: the child's place among the
// control's children, from 1), followed by the items the control describes
// (TControl::AccessibleItems, ui/AccessibleItems.h). Names, roles, states,
// values and default actions come from TControl::GetAccessibleInfo and the
// items; location, parent and navigation of the window itself come from the
// system's standard object.
#include <windows.h>

#include <cstddef>
#include <string>

namespace qelvane {

class TAccessibleItems;
class TControl;
class TWinControl;

// The WM_GETOBJECT answer of AControl's window (0: let the default handler
// answer, for other object ids or when the object cannot be handed out).
LRESULT AccessibleObjectResult(TWinControl& AControl, WPARAM AWParam, LPARAM ALParam);
// The WM_GETOBJECT answer of a window that is no control (a menu level):
// its object speaks for the items AItemsOf(AWnd) gives (item I: child id
// I + 1), looked up at every call; null once the window's owner is gone.
using TAccessibleItemsOf = TAccessibleItems* (*)(HWND AWnd);
LRESULT AccessibleWindowResult(HWND AWnd, WPARAM AWParam, LPARAM ALParam, TAccessibleItemsOf AItemsOf);
// A child's id within its parent's accessible object.
long AccessibleChildId(const TWinControl& AParent, const TControl& AChild);
// The id of AControl's item AIndex within its window's object.
long AccessibleItemId(const TWinControl& AControl, std::size_t AIndex);
// The control an id names within AParent's object (CHILDID_SELF: AParent),
// or null (for an item too).
TControl* AccessibleChild(TWinControl& AParent, long AId);
// A reader's default action on element AId of AControl's object, run from
// the message loop: a child control is clicked, an item does its action.
void RunAccessibleDefaultAction(TWinControl& AControl, long AId);
// The usual default action of a role ("Press" for a push button, ...); empty
// for roles without one.
std::wstring DefaultActionOfRole(long ARole);
// The states the toolkit knows of any control (unavailable, invisible,
// focusable, focused) added to AState.
long ToolkitAccessibleState(const TControl& AControl, long AState);

} // namespace qelvane
