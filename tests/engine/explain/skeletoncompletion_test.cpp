// Skeletons completed with the species of their medium (缺项配平): the
// answers textbooks give, the half-reactions, and the refusals.
#include <gtest/gtest.h>

#include "core/errorcodes.h"
#include "explain/answerformats.h"
#include "explain/equationanalysis.h"
#include "explain/skeletoncompletion.h"
#include "param_name.h"

namespace {

using enum korvel::ErrorCode;

using korvel::Medium;

// A case is either a completion, with the answer, code 0 and the added terms, or a refusal, with a
// null answer and the expected code.
struct SkeletonCase {
    const char* name;
    Medium medium;
    const char* skeleton;
    const char* answer;   // nullptr for a refusal
    // The code tells refusals apart. Cu with NO3^- giving both NO and NO2 can be completed in more
    // than one ratio, Fe^3+ to Cu in none. A skeleton that is no equation keeps its ordinary
    // error, and with Medium::None nothing is added, so the plain balance's one-sided error
    // remains.
    int code;
    const char* added;   // the added terms in order, "+" between them
};

// Shows the skeleton in the output of a failing case; without it GoogleTest would fall back to
// dumping bytes.
void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << '"' << c.skeleton << '"'; }

class Skeletons : public testing::TestWithParam<SkeletonCase> {};

