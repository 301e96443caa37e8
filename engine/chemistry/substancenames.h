#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The names of the substances of the school syllabus, both ways: a formula's
// systematic name and 俗名, and the formula a name or 俗名 stands for.
namespace korvel {

enum class NameKind : unsigned char {
    Substance,   // `name` is the systematic name of `formula`
    Form,        // a form of a substance with a name of its own: 金刚石, 红磷, 盐酸 (the solution)
    Mixture,     // no substance: `formula` is its main component, or empty
};

struct SubstanceName {
    // "formula|name|俗名、俗名": the formula as textbooks write it (ions with a
    // caret: "Fe^3+", "SO4^2-"), the name, and the 俗名 if any.
    std::string_view fields;
    NameKind kind;

    std::string_view Formula() const { return Field(0); }
    std::string_view Name() const { return Field(1); }
    // The fields between the bars, from 0; empty past the last.
    std::string_view Field(int index) const;
};

// The entry of the substance that `term` (as the pipeline reads it: "KMnO4",
// "Fe^3+", "CuSO4·5H2O", a hydrate written with any of the dots) is, or
// nullptr; never a Form or a Mixture.
const SubstanceName* FindSubstanceByFormula(std::string_view term);

// The forms of that substance in the table (金刚石 and 石墨 for "C"), in
// table order; empty for none.
std::vector<const SubstanceName*> FormsOfFormula(std::string_view term);

// The entry whose name or one of whose 俗名 is `name`, or nullptr. A name of
// several entries finds the first of them.
const SubstanceName* FindSubstanceByName(std::string_view name);

// The formula a name stands for: the first spelling of the entry's formula;
// for a mixture, its main components as listed ("Ca(ClO)2 CaCl2").
std::string_view WrittenFormula(const SubstanceName& entry);

// The spellings of an entry's formula, or the main components of a mixture.
std::vector<std::string_view> FormulaSpellings(const SubstanceName& entry);

// The 俗名 of an entry, one by one.
std::vector<std::string_view> OtherNames(const SubstanceName& entry);

// The table, in the order of the syllabus's lists.
std::span<const SubstanceName> SubstanceNames();

// The key a term is looked up by: its formula with the hydrate dot written
// "·" and its charge written "^2-" (none for 0, "^+" and "^-" for one).
std::string FormulaKey(std::string_view term);

}   // namespace korvel
