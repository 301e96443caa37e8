// Runs the real korvel-cli binary.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell.h"
#include "usage.h"

namespace {

// Pipes the input through the shell's printf, which also expands escapes: a test that writes
// \\r\\n in C++ sends a carriage return and a line feed. The input stands in single quotes and
// serves as the format, so it must hold neither a single quote nor a percent sign. Arguments go
// through the shell too and need their own quotes around parentheses. Standard error is merged
// into the text; tests that must tell the two streams apart use Spawn and Communicate.
Output RunCli(const std::string& arguments, const std::string& input = "")
{
    return Shell("printf '" + input + "' | '" KORVEL_CLI "' " + arguments + " 2>&1");
}

TEST(Cli, BalancesEachArgumentOnItsOwnLine)
{
    const Output out = RunCli("'Ca(OH)2+HCl=CaCl2+H2O' 'H2+O2=H2O'");
    EXPECT_EQ(out.text, "Ca(OH)2+2HCl=CaCl2+2H2O\n2H2+O2=2H2O\n");
    EXPECT_EQ(out.status, 0);
}

TEST(Cli, ReportsRefusalsWithCodeAndMessage)
{
    // The empty argument counts as an equation and gets its own line. The refusals do not stop the
    // run, yet one of them is enough for exit status 1.
    const Output out = RunCli("'H2+O2=H2O' 'H2+O2' ''");
    EXPECT_EQ(out.text, "2H2+O2=2H2O\nerror 4: 该式不是化学方程式\nerror 1: 方程式不能为空\n");
    EXPECT_EQ(out.status, 1);
}

TEST(Cli, ReadsStandardInputLineByLine)
{
    // The first line ends in a carriage return and a line feed, which must not reach the equation.
    // With --stats a tab and the counters follow the answer, and a refusal names no source.
    const Output out = RunCli("--stats", "C3H8+O2=CO2+H2O\\r\\nH2+O2\\n");
    EXPECT_EQ(out.text, "C3H8+5O2=3CO2+4H2O\tcandidates=5 source=search\n"
                        "error 4: 该式不是化学方程式\tcandidates=0\n");
    EXPECT_EQ(out.status, 1);
}

// Charged equations come from the exact balance; a refusal that points at a
// place says where, in characters of the typed text.
TEST(Cli, StatsSayWhereTheAnswerCameFromAndWhereTheInputIsWrong)
{
    // Positions count from 1 and in characters. In H2+O2=22H2O the digits 22 start at character 7.
    // The full-width equation has its wide space at character 5, although the four characters
    // before it take 12 bytes.
    const Output out = RunCli("--stats 'Fe^3++Cu=Fe^2++Cu^2+' 'H2+O2=22H2O' 'Ｈ２＋Ｏ　２＝Ｈ２Ｏ' 'H2+O2'");
    EXPECT_EQ(out.text, "2Fe^3++Cu=2Fe^2++Cu^2+\tcandidates=0 source=exact\n"
                        "error 5: 该化学方程式的某些项已经有系数,请去除\tcandidates=0 at=7\n"
                        "error 2: 方程式中存在有非法字符\tcandidates=0 at=5\n"
                        "error 4: 该式不是化学方程式\tcandidates=0\n");
    EXPECT_EQ(out.status, 1);
}

// Several balances: --stats says how many where nothing decided; an amount
// word refuses a term its reaction leaves out, pointed at; --ratio decides,
// on every equation given, and is refused where it names no two terms.
TEST(Cli, SaysWhereSeveralBalancesStayAndDecidesByAmountOrRatio)
{
    // In the third equation the amount word counts as typed text: NaHCO3(少量) takes 10 characters,
    // and the refused Na2CO3 starts at character 31.
    const Output stats = RunCli("--stats 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O' 'KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O' "
                                "'NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O'");
    EXPECT_EQ(stats.text, "4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O\tcandidates=57391 source=search balances=2\n"
                          "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O\tcandidates=0 source=redox\n"
                          "error 27: 按所标的用量，此项不参加反应，请删去\tcandidates=0 at=31\n");
    EXPECT_EQ(stats.status, 1);
    // One ratio applies to all three equations. The first has both substances and gets NaClO and
    // 3NaClO3; the second lacks NaClO and the third has potassium salts instead, so both are
    // refused with code 28.
    const Output ratio = RunCli("--stats --ratio 'NaClO:NaClO3=1:3' 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O' "
                                "'Cl2+NaOH=NaCl+NaClO3+H2O' 'Cl2+KOH=KCl+KClO+KClO3+H2O'");
    EXPECT_EQ(ratio.text, "10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O\tcandidates=0 source=ratio\n"
                          "error 28: 比例中的物质须是方程式中不同的两项\tcandidates=0\n"
                          "error 28: 比例中的物质须是方程式中不同的两项\tcandidates=0\n");
    EXPECT_EQ(ratio.status, 1);
    // Both substances are in the equation here, but the ratio cannot hold. A chlorine atom gives
    // up 5 electrons on its way to NaClO3 and takes up 1 on its way to NaCl, so 3 NaClO3 to 1 NaCl
    // would mean 15 lost against 1 gained.
    EXPECT_EQ(RunCli("--ratio 'NaCl:NaClO3=1:3' 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O'").text, "error 29: 按所给的比例无法配平\n");
}

TEST(Cli, BalancesWordEquationsIntoFormulas)
{
    // The name above the arrow becomes a formula as well, but as a condition it stays MnO2 without
    // a subscript. The second equation is refused at character 3, where the unknown name starts.
    const Output out = RunCli("--stats --format=unicode '过氧化氢=二氧化锰=水+氧气' '铁+氧七=Fe3O4'");
    EXPECT_EQ(out.text, "2H₂O₂=MnO2=2H₂O+O₂\tcandidates=7 source=search\n"
                        "error 32: 无法识别该物质名称，请检查名称或改写为化学式\tcandidates=0 at=3\n");
    // The record names the 俗名 each formula was read from.
    const std::string record = RunCli("--json '小苏打+CH3COOH=CH3COONa+H2O+CO2'").text;
    EXPECT_NE(record.find("\"result\":\"NaHCO3+CH3COOH=CH3COONa+H2O+CO2\""), std::string::npos) << record;
    EXPECT_NE(record.find("\"name\":\"碳酸氢钠\",\"other_names\":[\"小苏打\"]"), std::string::npos) << record;
}

// One substance typed alone: 配平 still refuses it with code 4; --explain
// explains it after that line, and refuses a mixture's name with code 41 and
// its main components; --json adds "substance". The word equations' arrow
// with a condition between is kept as typed.
TEST(Cli, ExplainsOneSubstanceAlone)
{
    // Without --explain a formula and a name get the same refusal, even though the tool may know
    // the substance.
    EXPECT_EQ(RunCli("NH4NO3 铁锈").text, "error 4: 该式不是化学方程式\nerror 4: 该式不是化学方程式\n");
    const Output explained = RunCli("--explain 小苏打 生铁");
    // The figures can be checked by hand: 23+1+12+48=84, and 23/84 gives 27.4% for Na. The mixture
    // gets its code 41 in place of the code 4 line and the explanation, and a blank line closes
    // each of the two blocks.
    EXPECT_EQ(explained.text, "error 4: 该式不是化学方程式\n"
                              "名称与化学式：小苏打 NaHCO3\n"
                              "名称：碳酸氢钠，俗名：小苏打\n"
                              "类别：盐\n"
                              "化合价：\n"
                              "   NaHCO3（碳酸氢钠）：Na +1，H +1，C +4，O -2\n"
                              "相对分子质量：Mr(NaHCO3)=23+1+12+16×3=84\n"
                              "质量分数：Na 27.4%，H 1.2%，C 14.3%，O 57.1%\n"
                              "电离方程式：\n"
                              "   NaHCO3=Na⁺+HCO3⁻\n"
                              "\n"
                              "error 41: 该名称表示混合物，不是纯净物\t主要成分：Fe、C\n"
                              "\n");
    EXPECT_EQ(explained.status, 1);
    // NH4NO3 has nitrogen in two states, so its oxidation list starts with an entry for one atom
    // at -3 and does not add both nitrogens up. The mass fractions do add them: 28 of 80 is 35.0%.
    const std::string record = RunCli("--json NH4NO3").text;
    EXPECT_NE(record.find("\"substance\":{\"formula\":\"NH4NO3\",\"name\":\"硝酸铵\",\"other_names\":[\"硝铵\"],"
                          "\"kind\":\"盐\",\"mass\":\"80\",\"mass_fractions\":[{\"element\":\"N\",\"percent\":\"35.0\"},"
                          "{\"element\":\"H\",\"percent\":\"5.0\"},{\"element\":\"O\",\"percent\":\"60.0\"}],"
                          "\"oxidation\":[{\"element\":\"N\",\"state\":\"-3\",\"atoms\":1},"),
              std::string::npos)
        << record;
    // The name has three characters and is wrong as a whole, hence position 1 and length 3. The
    // record must have no "substance" key at all, not even null.
    const std::string mixture = RunCli("--json 漂白粉").text;
    EXPECT_NE(mixture.find("\"error\":{\"code\":41,\"message\":\"该名称表示混合物，不是纯净物\",\"at\":1,\"length\":3}"),
              std::string::npos)
        << mixture;
    EXPECT_EQ(mixture.find("\"substance\""), std::string::npos) << mixture;
    // Names and formulas must lead to the same LaTeX, where the part between the two arrows
    // becomes the text over one arrow.
    EXPECT_EQ(RunCli("--format=latex '铁+氧气→点燃→四氧化三铁' 'Fe+O2→点燃→Fe3O4'").text,
              "\\ce{3Fe + 2O2 ->[点燃] Fe3O4}\n\\ce{3Fe + 2O2 ->[点燃] Fe3O4}\n");
    EXPECT_EQ(RunCli("'铁+氧气→点燃→四氧化三铁'").text, "3Fe+2O2→点燃→Fe3O4\n");
}

// --check: "正确", or the problems, a tab and the right answer (or the
// refusal); exit 0 only when every equation was correct, on arguments and
// on standard input alike.
TEST(Cli, ChecksEquationsAsWritten)
{
    // The dash stands for standard input at its place among the arguments, so one run covers both
    // ways in and its exit status covers both.
    const Output correct = RunCli("--check '2H2+O2=2H2O' -", "NaOH+HCl=NaCl+H2O\\n");
    EXPECT_EQ(correct.text, "正确\n正确\n");
    EXPECT_EQ(correct.status, 0);
    // The wrong lines hold a tab between the problem and the answer. The first one has no right
    // answer to offer, because O is missing on the right, so the refusal of the balance takes its
    // place. In the second the blank is character 4.
    const Output wrong = RunCli("--check --stats '2H2+O2=2H2O' -", "H2+O2=H2\\n2H2 O2=2H2O\\n");
    EXPECT_EQ(wrong.text, "正确\n"
                          "O 原子数不等：左边 2，右边 0\terror 8: 方程式一边出现了另一边没有的元素\tcandidates=0\n"
                          "无法检查\terror 2: 方程式中存在有非法字符\tcandidates=0 at=4\n");
    EXPECT_EQ(wrong.status, 1);
    // Without --check the same coefficients are refused as before.
    EXPECT_EQ(RunCli("'2H2+O2=2H2O'").text, "error 5: 该化学方程式的某些项已经有系数,请去除\n");
}

// --marks: 配平's answer with ↑ and ↓ where the textbook puts them, in the
// format asked, with what --stats adds; a refusal as without it. --check
// names a wrong mark and answers with the marks put right.
TEST(Cli, WritesTheTextbooksMarks)
{
    // Marks are put right and not merely added: the ↓ typed after the reactant Zn disappears,
    // while CO2 gets its ↑. The refused line from standard input makes the exit status 1.
    const Output marked = RunCli("--marks 'CaCO3+HCl=CaCl2+H2O+CO2' 'Zn↓+H2SO4=ZnSO4+H2↑' -", "H2+O2\\n");
    EXPECT_EQ(marked.text, "CaCO3+2HCl=CaCl2+H2O+CO2↑\nZn+H2SO4=ZnSO4+H2↑\nerror 4: 该式不是化学方程式\n");
    EXPECT_EQ(marked.status, 1);
    EXPECT_EQ(RunCli("--marks --format=unicode 'CuSO4+NaOH=Cu(OH)2+Na2SO4'").text, "CuSO₄+2NaOH=Cu(OH)₂↓+Na₂SO₄\n");
    EXPECT_EQ(RunCli("--marks --stats 'KClO3=MnO2,△=KCl+O2'").text, "2KClO3=MnO2,△=2KCl+3O2↑\tcandidates=1 source=search\n");
    // One equation for each outcome: a mark too many, a mark missing, and all marks right. Wrong
    // marks alone are enough for exit status 1.
    const Output checked = RunCli("--check 'Fe+CuSO4=FeSO4+Cu↓' 'CaCO3+2HCl=CaCl2+H2O+CO2' 'Zn+H2SO4=ZnSO4+H2↑'");
    EXPECT_EQ(checked.text, "Cu 后不标 ↓\tFe+CuSO4=FeSO4+Cu\n"
                            "CO2 后应标 ↑\tCaCO3+2HCl=CaCl2+H2O+CO2↑\n"
                            "正确\n");
    EXPECT_EQ(checked.status, 1);
}

// The explanation names the 基本反应类型 after the electron transfer.
TEST(Cli, ExplainsTheReactionType)
{
    // The line breaks at both ends of the text searched for fix the order: the line on electron
    // transfer, the reaction type directly after it, then the heading of the balancing steps.
    const std::string text = RunCli("--explain 'BaCl2+Na2SO4=BaSO4+NaCl'").text;
    EXPECT_NE(
        text.find("\n   非氧化还原反应：没有元素的化合价发生变化\n基本反应类型：复分解反应；属于离子反应\n配平步骤：\n"),
        std::string::npos)
        << text;
}

// --ionic: the ionic equation, error 30 with a tab and its reason, or the
// balance's own refusal; exit 0 only when every one was written. --ionize
// the same for one formula a line, its steps joined by "; ".
TEST(Cli, WritesIonicAndIonizationEquations)
{
    // Three outcomes in one run: an equation written, a reaction of heated solids that has none
    // and gives its reason after a tab, and a line that does not balance, which keeps the
    // balance's own code.
    const Output ionic = RunCli("--ionic 'NaHCO3+HCl=NaCl+H2O+CO2' -", "NH4Cl+Ca(OH)2=△=CaCl2+NH3+H2O\nH2+O2\n");
    EXPECT_EQ(ionic.text, "HCO3^-+H^+=H2O+CO2↑\n"
                          "error 30: 该反应不写离子方程式\t固体之间加热的反应不是离子反应\n"
                          "error 4: 该式不是化学方程式\n");
    EXPECT_EQ(ionic.status, 1);
    // Spectators may cancel in part. 2FeCl2 brings 4 chloride ions and 2FeCl3 holds 6, so 4 go
    // from both sides and 2 stay on the right.
    const Output written = RunCli("--ionic --format=unicode 'Cl2+FeCl2=FeCl3'");
    EXPECT_EQ(written.text, "Cl₂+2Fe²⁺=2Fe³⁺+2Cl⁻\n");
    EXPECT_EQ(written.status, 0);
    // Shows the four steps in full. Both sides hold 2Na^+ and one SO4^2-; once these are struck
    // out, H^+, OH^- and H2O remain.
    EXPECT_EQ(RunCli("--ionic --explain 'NaHSO4+NaOH=Na2SO4+H2O'").text,
              "H^++OH^-=H2O\n"
              "写: NaHSO4+NaOH=Na2SO4+H2O\n"
              "拆: Na^++H^++SO4^2-+Na^++OH^-=2Na^++SO4^2-+H2O (拆成离子: NaHSO4、NaOH、Na2SO4; 不拆: H2O 水)\n"
              "删: 两边各删去 2Na^+、SO4^2-\n"
              "查: H^++OH^-=H2O 原子守恒, 电荷守恒 (两边都是 0)\n\n");
    // The answers come in the order of the arguments, with the two lines of standard input where
    // the dash stands. H3PO4 gives up three protons and so has three steps on one line.
    const Output ionized = RunCli("--ionize 'Al2(SO4)3' - NH3·H2O", "H3PO4\nC2H5OH\n");
    EXPECT_EQ(ionized.text, "Al2(SO4)3=2Al^3++3SO4^2-\n"
                            "H3PO4⇌H^++H2PO4^-; H2PO4^-⇌H^++HPO4^2-; HPO4^2-⇌H^++PO4^3-\n"
                            "error 31: 不能写出该物质的电离方程式\t有机物多为非电解质，不写电离方程式\n"
                            "NH3·H2O⇌NH4^++OH^-\n");
    EXPECT_EQ(ionized.status, 1);
    EXPECT_EQ(RunCli("--ionize 'NaHSO4(熔融)'").status, 0);
}

TEST(Cli, AnswersHelpAndVersion)
{
    // Only a part of the help text is compared, so its wording may change without breaking this
    // test.
    const Output help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.text.find("Usage: korvel-cli"), std::string::npos);
    const Output version = RunCli("--version");
    EXPECT_EQ(version.text, "korvel-cli 1.0.0.1\n");
    EXPECT_EQ(version.status, 0);
    // After the double dash --bogus is an equation and not an option. There is no usage error
    // then, and the help is shown without an answer to the equation.
    const Output helpThenEquation = RunCli("--help -- --bogus");
    EXPECT_EQ(helpThenEquation.text, help.text);
    EXPECT_EQ(helpThenEquation.status, 0);
}

