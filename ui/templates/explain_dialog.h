#pragma once

#include "dialogtemplate.h"
#include "resource.h"

// The 讲解 dialog: the balanced equation, the picture of its electron
// transfer with the choice of bridge, the explanation a teacher writes, and
// the buttons that copy the text and save the picture.
namespace res {
using namespace style;

// How the controls follow the dialog as it is resized.
inline constexpr ControlAnchors kWider{0, 0, 100, 0};
inline constexpr ControlAnchors kAtBottom{0, 100, 0, 100};

// clang-format off
inline constexpr ControlTemplate kExplainDialogControls[] = {
    {kStaticId, ControlKind::Text, "方程式", {7, 9, 30, 8},
     kChild | kVisible | kGroup},
    {kExplainEquation, ControlKind::Edit, "", {40, 7, 373, 13},
     kChild | kVisible | kBorder | kTabStop | kEditReadOnly | kEditAutoHScroll, 0, 0, kWider},
    {kStaticId, ControlKind::Text, "电子转移", {7, 27, 33, 8},
     kChild | kVisible | kGroup},
    // In the order of korvel::BridgeKind.
    {kBridgeKindList, ControlKind::DropDownList, "双线桥\n单线桥", {40, 25, 60, 12},
     kChild | kVisible | kTabStop},
    // In the order of CExplainDlg::m_cellKind: none, then korvel::CellKind's.
    {kStaticId, ControlKind::Text, "电池", {112, 27, 18, 8}, kChild | kVisible},
    {kCellKindList, ControlKind::DropDownList, "不是电池\n原电池\n电解池", {132, 25, 60, 12},
     kChild | kVisible | kTabStop},
    // The picture takes most of the height the dialog gains, the explanation the rest.
    {kBridgePicture, ControlKind::Picture, "", {7, 41, 406, 100},
     kChild | kVisible | kBorder, 0, 0, {0, 0, 100, 60}},
    {kExplanationBox, ControlKind::Edit, "", {7, 147, 406, 112},
     kChild | kVisible | kBorder | kTabStop | kVScroll | kEditMultiLine | kEditAutoVScroll | kEditReadOnly, 0, 0,
     {0, 60, 100, 100}},
    {kCopyTextButton, ControlKind::Button, "复制文字", {7, 265, 56, 14},
     kChild | kVisible | kTabStop, 0, 0, kAtBottom},
    {kSavePictureButton, ControlKind::Button, "保存图片...", {69, 265, 56, 14},
     kChild | kVisible | kTabStop, 0, 0, kAtBottom},
    {kExplainNote, ControlKind::Text, "", {131, 268, 224, 8},
     kChild | kVisible | kNoPrefix | kPathEllipsis, 0, 0, {0, 100, 100, 100}},
    {2, ControlKind::DefaultButton, "关闭", {363, 265, 50, 14},
     kChild | kVisible | kTabStop, 0, 0, {100, 100, 100, 100}},
};
// clang-format on

inline constexpr DialogTemplate kExplainDialogTemplate{
    kExplainDialog,
    "讲解",
    {0, 0, 420, 286},
    kPopup | kCaption | kSystemMenu | kModalFrame | kSizingFrame | kMaximizeBox | kSetFont | kFixedSystemFont,
    0,
    {9, "MS Shell Dlg", 0, false, 1},
    kExplainDialogControls,
    kProgramIcon,
};
}   // namespace res
