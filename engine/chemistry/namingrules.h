#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names for formulas: the names table first, then the textbooks' naming
// rules for what the table lacks.
namespace korvel {

// The name the naming rules give `term` (as the pipeline reads it), or ""
// where they give none: binary compounds read from the right, with count
// prefixes for molecular ones and for oxides of metals in a state that has
// no name; 亚 for the lower of a metal's two named states; oxo-acids, their
// salts and acid salts by their radical; hydroxides; hydrates; simple ions.
// A formula the rules do not reach gets "", never a guess.
std::string NameByRules(std::string_view term);

struct FormulaNames {
    std::string name;                           // the systematic name
    std::vector<std::string_view> otherNames;   // the 俗名, then the names of its forms (金刚石, 盐酸)
};

// The names of `term`: the table's where it has the formula, else the rules'
// name with no 俗名; nullopt where neither names it.
std::optional<FormulaNames> NamesOfFormula(std::string_view term);

}   // namespace korvel
