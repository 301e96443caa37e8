#pragma once

#include "dialogtemplate.h"
#include "resource.h"

// The about box: name and version, the author line and the program icon.
namespace res {
using namespace style;

// clang-format off
inline constexpr ControlTemplate kAboutDialogControls[] = {
    {kStaticId, ControlKind::Text, "Tamsio 版本 1.0 beta", {40, 10, 119, 8},
     kChild | kVisible | kGroup | kNoPrefix},
    {kStaticId, ControlKind::Text, "Tamsio 项目 2026", {40, 25, 119, 8},
     kChild | kVisible | kGroup},
    {1, ControlKind::DefaultButton, "确定", {178, 7, 50, 16},
     kChild | kVisible | kGroup | kTabStop},
    {kStaticId, ControlKind::Icon, "", {13, 12, 18, 18},
     kChild | kVisible | kDisabled | kCentreImage, kExNoParentNotify, kProgramIcon},
};
// clang-format on

inline constexpr DialogTemplate kAboutDialogTemplate{
    kAboutDialog,
    "关于 KORVEL",
    {0, 0, 235, 55},
    kPopup | kCaption | kSystemMenu | kModalFrame | kSetFont | kFixedSystemFont,
    0,
    {9, "MS Shell Dlg", 0, false, 1},
    kAboutDialogControls,
    kProgramIcon,
};
}   // namespace res
