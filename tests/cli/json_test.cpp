// korvel-cli --json against its contract, and --explain's blocks: the real
// binary, its output parsed back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "shell.h"

namespace {

using Json = nlohmann::json;

// Runs the tool once with --json and parses each line it prints as one record, in the order
// printed. `arguments` is pasted into the shell command as it stands, so callers put single quotes
// around each equation. The exit status is not looked at, so a list may mix equations that balance
// with ones that are refused.
std::vector<Json> Records(const std::string& arguments)
{
    // Standard error joins standard output here, so a stray warning becomes a line that is not
    // JSON and Json::parse throws, failing the test.
    const Output out = Shell("'" KORVEL_CLI "' --json " + arguments + " 2>&1");
    std::vector<Json> records;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);)
        records.push_back(Json::parse(line));
    return records;
}

// The lines korvel-cli wrote, without their line breaks.
std::vector<std::string> Lines(const std::string& text)
{
    // getline drops the line break and gives nothing after a final one, so text ending in one "\n"
    // has no extra entry, while text ending in "\n\n" has "" as its last. The tests of the
    // --explain blocks count on that.
    std::istringstream lines(text);
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);)
        read.push_back(line);
    return read;
}

// The fields every record has, whatever the equation, with their types.
void ExpectContract(const Json& record)
{
    // Presence is tested by name, and the whole record is printed for a missing field. "redox" is
    // tested for presence alone, since it may be null or an object.
    for (const char* field :
         {"input", "result", "error", "source", "candidates", "balances", "terms", "redox", "mass_ratio", "steps"})
        EXPECT_TRUE(record.contains(field)) << field << " in " << record.dump();
    EXPECT_TRUE(record["input"].is_string());
    EXPECT_TRUE(record["result"].is_string() || record["result"].is_null());
    EXPECT_TRUE(record["candidates"].is_number_integer());
    EXPECT_TRUE(record["balances"].is_number_integer());
    EXPECT_TRUE(record["terms"].is_array());
    EXPECT_TRUE(record["mass_ratio"].is_array());
    EXPECT_TRUE(record["steps"].is_array());
    // "error" decides which of two shapes the rest must have. A balanced record has a result, one
    // of three sources and at least one balance; a refused one has null for both, zero balances
    // and no terms.
    if (record["error"].is_null()) {
        EXPECT_TRUE(record["result"].is_string());
        EXPECT_TRUE(record["source"] == "search" || record["source"] == "exact" || record["source"] == "redox");
        EXPECT_GE(record["balances"].get<int>(), 1);
    } else {
        for (const char* field : {"code", "message", "at", "length"})
            EXPECT_TRUE(record["error"].contains(field)) << field;
        EXPECT_TRUE(record["result"].is_null());
        EXPECT_TRUE(record["source"].is_null());
        EXPECT_EQ(record["balances"], 0);
        EXPECT_TRUE(record["terms"].empty());
    }
    // A refused record has no terms, so this loop checks nothing for it. Masses and states are
    // strings, which lets "36.5" and "+8/3" be compared exactly; both may be null.
    for (const Json& term : record["terms"]) {
        EXPECT_TRUE(term["text"].is_string());
        EXPECT_TRUE(term["side"] == "left" || term["side"] == "right");
        EXPECT_TRUE(term["coefficient"].is_number_integer());
        EXPECT_TRUE(term["charge"].is_number_integer());
        EXPECT_TRUE(term["mass"].is_string() || term["mass"].is_null());
        for (const Json& site : term["oxidation"]) {
            EXPECT_TRUE(site["element"].is_string());
            EXPECT_TRUE(site["state"].is_string() || site["state"].is_null());
            EXPECT_TRUE(site["atoms"].is_number_integer());
        }
    }
}