// A balanced equation in each format; error lines stay as they are.
TEST(Cli, WritesEachFormat)
{
    // The leading blank lets the list follow directly after an option. It holds one equation with
    // a condition and a gas mark, and one that is refused in the same words in each format.
    const std::string equations = " 'KClO3=MnO2,△=KCl+O2↑' 'H2+O2'";
    const std::string refusal = "error 4: 该式不是化学方程式\n";
    EXPECT_EQ(RunCli("--format=text" + equations).text, "2KClO3=MnO2,△=2KCl+3O2↑\n" + refusal);
    // The subscripts go to the terms but not to the condition, so MnO2 between the equals signs
    // stays as typed.
    EXPECT_EQ(RunCli("--format=unicode" + equations).text, "2KClO₃=MnO2,△=2KCl+3O₂↑\n" + refusal);
    EXPECT_EQ(RunCli("--format latex" + equations).text, "\\ce{2KClO3 ->[MnO2,$\\triangle$] 2KCl + 3O2 ^}\n" + refusal);
    EXPECT_EQ(RunCli("--stats --format=html 'Fe^3++Cu=Fe^2++Cu^2+'").text,
              "2Fe<sup>3+</sup>+Cu=2Fe<sup>2+</sup>+Cu<sup>2+</sup>\tcandidates=0 source=exact\n");
    // A --json record has the form asked for even on a refusal: null, like the answer.
    const std::string refused = RunCli("--json --format=unicode 'H2+O2'").text;
    // Comparing the end of the line also proves that nothing follows "formatted" in such a record.
    EXPECT_TRUE(refused.ends_with(",\"formatted\":null}\n")) << refused;
}

