// The names table both ways, and the naming rules on formulas it lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "param_name.h"
#include "chemistry/knownions.h"
#include "chemistry/namingrules.h"
#include "chemistry/substancenames.h"

namespace {

using korvel::NameKind;
using korvel::SubstanceName;

// How many entries each name and 俗名 belongs to.
std::map<std::string_view, int> NameUses()
{
    // The keys are views and not copies, so the text behind them has to outlive the map.
    std::map<std::string_view, int> uses;
    for (const SubstanceName& entry : korvel::SubstanceNames()) {
        // A name seen for the first time starts at zero, so a name that occurs once ends at 1. Two
        // entries sharing a name, or one entry listing it twice, bring it to 2.
        ++uses[entry.Name()];
        for (std::string_view other : korvel::OtherNames(entry))
            ++uses[other];
    }
    return uses;
}

// Lookup by formula must lead back to the same entry for each of its spellings, not only for the
// one it is written with.
TEST(SubstanceNames, EveryFormulaOfASubstanceFindsItsEntry)
{
    // Taken by reference because the address of the entry is compared below. A copy would never
    // match.
    for (const SubstanceName& entry : korvel::SubstanceNames()) {
        // Forms and mixtures share formulas with substances, as graphite shares C with carbon, so
        // a lookup by formula cannot lead back to them.
        if (entry.kind != NameKind::Substance)
            continue;
        // Comparing addresses catches a spelling that leads to a different entry, even if that
        // entry looks alike.
        for (std::string_view spelling : korvel::FormulaSpellings(entry))
            EXPECT_EQ(korvel::FindSubstanceByFormula(spelling), &entry) << spelling << " " << entry.Name();
    }
}

// Unlike the lookup by formula, the lookup by name covers all kinds, so forms and mixtures are not
// skipped here.
TEST(SubstanceNames, EveryNameAndOtherNameFindsItsEntry)
{
    // Counted once before the loop, since it takes a pass over the whole table.
    const auto uses = NameUses();
    for (const SubstanceName& entry : korvel::SubstanceNames()) {
        // The main name is added to a local list of the other names, so one loop checks both.
        std::vector<std::string_view> names = korvel::OtherNames(entry);
        names.push_back(entry.Name());
        for (std::string_view name : names) {
            // A name used twice could lead to only one of its entries, so each name has to be
            // unique in the whole table. The at() call finds its key because NameUses walked the
            // same names.
            EXPECT_EQ(uses.at(name), 1) << name << " names more than one entry";
            EXPECT_EQ(korvel::FindSubstanceByName(name), &entry) << name;
        }
    }
}

// The way back: the formula a name gives is named by that name or lists it.
TEST(SubstanceNames, TheFormulaOfEveryNameIsNamedByIt)
{
    for (const SubstanceName& entry : korvel::SubstanceNames()) {
        // A mixture's text may hold several formulas, as "Fe C" does for pig iron, or none at all,
        // so it is not one formula to look up.
        if (entry.kind == NameKind::Mixture)
            continue;
        const std::string formula(korvel::WrittenFormula(entry));
        const auto names = korvel::NamesOfFormula(formula);
        // Stops here when nothing is found, because the checks below read through names.
        ASSERT_TRUE(names.has_value()) << formula;
        // Only asks that each other name is present. The order is checked for a few formulas in
        // FormsAreListedAfterTheOtherNames.
        for (std::string_view other : korvel::OtherNames(entry))
            EXPECT_NE(std::find(names->otherNames.begin(), names->otherNames.end(), other), names->otherNames.end())
                << formula << " " << other;
        // A formula has one main name, and it belongs to the substance. A form has to appear among
        // the other names: HCl is named 氯化氢, with 盐酸 listed beside it.
        if (entry.kind == NameKind::Substance)
            EXPECT_EQ(names->name, entry.Name());
        else
            EXPECT_NE(std::find(names->otherNames.begin(), names->otherNames.end(), entry.Name()), names->otherNames.end())
                << formula << " " << entry.Name();
    }
}

// Where the rules name a formula of the table, they name it as the table does.
TEST(SubstanceNames, TheRulesAgreeWithTheTable)
{
    for (const SubstanceName& entry : korvel::SubstanceNames()) {
        // The name of a form is not built from its formula, so the rules could not be expected to
        // give it.
        if (entry.kind != NameKind::Substance)
            continue;
        const std::string formula(korvel::WrittenFormula(entry));
        // Calls the rules directly, since NamesOfFormula could answer from the table and hide a
        // difference.
        const std::string ruled = korvel::NameByRules(formula);
        // An empty result means the rules decline to name the formula, which is allowed. Only a
        // name that differs from the table's is an error.
        if (!ruled.empty()) {
            EXPECT_EQ(ruled, entry.Name()) << formula;
        }
    }
}

// Guards against losing entries. The limits are lower bounds, so the table can grow without a
// change here.
TEST(SubstanceNames, TheTableCoversTheSyllabus)
{
    // A kind with no entries reads as zero through operator[], and the check then fails in the
    // normal way.
    std::map<NameKind, int> kinds;
    for (const SubstanceName& entry : korvel::SubstanceNames())
        ++kinds[entry.kind];
    EXPECT_GE(kinds[NameKind::Substance], 300);
    EXPECT_GE(kinds[NameKind::Mixture], 20);
}

// The ions a charge typed without its caret may name all have names.
TEST(SubstanceNames, EveryKnownIonIsNamed)
{
    for (const korvel::KnownIon& ion : korvel::KnownIons()) {
        // The sign is split from the size because the written form puts the sign after the digits.
        const std::int32_t size = ion.charge < 0 ? -ion.charge : ion.charge;
        // A size of one is left out: SO4 with -2 becomes "SO4^2-", while NH4 with +1 becomes
        // "NH4^+".
        const std::string term = std::string(ion.formula) + "^" + (size > 1 ? std::to_string(size) : "")
                                 + (ion.charge < 0 ? "-" : "+");
        EXPECT_TRUE(korvel::NamesOfFormula(term).has_value()) << term;
    }
}

// One row of kNameCases, looked up by name and compared with the formula and kind.
struct NameCase {
    const char* name;
    const char* typed;     // a name or 俗名
    // A mixture lists its components with a space between them, as in "Ca(ClO)2 CaCl2".
    const char* formula;   // the formula it stands for; "" for none
    // Needed beside the formula, because 盐酸 and 氯化氢 both stand for HCl and differ only in being a
    // form and a substance.
    NameKind kind;
};

// The 俗名 teachers ask for, the forms with names of their own, and the
// mixtures, written here independently of the table.
// clang-format off
const NameCase kNameCases[] = {
    {"caustic soda", "烧碱", "NaOH", NameKind::Substance},
    {"fire alkali", "火碱", "NaOH", NameKind::Substance},
    {"caustic soda classic", "苛性钠", "NaOH", NameKind::Substance},
    {"soda ash", "纯碱", "Na2CO3", NameKind::Substance},
    {"soda", "苏打", "Na2CO3", NameKind::Substance},
    {"baking soda", "小苏打", "NaHCO3", NameKind::Substance},
    {"slaked lime", "熟石灰", "Ca(OH)2", NameKind::Substance},
    {"slaked lime other", "消石灰", "Ca(OH)2", NameKind::Substance},
    {"quicklime", "生石灰", "CaO", NameKind::Substance},
    {"limestone", "石灰石", "CaCO3", NameKind::Substance},
    {"marble", "大理石", "CaCO3", NameKind::Substance},
    {"blue vitriol", "胆矾", "CuSO4·5H2O", NameKind::Substance},
    {"blue vitriol other", "蓝矾", "CuSO4·5H2O", NameKind::Substance},
    {"dry ice", "干冰", "CO2", NameKind::Substance},
    {"alcohol", "酒精", "C2H5OH", NameKind::Substance},
    {"vinegar acid", "醋酸", "CH3COOH", NameKind::Substance},
    {"alum", "明矾", "KAl(SO4)2·12H2O", NameKind::Substance},
    {"gypsum", "石膏", "CaSO4·2H2O", NameKind::Substance},
    {"green vitriol", "绿矾", "FeSO4·7H2O", NameKind::Substance},
    {"mercury", "水银", "Hg", NameKind::Substance},
    {"verdigris", "铜绿", "Cu2(OH)2CO3", NameKind::Substance},
    {"hypo", "大苏打", "Na2S2O3", NameKind::Substance},
    {"hydrogen peroxide solution", "双氧水", "H2O2", NameKind::Substance},
    {"urea", "尿素", "CO(NH2)2", NameKind::Substance},
    {"glucose", "葡萄糖", "C6H12O6", NameKind::Substance},
    {"ferrous ion", "亚铁离子", "Fe^2+", NameKind::Substance},
    {"ammonium ion", "铵根离子", "NH4^+", NameKind::Substance},
    {"permanganate ion", "高锰酸根离子", "MnO4^-", NameKind::Substance},
    {"diamond", "金刚石", "C", NameKind::Form},
    {"graphite", "石墨", "C", NameKind::Form},
    {"red phosphorus", "红磷", "P", NameKind::Form},
    {"white phosphorus", "白磷", "P", NameKind::Form},
    {"ozone", "臭氧", "O3", NameKind::Substance},
    {"hydrochloric acid", "盐酸", "HCl", NameKind::Form},
    {"hydrogen chloride", "氯化氢", "HCl", NameKind::Substance},
    {"dilute sulfuric acid", "稀硫酸", "H2SO4", NameKind::Form},
    {"ammonia water", "氨水", "NH3·H2O", NameKind::Form},
    {"rust", "铁锈", "Fe2O3", NameKind::Mixture},
    {"bleaching powder", "漂白粉", "Ca(ClO)2 CaCl2", NameKind::Mixture},
    {"pig iron", "生铁", "Fe C", NameKind::Mixture},
    {"limewater", "石灰水", "Ca(OH)2", NameKind::Mixture},
    {"clear limewater", "澄清石灰水", "Ca(OH)2", NameKind::Mixture},
    {"air", "空气", "", NameKind::Mixture},
    {"natural gas", "天然气", "CH4", NameKind::Mixture},
};
// clang-format on

class ByName : public testing::TestWithParam<NameCase> {};

// Starts from the typed name, so a row fails when the name is missing as well as when it leads to
// the wrong formula or kind.
TEST_P(ByName, FindsItsFormula)
{
    const NameCase& c = GetParam();
    const SubstanceName* entry = korvel::FindSubstanceByName(c.typed);
    // Ends the test on an unknown name, because the next lines read through the pointer.
    ASSERT_NE(entry, nullptr);
    // The text is compared, not the pointer. For air both sides have to be empty.
    EXPECT_EQ(korvel::WrittenFormula(*entry), std::string_view(c.formula));
    EXPECT_EQ(entry->kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Names, ByName, testing::ValuesIn(kNameCases), ParamName<NameCase>);

// Rust is listed with Fe2O3 and limewater with Ca(OH)2, yet looking up those formulas must give
// the pure compound.
TEST(SubstanceNames, MixturesAreNeverTheSubstanceOfAFormula)
{
    // The answer has to be 氧化铁 and not 铁锈, though both entries carry this formula.
    EXPECT_EQ(korvel::FindSubstanceByFormula("Fe2O3")->Name(), "氧化铁");
    EXPECT_EQ(korvel::FindSubstanceByFormula("Ca(OH)2")->Name(), "氢氧化钙");
    EXPECT_EQ(korvel::FindSubstanceByFormula("Fe")->Name(), "铁");
    // Repeats the check for the components of each mixture in the table. A component that has no
    // entry of its own is passed over, and one that is found must be a substance.
    for (const SubstanceName& entry : korvel::SubstanceNames())
        if (entry.kind == NameKind::Mixture)
            for (std::string_view component : korvel::FormulaSpellings(entry))
                if (const SubstanceName* found = korvel::FindSubstanceByFormula(component)) {
                    EXPECT_EQ(found->kind, NameKind::Substance) << entry.Name();
                }
}

// Near misses must give a null pointer and not the closest entry.
TEST(SubstanceNames, UnknownNamesFindNothing)
{
    // This runs two known names together, 铁 and 水银, so a match on only part of the text would show
    // up here.
    EXPECT_EQ(korvel::FindSubstanceByName("铁水银"), nullptr);
    EXPECT_EQ(korvel::FindSubstanceByName(""), nullptr);
    EXPECT_EQ(korvel::FindSubstanceByName("氧"), nullptr);
    EXPECT_EQ(korvel::FindSubstanceByFormula("Fe4O5"), nullptr);
    // The charge is part of the lookup. Fe and Fe^2+ both have entries, but they must not stand in
    // for Fe^+.
    EXPECT_EQ(korvel::FindSubstanceByFormula("Fe^+"), nullptr);
}

// Whole vectors are compared here, so the order of the names counts as well as their presence.
TEST(SubstanceNames, FormsAreListedAfterTheOtherNames)
{
    const auto carbon = korvel::NamesOfFormula("C");
    ASSERT_TRUE(carbon.has_value());
    EXPECT_EQ(carbon->name, "碳");
    // Diamond and graphite are forms, so they appear here while 碳 stays the main name.
    EXPECT_EQ(carbon->otherNames, (std::vector<std::string_view>{"金刚石", "石墨"}));
    const auto soda = korvel::NamesOfFormula("NaOH");
    ASSERT_TRUE(soda.has_value());
    // These are other names of the substance entry itself, since the name table lists all three as
    // NameKind::Substance.
    EXPECT_EQ(soda->otherNames, (std::vector<std::string_view>{"烧碱", "火碱", "苛性钠"}));
    const auto chloride = korvel::NamesOfFormula("HCl");
    ASSERT_TRUE(chloride.has_value());
    EXPECT_EQ(chloride->name, "氯化氢");
    EXPECT_EQ(chloride->otherNames, (std::vector<std::string_view>{"盐酸", "氢氯酸", "稀盐酸", "浓盐酸"}));
}

// One row shared by two tables, one for ways to write a formula and one for names built by rule.
struct FormulaCase {
    const char* name;
    // Given to NamesOfFormula just as it stands, with its hydrate mark and charge notation.
    const char* formula;
    const char* expected;   // "" where nothing may name it
};

// Spellings the pipeline reads: every hydrate dot, the braced charge.
// clang-format off
const FormulaCase kSpellingCases[] = {
    {"hydrate middle dot", "CuSO4·5H2O", "五水合硫酸铜"},
    {"hydrate asterisk", "CuSO4*5H2O", "五水合硫酸铜"},
    {"hydrate full stop", "CuSO4.5H2O", "五水合硫酸铜"},
    {"hydrate bullet", "CuSO4•5H2O", "五水合硫酸铜"},
    {"charge with caret", "Fe^3+", "铁离子"},
    {"charge in braces", "Fe{3+}", "铁离子"},
    {"charge of one", "MnO4^-", "高锰酸根离子"},
    {"charge of one written", "MnO4^1-", "高锰酸根离子"},
    {"other spelling of ethanol", "CH3CH2OH", "乙醇"},
};
// clang-format on

// Formulas the table lacks: what the rules give, and what they refuse.
// clang-format off
const FormulaCase kRuleCases[] = {
    {"molecular oxide", "V2O5", "五氧化二钒"},
    {"oxide with ten", "P4O10", "十氧化四磷"},
    {"fluoride of oxygen", "OF2", "二氟化氧"},
    {"interhalogen", "ICl", "氯化碘"},
    {"chloride of sulfur", "S2Cl2", "二氯化二硫"},
    {"ferric bromide", "FeBr3", "溴化铁"},
    {"ferrous bromide", "FeBr2", "溴化亚铁"},
    {"cuprous iodide", "CuI", "碘化亚铜"},
    {"mercurous oxide", "Hg2O", "氧化亚汞"},
    {"ferric sulfide", "Fe2S3", "硫化铁"},
    {"chromous chloride", "CrCl2", "氯化亚铬"},
    {"chromic sulfate", "Cr2(SO4)3", "硫酸铬"},
    {"mixed oxide", "Co3O4", "四氧化三钴"},
    {"ferric perchlorate", "Fe(ClO4)3", "高氯酸铁"},
    {"ferrous permanganate", "Fe(MnO4)2", "高锰酸亚铁"},
    {"barium hypochlorite", "Ba(ClO)2", "次氯酸钡"},
    {"calcium chlorate", "Ca(ClO3)2", "氯酸钙"},
    {"bromic acid", "HBrO3", "溴酸"},
    {"lithium sulfate", "Li2SO4", "硫酸锂"},
    {"strontium nitrate", "Sr(NO3)2", "硝酸锶"},
    {"zinc phosphate", "Zn3(PO4)2", "磷酸锌"},
    {"hydrogen phosphate of two", "Li2HPO4", "磷酸氢二锂"},
    {"dihydrogen phosphate", "Mg(H2PO4)2", "磷酸二氢镁"},
    {"ammonium bromide", "NH4Br", "溴化铵"},
    {"ammonium sulfide", "(NH4)2S", "硫化铵"},
    {"hydroxide", "Cr(OH)3", "氢氧化铬"},
    {"hydroxide of lower state", "Cr(OH)2", "氢氧化亚铬"},
    {"hydrate by rule", "FeCl2·4H2O", "四水合氯化亚铁"},
    {"cation by rule", "Sr^2+", "锶离子"},
    {"lower cation by rule", "Cr^2+", "亚铬离子"},
    {"radical ion by rule", "BrO3^-", "溴酸根离子"},
    {"no name for a tin oxide", "SnO", ""},
    {"no name for an unnamed state", "Mn2O3", ""},
    {"no name for titanium chloride", "TiCl4", ""},
    {"no name for a carbide", "Fe3C", ""},
    {"no name for a peroxide", "Na2S2", ""},
    {"no name for an impossible state", "NaCl2", ""},
    {"no name for an impossible chloride", "CuCl3", ""},
    {"no name for an unknown radical", "K2ClO4", ""},
    {"no name for an acid of the wrong charge", "H2ClO4", ""},
    {"no name written backwards", "ClNa", ""},
    {"no name for organic", "C3H7OH", ""},
    {"no name for a double salt", "NaKSO4", ""},
    {"no name for a charged molecule", "Fe^+", ""},
    {"no name for the electron", "e^-", ""},
    {"hydride ion from the table", "H^-", "氢负离子"},
    {"no name for an anion of a metal", "Fe^2-", ""},
    {"no name for a cation of the wrong charge", "Na^2+", ""},
};
// clang-format on

class Named : public testing::TestWithParam<FormulaCase> {};

// Checks the main name through NamesOfFormula, which answers from the table or from the rules, so
// a row does not depend on which of them knows the formula.
TEST_P(Named, AsTextbooksWriteIt)
{
    const FormulaCase& c = GetParam();
    const auto names = korvel::NamesOfFormula(c.formula);
    // An empty expected string means that no name may be given at all, which is a different result
    // from being given an empty name.
    if (*c.expected == '\0') {
        // The message is built only when the check fails, and then names holds a value, so reading
        // names->name here does not touch an empty optional.
        EXPECT_FALSE(names.has_value()) << names->name;
        // Without this return a correct refusal would go on to the next check, which requires a
        // name.
        return;
    }
    ASSERT_TRUE(names.has_value());
    // Other names are not compared, so a row does not change when the table gains a 俗名.
    EXPECT_EQ(names->name, c.expected);
}

// Both tables run through the same test body. The prefixes Spellings and Rules keep the two sets
// of tests apart.
INSTANTIATE_TEST_SUITE_P(Spellings, Named, testing::ValuesIn(kSpellingCases), ParamName<FormulaCase>);
INSTANTIATE_TEST_SUITE_P(Rules, Named, testing::ValuesIn(kRuleCases), ParamName<FormulaCase>);

}   // namespace