TEST(Json, RedoxEquationWithItsTransfer)
{
    const std::vector<Json> records = Records("'KMnO4+HCl=KCl+MnCl2+Cl2+H2O'");
    // The size is asserted, not just expected, because records[0] must exist for the lines below.
    ASSERT_EQ(records.size(), 1U);
    const Json& r = records[0];
    ExpectContract(r);
    EXPECT_EQ(r["input"], "KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
    EXPECT_EQ(r["result"], "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O");
    EXPECT_EQ(r["source"], "search");
    EXPECT_EQ(r["candidates"], 299);
    EXPECT_EQ(r["balances"], 1);
    const Json& permanganate = r["terms"][0];
    EXPECT_EQ(permanganate["text"], "KMnO4");
    EXPECT_EQ(permanganate["side"], "left");
    EXPECT_EQ(permanganate["coefficient"], 2);
    // Relative masses use rounded atomic masses: 39 + 55 + 4×16 = 158 for KMnO4, and 1 + 35.5 =
    // 36.5 for HCl.
    EXPECT_EQ(permanganate["mass"], "158");
    // Sites follow the order of the formula, K, Mn, O, so index 1 is manganese. "atoms" counts one
    // formula unit and leaves the coefficient 2 out. The outer parentheses are needed because the
    // macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(permanganate["oxidation"][1], (Json{{"element", "Mn"}, {"state", "+7"}, {"atoms", 1}}));
    EXPECT_EQ(r["terms"][1]["mass"], "36.5");
    // Terms of both sides share one array, reactants first: 0 and 1 are on the left, and 4 is Cl2,
    // the third product.
    EXPECT_EQ(r["terms"][4]["side"], "right");
    const Json& redox = r["redox"];
    // Two Mn fall from +7 to +2, which takes 2×5 = 10 electrons; ten Cl rise from -1 to 0 and give
    // the same 10. The other 6 of the 16 HCl keep their chlorine at -1.
    EXPECT_EQ(redox["electrons"], 10);
    // A list of one string is spelled Json::array, since braces around a single value may be read
    // as a copy of that value instead of an array holding it.
    EXPECT_EQ(redox["oxidizing_agents"], Json::array({"KMnO4"}));
    EXPECT_EQ(redox["reducing_agents"], Json::array({"HCl"}));
    EXPECT_EQ(redox["oxidation_products"], Json::array({"Cl2"}));
    EXPECT_EQ(redox["reduction_products"], Json::array({"MnCl2"}));
    ASSERT_EQ(redox["changes"].size(), 2U);
    // from_term and to_term are indexes into "terms", KMnO4 and MnCl2 here. Unlike a site's count,
    // "atoms" includes the coefficient: 2×1 Mn.
    EXPECT_EQ(redox["changes"][0], (Json{{"element", "Mn"},
                                         {"from", "+7"},
                                         {"to", "+2"},
                                         {"from_term", 0},
                                         {"to_term", 3},
                                         {"atoms", 2},
                                         {"electrons", 10},
                                         {"kind", "reduction"}}));
    EXPECT_EQ(redox["changes"][1]["kind"], "oxidation");
    // Each entry is coefficient times mass, in term order: 2×158 = 316, 16×36.5 = 584, and so on.
    // Both sides add up to 900.
    EXPECT_EQ(r["mass_ratio"], Json::array({"316", "584", "149", "252", "355", "144"}));
    EXPECT_FALSE(r["steps"].empty());
}

TEST(Json, EveryKindOfLineKeepsTheContract)
{
    // No transfer, fractional states, a charge, several balances, the
    // textbooks' choice, a refusal with its place, printed forms, a line
    // that is not UTF-8.
    const std::vector<Json> records = Records(
        "'NaOH+HCl=NaCl+H2O' 'Fe3O4+CO=Fe+CO2' 'MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O' "
        "'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O' 'KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O' 'H2+O2=22H2O' "
        "'CaCO3+HCl=CaCl2+H2O+CO2↑'");
    ASSERT_EQ(records.size(), 7U);
    for (const Json& record : records)
        ExpectContract(record);
    EXPECT_TRUE(records[0]["redox"].is_null());
    // Four O at -2 leave +8 to share among three Fe, so the state is written as a fraction and not
    // rounded.
    EXPECT_EQ(records[1]["terms"][0]["oxidation"][0]["state"], "+8/3");
    EXPECT_EQ(records[2]["terms"][0]["charge"], -1);
    EXPECT_EQ(records[2]["source"], "exact");
    EXPECT_EQ(records[3]["balances"], 2);
    EXPECT_EQ(records[4]["source"], "redox");
    // Two Mn take 10 electrons and five H2O2 give 2 each, so all the O2 comes from the peroxide.
    EXPECT_EQ(records[4]["result"], "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O");
    // Positions count from 1: in H2+O2=22H2O the typed coefficient "22" starts at the seventh
    // character and is two long.
    EXPECT_EQ(records[5]["error"],
              (Json{{"code", 5}, {"message", "该化学方程式的某些项已经有系数,请去除"}, {"at", 7}, {"length", 2}}));
    // The gas mark is split off: "text" holds the bare formula and "suffix" the arrow.
    EXPECT_EQ(records[6]["terms"][4]["text"], "CO2");
    EXPECT_EQ(records[6]["terms"][4]["suffix"], "↑");
}

TEST(Json, LineThatIsNotUtf8IsStillOneRecord)
{
    // The shell's printf turns \377 into the byte 0xFF, which no UTF-8 text contains. With no
    // equation among the arguments, the tool reads standard input.
    const Output out = Shell("printf 'H2+O2=H2O\\377\\n' | '" KORVEL_CLI "' --json 2>&1");
    const Json record = Json::parse(out.text);
    ExpectContract(record);
    EXPECT_EQ(record["error"]["code"], 2);
    // Nine characters come before the bad byte, so it is at 10. The record itself must be valid
    // UTF-8, which is why "input" shows U+FFFD in its place.
    EXPECT_EQ(record["error"]["at"], 10);
    EXPECT_EQ(record["input"], "H2+O2=H2O\uFFFD");
}

TEST(Json, CombinesWithStatsAndFormatAndStandardInput)
{
    // The "-" names standard input explicitly. Two lines go in and two records come out in the
    // same order.
    const Output out = Shell("printf 'H2+O2=H2O\\nH2+O2\\n' | '" KORVEL_CLI "' --json --stats --format=unicode - 2>&1");
    std::istringstream lines(out.text);
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    const Json balanced = Json::parse(first);
    EXPECT_EQ(balanced["formatted"], "2H₂+O₂=2H₂O");
    EXPECT_EQ(balanced["sweep"], 0);
    EXPECT_EQ(Json::parse(second)["error"]["code"], 4);
    // One refused line is enough for exit status 1, though the first line balanced.
    EXPECT_EQ(out.status, 1);
}

TEST(Json, AddedTermsOfACompletedSkeleton)
{
    const std::vector<Json> records = Records("--medium=acidic 'MnO4^-+Fe^2+=Mn^2++Fe^3+' 'H2+O2=H2O' 'Fe^3+=Cu'");
    ASSERT_EQ(records.size(), 3U);
    for (const Json& record : records) {
        ExpectContract(record);
        // The medium is written in every record of the run, including the one for the refused
        // equation.
        EXPECT_EQ(record["medium"], "acidic");
    }
    // The charges agree: -1 + 10 + 8 = 17 on the left and 2 + 15 = 17 on the right.
    EXPECT_EQ(records[0]["result"], "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O");
    std::vector<std::string> added;
    for (const Json& term : records[0]["terms"])
        if (term["added"] == true)
            added.push_back(term["text"]);
    // Added terms come in the order of the equation, H^+ on the left before H2O on the right.
    EXPECT_EQ(added, (std::vector<std::string>{"H^+", "H2O"}));
    EXPECT_EQ(records[0]["steps"][0], "酸性：左边 O 多余，左边补 8H⁺");
    // An equation that needs no completing still has "added" on each term, as false and not left
    // out.
    for (const Json& term : records[1]["terms"])
        EXPECT_EQ(term["added"], false);
    // Fe and Cu each stand on one side only, and an acidic medium supplies neither, so the
    // skeleton cannot be completed.
    EXPECT_EQ(records[2]["error"]["code"], 23);
}

TEST(Json, AnnotationsOfEachTerm)
{
    const std::vector<Json> records = Records("'MnO2 + HCl(浓)(过量) = MnCl2 + Cl2↑ + H2O'");
    ASSERT_EQ(records.size(), 1U);
    ExpectContract(records[0]);
    // The printed result keeps the typed spaces, annotations and arrow; only the coefficients are
    // new.
    EXPECT_EQ(records[0]["result"], "MnO2 + 4HCl(浓)(过量) = MnCl2 + Cl2↑ + 2H2O");
    const Json& terms = records[0]["terms"];
    EXPECT_EQ(terms[1]["text"], "HCl");
    // Annotations keep their parentheses and their typed order. An empty list is compared with
    // Json::array() below, because an empty Json{} is null.
    EXPECT_EQ(terms[1]["annotations"], (Json{"(浓)", "(过量)"}));
    EXPECT_EQ(terms[3]["annotations"], Json::array());
    EXPECT_EQ(terms[3]["suffix"], "↑");
}

TEST(Json, NamesOfEachTerm)
{
    const std::vector<Json> records = Records("'Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4' 'C3H7OH+O2=CO2+H2O' 'Fe^3+ + e^- = Fe^2+'");
    ASSERT_EQ(records.size(), 3U);
    const Json& salts = records[0]["terms"];
    EXPECT_EQ(salts[0]["name"], "硫酸铁");
    // Without other names the field is an empty array, while a missing "name" is null.
    EXPECT_EQ(salts[0]["other_names"], Json::array());
    EXPECT_EQ(salts[1]["name"], "氢氧化钠");
    EXPECT_EQ(salts[1]["other_names"], (Json{"烧碱", "火碱", "苛性钠"}));
    EXPECT_EQ(salts[2]["name"], "氢氧化铁");
    // An organic formula outside the table has no name, never a guess.
    const Json& burning = records[1]["terms"];
    EXPECT_TRUE(burning[0]["name"].is_null());
    EXPECT_EQ(burning[0]["other_names"], Json::array());
    EXPECT_EQ(burning[2]["other_names"], (Json{"干冰", "碳酸气"}));
    const Json& ions = records[2]["terms"];
    EXPECT_EQ(ions[0]["name"], "铁离子");
    // The electron is a term like the others but has no name.
    EXPECT_TRUE(ions[1]["name"].is_null());
    EXPECT_EQ(ions[2]["name"], "亚铁离子");
}

// Each term's line of oxidation states names it where a name is known.
TEST(Explain, TheStatesLineNamesTheSubstance)
{
    const Output out = Shell("'" KORVEL_CLI "' --explain 'KMnO4=K2MnO4+MnO2+O2' 'C3H7OH+O2=CO2+H2O' 2>&1");
    const std::vector<std::string> read = Lines(out.text);
    // Only the presence of each line is tested, not its place. In C3H7OH eight H give +8 and O
    // gives -2, so three C share -6, an average of -2.
    for (const char* line :
         {"   KMnO4（高锰酸钾）：K +1，Mn +7，O -2", "   K2MnO4（锰酸钾）：K +1，Mn +6，O -2",
          "   MnO2（二氧化锰）：Mn +4，O -2", "   O2（氧气）：O 0", "   C3H7OH：C -2（平均），H +1，O -2"})
        EXPECT_NE(std::find(read.begin(), read.end(), line), read.end()) << line;
}

TEST(Explain, OneBlockPerEquationWithAnEmptyLineAfterIt)
{
    const Output out = Shell("'" KORVEL_CLI "' --explain 'C+H2SO4=CO2+SO2+H2O' 'H2+O2' 2>&1");
    const std::vector<std::string> read = Lines(out.text);
    ASSERT_GE(read.size(), 6U);
    EXPECT_EQ(read.front(), "C+2H2SO4=CO2+2SO2+2H2O");
    EXPECT_EQ(read[1], "化合价：");
    // Carbon goes from 0 to +4 and two sulfur atoms from +6 to +4, so 4 electrons pass.
    EXPECT_NE(std::find(read.begin(), read.end(), "   转移电子数：4"), read.end());
    // The refusal's block is its line and the empty line.
    EXPECT_EQ(read[read.size() - 2], "error 4: 该式不是化学方程式");
    EXPECT_EQ(read.back(), "");
    // This empty line closes the block of the balanced equation, just before the refusal.
    EXPECT_EQ(read[read.size() - 3], "");
    EXPECT_EQ(out.status, 1);
}

// --check: the record gains "check", one row per kind of problem with its
// fields; "result" is the right answer.
struct CheckedRecord {
    // Put between single quotes in a shell command, so it must not contain one.
    const char* input;
    const char* check;   // the "check" object, as written
};

// Term numbers in the problems count from 0 across both sides, so term 1 of H2+1/2O2=H2O is O2.
// One row can have several problems: Cu+Ag^+=Cu^2++Ag has charge 1 against 2, and copper loses 2
// electrons where silver gains 1.
TEST(Json, CheckWritesEachKindOfProblem)
{
    // clang-format off
    const CheckedRecord rows[] = {
        {"2H2+O2=2H2O", R"({"balanced":true,"correct":true,"typed":[2,1,2],"problems":[]})"},
        {"3Cl2+2KI+3H2O=6HCl+KIO3",
         R"({"balanced":false,"correct":false,"typed":[3,2,3,6,1],"problems":[{"kind":"atoms","element":"K","left":2,"right":1},{"kind":"atoms","element":"I","left":2,"right":1}]})"},
        {"Cu+Ag^+=Cu^2++Ag",
         R"({"balanced":false,"correct":false,"typed":[1,1,1,1],"problems":[{"kind":"charge","left":1,"right":2},{"kind":"electrons","lost":2,"gained":1}]})"},
        {"4H2+2O2=4H2O", R"({"balanced":true,"correct":false,"typed":[4,2,4],"problems":[{"kind":"not_lowest","factor":2}]})"},
        {"2H2+1O2=2H2O", R"({"balanced":true,"correct":false,"typed":[2,1,2],"problems":[{"kind":"one_written","term":1}]})"},
        {"H2+1/2O2=H2O", R"({"balanced":true,"correct":false,"typed":[1,"1/2",1],"problems":[{"kind":"fraction","term":1}]})"},
        {"2H2+O2=0H2O",
         R"({"balanced":false,"correct":false,"typed":[2,1,0],"problems":[{"kind":"atoms","element":"H","left":4,"right":0},{"kind":"atoms","element":"O","left":2,"right":0},{"kind":"not_positive","term":2}]})"},
        {"Na2CO3+2HCl=2NaCl+H2O+CO2↓",
         R"({"balanced":true,"correct":false,"typed":[1,2,2,1,1],"problems":[{"kind":"mark","term":4,"want":"↑"}]})"},
        {"Fe+CuSO4=FeSO4+Cu↓", R"({"balanced":true,"correct":false,"typed":[1,1,1,1],"problems":[{"kind":"mark","term":3,"want":""}]})"},
    };
    // clang-format on
    std::string arguments = "--check";
    // All rows go into one run, so record i belongs to row i; the size check below guards that
    // pairing.
    for (const CheckedRecord& row : rows)
        arguments += std::string(" '") + row.input + "'";
    const std::vector<Json> records = Records(arguments);
    ASSERT_EQ(records.size(), std::size(rows));
    // Byte for byte, key order included: the object ends each record.
    const std::vector<std::string> lines = Lines(Shell("'" KORVEL_CLI "' --json " + arguments).text);
    ASSERT_EQ(lines.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(rows[i].input);
        ExpectContract(records[i]);
        const std::string tail = std::string(",\"check\":") + rows[i].check + "}";
        EXPECT_TRUE(lines[i].ends_with(tail)) << lines[i];
        EXPECT_EQ(records[i]["input"], rows[i].input);
    }
    EXPECT_EQ(records[1]["result"], "3Cl2+KI+3H2O=6HCl+KIO3");
    // Problems of one equation share a single step, joined by "；".
    EXPECT_EQ(records[1]["steps"][0], "检查：K 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1");
    EXPECT_EQ(records[1]["steps"][1], "正确答案：3Cl2+KI+3H2O=6HCl+KIO3");
    // A wrong mark: 配平's answer as typed, and the right one with its marks.
    EXPECT_EQ(records[7]["result"], "Na2CO3+2HCl=2NaCl+H2O+CO2↓");
    EXPECT_EQ(records[7]["steps"][0], "检查：CO2 后应标 ↑，不标 ↓");
    EXPECT_EQ(records[7]["steps"][1], "正确答案：Na2CO3+2HCl=2NaCl+H2O+CO2↑");
}

// --marks: "marked" beside 配平's own "result"; every record names the
// 基本反应类型, or null for none of the four, an equation of ions and a refusal.
TEST(Json, MarkedAnswerAndReactionType)
{
    const std::vector<Json> records = Records(
        "--marks --format=unicode 'CaCO3+HCl=CaCl2+H2O+CO2' 'CO+CuO=△=Cu+CO2' 'Ba^2++SO4^2-=BaSO4' 'H2+O2'");
    ASSERT_EQ(records.size(), 4U);
    // Marks never reach "result" or "formatted": for CO2 typed without an arrow, only "marked"
    // gains one.
    EXPECT_EQ(records[0]["result"], "CaCO3+2HCl=CaCl2+H2O+CO2");
    EXPECT_EQ(records[0]["marked"], "CaCO3+2HCl=CaCl2+H2O+CO2↑");
    EXPECT_EQ(records[0]["formatted"], "CaCO₃+2HCl=CaCl₂+H₂O+CO₂");
    EXPECT_EQ(records[0]["reaction_type"], "复分解");
    // With nothing to mark, "marked" is the balanced equation itself; only a refusal makes it
    // null.
    EXPECT_EQ(records[1]["marked"], "CO+CuO=△=Cu+CO2");
    EXPECT_TRUE(records[1]["reaction_type"].is_null());
    EXPECT_EQ(records[2]["marked"], "Ba^2++SO4^2-=BaSO4↓");
    EXPECT_TRUE(records[2]["reaction_type"].is_null());
    EXPECT_TRUE(records[3]["marked"].is_null());
    EXPECT_TRUE(records[3]["reaction_type"].is_null());
    // This run has no --marks, so the reaction type does not depend on that option.
    EXPECT_EQ(Records("'CaO+H2O=Ca(OH)2'")[0]["reaction_type"], "化合");
}

TEST(Explain, WithCheckStartsWithTheCheck)
{
    const Output out = Shell("'" KORVEL_CLI "' --check --explain 'H2+O2=H2O' 2>&1");
    const std::vector<std::string> read = Lines(out.text);
    ASSERT_GE(read.size(), 4U);
    // The line for --check comes first, the problem and the right answer separated by a tab; the
    // explanation follows it.
    EXPECT_EQ(read[0], "O 原子数不等：左边 2，右边 1\t2H2+O2=2H2O");
    EXPECT_EQ(read[1], "检查：O 原子数不等：左边 2，右边 1");
    EXPECT_EQ(read[2], "正确答案：2H2+O2=2H2O");
    EXPECT_EQ(read[3], "化合价：");
    // The exit status is 1 although an answer was found, because the typed equation was wrong.
    EXPECT_EQ(out.status, 1);
}

}   // namespace
