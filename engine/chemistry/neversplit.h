#pragma once

#include <string_view>

namespace korvel {

// What an ionic equation always writes whole, whatever it dissolves in:
// water, elements, oxides (with the peroxides: H2O2, Na2O2), organic
// compounds (carbon with hydrogen; the organic acids and their salts are
// the acid and salt tables' to decide, asked first), 人教版 必修第一册 第一章
// 第二节 (离子反应).
enum class NeverSplit { No, Water, Element, Oxide, Organic };

// Which of those `formula` is, read from its elements alone.
NeverSplit NeverSplitKind(std::string_view formula);

}   // namespace korvel
