#pragma once

#include "dialogtemplate.h"
#include "resource.h"

// The 讲解 dialog: the balanced equation, the picture of its electron
// transfer with the choice of bridge, the cell and the ionic choices, the
// 计算 row (已知) and the 比例 row, the explanation a teacher writes, and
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
    // In the order of CExplainDlg::m_ionicKind: none, the ionic equation, the 电离方程式 of the terms.
    {kStaticId, ControlKind::Text, "离子", {204, 27, 18, 8}, kChild | kVisible},
    {kIonicKindList, ControlKind::DropDownList, "不写\n离子方程式\n电离方程式", {224, 25, 70, 12},
     kChild | kVisible | kTabStop},
    // 计算: one known quantity, or two of reactants; the lists get the equation's terms.
    {kStaticId, ControlKind::Text, "已知", {7, 45, 18, 8}, kChild | kVisible | kGroup},
    {kGivenTermList, ControlKind::DropDownList, "", {40, 43, 70, 12}, kChild | kVisible | kTabStop},
    {kGivenQuantityBox, ControlKind::Edit, "", {114, 43, 62, 12},
     kChild | kVisible | kBorder | kTabStop | kEditAutoHScroll},
    {kStaticId, ControlKind::Text, "和", {181, 45, 9, 8}, kChild | kVisible},
    {kSecondTermList, ControlKind::DropDownList, "无", {193, 43, 70, 12}, kChild | kVisible | kTabStop},
    {kSecondQuantityBox, ControlKind::Edit, "", {267, 43, 62, 12},
     kChild | kVisible | kBorder | kTabStop | kEditAutoHScroll},
    {kCalculateButton, ControlKind::Button, "计算", {335, 42, 40, 14}, kChild | kVisible | kTabStop},
    // A given ratio decides between several balances; enabled only where there are several.
    {kStaticId, ControlKind::Text, "比例", {7, 63, 18, 8}, kChild | kVisible | kGroup},
    {kRatioBox, ControlKind::Edit, "", {40, 61, 136, 12},
     kChild | kVisible | kBorder | kTabStop | kEditAutoHScroll},
    {kRatioButton, ControlKind::Button, "按比例配平", {181, 60, 56, 14}, kChild | kVisible | kTabStop},
    // The picture takes most of the height the dialog gains, the explanation the rest.
    {kBridgePicture, ControlKind::Picture, "", {7, 79, 406, 100},
     kChild | kVisible | kBorder, 0, 0, {0, 0, 100, 60}},
    {kExplanationBox, ControlKind::Edit, "", {7, 185, 406, 112},
     kChild | kVisible | kBorder | kTabStop | kVScroll | kEditMultiLine | kEditAutoVScroll | kEditReadOnly, 0, 0,
     {0, 60, 100, 100}},
    {kCopyTextButton, ControlKind::Button, "复制文字", {7, 303, 56, 14},
     kChild | kVisible | kTabStop, 0, 0, kAtBottom},
    {kSavePictureButton, ControlKind::Button, "保存图片...", {69, 303, 56, 14},
     kChild | kVisible | kTabStop, 0, 0, kAtBottom},
    {kExplainNote, ControlKind::Text, "", {131, 306, 224, 8},
     kChild | kVisible | kNoPrefix | kPathEllipsis, 0, 0, {0, 100, 100, 100}},
    {2, ControlKind::DefaultButton, "关闭", {363, 303, 50, 14},
     kChild | kVisible | kTabStop, 0, 0, {100, 100, 100, 100}},
};
// clang-format on

inline constexpr DialogTemplate kExplainDialogTemplate{
    kExplainDialog,
    "讲解",
    {0, 0, 420, 324},
    kPopup | kCaption | kSystemMenu | kModalFrame | kSizingFrame | kMaximizeBox | kSetFont | kFixedSystemFont,
    0,
    {9, "MS Shell Dlg", 0, false, 1},
    kExplainDialogControls,
    kProgramIcon,
};
}   // namespace res
