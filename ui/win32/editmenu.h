#pragma once

#include <windows.h>

#include <functional>
#include <span>

struct MenuItemTemplate;

// The context menu of edit box `edit` at `place` (WM_CONTEXTMENU's lParam:
// screen coordinates, or -1 from the keyboard): the box's own items (undo,
// cut, copy, paste, delete, select all), which it carries out itself, then a
// separator and `items`, each enabled as `enabled` says. Gives the command of
// the item of `items` that was chosen, or 0.
int TrackEditMenu(HWND edit, LPARAM place, std::span<const MenuItemTemplate> items, const std::function<bool(int)>& enabled);