// The medium limits what may be added, and the skeleton decides which of it is used. In neutral
// solution I^- with MnO4^- ends with OH^-, but Cl2 ends with H^+. A skeleton that balances as
// typed gets nothing added, whatever its medium.
TEST_P(Skeletons, AreCompletedByTheirMedium)
{
    const SkeletonCase& c = GetParam();
    const korvel::CompletedEquation completed = korvel::BalanceInMedium(c.skeleton, c.medium);
    // A reference into completed, which therefore has to outlive it.
    const CChemEquation& chem = *completed.chem;
    // Checked for refusals as well, so the result must hold an equation object even when nothing
    // completes the skeleton.
    EXPECT_EQ(chem.m_error, c.code) << CChemEquation::GetErrorText(chem.m_error);
    // A refusal has no answer or added terms to compare, and a null answer must not reach the
    // comparisons below.
    if (c.answer == nullptr)
        return;
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(chem.GetResult(), c.answer);
    std::string added;
    // The flags in added run parallel to the terms, so one index serves both. Walking them in term
    // order gives the left side's additions first: for permanganate and iron in acid H^+ and then
    // H2O. The text is the species without its coefficient, H^+ and not 8H^+.
    for (int t = 0; t < chem.TermCount(); ++t)
        if (completed.added[static_cast<std::size_t>(t)])
            added.append(added.empty() ? "" : "+").append(chem.TermText(t));
    EXPECT_EQ(added, c.added);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Media, Skeletons, testing::Values(
    SkeletonCase{"permanganate and iron in acid", Medium::Acidic, "MnO4^-+Fe^2+=Mn^2++Fe^3+",
                 "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", 0, "H^++H2O"},
    SkeletonCase{"chromite and peroxide in base", Medium::Basic, "Cr(OH)4^-+H2O2=CrO4^2-",
                 "2Cr(OH)4^-+3H2O2+2OH^-=2CrO4^2-+8H2O", 0, "OH^-+H2O"},
    SkeletonCase{"dichromate and iron in acid", Medium::Acidic, "Cr2O7^2-+Fe^2+=Cr^3++Fe^3+",
                 "Cr2O7^2-+6Fe^2++14H^+=2Cr^3++6Fe^3++7H2O", 0, "H^++H2O"},
    SkeletonCase{"peroxide gives the oxygen in acid", Medium::Acidic, "MnO4^-+H2O2=Mn^2++O2",
                 "2MnO4^-+5H2O2+6H^+=2Mn^2++5O2+8H2O", 0, "H^++H2O"},
    SkeletonCase{"peroxide gives the oxygen in base", Medium::Basic, "MnO4^-+H2O2=Mn^2++O2",
                 "2MnO4^-+5H2O2=2Mn^2++5O2+6OH^-+2H2O", 0, "OH^-+H2O"},
    SkeletonCase{"permanganate to manganese dioxide in neutral", Medium::Neutral, "MnO4^-+I^-=MnO2+I2",
                 "2MnO4^-+6I^-+4H2O=2MnO2+3I2+8OH^-", 0, "H2O+OH^-"},
    SkeletonCase{"chlorine in water", Medium::Neutral, "Cl2=Cl^-+ClO^-", "Cl2+H2O=Cl^-+ClO^-+2H^+", 0,
                 "H2O+H^+"},
    SkeletonCase{"chlorine in base", Medium::Basic, "Cl2=Cl^-+ClO^-", "Cl2+2OH^-=Cl^-+ClO^-+H2O", 0,
                 "OH^-+H2O"},
    SkeletonCase{"balances as it stands", Medium::Acidic, "H2+O2=H2O", "2H2+O2=2H2O", 0, ""},
    SkeletonCase{"ionic and balanced as it stands", Medium::Basic, "Fe^3++Cu=Fe^2++Cu^2+", "2Fe^3++Cu=2Fe^2++Cu^2+", 0,
                 ""}),
    ParamName<SkeletonCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(HalfReactions, Skeletons, testing::Values(
    SkeletonCase{"nitrate to nitric oxide in acid", Medium::Acidic, "NO3^-=NO", "NO3^-+3e^-+4H^+=NO+2H2O", 0,
                 "e^-+H^++H2O"},
    SkeletonCase{"nitrate to nitric oxide in base", Medium::Basic, "NO3^-=NO", "NO3^-+3e^-+2H2O=NO+4OH^-", 0,
                 "e^-+H2O+OH^-"},
    SkeletonCase{"zinc gives off electrons", Medium::Acidic, "Zn=Zn^2+", "Zn-2e^-=Zn^2+", 0, "e^-"},
    SkeletonCase{"permanganate to manganese dioxide in base", Medium::Basic, "MnO4^-=MnO2",
                 "MnO4^-+3e^-+2H2O=MnO2+4OH^-", 0, "e^-+H2O+OH^-"}),
    ParamName<SkeletonCase>);
// clang-format on

// The skeleton already holds a species of the medium, which is not added a
// second time; its own state changes (the hydrogen of water, the oxygen of
// hydroxide) are the half-reaction's.
// clang-format off
INSTANTIATE_TEST_SUITE_P(SpeciesOfTheMediumTyped, Skeletons, testing::Values(
    SkeletonCase{"water to hydrogen in base", Medium::Basic, "H2O=H2", "2H2O+2e^-=H2+2OH^-", 0, "e^-+OH^-"},
    SkeletonCase{"water to hydrogen in neutral", Medium::Neutral, "H2O=H2", "2H2O+2e^-=H2+2OH^-", 0, "e^-+OH^-"},
    SkeletonCase{"hydroxide to oxygen in base", Medium::Basic, "OH^-=O2", "4OH^--4e^-=O2+2H2O", 0, "e^-+H2O"},
    SkeletonCase{"water to oxygen in acid", Medium::Acidic, "H2O=O2", "2H2O-4e^-=O2+4H^+", 0, "e^-+H^+"}),
    ParamName<SkeletonCase>);
// clang-format on

// Water would bring in oxygen at -2, a state the skeleton lacks: the
// peroxide gives the half-reaction, not the disproportionation. Where
// nothing else completes it, the water stays (the peroxide reduced).
// clang-format off
INSTANTIATE_TEST_SUITE_P(NoStateBroughtIn, Skeletons, testing::Values(
    SkeletonCase{"peroxide to oxygen in acid", Medium::Acidic, "H2O2=O2", "H2O2-2e^-=O2+2H^+", 0, "e^-+H^+"},
    SkeletonCase{"peroxide to oxygen in neutral", Medium::Neutral, "H2O2=O2", "H2O2-2e^-=O2+2H^+", 0, "e^-+H^+"},
    SkeletonCase{"peroxide oxidises iron in acid", Medium::Acidic, "Fe^2++H2O2=Fe^3+", "2Fe^2++H2O2+2H^+=2Fe^3++2H2O", 0,
                 "H^++H2O"}),
    ParamName<SkeletonCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refused, Skeletons, testing::Values(
    SkeletonCase{"nothing completes it", Medium::Acidic, "Fe^3+=Cu", nullptr, kErrNoCompletion, ""},
    SkeletonCase{"the medium cannot take the products", Medium::Neutral, "MnO4^-+H2O2=Mn^2++O2", nullptr,
                 kErrNoCompletion, ""},
    SkeletonCase{"two gases in any ratio", Medium::Acidic, "Cu+NO3^-=Cu^2++NO+NO2", nullptr,
                 kErrSeveralCompletions, ""},
    SkeletonCase{"other refusals stay", Medium::Acidic, "MnO4^-+Fe^2+=Mn^2++Fe^3++", nullptr, kErrNotEquation, ""},
    SkeletonCase{"no medium, no completion", Medium::None, "MnO4^-+Fe^2+=Mn^2++Fe^3+", nullptr, kErrOneSided, ""}),
    ParamName<SkeletonCase>);
// clang-format on

// Half-reactions in the textbook's form in every medium: the electrons right
// after the species that gives or takes them, as a loss ("-8e^-") for an
// oxidation and "+ne^-" for a reduction, the medium's reactants after them.
struct HalfReactionCase {
    // Becomes part of the test's name through ParamName, so it has to differ from the other names
    // in the suite.
    const char* name;
    Medium medium;
    // May already hold an electron: methane typed with -e^- must end in the same answer as methane
    // without it.
    const char* skeleton;
    // The place of the electrons is part of the check: CH4-8e^-+10OH^- has them right after CH4,
    // before the hydroxide.
    const char* answer;
    const char* setup;    // 设系数 of the steps
    const char* charge;   // the charge line of 查守恒
};

// The overload for this struct, again so that a failure shows the skeleton.
void PrintTo(const HalfReactionCase& c, std::ostream* os) { *os << '"' << c.skeleton << '"'; }

class HalfReactions : public testing::TestWithParam<HalfReactionCase> {};

// Follows a half-reaction from the completion into its explanation, so the steps have to use the
// same order and signs as the answer. The charge of methane in base: taking away 8 electrons
// counts +8 and 10 OH^- count -10, which makes -2, equal to the one CO3^2- on the right.
TEST_P(HalfReactions, AreWrittenAndCheckedInTheTextbooksForm)
{
    const HalfReactionCase& c = GetParam();
    const korvel::CompletedEquation completed = korvel::BalanceInMedium(c.skeleton, c.medium);
    // The analysis below needs a balanced equation, so a refusal ends the case here.
    ASSERT_EQ(completed.chem->m_error, 0);
    EXPECT_STREQ(completed.chem->GetResult(), c.answer);
    const korvel::EquationAnalysis analysis = korvel::AnalyseEquation(*completed.chem);
    const std::vector<std::string>& lines = analysis.explanation;
    // Finds a step by how it begins, as its position depends on how many lines come before it.
    const auto line = [&lines](std::string_view start) {
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [start](const std::string& l) { return l.starts_with(start); });
        // A missing step becomes an empty string, which fails the comparison with a readable
        // message instead of dereferencing the end.
        return found == lines.end() ? std::string() : *found;
    };
    // The explanation raises the charges the answer writes with carets.
    EXPECT_EQ(line("1. 设系数："), "1. 设系数：" + korvel::RaisedCharges(c.setup));
    EXPECT_EQ(line("4. 配系数："), "4. 配系数：" + korvel::RaisedCharges(c.answer));
    // The expected line is stored whole, with its three leading spaces, and holds sums of charge
    // rather than ions, so nothing is raised.
    EXPECT_EQ(line("   电荷：左边"), c.charge);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryMedium, HalfReactions, testing::Values(
    HalfReactionCase{"methane in base", Medium::Basic, "CH4=CO3^2-", "CH4-8e^-+10OH^-=CO3^2-+7H2O",
                     "a CH4 - b e^- + c OH^- = d CO3^2- + e H2O", "   电荷：左边 -2，右边 -2"},
    HalfReactionCase{"methane with its loss typed", Medium::Basic, "CH4-e^-=CO3^2-", "CH4-8e^-+10OH^-=CO3^2-+7H2O",
                     "a CH4 - b e^- + c OH^- = d CO3^2- + e H2O", "   电荷：左边 -2，右边 -2"},
    HalfReactionCase{"oxygen in base", Medium::Basic, "O2=OH^-", "O2+4e^-+2H2O=4OH^-",
                     "a O2 + b e^- + c H2O = d OH^-", "   电荷：左边 -4，右边 -4"},
    HalfReactionCase{"methanol in acid", Medium::Acidic, "CH3OH=CO2", "CH3OH-6e^-+H2O=CO2+6H^+",
                     "a CH3OH - b e^- + c H2O = d CO2 + e H^+", "   电荷：左边 +6，右边 +6"},
    HalfReactionCase{"oxygen in acid", Medium::Acidic, "O2=H2O", "O2+4e^-+4H^+=2H2O",
                     "a O2 + b e^- + c H^+ = d H2O", "   电荷：左边 0，右边 0"},
    HalfReactionCase{"lead in sulfuric acid", Medium::Acidic, "Pb+SO4^2-=PbSO4", "Pb-2e^-+SO4^2-=PbSO4",
                     "a Pb - b e^- + c SO4^2- = d PbSO4", "   电荷：左边 0，右边 0"},
    HalfReactionCase{"lead dioxide in sulfuric acid", Medium::Acidic, "PbO2+SO4^2-=PbSO4",
                     "PbO2+2e^-+4H^++SO4^2-=PbSO4+2H2O", "a PbO2 + b e^- + c H^+ + d SO4^2- = e PbSO4 + f H2O",
                     "   电荷：左边 0，右边 0"},
    HalfReactionCase{"iron in neutral", Medium::Neutral, "Fe=Fe^2+", "Fe-2e^-=Fe^2+", "a Fe - b e^- = c Fe^2+",
                     "   电荷：左边 +2，右边 +2"},
    HalfReactionCase{"oxygen in neutral", Medium::Neutral, "O2=OH^-", "O2+4e^-+2H2O=4OH^-",
                     "a O2 + b e^- + c H2O = d OH^-", "   电荷：左边 -4，右边 -4"},
    HalfReactionCase{"water in neutral", Medium::Neutral, "H2O=H2", "2H2O+2e^-=H2+2OH^-",
                     "a H2O + b e^- = c H2 + d OH^-", "   电荷：左边 -2，右边 -2"}),
    ParamName<HalfReactionCase>);