// A cell is three lines, its electrodes in the format asked for; a refused
// cell one error line, and the run exits 1.
TEST(Cli, WritesTheElectrodesOfACell)
{
    // The refused cell must not disturb the three lines of the one before it, but it does set the
    // exit status to 1.
    const Output out = RunCli("--format=unicode --cell=electrolytic 'CuCl2' 'KMnO4'");
    EXPECT_EQ(out.text, "阳极：2Cl⁻-2e⁻=Cl₂↑\n阴极：Cu²⁺+2e⁻=Cu\n总反应：CuCl₂=通电=Cu+Cl₂↑\n"
                        "error 25: 放电顺序无法确定电极产物，请只写一种电解质（可加 H2O），熔融的写 (l)\n");
    EXPECT_EQ(out.status, 1);
    // Zinc is oxidized and so belongs to the negative pole; both electrodes pass the same 2
    // electrons.
    const std::string record = RunCli("--json --cell=galvanic 'Zn+CuSO4'").text;
    EXPECT_TRUE(record.ends_with(",\"cell\":{\"kind\":\"galvanic\",\"negative\":\"Zn-2e^-=Zn^2+\",\"positive\":"
                                 "\"Cu^2++2e^-=Cu\",\"overall\":\"Zn+Cu^2+=Zn^2++Cu\",\"electrons\":2}}\n"))
        << record;
}

