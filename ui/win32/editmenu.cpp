#include "editmenu.h"

#include <windowsx.h>

#include "dialogtemplate.h"
#include "widetext.h"

namespace {
// The box's own items as Windows words them in Chinese; each item's number is
// the message that carries it out (EM_SETSEL: select all), 0 a separator.
// Windows does not lend an edit box's own menu for others to add to, so it is
// built afresh here.
struct OwnItem {
    UINT message;
    const char* text;
};
// clang-format off
constexpr OwnItem kOwnItems[] = {
    {WM_UNDO, "撤消(&U)"},
    {0, nullptr},
    {WM_CUT, "剪切(&T)"},
    {WM_COPY, "复制(&C)"},
    {WM_PASTE, "粘贴(&P)"},
    {WM_CLEAR, "删除(&D)"},
    {0, nullptr},
    {EM_SETSEL, "全选(&A)"},
};
// clang-format on

// Whether the box's own item `message` can be chosen now, as Windows decides it.
bool OwnItemEnabled(HWND edit, UINT message)
{
    const bool readOnly = (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    switch (message) {
    case WM_UNDO: return !readOnly && SendMessageW(edit, EM_CANUNDO, 0, 0);
    case WM_CUT:
    case WM_CLEAR: return !readOnly && selected;
    case WM_COPY: return selected;
    case WM_PASTE: return !readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT);
    case EM_SETSEL: {
        const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
        return length > 0 && !(start == 0 && end == length);
    }
    default: return false;
    }
}

void AppendItem(HMENU menu, UINT command, const char* text, bool enabled)
{
    AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, Utf8ToWide(text).c_str());
}

// From the keyboard the menu opens over the middle of the box, as the box's own does.
POINT MenuPlace(HWND edit, LPARAM place)
{
    if (place != -1)
        return {GET_X_LPARAM(place), GET_Y_LPARAM(place)};
    RECT box;
    GetWindowRect(edit, &box);
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}
}   // namespace

int TrackEditMenu(HWND edit, LPARAM place, std::span<const MenuItemTemplate> items, const std::function<bool(int)>& enabled)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    for (const OwnItem& item : kOwnItems) {
        if (item.message == 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendItem(menu, item.message, item.text, OwnItemEnabled(edit, item.message));
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const MenuItemTemplate& item : items)
        AppendItem(menu, static_cast<UINT>(item.command), item.text, enabled(item.command));

    const POINT at = MenuPlace(edit, place);
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x, at.y, 0, edit, nullptr));
    DestroyMenu(menu);
    for (const OwnItem& item : kOwnItems) {
        if (chosen == 0 || item.message != chosen)
            continue;
        if (chosen == EM_SETSEL)
            SendMessageW(edit, EM_SETSEL, 0, -1);
        else
            SendMessageW(edit, chosen, 0, 0);
        return 0;
    }
    return static_cast<int>(chosen);
}
