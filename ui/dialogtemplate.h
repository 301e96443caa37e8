#pragma once

#include <cstdint>
#include <span>

// A dialog described as data: its caption, size, font and window icon, and its
// controls in creation order, which is also their tab order. Positions and sizes are in
// dialog units (a quarter of the font's average character width, an eighth of
// its height), so a dialog keeps its proportions whatever font it is shown in.

// What widget a control becomes.
enum class ControlKind {
    Edit,            // a one-line text box
    Text,            // a static text
    Button,          // a push button
    DefaultButton,   // the push button that Enter presses
    GroupBox,        // a titled frame drawn behind the controls it surrounds
    Icon,            // a static picture of an icon resource
    DropDownList,    // a choice of the lines of its text, one shown at a time
    Picture,         // a drawing the dialog hands over (DialogHost::SetPicture)
};

// Style bits, with the values the templates were designed with.
namespace style {
// Any control.
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kDisabled = 0x08000000;
inline constexpr std::uint32_t kBorder = 0x00800000;
inline constexpr std::uint32_t kVScroll = 0x00200000;   // a vertical scroll bar
inline constexpr std::uint32_t kGroup = 0x00020000;     // starts a group for arrow-key movement
inline constexpr std::uint32_t kTabStop = 0x00010000;
// Edit controls.
inline constexpr std::uint32_t kEditMultiLine = 0x0004;
inline constexpr std::uint32_t kEditAutoVScroll = 0x0040;   // with kEditMultiLine: a box of many lines
inline constexpr std::uint32_t kEditAutoHScroll = 0x0080;
inline constexpr std::uint32_t kEditReadOnly = 0x0800;
// Static controls.
inline constexpr std::uint32_t kNoPrefix = 0x0080;   // "&" is shown, not taken as a mnemonic
inline constexpr std::uint32_t kCentreImage = 0x0200;
inline constexpr std::uint32_t kPathEllipsis = 0x8000;   // a long path loses its middle, never the file name
// Extended style: the control does not tell its parent when it is made or destroyed.
inline constexpr std::uint32_t kExNoParentNotify = 0x0010;
// Dialogs.
inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kSystemMenu = 0x00080000;    // a close button and a window menu
inline constexpr std::uint32_t kModalFrame = 0x00000080;    // a fixed-size frame
inline constexpr std::uint32_t kSizingFrame = 0x00040000;   // a frame the user can drag to resize the dialog
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;   // with kSizingFrame: a maximise button
inline constexpr std::uint32_t kSetFont = 0x00000040;
inline constexpr std::uint32_t kFixedSystemFont = 0x00000008;
inline constexpr std::uint32_t kExAppWindow = 0x00040000;
}   // namespace style

// A rectangle in dialog units.
struct DialogRect {
    int x;
    int y;
    int cx;
    int cy;
};

// How a control follows a dialog with kSizingFrame as it grows: how far each
// of its edges moves, in percent of the growth across (left, right) or down
// (top, bottom). All 0 keeps it where it is; a box with right 100 widens with
// the dialog; a button with all 100 keeps to the bottom right corner.
struct ControlAnchors {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A control's place in pixels, and where its anchors move it when the
// dialog has grown by `across` and `down` pixels since it was laid out.
struct PixelRect {
    int x;
    int y;
    int cx;
    int cy;
};

constexpr PixelRect AnchoredRect(const PixelRect& laidOut, const ControlAnchors& anchors, int across, int down)
{
    const int left = laidOut.x + across * anchors.left / 100;
    const int top = laidOut.y + down * anchors.top / 100;
    const int right = laidOut.x + laidOut.cx + across * anchors.right / 100;
    const int bottom = laidOut.y + laidOut.cy + down * anchors.bottom / 100;
    return {left, top, right - left, bottom - top};
}

// Controls that nothing addresses share this id.
inline constexpr int kStaticId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;   // UTF-8; "&" marks a mnemonic unless kNoPrefix is set
    DialogRect rect;
    std::uint32_t style;
    std::uint32_t exStyle = 0;
    int image = 0;                 // the icon resource of an Icon control
    ControlAnchors anchors = {};   // in a dialog with kSizingFrame
};

// An item a dialog adds to an edit box's context menu, after the box's own
// items and a separator. Choosing it sends `command` to the dialog as a
// click (CDialog::kClicked); the dialog says when it is enabled.
struct MenuItemTemplate {
    int command;
    const char* text;   // UTF-8; "&" marks a mnemonic
};

// The items a dialog adds to the context menu of its control `control`.
struct ControlMenuTemplate {
    int control;
    std::span<const MenuItemTemplate> items;
};

struct DialogFont {
    int pointSize;
    const char* face;   // "MS Shell Dlg" stands for the system's default dialog font
    int weight;         // 0 leaves the face's own weight
    bool italic;
    int charset;
};

struct DialogTemplate {
    int id;
    const char* caption;   // UTF-8
    DialogRect rect;
    std::uint32_t style;
    std::uint32_t exStyle;
    DialogFont font;
    std::span<const ControlTemplate> controls;
    int icon = 0;   // the icon resource shown as the window's icon; 0 for none
    std::span<const ControlMenuTemplate> controlMenus = {};
};

// The items `dialog` adds to the context menu of control `id`; none when it adds none.
constexpr std::span<const MenuItemTemplate> ControlMenuItems(const DialogTemplate& dialog, int id)
{
    for (const ControlMenuTemplate& menu : dialog.controlMenus) {
        if (menu.control == id)
            return menu.items;
    }
    return {};
}
