#pragma once

#include <string_view>

#include "resource.h"

// The program's strings, by number (UTF-8).
namespace res {
struct StringResource {
    int id;
    const char* text;
};

// clang-format off
inline constexpr StringResource kStringTable[] = {
    {kAboutMenuText, "关于 KORVEL(&A)..."},
    {kSavePictureCaption, "保存线桥图"},
    {kPngFileType, "PNG 图片"},
    {kSvgFileType, "SVG 图片"},
    {kSavedNote, "已保存到 "},
    {kSaveFailedNote, "无法保存到 "},
    {kCopiedNote, "已复制"},
    {kNoTransferNote, "没有元素的化合价发生变化，没有电子转移，不画线桥"},
    {kUndecidedNote, "有元素的化合价无法确定，不画线桥"},
    {kOneSidedNote, "反应物中没有同时失去和得到电子的元素，画不出单线桥"},
    {kDoubleBridgeFileName, "双线桥"},
    {kSingleBridgeFileName, "单线桥"},
    {kOverallCellLine, "总反应"},
    {kIonicEquationLine, "离子方程式"},
    {kIonizationLine, "电离方程式"},
    {kRatioFormNote, "比例的写法如 NaClO:NaClO3=1:3，两种物质须是方程式中的两项"},
};
// clang-format on

// The string with this number; empty when the table has none.
inline std::string_view FindString(int id)
{
    for (const StringResource& entry : kStringTable) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}
}   // namespace res
