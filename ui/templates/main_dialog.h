#pragma once

#include "dialogtemplate.h"
#include "resource.h"

// The main dialog: the equation, the medium, the result in two lines and the five buttons.
namespace res {
using namespace style;

// clang-format off
inline constexpr ControlTemplate kMainDialogControls[] = {
    {kInputBox, ControlKind::Edit, "", {9, 23, 216, 14},
     kChild | kVisible | kBorder | kTabStop | kEditMultiLine | kEditAutoHScroll},
    {kStaticId, ControlKind::Text, "请输入待配平的化学方程式", {9, 7, 95, 8},
     kChild | kVisible | kGroup},
    // The solution a skeleton is completed in, in the order of korvel::Medium.
    {kStaticId, ControlKind::Text, "介质", {142, 7, 20, 8},
     kChild | kVisible | kGroup},
    {kMediumList, ControlKind::DropDownList, "不补项\n酸性\n碱性\n中性", {165, 5, 60, 12},
     kChild | kVisible | kTabStop},
    {kBalanceButton, ControlKind::Button, "配平", {50, 91, 37, 13},
     kChild | kVisible | kTabStop},
    {kCheckButton, ControlKind::Button, "检查", {91, 91, 37, 13},
     kChild | kVisible | kTabStop},
    {kExplainButton, ControlKind::Button, "讲解", {132, 91, 37, 13},
     kChild | kVisible | kTabStop},
    {kResetButton, ControlKind::Button, "重置", {9, 91, 37, 13},
     kChild | kVisible | kTabStop},
    {kResultBox, ControlKind::Edit, "", {9, 55, 213, 15},
     kChild | kVisible | kTabStop | kEditReadOnly | kEditAutoHScroll},
    // The second line of the result: after 检查, the right answer.
    {kRightAnswerBox, ControlKind::Edit, "", {9, 70, 213, 12},
     kChild | kVisible | kTabStop | kEditReadOnly | kEditAutoHScroll},
    {kStaticId, ControlKind::GroupBox, "结果", {7, 45, 218, 40},
     kChild | kVisible},
    {kAdviceButton, ControlKind::Button, "问题&&建议", {173, 91, 52, 13},
     kChild | kVisible | kTabStop},
};
// clang-format on

// After the result box's own items: the answer copied in the forms documents take.
// clang-format off
inline constexpr MenuItemTemplate kResultBoxMenu[] = {
    {kCopyFormattedCommand, "复制为上下标格式"},
    {kCopyLatexCommand, "复制为 LaTeX"},
};
// clang-format on

inline constexpr ControlMenuTemplate kMainDialogMenus[] = {
    {kResultBox, kResultBoxMenu},
};

inline constexpr DialogTemplate kMainDialogTemplate{
    kMainDialog,         "Tamsio",
    {0, 0, 239, 111},    kPopup | kVisible | kCaption | kSystemMenu | kModalFrame | kSetFont | kFixedSystemFont,
    kExAppWindow,        {9, "MS Shell Dlg", 0, false, 1},
    kMainDialogControls, kProgramIcon,
    kMainDialogMenus,
};
}   // namespace res
