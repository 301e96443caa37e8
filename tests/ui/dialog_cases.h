#pragma once

// The cases that the Qt dialog tests (balancerdlg_test.cpp) and the Windows
// dialog driver (tests/windows/dialog_driver.cpp) both run against their
// platform's dialogs, and the texts both expect. Texts are UTF-8; places in a
// box count UTF-16 units, as the edit boxes of both platforms do.
#include "resource.h"

namespace dialog_cases {

inline constexpr char kExample[] = "Ca(OH)2+HCl=CaCl2+H2O";
inline constexpr char kExampleBalanced[] = "Ca(OH)2+2HCl=CaCl2+2H2O";
inline constexpr char kEmptyMessage[] = "方程式不能为空";

// 配平 with `input` in the input box shows `shown` in the result box, and
// leaves the input box as it was.
struct BalanceCase {
    const char* name;
    const char* input;
    const char* shown;
};
// clang-format off
inline constexpr BalanceCase kBalanceCases[] = {
    {"the program's example", kExample, kExampleBalanced},
    {"empty box", "", kEmptyMessage},
    {"leading blank dropped", " Ca(OH)2+HCl=CaCl2+H2O", kExampleBalanced},
    {"trailing blank dropped", "Ca(OH)2+HCl=CaCl2+H2O ", kExampleBalanced},
    {"full-width equals sign", "H2+O2＝H2O", "2H2+O2=2H2O"},
    {"ideographic space kept", "H2+O2　=H2O", "2H2+O2　=2H2O"},
    {"line copied from a page: blanks, an annotation, subscripts", "KMnO₄ + HCl(浓) = KCl + MnCl₂ + Cl₂↑ + H₂O",
     "2KMnO₄ + 16HCl(浓) = 2KCl + 2MnCl₂ + 5Cl₂↑ + 8H₂O"},
    {"blank inside a formula", "Ca(OH)2+HCl=CaCl 2+H2O", "方程式中存在有非法字符"},
    {"ion copied without its caret", "Cl2+Fe2+=Fe3++Cl-", "Cl2+2Fe2+=2Fe3++2Cl-"},
    {"line copied from a page: blanks, a subscript, ions without a caret, a dash", "Cl₂ + Fe2+ = Fe3+ + Cl–",
     "Cl₂ + 2Fe2+ = 2Fe3+ + 2Cl–"},
    {"complex in square brackets", "K4[Fe(CN)6]+Cl2=K3[Fe(CN)6]+KCl", "2K4[Fe(CN)6]+Cl2=2K3[Fe(CN)6]+2KCl"},
    {"names in place of formulas, a catalyst's over the sign", "过氧化氢=二氧化锰=水+氧气", "2H2O2=MnO2=2H2O+O2"},
};
// clang-format on

// A refusal that points at a place in the equation selects it in the input
// box, from `start`, and gives that box the focus.
struct RefusalCase {
    const char* name;
    const char* input;
    int start;
    const char* selected;
};
// clang-format off
inline constexpr RefusalCase kRefusalCases[] = {
    {"blank inside a formula", "H 2+O2=H2O", 1, " "},
    {"coefficient", "H2+O2=22H2O", 6, "22"},
    {"malformed charge", "Fe^3=Fe", 2, "^3"},
    {"after full-width forms", "Ｈ２＋Ｏ　２＝Ｈ２Ｏ", 4, "　"},
    {"arrow as second equals sign", "H2=O2->H2O", 5, "->"},
    {"after a character beyond the BMP", "H2+O2=H2O😀x", 9, "😀"},
    {"a word that names no substance", "铁+氧七=Fe3O4", 2, "氧七"},
};
// clang-format on

// `pasted` put into the input box over `before`: the line breaks that end it
// are dropped, and the cursor stands after what was put in.
struct PasteCase {
    const char* name;
    const char* before;
    int selectFrom;   // -1: nothing selected, the cursor at the end
    int selectLength;
    const char* pasted;
    bool byKeys;   // Ctrl+V, or the context menu's Paste
    const char* after;
    int cursor;
};
// clang-format off
inline constexpr PasteCase kPasteCases[] = {
    {"line copied whole, LF", "", -1, 0, "Ca(OH)2+HCl=CaCl2+H2O\n", true, kExample, 21},
    {"line copied whole, CR LF, from the menu", "", -1, 0, "Ca(OH)2+HCl=CaCl2+H2O\r\n", false, kExample, 21},
    {"several line breaks", "", -1, 0, "Ca(OH)2+HCl=CaCl2+H2O\r\n\n\r\n", true, kExample, 21},
    {"over a selection in the middle", "H2+XX=H2O", 3, 2, "O2\r\n", true, "H2+O2=H2O", 5},
    {"blanks stay for the engine to refuse", "", -1, 0, " H2+O2=H2O \n", false, " H2+O2=H2O ", 11},
    {"a line break inside stays", "", -1, 0, "H2+O2\n=H2O", true, "H2+O2\n=H2O", 10},
    {"only line breaks change nothing", "H2", -1, 0, "\r\n", true, "H2", 2},
};
// clang-format on

// Enter with the focus on control `focus`, moved there as Tab moves it, the
// input box holding the example and the result box empty: it never ends the
// dialog. In the input box it balances, on a button it presses that button,
// anywhere else it does nothing.
enum class EnterDoes { Balance, Reset, OpenAdvice, Explain, Nothing };
struct EnterCase {
    const char* name;
    int focus;
    EnterDoes does;
};
// clang-format off
inline constexpr EnterCase kEnterCases[] = {
    {"in the input box", res::kInputBox, EnterDoes::Balance},
    {"on 配平", res::kBalanceButton, EnterDoes::Balance},
    {"on 讲解", res::kExplainButton, EnterDoes::Explain},
    {"in the medium list", res::kMediumList, EnterDoes::Nothing},
    {"on 重置", res::kResetButton, EnterDoes::Reset},
    {"in the result box", res::kResultBox, EnterDoes::Nothing},
    {"on 问题&建议", res::kAdviceButton, EnterDoes::OpenAdvice},
};
// clang-format on

// A system command sent to the main dialog: the about item is command 16,
// and the lowest four bits of a command do not count.
struct SysCommandCase {
    const char* name;
    unsigned command;
    bool opensAbout;
};
// clang-format off
inline constexpr SysCommandCase kSysCommandCases[] = {
    {"16, the about item", 16, true},
    {"31, same command with low bits set", 31, true},
    {"32, another command", 32, false},
    {"15, below the about item", 15, false},
};
// clang-format on

// The result box's context menu copies the answer of the last 配平 as a
// document wants it: "复制为上下标格式" puts `unicode` on the clipboard as
// text and `html` beside it, "复制为 LaTeX" puts `latex`. What is typed
// after 配平 does not count.
struct CopyCase {
    const char* name;
    const char* input;
    const char* unicode;
    const char* html;
    const char* latex;
};
// clang-format off
inline constexpr CopyCase kCopyCases[] = {
    {"the program's example", kExample, "Ca(OH)₂+2HCl=CaCl₂+2H₂O",
     "Ca(OH)<sub>2</sub>+2HCl=CaCl<sub>2</sub>+2H<sub>2</sub>O", "\\ce{Ca(OH)2 + 2HCl -> CaCl2 + 2H2O}"},
    {"charges", "Fe^3++Cu=Fe^2++Cu^2+", "2Fe³⁺+Cu=2Fe²⁺+Cu²⁺",
     "2Fe<sup>3+</sup>+Cu=2Fe<sup>2+</sup>+Cu<sup>2+</sup>", "\\ce{2Fe^3+ + Cu -> 2Fe^2+ + Cu^2+}"},
    {"charges without a caret", "Cl2+Fe2+=Fe3++Cl-", "Cl₂+2Fe²⁺=2Fe³⁺+2Cl⁻",
     "Cl<sub>2</sub>+2Fe<sup>2+</sup>=2Fe<sup>3+</sup>+2Cl<sup>-</sup>", "\\ce{Cl2 + 2Fe^2+ -> 2Fe^3+ + 2Cl^-}"},
    {"a condition and a gas, beyond ASCII", "KClO3=MnO2,△=KCl+O2↑", "2KClO₃=MnO2,△=2KCl+3O₂↑",
     "2KClO<sub>3</sub>=MnO2,△=2KCl+3O<sub>2</sub>↑", "\\ce{2KClO3 ->[MnO2,$\\triangle$] 2KCl + 3O2 ^}"},
};
// clang-format on
inline constexpr char kTypedAfterBalancing[] = "+O2";

// The two copy items are enabled only while the result box shows the answer
// of the last 配平: after balancing `first` (nullptr: 配平 never pressed),
// then `second` (nullptr: nothing more), then 重置 when `reset`.
struct CopyStateCase {
    const char* name;
    const char* first;
    const char* second;
    bool reset;
    bool enabled;
};
// clang-format off
inline constexpr CopyStateCase kCopyStateCases[] = {
    {"nothing balanced yet", nullptr, nullptr, false, false},
    {"a balanced equation", kExample, nullptr, false, true},
    {"a refusal", "H2+O2", nullptr, false, false},
    {"a refusal after a balanced equation", kExample, "H2+O2", false, false},
    {"a balanced equation after a refusal", "H2+O2", kExample, false, true},
    {"重置 after a balanced equation", kExample, nullptr, true, false},
};
// clang-format on

// 配平 with line `medium` of the medium list chosen (0 不补项, 1 酸性,
// 2 碱性, 3 中性) shows `shown`.
struct MediumCase {
    const char* name;
    const char* input;
    int medium;
    const char* shown;
};
inline constexpr char kAcidicSkeleton[] = "MnO4^-+Fe^2+=Mn^2++Fe^3+";
inline constexpr char kAcidicCompleted[] = "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O";
// clang-format off
inline constexpr MediumCase kMediumCases[] = {
    {"acidic: H^+ and water", kAcidicSkeleton, 1, kAcidicCompleted},
    {"basic: water and OH^-", "MnO4^-+I^-=MnO2+IO3^-", 2, "2MnO4^-+I^-+H2O=2MnO2+IO3^-+2OH^-"},
    {"neutral: water in, OH^- out", "MnO4^-+SO3^2-=MnO2+SO4^2-", 3, "2MnO4^-+3SO3^2-+H2O=2MnO2+3SO4^2-+2OH^-"},
    {"half-reaction: electrons", "Fe^2+=Fe^3+", 1, "Fe^2+-e^-=Fe^3+"},
    {"balanced as typed: nothing added", kExample, 1, kExampleBalanced},
    {"no medium: the skeleton is refused", kAcidicSkeleton, 0, "方程式一边出现了另一边没有的元素"},
    {"nothing completes it", "MnO4^-=Fe^3+", 1, "在所选介质中无法补项配平，请检查反应物和生成物"},
};
// clang-format on

// 讲解 with `input` and line `medium` of the medium list opens the 讲解
// dialog: `equation` in its equation box, an explanation holding each of
// `lines` as a line of its own, and the 双线桥 drawn, or `note` in the
// picture where there is none to draw.
struct ExplainCase {
    const char* name;
    const char* input;
    int medium;
    const char* equation;
    const char* lines[3];
    const char* note;               // nullptr: the bridge is drawn
    const char* result = nullptr;   // what the result box shows; nullptr: `equation`
};
inline constexpr char kRedox[] = "KMnO4+HCl=KCl+MnCl2+Cl2+H2O";
inline constexpr char kRedoxBalanced[] = "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O";
inline constexpr char kNoTransferNote[] = "没有元素的化合价发生变化，没有电子转移，不画线桥";
inline constexpr char kOneSidedNote[] = "反应物中没有同时失去和得到电子的元素，画不出单线桥";
// 讲解 with a cell chosen: the lines that come before the explanation.
struct CellCase {
    const char* name;
    const char* input;
    int medium;
    int cell;              // the line of the cell list
    const char* opening;   // its lines, each ending in '\n'
};
// clang-format off
inline constexpr CellCase kCellCases[] = {
    {"methane fuel cell in base", "CH4+O2=CO3^2-+H2O", 2, 1,
     "负极：CH4-8e⁻+10OH⁻=CO3²⁻+7H2O\n正极：2O2+8e⁻+4H2O=8OH⁻\n总反应：CH4+2O2+2OH⁻=CO3²⁻+3H2O\n"},
    {"brine electrolysis", "NaCl+H2O=NaOH+H2+Cl2", 0, 2,
     "阳极：2Cl⁻-2e⁻=Cl2↑\n阴极：2H2O+2e⁻=H2↑+2OH⁻\n总反应：2NaCl+2H2O=通电=2NaOH+H2↑+Cl2↑\n"},
    {"two electrolytes refused", "NaCl+CuSO4=Na2SO4+CuCl2", 0, 2,
     "放电顺序无法确定电极产物，请只写一种电解质（可加 H2O），熔融的写 (l)\n"},
};
// clang-format on
// 讲解 with line `ionic` of the ionic list chosen: the lines that come
// before the explanation, charges raised.
struct IonicCase {
    const char* name;
    const char* input;
    int ionic;             // 1 离子方程式, 2 电离方程式
    const char* opening;   // its lines, each ending in '\n'
};
// clang-format off
inline constexpr IonicCase kIonicCases[] = {
    {"marble and hydrochloric acid: 写拆删查", "CaCO3+HCl=CaCl2+H2O+CO2", 1,
     "离子方程式：CaCO3+2H⁺=Ca²⁺+H2O+CO2↑\n"
     "   写: CaCO3+2HCl=CaCl2+H2O+CO2\n"
     "   拆: CaCO3+2H⁺+2Cl⁻=Ca²⁺+2Cl⁻+H2O+CO2 (拆成离子: HCl、CaCl2; 不拆: CaCO3 难溶物、H2O 水、CO2 氧化物)\n"
     "   删: 两边各删去 2Cl⁻\n"
     "   查: CaCO3+2H⁺=Ca²⁺+H2O+CO2↑ 原子守恒, 电荷守恒 (两边都是 +2)\n"},
    {"a combustion: no ionic equation, and why", "H2+Cl2=点燃=HCl", 1,
     "离子方程式：该反应不写离子方程式：点燃的反应(燃烧)不在水溶液中进行\n"},
    {"电离方程式 of each substance, or why none", "CaCO3+HCl=CaCl2+H2O+CO2", 2,
     "电离方程式：\n   CaCO3=Ca²⁺+CO3²⁻\n   HCl=H⁺+Cl⁻\n   CaCl2=Ca²⁺+2Cl⁻\n   H2O⇌H⁺+OH⁻\n"
     "   CO2：氧化物在水溶液中不电离出自身的离子，不写电离方程式\n"},
    {"a weak acid in steps", "H2CO3=H2O+CO2", 2,
     "电离方程式：\n   H2CO3⇌H⁺+HCO3⁻；HCO3⁻⇌H⁺+CO3²⁻\n   H2O⇌H⁺+OH⁻\n"
     "   CO2：氧化物在水溶液中不电离出自身的离子，不写电离方程式\n"},
};
// clang-format on

// 计算 in 讲解: line `term` of the first 已知 list with `quantity`, and line
// `second` of the second (0 无) with `secondQuantity`, then Enter in the
// quantity box (`byEnter`) or 计算; the explanation ends with `last`.
struct CalculationCase {
    const char* name;
    const char* input;
    int term;
    const char* quantity;
    int second;
    const char* secondQuantity;
    bool byEnter;
    const char* last;
};
inline constexpr char kCalculationInput[] = "KMnO4=K2MnO4+MnO2+O2";
inline constexpr char kCalculationTerms[] = "KMnO4\nK2MnO4\nMnO2\nO2";
// clang-format off
inline constexpr CalculationCase kCalculationCases[] = {
    {"6.3 g of KMnO4, by Enter", kCalculationInput, 0, "6.3g", 0, "", true,
     "答：生成 K2MnO4 的质量约为 3.93 g，生成 MnO2 的质量约为 1.73 g，生成 O2 的质量约为 0.638 g。"},
    {"a gas's volume: the 高中 layout", "Zn+HCl=ZnCl2+H2", 3, "2.24L", 0, "", false,
     "答：参加反应的 Zn 0.1 mol，6.5 g；参加反应的 HCl 0.2 mol，7.3 g；生成 ZnCl2 0.1 mol，13.6 g。"},
    {"a solution and its fraction", "HCl+NaOH=NaCl+H2O", 0, "73g×10%", 0, "", false,
     "答：参加反应的 NaOH 的质量为 8 g，生成 NaCl 的质量为 11.7 g，生成 H2O 的质量为 3.6 g。"},
    {"two reactants: which is used up", "C+O2=点燃=CO2", 0, "3g", 2, "10 g", false, "答：生成 CO2 的质量为 11 g。"},
    {"a volume of a solid refused", "Zn+HCl=ZnCl2+H2", 0, "2.24L", 0, "", true,
     "只有气体才能用体积计算（标准状况下 22.4 L/mol），该物质不是气体"},
    {"an unknown unit refused", "Zn+HCl=ZnCl2+H2", 0, "6.5q", 0, "", false,
     "已知的量无法识别，单位可用 g、kg、t、mg、mol、L、mL，如 6.3g、73g×10%、0.5mol/L×0.2L"},
    {"two products refused", "Zn+HCl=ZnCl2+H2", 2, "13.6g", 4, "0.2g", false, "给出两种物质的量时，两种都应是反应物"},
};
// clang-format on

// 比例 in 讲解, for an equation of several balances: `ratio` typed and
// 按比例配平 pressed (or Enter) shows `equation` in the equation box, or
// leaves it and opens the explanation with `refusal`.
struct RatioCase {
    const char* name;
    const char* ratio;
    bool byEnter;
    const char* equation;
    const char* refusal;   // nullptr: rebalanced
};
inline constexpr char kSeveralBalances[] = "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O";
inline constexpr char kFirstBalance[] = "4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O";
inline constexpr char kRatioBalance[] = "10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O";
// clang-format off
inline constexpr RatioCase kRatioCases[] = {
    {"the ratio decides", "NaClO:NaClO3=1:3", false, kRatioBalance, nullptr},
    {"full-width colons, by Enter", "NaClO：NaClO3=1：3", true, kRatioBalance, nullptr},
    {"no balance has it", "NaCl:NaClO=1:1", false, kFirstBalance, "按所给的比例无法配平"},
    {"a term not in the equation", "H2:NaCl=1:1", true, kFirstBalance, "比例中的物质须是方程式中不同的两项"},
    {"not a ratio", "NaClO=1:3", false, kFirstBalance, "比例的写法如 NaClO:NaClO3=1:3，两种物质须是方程式中的两项"},
};
// clang-format on
// clang-format off
inline constexpr ExplainCase kExplainCases[] = {
    {"redox: agents, electrons, steps, masses", kRedox, 0, kRedoxBalanced,
     {"   氧化剂：KMnO4（高锰酸钾）", "   转移电子数：10", "质量比：316 : 584 : 149 : 252 : 355 : 144"}, nullptr},
    {"no transfer: states, 待定系数法, masses", kExample, 0, kExampleBalanced,
     {"   非氧化还原反应：没有元素的化合价发生变化", "待定系数法", "质量比：74 : 73 : 111 : 36"}, kNoTransferNote},
    {"acidic skeleton: what was added first", kAcidicSkeleton, 1, kAcidicCompleted,
     {"酸性：左边 O 多余，左边补 8H⁺", "   还原剂：Fe²⁺（亚铁离子）", "   转移电子数：5"}, nullptr},
    {"typed coefficients: the check, then the right answer", "2KMnO4+HCl=2KCl+2MnCl2+5Cl2+8H2O", 0, kRedoxBalanced,
     {"检查：H 原子数不等：左边 1，右边 16；Cl 原子数不等：左边 1，右边 16；Cl2 后应标 ↑", "正确答案：2KMnO4+16HCl=2KCl+2MnCl2+5Cl2↑+8H2O",
      "   转移电子数：10"},
     nullptr, "H 原子数不等：左边 1，右边 16；Cl 原子数不等：左边 1，右边 16；Cl2 后应标 ↑"},
    // No equation: 配平's refusal in the result box, the substance explained, its formula in the picture's place.
    {"one substance alone, by its 俗名", "小苏打", 0, "NaHCO3",
     {"名称：碳酸氢钠，俗名：小苏打", "相对分子质量：Mr(NaHCO3)=23+1+12+16×3=84", "质量分数：Na 27.4%，H 1.2%，C 14.3%，O 57.1%"},
     "NaHCO3", "该式不是化学方程式"},
};
// clang-format on

// 检查 with `input`: the result box's two lines, and the place selected in
// the input box (from `start`, in UTF-16 units; -1 for nothing selected).
struct CheckCase {
    const char* name;
    const char* input;
    const char* first;
    const char* second;
    int start;
    const char* selected;
};
// clang-format off
inline constexpr CheckCase kCheckCases[] = {
    {"correct", "2H2+O2=2H2O", "正确：2H2+O2=2H2O", "", -1, ""},
    {"the page's misprint: K first", "3Cl2+2KI+3H2O===6HCl+KIO3", "K 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1",
     "正确答案：3Cl2+KI+3H2O===6HCl+KIO3", 6, "K"},
    {"a written 1", "2H2+1O2=2H2O", "O2 的系数 1 不写", "正确答案：2H2+O2=2H2O", 4, "1"},
    {"refused even without coefficients", "2H2+O2=2H2", "O 原子数不等：左边 2，右边 0",
     "无法配平：方程式一边出现了另一边没有的元素", 4, "O"},
};
// clang-format on
// A half-reaction has a 双线桥 but no 单线桥.
inline constexpr char kHalfReaction[] = "MnO4^-=Mn^2+";
inline constexpr int kHalfReactionMedium = 1;

// Texts of the dialogs.
inline constexpr char kMainCaption[] = "Tamsio";
inline constexpr char kBalanceText[] = "配平";
inline constexpr char kResetText[] = "重置";
inline constexpr char kExplainText[] = "讲解";
inline constexpr char kCheckText[] = "检查";
inline constexpr char kExplainCaption[] = "讲解";
inline constexpr char kMediumLines[] = "不补项\n酸性\n碱性\n中性";
inline constexpr char kIonicLines[] = "不写\n离子方程式\n电离方程式";
inline constexpr char kSavedNote[] = "已保存到 ";
inline constexpr char kSaveFailedNote[] = "无法保存到 ";
inline constexpr char kCopiedNote[] = "已复制";
inline constexpr char kAboutMenuItem[] = "关于 KORVEL(&A)...";
inline constexpr char kCopyFormattedItem[] = "复制为上下标格式";
inline constexpr char kCopyLatexItem[] = "复制为 LaTeX";
inline constexpr char kAboutCaption[] = "关于 KORVEL";
inline constexpr char kAboutVersionLine[] = "Tamsio 版本 1.0 beta";
inline constexpr char kAboutAuthorLine[] = "Tamsio 项目 2026";
inline constexpr char kOkText[] = "确定";
inline constexpr char kAdviceCaption[] = "Tamsio";
inline constexpr char kAdviceVersionLine[] = "Tamsio v1.00 beta";
inline constexpr char kAdviceExample[] = "例如:\n输入\nCa(OH)2+HCl=CaCl2+H2O\n"
                                         "单击\"配平\"按钮,在\"结果\"输出框中可得:\n"
                                         "Ca(OH)2+2HCl=CaCl2+2H2O";

}   // namespace dialog_cases