// clang-format on

TEST(Skeletons, SayWhatWasAddedAndWhy)
{
    const korvel::CompletedEquation completed = korvel::BalanceInMedium("MnO4^-+Fe^2+=Mn^2++Fe^3+", Medium::Acidic);
    // Each added species has its own line, with side, reason and number. The 4 O of MnO4^- take 8
    // H^+ and leave as 4 H2O, so the two lines explain each other.
    EXPECT_EQ(korvel::CompletionLines(completed),
              (std::vector<std::string>{"酸性：左边 O 多余，左边补 8H⁺", "酸性：右边少 O，右边补 4H2O"}));
    // The one reason that applies: H missing, or O in excess.
    EXPECT_EQ(korvel::CompletionLines(korvel::BalanceInMedium("NH4^+=NH3", Medium::Acidic))[0], "酸性：右边缺 H，右边补 H⁺");
    // The second line here, since 2NH4^+-6e^-=N2+8H^+ needs electrons as well, and they stand
    // before the H^+. NH4^+=NH3 above changes no oxidation state, so its H^+ line comes first.
    EXPECT_EQ(korvel::CompletionLines(korvel::BalanceInMedium("NH4^+=N2", Medium::Acidic))[1], "酸性：右边缺 H，右边补 8H⁺");
    // In base the missing O comes from hydroxide: 2 MnO4^- and SO3^2- hold 11 O against 12 on the
    // right, so 2 OH^- bring one and the other leaves as water. A coefficient of 1 is not written,
    // hence H2O alone.
    EXPECT_EQ(korvel::CompletionLines(korvel::BalanceInMedium("MnO4^-+SO3^2-=MnO4^2-+SO4^2-", Medium::Basic)),
              (std::vector<std::string>{"碱性：左边少 O，左边补 2OH⁻", "碱性：右边 O 多余，右边补 H2O"}));
    const korvel::CompletedEquation half = korvel::BalanceInMedium("Zn=Zn^2+", Medium::Acidic);
    // Zinc holds neither O nor H, so the electrons are the only addition, and a loss is worded as
    // taking 2e⁻ from the left, matching Zn-2e^-.
    EXPECT_EQ(korvel::CompletionLines(half), (std::vector<std::string>{"酸性：半反应，电荷由电子补足，左边减 2e⁻"}));
}

// A plain TEST may share the name Skeletons with the parameterised class, because the instantiated
// suites carry a prefix such as Media/Skeletons.
TEST(Skeletons, KnowTheirMediaByName)
{
    // Starts from a value other than the expected one, so the check below proves that ParseMedium
    // wrote its result.
    Medium medium = Medium::None;
    EXPECT_TRUE(korvel::ParseMedium("basic", medium));
    EXPECT_EQ(medium, Medium::Basic);
    // Names are matched as defined and not by meaning: a synonym is refused through the return
    // value.
    EXPECT_FALSE(korvel::ParseMedium("alkaline", medium));
}

}   // namespace