TEST(Cli, CalculatesFromTheKnownQuantities)
{
    // Covers both spellings of the option, with an equals sign and with a separate value. 3 g of C
    // are 0.25 mol and take 8 g of the 10 g of O2, so 2 g are left over; 0.25 mol of gas is given
    // as 5.6 L.
    const Output out = RunCli("--given=C=3g --given 'O2=10 g' 'C+O2=CO2' 'H2+O2'");
    EXPECT_EQ(out.text, "C+O2=CO2\nC: 3 g, 0.25 mol\nO2: 8 g, 0.25 mol, 5.6 L\nCO2: 11 g, 0.25 mol, 5.6 L\n"
                        "C 完全反应，O2 过量 2 g\nerror 4: 该式不是化学方程式\n");
    EXPECT_EQ(out.status, 1);
    // The equation itself is answered, and the refusal of the quantity follows on a line of its
    // own. That is still enough for exit status 1.
    const Output refused = RunCli("--given=Cu=6.4g 'Zn+HCl=ZnCl2+H2↑'");
    EXPECT_EQ(refused.text, "Zn+2HCl=ZnCl2+H2↑\nerror 33: 已知的物质不在方程式中，请照方程式中的写法写出它的化学式\n");
    EXPECT_EQ(refused.status, 1);
    const Output steps = RunCli("--explain --given=Zn=6.5g 'Zn+HCl=ZnCl2+H2↑'");
    EXPECT_NE(steps.text.find("\n质量比：65 : 73 : 136 : 2\n设：参加反应的 HCl 的质量为 x，"), std::string::npos)
        << steps.text;
    EXPECT_TRUE(steps.text.ends_with("生成 H2 的质量为 0.2 g。\n\n")) << steps.text;
    // 6.5 g of Zn are 0.1 mol, from which the other amounts follow. H2 alone has a volume here,
    // and with a single known quantity nothing can be limiting or left over, so both fields are
    // null.
    const std::string record = RunCli("--json --given=Zn=6.5g 'Zn+HCl=ZnCl2+H2↑'").text;
    EXPECT_TRUE(record.ends_with(",\"amounts\":[{\"term\":0,\"mass_g\":\"6.5\",\"mol\":\"0.1\",\"volume_L\":null},"
                                 "{\"term\":1,\"mass_g\":\"7.3\",\"mol\":\"0.2\",\"volume_L\":null},"
                                 "{\"term\":2,\"mass_g\":\"13.6\",\"mol\":\"0.1\",\"volume_L\":null},"
                                 "{\"term\":3,\"mass_g\":\"0.2\",\"mol\":\"0.1\",\"volume_L\":\"2.24\"}],"
                                 "\"limiting\":null,\"excess\":null,\"amounts_error\":null}\n"))
        << record;
    // The value names no formula, which is a usage error: exit status 2 and no balancing.
    const Output usage = RunCli("--given=6.3g 'C+O2=CO2'");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.text.find("option '--given' needs FORMULA=QUANTITY"), std::string::npos) << usage.text;
}

// The examples --help and the manual page give, run as a shell runs them.
TEST(Cli, ExamplesWriteWhatTheManualShows)
{
    const std::string cli = KORVEL_CLI;
    // Puts the folder of the tested binary at the front of PATH, so that the plain command name in
    // an example finds it. This needs KORVEL_CLI to be a path with a slash.
    const std::string path = "PATH='" + cli.substr(0, cli.rfind('/')) + "':\"$PATH\"; ";
    // The examples come from the table in usage.h, so a change there is checked here without a
    // second copy of the texts.
    for (const korvel::cli::ExampleRow& example : korvel::cli::kExamples) {
        SCOPED_TRACE(example.command);
        EXPECT_EQ(Shell(path + std::string(example.command)).text, example.output);
    }
}

}   // namespace

// ---- Standard input, standard output and their failures -----------------

