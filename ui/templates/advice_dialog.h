#pragma once

#include "dialogtemplate.h"
#include "resource.h"

// The advice dialog: a welcome, two usage notes and a worked example.
namespace res {
using namespace style;

// clang-format off
inline constexpr ControlTemplate kAdviceDialogControls[] = {
    {2, ControlKind::Button, "确定", {67, 198, 50, 14},
     kChild | kVisible | kTabStop},
    {kStaticId, ControlKind::Text,
     "   欢迎使用\"Tamsio\",本软件能在瞬间配\n"
     "平绝大多数化学方程式,是广大学生朋友和化\n"
     "学工作者配平化学方程式时的有力工具.如果\n"
     "你在使用本软件发现计算错误,或对本软件的\n"
     "改进有任何建议,希望能告诉我,\n"
     "希望能多与您交流.\n"
     "\n"
     "注意事项:\n"
     "1.区分大小写,如Ca不能写成ca或者CA\n"
     "2.离子方程式用 ^ 标出电荷,如 Fe^3+、\n"
     "   SO4^2-、电子写作 e^-.",
     {20, 38, 171, 89},
     kChild | kVisible | kGroup},
    {kStaticId, ControlKind::Text,
     "例如:\n"
     "输入\n"
     "Ca(OH)2+HCl=CaCl2+H2O\n"
     "单击\"配平\"按钮,在\"结果\"输出框中可得:\n"
     "Ca(OH)2+2HCl=CaCl2+2H2O",
     {23, 135, 164, 42},
     kChild | kVisible | kGroup},
    {kStaticId, ControlKind::Text, "Tamsio v1.00 beta", {53, 18, 138, 8},
     kChild | kVisible | kGroup},
};
// clang-format on

inline constexpr DialogTemplate kAdviceDialogTemplate{
    kAdviceDialog,
    "Tamsio",
    {0, 0, 198, 223},
    kPopup | kCaption | kSystemMenu | kModalFrame | kSetFont | kFixedSystemFont,
    0,
    {8, "MS Shell Dlg", 400, false, 1},
    kAdviceDialogControls,
    kProgramIcon,
};
}   // namespace res
