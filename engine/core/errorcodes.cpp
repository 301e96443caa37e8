/*
 * Maps an error code to its Chinese message by using the code as the index into a fixed table.
 */
#include "core/errorcodes.h"

namespace korvel {

const char* ErrorMessage(int code)
{
    static const char* const kMessages[] = {
        "",
        "方程式不能为空",
        "方程式中存在有非法字符",
        "化学元素输入格式错误.例如,大小写错误",
        "该式不是化学方程式",
        "该化学方程式的某些项已经有系数,请去除",
        "格式错误,输入了多个等于号",
        "括号不匹配",
        "方程式一边出现了另一边没有的元素",
        "原子个数不得为零",
        "该式是一个错误的化学方程式，故不可能配平，请检查",
        "方程式太长,每边最多49个字符",
        "方程式的项太多,最多20项",
        "原子个数或括号倍数太大,最多9999",
        "括号内不能为空",
        "电荷格式错误,电荷写在项末,如Fe^3+",
        "结晶水格式错误,如CuSO4·5H2O",
        "反应条件只能写一处，几个条件用逗号隔开，如=MnO2,△=",
        "反应条件中不能有+号，条件写在两个等号之间，如=点燃=",
        "↑、↓和状态符号紧跟在化学式后面，每项最多一个",
        "括号内不能写↑、↓或状态符号",
        "状态符号只能是(s)、(l)、(g)或(aq)",
        "离子电荷请用 ^ 标出，如 Cu^2+、SO4^2-",
        "在所选介质中无法补项配平，请检查反应物和生成物",
        "补项的方式不止一种，请补写部分物质后再配平",
    };
    // Catches a missing or extra message when kLastErrorCode changes, but not two in the wrong
    // order: position 7 has to stay the unmatched-bracket text.
    static_assert(sizeof kMessages / sizeof kMessages[0] == kLastErrorCode + 1);
    // Code 0 and codes out of range give an empty string, never null.
    return code >= 1 && code <= kLastErrorCode ? kMessages[code] : "";
}

}  // namespace korvel