namespace {

// Where the child's standard input comes from.
enum class Source { Pipe, Directory, Closed, File };
// Where the child's standard output goes.
enum class Sink { Pipe, DevFull, Closed, BrokenPipeSigpipeIgnored };

// What the test keeps of a started process. A descriptor of -1 means that this end is absent or
// already closed, and Communicate runs until all three are.
struct Child {
    pid_t pid = -1;
    int in = -1;    // write end of its standard input, when piped
    int out = -1;   // read end of its standard output, when piped
    int err = -1;   // read end of its standard error
};

// `file` is the descriptor standard input reads with Source::File.
Child Spawn(const std::vector<std::string>& arguments, Source source = Source::Pipe, Sink sink = Sink::Pipe, int file = -1)
{
    // The test writes into pipes whose reader may have gone.
    std::signal(SIGPIPE, SIG_IGN);
    // In each pair, index 0 is the end to read from and index 1 the end to write to.
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    if (sink == Sink::BrokenPipeSigpipeIgnored) {
        // Closed before the child exists, so that no write of it can succeed.
        close(out[0]);
        // The -1 keeps the child's closing loop away from a number that is no longer open and
        // tells Communicate that there is no output to read.
        out[0] = -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // An ignored signal stays ignored across execv. The child therefore goes back to the
        // default, unless the case is about a tool started with SIGPIPE ignored, where a write
        // fails with an error instead of ending the process.
        std::signal(SIGPIPE, sink == Sink::BrokenPipeSigpipeIgnored ? SIG_IGN : SIG_DFL);
        if (source == Source::Pipe)
            dup2(in[0], STDIN_FILENO);
        else if (source == Source::Directory)
            dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
        else if (source == Source::File)
            dup2(file, STDIN_FILENO);
        else
            close(STDIN_FILENO);
        // The broken pipe is connected like a working one; the difference is that its read end was
        // closed before the fork.
        if (sink == Sink::Pipe || sink == Sink::BrokenPipeSigpipeIgnored)
            dup2(out[1], STDOUT_FILENO);
        else if (sink == Sink::DevFull)
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        else
            close(STDOUT_FILENO);
        // Standard error is a pipe in all cases, so that messages can be compared even when
        // standard output is the thing that fails.
        dup2(err[1], STDERR_FILENO);
        // The standard descriptors now hold their own copies. If the child kept in[1] open, it
        // would be a writer of its own input and would never see the end of it.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            if (fd >= 0)
                close(fd);
        // execv takes pointers to non-const characters but does not change the strings. They
        // belong to the arguments vector, which outlives the call.
        std::vector<char*> argv{const_cast<char*>(KORVEL_CLI)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The sanitizers' quarantine would count as the tool's own memory.
        setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
        execv(KORVEL_CLI, argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and buffers copied
        // from the test process, and 127 differs from the codes 0 to 3 that the tests expect.
        _exit(127);
    }
    // The parent gives up the child's ends. While it held a write end of an output pipe, reading
    // that pipe would not come to an end even after the child had exited.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // With another source nothing is fed through the pipe, and the -1 makes Communicate skip the
    // writing.
    if (source != Source::Pipe) {
        close(in[1]);
        in[1] = -1;
    }
    return {pid, in[1], out[0], err[0]};
}

// The default status of -1 also stands for a run that never took place, as when a helper returns
// early, so it cannot be mistaken for success.
struct Finished {
    std::string out;
    std::string err;
    int status = -1;   // the exit code; -1 when ended by a signal
    long peakKiB = 0;
};

// Feeds `chunk` `repeat` times over and then `tail`, while collecting both
// outputs, and waits for the child.
Finished Communicate(Child child, const std::string& chunk, std::size_t repeat = 1, const std::string& tail = "")
{
    Finished result;
    // The input is counted but not built in memory: 64 repeats of a 1 MiB chunk need no 64 MiB
    // string in the test.
    const std::size_t body = chunk.size() * repeat;
    const std::size_t total = body + tail.size();
    std::size_t sent = 0;
    // With a blocking write, the test could wait for the child to read while the child waits for
    // the test to empty its output, and both would stand still.
    if (child.in >= 0)
        fcntl(child.in, F_SETFL, O_NONBLOCK);
    while (child.in >= 0 || child.out >= 0 || child.err >= 0) {
        // Closing the pipe is how the child learns that its input has ended. For empty input this
        // happens before the first wait.
        if (child.in >= 0 && sent == total) {
            close(child.in);
            child.in = -1;
        }
        // poll passes over negative descriptors and sets their revents to 0, so closed ends can
        // stay in the array and the indexes keep their meaning.
        pollfd fds[3] = {{child.in, POLLOUT, 0}, {child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
        // Sixty seconds without an event, or an error of poll itself, ends the collecting, and the
        // comparison then sees what arrived until that point.
        if (poll(fds, 3, 60'000) <= 0)
            break;
        if (fds[0].revents != 0) {
            // Goes on where the last write stopped. With a chunk of 10 bytes repeated 3 times and
            // 25 bytes sent, the rest is the last 5 bytes of the chunk; from 30 on the tail is
            // used. An empty chunk makes body 0, so the remainder is not taken with a divisor of
            // 0.
            const std::string_view rest = sent < body ? std::string_view(chunk).substr(sent % chunk.size())
                                                      : std::string_view(tail).substr(sent - body);
            const ssize_t n = write(child.in, rest.data(), rest.size());
            // The pipe may accept fewer bytes than offered, so the count moves by what was really
            // written.
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            // A child that stops early closes its input, and the write fails. This ends the
            // feeding only; what the child has written is still read.
            if (n < 0) {
                close(child.in);
                child.in = -1;
            }
        }
        // Testing for a nonzero revents, not just POLLIN, also catches the hang-up after the
        // writer has gone, which the read below then sees as the end.
        for (int k : {1, 2}) {
            if (fds[k].revents == 0)
                continue;
            int& fd = k == 1 ? child.out : child.err;
            char buffer[65536];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                (k == 1 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else {
                // Zero bytes mean the end of the stream, and an error is treated alike. The
                // reference sets the field in child, which the loop condition watches.
                close(fd);
                fd = -1;
            }
        }
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child. A total over all children would mix in the
    // peaks of earlier tests.
    wait4(child.pid, &status, 0, &usage);
    // Keeps an end by a signal apart from an exit code, since no code is -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKiB = usage.ru_maxrss;
    return result;
}

// The usual case: standard input is a pipe that gets the whole text, and both outputs are read
// back separately.
Finished RunWithInput(const std::vector<std::string>& arguments, const std::string& input)
{
    return Communicate(Spawn(arguments), input);
}

std::string Repeat(const std::string& text, std::size_t times)
{
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Empty when the texts are equal, else where their lines first differ:
// batches are too long to print whole.
std::string Mismatch(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return "";
    // a and e are the starts of the current line in each text, and line counts from 1 for the
    // message.
    std::size_t line = 1, a = 0, e = 0;
    for (;;) {
        // Without another line break find returns npos, and the minimum turns that into the end of
        // the text.
        const std::size_t aEnd = std::min(actual.find('\n', a), actual.size());
        const std::size_t eEnd = std::min(expected.find('\n', e), expected.size());
        const std::string aLine = actual.substr(a, aEnd - a), eLine = expected.substr(e, eEnd - e);
        // Equal lines still count as a mismatch when one text ends here. Got "x" and expected "x"
        // plus a line break share their first line, and "(last)" after the first shows which of
        // them stopped. Since equal texts returned at the start, the loop is sure to reach this
        // return.
        if (aLine != eLine || aEnd == actual.size() || eEnd == expected.size())
            return "line " + std::to_string(line) + ": got \"" + aLine + "\"" + (aEnd == actual.size() ? " (last)" : "")
                   + ", expected \"" + eLine + "\"" + (eEnd == expected.size() ? " (last)" : "");
        a = aEnd + 1;
        e = eEnd + 1;
        ++line;
    }
}

// Complete answer lines with their line breaks, so that the expected output of a batch is made by
// joining them.
const std::string kIllegal = "error 2: 方程式中存在有非法字符\n";
const std::string kUnknownName = "error 32: 无法识别该物质名称，请检查名称或改写为化学式\n";
const std::string kEmpty = "error 1: 方程式不能为空\n";
const std::string kTooLong = "error 11: 方程式太长,每边最多49个字符\n";
const std::string kWater = "2H2+O2=2H2O\n";
const std::string kNotEquation = "error 4: 该式不是化学方程式\n";

// One run of the tool. Without arguments it reads standard input, and expected is the whole of
// standard output, not a part of it.
struct InputCase {
    const char* name;
    std::vector<std::string> arguments;
    // A std::string and not a pointer, because some cases hold NUL bytes in the middle of a line.
    std::string input;
    std::string expected;
    int status;
};

// The literals with the suffix s keep their NUL bytes; a plain literal would be cut off at the
// first one. The cases on both sides of the limit show that 999 characters pass, that neither the
// bytes of a Chinese character nor the carriage return before a line feed is counted, and that an
// overlong line does not swallow the next.
TEST(Cli, AnswersEveryInputLineWithOneLine)
{
    using namespace std::string_literals;
    // clang-format off
    const InputCase cases[] = {
        {"NUL inside a line is an illegal byte", {}, "N2+H2=NH3\0XX\nH2+O2=H2O\n"s, kIllegal + kWater, 1},
        {"a line that is one NUL", {}, "\0\n"s, kIllegal, 1},
        {"CRLF line breaks", {}, "H2+O2=H2O\r\nN2+H2=NH3\r\n", kWater + "N2+3H2=2NH3\n", 0},
        {"lone CR inside a line is illegal", {}, "H2+O2\r=H2O\nH2+O2=H2O\n", kIllegal + kWater, 1},
        {"only one CR is dropped", {}, "H2+O2=H2O\r\r\n", kIllegal, 1},
        {"empty lines are answered", {}, "\n\r\nH2+O2=H2O\n", kEmpty + kEmpty + kWater, 1},
        {"last line without a line break", {}, "N2+H2=NH3\nH2+O2=H2O", "N2+3H2=2NH3\n" + kWater, 0},
        {"no input, no output", {}, "", "", 0},
        {"overlong line, then a good line", {}, std::string(5000, 'H') + "\nH2+O2=H2O\n", kTooLong + kWater, 1},
        {"overlong last line without a break", {}, "H2+O2=H2O\n" + std::string(3000, 'H'), kWater + kTooLong, 1},
        {"999 characters reach the engine", {}, std::string(999, '#') + "\n", kIllegal, 1},
        {"999 characters and a CR reach the engine", {}, std::string(999, '#') + "\r\n", kIllegal, 1},
        {"1000 characters are refused", {}, std::string(1000, '#') + "\n", kTooLong, 1},
        {"999 Chinese characters reach the engine", {}, Repeat("\u6C34", 999) + "\n", kUnknownName, 1},
        {"1000 Chinese characters are refused", {}, Repeat("\u6C34", 1000) + "\n", kTooLong, 1},
        {"a byte-order mark before the first line", {}, "\uFEFFH2+O2=H2O\n", kWater, 0},
        {"1000 characters and a CR are refused", {}, std::string(1000, '#') + "\r\nH2+O2=H2O", kTooLong + kWater, 1},
        {"overlong argument", {std::string(1000, '#'), "H2+O2=H2O"}, "", kTooLong + kWater, 1},
        {"dash reads standard input in its place", {"Fe+O2=Fe2O3", "-", "O2=O3"}, "H2+O2=H2O\nN2+H2=NH3",
         "4Fe+3O2=2Fe2O3\n" + kWater + "N2+3H2=2NH3\n3O2=2O3\n", 0},
        {"dash after -- reads standard input", {"--", "-"}, "H2+O2=H2O\n", kWater, 0},
        {"a refusal before a balanced dash still exits 1", {"H2+O2", "-"}, "H2+O2=H2O\n", kNotEquation + kWater, 1},
        {"a refused dash before a balanced argument exits 1", {"-", "H2+O2=H2O"}, "H2+O2\n", kNotEquation + kWater, 1},
        {"a dash-leading equation after --", {"--", "-H2+O2=H2O"}, "", kIllegal, 1},
        {"an option's name after -- is an equation", {"--", "--stats", "H2+O2=H2O"}, "", kIllegal + kWater, 1},
        {"lines across many reads",
         {},
         Repeat("H2+O2=H2O\r\n", 9000) + std::string(1500, 'H') + "\n" + Repeat("\0\n"s, 9000) + "H2+O2=H2O",
         Repeat(kWater, 9000) + kTooLong + Repeat(kIllegal, 9000) + kWater,
         1},
    };
    // clang-format on
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished run = RunWithInput(c.arguments, c.input);
        // Mismatch names the first wrong line, where a plain comparison would print tens of
        // thousands of them.
        EXPECT_EQ(Mismatch(run.out, c.expected), "");
        // Refusals are answers too and belong on standard output, so standard error has to stay
        // empty even when the status is 1.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, c.status);
    }
}

// The error is the message without the program name and the usage lines, which the test adds
// itself.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
};

// Every argument is read before any is acted on: nothing is balanced, and
// neither help nor version is shown, when any argument is a usage error.
TEST(Cli, UsageErrorAnywhereExits2)
{
    // clang-format off
    const UsageCase cases[] = {
        {"unknown option", {"--frobnicate", "H2+O2=H2O"}, "unknown option '--frobnicate'"},
        {"after --help", {"--help", "--bogus"}, "unknown option '--bogus'"},
        {"before --help", {"--bogus", "--help"}, "unknown option '--bogus'"},
        {"after --version", {"--version", "-x"}, "unknown option '-x'"},
        {"after an equation", {"H2+O2=H2O", "--bogus"}, "unknown option '--bogus'"},
        {"the first of two is named", {"--one", "--two"}, "unknown option '--one'"},
        {"a value for an option that takes none", {"--stats=yes", "H2+O2=H2O"}, "option '--stats' takes no value"},
        {"an unknown format", {"--format=word", "H2+O2=H2O"}, "unknown format 'word' (text, unicode, latex or html)"},
        {"an unknown medium", {"--medium=salty", "H2+O2=H2O"}, "unknown medium 'salty' (acidic, basic or neutral)"},
        {"an unknown cell", {"--cell=battery", "Zn+CuSO4"}, "unknown cell 'battery' (galvanic or electrolytic)"},
        {"a ratio not of its form", {"--ratio=NaClO:NaClO3", "H2+O2=H2O"},
         "ratio 'NaClO:NaClO3' is not of the form A:B=P:Q (NaClO:NaClO3=1:3)"},
        {"a picture without a file name", {"--bridge=", "H2+O2=H2O"}, "option '--bridge' needs a file name"},
        {"a picture option last, without its file", {"H2+O2=H2O", "--single-bridge"}, "option '--single-bridge' needs a value"},
    };
    // clang-format on
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished run = RunWithInput(c.arguments, "");
        // Several cases hold an equation that balances or ask for the help, so empty output proves
        // that none of it was acted on.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvel-cli: " + c.error
                               + "\nUsage: korvel-cli [OPTION...] [EQUATION...]\n"
                                 "Try 'korvel-cli --help' for more information.\n");
        // Three failures have three codes: 1 for a refused equation, 2 for wrong usage and 3 for
        // failed input or output.
        EXPECT_EQ(run.status, 2);
    }
}

// Standard input from a regular file: every read(2) but the last fills the
// tool's 64 KiB buffer, so where a line falls against the buffer's end is known.
Finished RunWithFileInput(const std::vector<std::string>& arguments, const std::string& input)
{
    // An array and not a pointer to a literal, since mkstemp writes the final name over the six X
    // characters.
    char path[] = "/tmp/korvel-cli-test-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    // The name can go at once, because the file lives as long as a descriptor is open. Nothing is
    // left behind, however the test ends.
    unlink(path);
    const bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    Finished run;
    // The child shares this descriptor's offset, which stands at the end after the write. Without
    // the seek the child would find no input. If the write or the seek fails, run keeps its status
    // of -1.
    if (written && lseek(fd, 0, SEEK_SET) == 0)
        run = Communicate(Spawn(arguments, Source::File, Sink::Pipe, fd), "");
    close(fd);
    return run;
}

TEST(Cli, LongestLineWithCrlfAcrossTheReadBuffer)
{
    // Has to agree with the size of the tool's own buffer; otherwise the line no longer falls
    // across its edge and the test proves nothing.
    constexpr std::size_t kReadBuffer = 1 << 16;
    // 999 characters, the most a line may hold, then CR LF: 1001 bytes.
    const std::string longest = std::string(999, '#') + "\r\n";
    // How much of that line the first read takes: a byte, half, all but the
    // CR, all but the LF.
    for (std::size_t inFirstRead : {1, 500, 999, 1000}) {
        SCOPED_TRACE(inFirstRead);
        // So many bytes go ahead of the long line that exactly inFirstRead bytes of it fit into
        // the first read.
        const std::size_t before = kReadBuffer - inFirstRead;
        // The short equation with its line break takes 10 bytes, and empty lines make up the
        // remainder. For inFirstRead 1, 65535 bytes are needed: 6553 equations and 5 empty lines.
        const std::string input = Repeat("H2+O2=H2O\n", before / 10) + Repeat("\n", before % 10) + longest + "H2+O2=H2O\r\n";
        // The long line must be refused for its characters and not for its length, which shows
        // that neither half was lost nor the carriage return counted.
        const std::string expected = Repeat(kWater, before / 10) + Repeat(kEmpty, before % 10) + kIllegal + kWater;
        const Finished run = RunWithFileInput({}, input);
        EXPECT_EQ(Mismatch(run.out, expected), "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 1);
    }
}

// at=N points at the charge's digits, in characters of the text as typed.
TEST(Cli, StatsPointAtAChargeAbove9999)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"Fe^10000+=Fe", 4},
        {"Cu+Fe^10000+=Cu^2++Fe", 7},
        {"Cu+Fe{10000+}=Cu", 7},
        {"Ｃｕ+Fe^10000+=Cu", 7},
        {"Cu+Fe^3+=Fe^20000+", 13},
    };
    // clang-format on
    for (const auto& [equation, at] : cases) {
        SCOPED_TRACE(equation);
        // The equation goes in as an argument without a shell, so its braces and carets need no
        // quoting.
        const Finished run = RunWithInput({"--stats", equation}, "");
        // In Cu+Fe^10000+ the digits start at character 7, and they do so as well when Cu is typed
        // in full width, where each letter takes three bytes.
        EXPECT_EQ(run.out, "error 13: 原子个数或括号倍数太大,最多9999\tcandidates=0 at=" + std::to_string(at) + "\n");
        EXPECT_EQ(run.status, 1);
    }
}

// Adds to a run where its input comes from and where its output goes. With a sink that cannot be
// read back, expectedOut is empty.
struct IoCase {
    const char* name;
    std::vector<std::string> arguments;
    Source source;
    Sink sink;
    std::string expectedOut;
    const char* expectedErr;
};

TEST(Cli, FailsWithCode3WhenInputOrOutputFails)
{
    // clang-format off
    const IoCase cases[] = {
        {"output to /dev/full", {"H2+O2=H2O"}, Source::Pipe, Sink::DevFull, "",
         "korvel-cli: cannot write standard output: No space left on device\n"},
        {"help to /dev/full", {"--help"}, Source::Pipe, Sink::DevFull, "",
         "korvel-cli: cannot write standard output: No space left on device\n"},
        {"output closed", {"H2+O2=H2O"}, Source::Pipe, Sink::Closed, "",
         "korvel-cli: cannot write standard output: Bad file descriptor\n"},
        {"broken pipe with SIGPIPE ignored", {"H2+O2=H2O"}, Source::Pipe, Sink::BrokenPipeSigpipeIgnored, "",
         "korvel-cli: cannot write standard output: Broken pipe\n"},
        {"input is a directory", {}, Source::Directory, Sink::Pipe, "",
         "korvel-cli: cannot read standard input: Is a directory\n"},
        {"answers before a failed read are kept", {"H2+O2=H2O", "-", "O2=O3"}, Source::Directory, Sink::Pipe, kWater,
         "korvel-cli: cannot read standard input: Is a directory\n"},
        {"input closed", {}, Source::Closed, Sink::Pipe, "",
         "korvel-cli: cannot read standard input: Bad file descriptor\n"},
    };
    // clang-format on
    for (const IoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No bytes are fed in these cases; what matters is the descriptor the child finds. The
        // case with the dash in the middle shows that the answer before the failed read is written
        // and that the equation after it is not answered.
        const Finished run = Communicate(Spawn(c.arguments, c.source, c.sink), "");
        EXPECT_EQ(run.out, c.expectedOut);
        // The whole of standard error is compared, so the reason has to appear once and with the
        // system's own text for the error.
        EXPECT_EQ(run.err, c.expectedErr);
        EXPECT_EQ(run.status, 3);
    }
}

TEST(Cli, WriteErrorStopsALongBatch)
{
    // Two million bytes of input are on offer, while the device refuses the first write. One
    // message must come out of it, not one for each answer.
    const Finished run = Communicate(Spawn({}, Source::Pipe, Sink::DevFull), "H2+O2=H2O\n", 200'000);
    EXPECT_EQ(run.err, "korvel-cli: cannot write standard output: No space left on device\n");
    EXPECT_EQ(run.status, 3);
}

// Reads one line from `fd`, waiting at most a generous while for it.
std::string ReadLine(int fd)
{
    // Reads a byte at a time, so that nothing behind the line break is taken from the pipe and
    // lost to the next call.
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        // A wait of 30 seconds, the end of the output or an error gives back what has been read,
        // and the comparison in the test fails instead of hanging.
        if (poll(&ready, 1, 30'000) <= 0 || read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line;
}

TEST(Cli, AnswersEachLineBeforeWaitingForTheNext)
{
    // This child is fed by hand, since Communicate would send all the input before it looks at
    // single answers.
    Child child = Spawn({"--stats"});
    for (const auto& [equation, answer] : {std::pair{"H2+O2=H2O\n", "2H2+O2=2H2O\tcandidates=1 source=search\n"},
                                           std::pair{"H2+O2\r\n", "error 4: 该式不是化学方程式\tcandidates=0\n"}}) {
        ASSERT_EQ(write(child.in, equation, std::strlen(equation)), static_cast<ssize_t>(std::strlen(equation)));
        // The input is still open at this point. A tool that held back its answer until more input
        // or the end came would run into the time limit of ReadLine.
        EXPECT_EQ(ReadLine(child.out), answer);
    }
    close(child.in);
    // The descriptor is closed already; with the -1 Communicate neither polls nor closes it again.
    child.in = -1;
    const Finished run = Communicate(child, "");
    // Both answers were read above, so anything found here would be a line too many.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
}

TEST(Cli, PeakMemoryDoesNotGrowWithTheInput)
{
    // One short equation gives the base, so the limits below need no fixed figure for the size of
    // the program itself.
    const Finished one = RunWithInput({}, "H2+O2=H2O\n");
    ASSERT_EQ(one.status, 0);
    // 64 MiB in one line, then a line that must still be answered.
    const Finished longLine = Communicate(Spawn({}), std::string(1 << 20, 'H'), 64, "\nH2+O2=H2O\n");
    EXPECT_EQ(Mismatch(longLine.out, kTooLong + kWater), "");
    // 10,000 times two equations of 10 bytes each with their line breaks, so 200,000 bytes and
    // 20,000 answers.
    const Finished batch = Communicate(Spawn({}), "H2+O2=H2O\nN2+H2=NH3\n", 10'000);
    EXPECT_EQ(Mismatch(batch.out, Repeat(kWater + "N2+3H2=2NH3\n", 10'000)), "");
    // Room for ordinary variation between runs, but far less than the 64 MiB line, which would
    // show up at once if it were held in memory.
    constexpr long kSlackKiB = 8 * 1024;
    EXPECT_LT(longLine.peakKiB, one.peakKiB + kSlackKiB);
    EXPECT_LT(batch.peakKiB, one.peakKiB + kSlackKiB);
}

// A file's contents; "(none)" when it does not exist.
std::string ReadFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "(none)";
    std::string text;
    char buffer[4096];
    // Each pass appends just the bytes that were read, and a count of 0 ends the loop at the end
    // of the file.
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

// One run that may draw pictures. The placeholder DIR can stand in the arguments and in err, since
// messages repeat the path they were given.
struct BridgeCase {
    const char* name;
    std::vector<std::string> arguments;   // "DIR" stands for a fresh folder
    std::string input;
    std::string out;
    std::string err;
    int status;
    const char* doubleText;   // a text the 双线桥 file holds; nullptr: no file
    const char* singleText;   // the same for the 单线桥
};

// The pictures come from the first balanced equation, whatever comes before
// or after it; every equation is answered as usual, and the exit status is
// that of the answers unless a file cannot be written.
TEST(Cli, DrawsTheBridgesOfTheFirstBalancedEquation)
{
    // Seven manganese states down from 2 atoms at +7 to +2 take 10 electrons, which 10 of the 16
    // chlorine atoms give up; the texts looked for in the two pictures hold this 10.
    const std::string permanganate = "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O\n";
    // clang-format off
    const BridgeCase cases[] = {
        {"both pictures, after a refusal",
         {"--bridge=DIR/double.svg", "--single-bridge", "DIR/single.svg", "H2+O2", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "H2+O2=H2O"},
         "",
         kNotEquation + permanganate + kWater,
         "",
         1,
         "失去 10×e⁻，化合价升高，被氧化",
         "10e⁻"},
        {"from standard input", {"--bridge=DIR/double.svg"}, "Cu+HNO3=Cu(NO3)2+NO2+H2O\nH2+O2=H2O\n",
         "Cu+4HNO3=Cu(NO3)2+2NO2+2H2O\n" + kWater, "", 0, "得到 2×e⁻，化合价降低，被还原", nullptr},
        {"no electron transfer", {"--bridge=DIR/double.svg", "NaOH+HCl=NaCl+H2O", "H2+O2=H2O"}, "",
         "NaOH+HCl=NaCl+H2O\n" + kWater,
         "korvel-cli: DIR/double.svg not written: no element changes its oxidation state in NaOH+HCl=NaCl+H2O\n", 0,
         nullptr, nullptr},
        {"a half-reaction has no 单线桥", {"--bridge=DIR/double.svg", "--single-bridge=DIR/single.svg", "Zn-e^-=Zn^2+"}, "",
         "Zn-2e^-=Zn^2+\n",
         "korvel-cli: DIR/single.svg not written: no electrons pass between the reactants of Zn-2e^-=Zn^2+\n", 0,
         "失去 2e⁻，化合价升高，被氧化", nullptr},
        {"undecided states", {"--single-bridge=DIR/single.svg", "Fe(C5H5)2+O2=FeO+CO2+H2O"}, "",
         "Fe(C5H5)2+13O2=FeO+10CO2+5H2O\n",
         "korvel-cli: DIR/single.svg not written: the electron transfer of Fe(C5H5)2+13O2=FeO+10CO2+5H2O is undecided\n", 0,
         nullptr, nullptr},
        {"nothing balanced", {"--bridge=DIR/double.svg", "H2+O2"}, "", kNotEquation,
         "korvel-cli: DIR/double.svg not written: no equation was balanced\n", 1, nullptr, nullptr},
        {"a folder that does not exist", {"--bridge=DIR/none/double.svg", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O"}, "", permanganate,
         "korvel-cli: cannot write DIR/none/double.svg: No such file or directory\n", 3, nullptr, nullptr},
    };
    // clang-format on
    for (const BridgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        char folder[] = "/tmp/korvel-cli-bridge-XXXXXX";
        // A new folder for each case, so that a picture left by an earlier one cannot pass for
        // this one's. Without it the paths below mean nothing, hence ASSERT.
        ASSERT_NE(mkdtemp(folder), nullptr);
        // Puts the folder's path in for each DIR and returns the changed copy, so the table itself
        // stays as it is.
        auto resolve = [&folder](std::string text) {
            for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
                text.replace(at, 3, folder);
            return text;
        };
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(resolve(argument));
        const Finished run = RunWithInput(arguments, c.input);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, resolve(c.err));
        EXPECT_EQ(run.status, c.status);
        // Both names are looked at in each case, including those that ask for one picture, so a
        // file nobody asked for would be noticed.
        for (const auto& [file, text] : {std::pair("/double.svg", c.doubleText), std::pair("/single.svg", c.singleText)}) {
            const std::string path = folder + std::string(file);
            const std::string svg = ReadFile(path);
            // Here the file must be missing. That covers pictures not asked for and those refused
            // with a message on standard error.
            if (text == nullptr) {
                EXPECT_EQ(svg, "(none)") << file;
                continue;
            }
            // rfind with position 0 can match at the start only, so this tests the beginning of
            // the file without searching the rest.
            EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << file;
            EXPECT_NE(svg.find(text), std::string::npos) << file;
            EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
            unlink(path.c_str());
        }
        // rmdir removes nothing but an empty folder, which is why each picture is unlinked first.
        rmdir(folder);
    }
}

}   // namespace
