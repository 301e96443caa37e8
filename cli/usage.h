/*
 * Holds the command-line vocabulary of korvel-cli as constant tables and declares the functions
 * that work from them. ParseArguments() matches each typed name against a row and yields
 * GivenOption records, which ReadRunOptions() turns into settings by their id; HelpText() prints
 * the label and description of the same rows. The string views in the tables refer to literals
 * that live as long as the program. Those in Arguments refer to the caller's argument text, which
 * must outlive them.
 */
#pragma once
// What korvel-cli accepts and how it answers. --help and the manual page are
// both written from these tables, so that they cannot say different things.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::cli {

// Ties a row of kOptions to its case in ReadRunOptions(). Both sides go by this id and not by
// position, so rows can be moved without changing what an option does; only the order of the help
// text follows the table.
enum class OptionId {
    // A plain switch: the empty argument in its row makes ParseArguments() refuse --stats=1, and
    // giving it twice changes nothing.
    Stats,
    // A later --format replaces an earlier one, but only if the earlier one was valid: a name that
    // ParseAnswerFormat() rejects ends the reading at once.
    Format,
    // Can stand beside Cell, as in the fuel cell example with --cell=galvanic --medium=basic, so
    // the two are kept in separate fields.
    Medium,
    // Changes the shape of the output: the examples show three lines for one equation, so nothing
    // that reads the answers can count on one line each.
    Cell,
    // Picks one balance among several. In the examples Cl2+NaOH=NaCl+NaClO+NaClO3+H2O gets the
    // coefficients 1 and 1 for NaClO and NaClO3 by itself, and 1 and 3 with NaClO:NaClO3=1:3.
    Ratio,
    // Sets a flag of its own and leaves balancing.format alone, so --json and --format do not
    // erase each other, whichever comes first.
    Json,
    // Adds to other modes instead of replacing them: by their rows, --given and --ionic each gain
    // their own steps from it. It therefore has to stay an independent flag.
    Explain,
    // The value holds an = itself. '--given=KMnO4=6.3g' is split at the first = by
    // ParseArguments(), which leaves 'KMnO4=6.3g', and ReadRunOptions() then looks for the second.
    Given,
    // Shares a case with SingleBridge but fills a file name of its own, so one run can ask for
    // both pictures.
    Bridge,
    // ReadRunOptions() spells out --bridge and --single-bridge again in its message, so renaming
    // either row means changing the text there as well.
    SingleBridge,
    // Reading the options reports no conflict: --check together with --medium or --ionic is simply
    // recorded, and what wins is decided where the settings are used.
    Check,
    // Takes a whole equation, where Ionize takes a single formula. Names are matched in full, so
    // the shorter --ion is an unknown option and not a guess at either.
    Ionic,
    Ionize,
    // Can take a mark away as well as add one: in the examples Cu↓ loses its arrow, because the
    // reactant Fe is already a solid.
    Marks,
    // Raises a flag and nothing more. Reading goes on, so a bad value after --help still sets
    // RunOptions::error.
    Help,
    // May be set together with Help; the caller has to choose which of the two to answer.
    Version,
    // Has a row so that the ordinary lookup finds -- and the help lists it. ParseArguments() acts
    // on it itself and does not pass it on in Arguments::options; a second -- counts as an
    // equation.
    EndOfOptions
};

// One option as it is typed, identified and described. ParseArguments() and HelpText() accept any
// span of these rows, so another table can be used with them as long as its ids come from
// OptionId.
struct OptionRow {
    OptionId id;
    // Compared for equality with the text before the first =, so it includes its dashes and cannot
    // contain an =. Names must be unique, since the search stops at the first match.
    std::string_view name;          // as typed: "--stats"
    // Also sets the syntax: when it is not empty a value is required, and no option has an
    // optional one. '--format=' counts as given, with an empty value that ReadRunOptions() has to
    // judge.
    std::string_view argument;      // what its value stands for ("FORMAT"); empty when it takes none
    // Wrapped at spaces only. A line break inside it would be copied as part of a word and throw
    // off the column count.
    std::string_view description;   // plain text, no final full stop
};

// A new option is one row here and one case where ReadRunOptions() acts on it; an
// option without a row is refused as unknown.
// clang-format off
inline constexpr OptionRow kOptions[] = {
    {OptionId::Stats, "--stats", "",
     "append, after a tab, candidates=N, the candidates the counting search tried; then for a balanced "
     "equation source=search or source=exact, where the coefficients came from, and balances=N where it "
     "is one of N independent balances that nothing decided; for a refusal that points at a place in the "
     "text at=N, the position of its first character"},
    {OptionId::Format, "--format", "FORMAT",
     "write each balanced equation as text (the default: as typed, with its coefficients), unicode (counts "
     "as subscripts and charges as superscripts, H\u2082O and Fe\u00B3\u207A, for Word, WPS or plain text), latex "
     "(mhchem's \\ce{...}) or html (<sub> and <sup>); error lines are the same in every format"},
    {OptionId::Medium, "--medium", "MEDIUM",
     "complete a skeleton that does not balance as it stands (缺项配平) with the species of its solution: "
     "acidic adds H^+ and H2O, basic OH^- and H2O, neutral H2O among the reactants and H^+ or OH^- among the "
     "products, and e^- only for a half-reaction that needs it; the added species go last on their sides "
     "(in a half-reaction the electrons, as a loss where they are given off, and the medium's reactants "
     "follow the first reactant: CH4-8e^-+10OH^-=CO3^2-+7H2O). An equation that balances as it stands gets "
     "nothing added"},
    {OptionId::Cell, "--cell", "KIND",
     "write the electrode equations of a cell instead of balancing: galvanic (原电池) takes the reaction "
     "or its reactants, a fuel and O2 with --medium (燃料电池), Pb+PbO2+H2SO4, or a metal with an acid or "
     "a salt of a less active metal, and writes a line 负极：, a line 正极： and a line 总反应：; "
     "electrolytic (电解池, inert electrodes) takes one electrolyte, with H2O for a solution or (l) for a "
     "melt, lets the discharge orders decide the products and writes 阳极：, 阴极： and 总反应：. Both "
     "electrodes carry the same electrons; what the rules cannot decide is refused with code 25 or 26"},
    {OptionId::Ratio, "--ratio", "A:B=P:Q",
     "where the atoms allow several balances, answer with the one in which the coefficients of the terms "
     "A and B (formulas as typed) stand as P to Q, whole numbers from 1 to 9999, as an exam gives them "
     "(NaClO:NaClO3=1:3); error 28 when A and B are not two different terms of the equation, error 29 "
     "when no positive balance has that ratio. --medium and --check do not use it"},
    {OptionId::Json, "--json", "",
     "write for each equation, instead of its line, one JSON object on one line (JSON Lines, UTF-8): the "
     "input, the answer or the refusal, where the answer came from, the number of independent balances, the "
     "terms with their coefficients, charges, masses and oxidation states, the electron transfer, the mass "
     "ratio and the steps; the manual page lists every field"},
    {OptionId::Explain, "--explain", "",
     "after each answer, explain it in Chinese as a teacher would: the oxidation states, the electron "
     "transfer, the 基本反应类型 (化合, 分解, 置换, 复分解 or none of them, with 氧化还原反应 and 离子反应 beside "
     "it), the steps of balancing and the masses, ending with an empty line; after the error 4 of one "
     "formula or name alone, explain the substance: its names, kind, oxidation states, relative formula mass "
     "written out, mass fractions and ionization equation"},
    {OptionId::Given, "--given", "FORMULA=QUANTITY",
     "calculate from a known quantity of the substance written FORMULA in the equation, or named so (高锰酸钾, "
     "熟石灰) (根据化学方程式的计算): "
     "a mass in g, kg, t or mg, an amount in mol, a gas volume at 标准状况 in L or mL (22.4 L/mol), a mixture's "
     "mass times its fraction (73g×10%) or a concentration times a volume (0.5mol/L×0.2L); after the answer, a "
     "line for each substance, FORMULA: MASS, AMOUNT mol and for a gas VOLUME, to three significant figures in "
     "the question's units. Given twice, for two reactants, the amounts are those that react, and a last line "
     "says which one is used up and by how much the other is 过量 (or 恰好完全反应); with --explain the steps "
     "设、写、找、列、求、答 follow the explanation. A quantity that cannot be used is refused with codes 33 to 40"},
    {OptionId::Bridge, "--bridge", "FILE",
     "draw the electron transfer of the first balanced equation as an SVG picture into FILE, the double "
     "bridge (双线桥) of the classroom: the oxidation states over the changing elements, an arrow "
     "over the equation from each oxidised element to its product, labelled 失去, and one under it "
     "for each reduced element, labelled 得到; where that equation has no electron transfer, or no "
     "equation was balanced, FILE is not written and a line on standard error says why"},
    {OptionId::SingleBridge, "--single-bridge", "FILE",
     "the same for the single bridge (单线桥): one arrow within the reactants from the element "
     "that loses electrons to the one that gains them, labelled with their number"},
    {OptionId::Check, "--check", "",
     "check each equation as the student wrote it, coefficients included, instead of balancing it: write "
     "正确 for a correct one (balanced, whole numbers without a common factor, no 1 written, the marks right), else its "
     "problems in Chinese on one line, joined by ；, in the order a teacher marks them (each element whose atoms "
     "differ, the charge, the electrons lost and gained, a common factor, a written 1, a fraction outside a "
     "热化学方程式, a zero or negative coefficient, a ↑ or ↓ missing or wrong by the rule of --marks, which "
     "leaves it balanced), then a tab and the right answer (with the marks put right), or \"error N: MESSAGE\" "
     "where even the equation without its coefficients is refused; the exit status is 0 only when every "
     "equation was correct. --medium is not used with it"},
    {OptionId::Ionic, "--ionic", "",
     "write the ionic equation (离子方程式) of each equation instead of its balance, as the textbook teaches "
     "it: balance it as 配平 does, split each soluble strong electrolyte into its ions (微溶 Ca(OH)2 only as a "
     "reactant not marked (石灰乳), (浊液) or (固); H2SO4 marked (浓) stays whole), keep whole what is "
     "insoluble, weak, a gas, an oxide, an element, water or organic, remove the spectator ions and divide the "
     "whole equation by a common factor, with ↑ on a gas formed where no reactant is a gas and ↓ on a solid "
     "formed where no reactant is a solid. A reaction that is not ionic (combustion, gases, solids heated or "
     "at high temperature, molten substances, concentrated sulfuric acid with a solid, nothing split, every "
     "ion a spectator) gets \"error 30: MESSAGE\", a tab and the reason. --explain writes the steps 写, 拆, "
     "删 and 查; --stats and --medium are not used with it"},
    {OptionId::Ionize, "--ionize", "",
     "take each argument or line as one formula and write its ionization equation (电离方程式): a strong "
     "electrolyte with = (NaHSO4 into Na^+, H^+ and SO4^2-, or with (熔融) after it into Na^+ and HSO4^-), a "
     "weak one with ⇌, a polyprotic weak acid one step per proton, the steps on one line joined by \"; \"; a "
     "substance that is no electrolyte of the tables gets \"error 31: MESSAGE\", a tab and the reason"},
    {OptionId::Marks, "--marks", "",
     "write each balanced equation with ↑ and ↓ where the textbook puts them: ↑ on a gas formed where no "
     "reactant is a gas, ↓ on a solid formed in solution where no reactant is a solid, neither in a reaction "
     "of solids or of gases (heated solids, 高温, 点燃 still give a gas its ↑); a mark typed where it belongs "
     "stays, one typed where none belongs goes, and a state symbol such as (aq) stays. Works with --format, "
     "--json (the record gains \"marked\"), --medium, --ratio, --given and --explain"},
    {OptionId::Help, "--help", "", "show this help and exit"},
    {OptionId::Version, "--version", "", "show the version and exit"},
    {OptionId::EndOfOptions, "--", "", "take every later argument as an equation, even one that starts with -"},
};
// clang-format on

enum ExitStatus { kExitBalanced = 0, kExitRefused = 1, kExitUsage = 2, kExitIo = 3 };

// Pairs an exit status with its explanation. HelpText() passes the status to std::to_string(),
// which works because ExitStatus is an unscoped enum and converts to a number.
struct ExitRow {
    // Expected to be a single digit: HelpText() indents the meaning to column 5, that is two
    // spaces, the digit and two spaces. A status of 10 would put the first line one column out of
    // step with the rest.
    ExitStatus status;
    std::string_view meaning;
};

// clang-format off
inline constexpr ExitRow kExitStatuses[] = {
    {kExitBalanced, "every equation was balanced; with --check, every equation was correct"},
    {kExitRefused, "at least one equation was refused; with --check, at least one was not correct"},
    {kExitUsage, "usage error, such as an unknown option"},
    {kExitIo, "standard input could not be read, or standard output or a picture file not written; a "
              "message on standard error says which, and the answers written before it stay"},
};
// clang-format on

// Each example's command runs in a POSIX shell and writes exactly its output.
struct ExampleRow {
    // HelpText() prints the command alone, so the command has to make sense without this note.
    std::string_view note;
    // Shell text inside a C++ literal: '\\n' here reaches the shell's printf as \n, and the single
    // quotes keep the shell from acting on parentheses. HelpText() does not wrap it, so a long
    // command can exceed the width.
    std::string_view command;
    // Ends each line with a line break, error lines included. Counts such as candidates=299 are
    // part of the text, so a change to the search that alters them has to be carried over here.
    std::string_view output;
};

// clang-format off
inline constexpr ExampleRow kExamples[] = {
    {"Balance each argument:", "korvel-cli 'Ca(OH)2+HCl=CaCl2+H2O' 'H2+O2=H2O'",
     "Ca(OH)2+2HCl=CaCl2+2H2O\n2H2+O2=2H2O\n"},
    {"Ionic equations and half-reactions carry their charges:", "korvel-cli 'MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O'",
     "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O\n"},
    {"Read standard input and say how each answer was found:",
     "printf 'KMnO4+HCl=KCl+MnCl2+Cl2+H2O\\nH2+O2\\n' | korvel-cli --stats",
     "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O\tcandidates=299 source=search\n"
     "error 4: 该式不是化学方程式\tcandidates=0\n"},
    {"Where the input is wrong: the coefficient 22 starts at character 7:", "korvel-cli --stats 'H2+O2=22H2O'",
     "error 5: 该化学方程式的某些项已经有系数,请去除\tcandidates=0 at=7\n"},
    {"Equations as textbooks print them, with real subscripts and superscripts for a document:",
     "korvel-cli --format=unicode 'KClO3=MnO2,△=KCl+O2↑' 'Fe^3++Cu=Fe^2++Cu^2+'",
     "2KClO₃=MnO2,△=2KCl+3O₂↑\n2Fe³⁺+Cu=2Fe²⁺+Cu²⁺\n"},
    {"Complete a skeleton in acidic solution:", "korvel-cli --medium=acidic 'MnO4^-+Fe^2+=Mn^2++Fe^3+' 'NO3^-=NO'",
     "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O\nNO3^-+3e^-+4H^+=NO+2H2O\n"},
    {"Check a student's equations: the mistake, a tab, and the right answer:",
     "korvel-cli --check '2H2+O2=2H2O' '3Cl2+2KI+3H2O=6HCl+KIO3' '3Cl2+6KOH=4KCl+KClO3+3H2O'",
     "正确\nK 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1\t3Cl2+KI+3H2O=6HCl+KIO3\n"
     "Cl 原子数不等：左边 6，右边 5；K 原子数不等：左边 6，右边 5；失去 5e⁻，得到 4e⁻，得失不相等\t3Cl2+6KOH=5KCl+KClO3+3H2O\n"},
    {"The electrodes of a methane fuel cell in base, and of the electrolysis of brine:",
     "korvel-cli --cell=galvanic --medium=basic 'CH4+O2' && korvel-cli --cell=electrolytic 'NaCl+H2O'",
     "负极：CH4-8e^-+10OH^-=CO3^2-+7H2O\n正极：2O2+8e^-+4H2O=8OH^-\n总反应：CH4+2O2+2OH^-=CO3^2-+3H2O\n"
     "阳极：2Cl^--2e^-=Cl2↑\n阴极：2H2O+2e^-=H2↑+2OH^-\n总反应：2NaCl+2H2O=通电=2NaOH+H2↑+Cl2↑\n"},
    {"Ionic equations as the textbook writes them, and the steps of an ionization:",
     "korvel-cli --ionic 'CaCO3+HCl=CaCl2+H2O+CO2' 'H2+Cl2=点燃=HCl'; korvel-cli --ionize H2CO3",
     "CaCO3+2H^+=Ca^2++H2O+CO2↑\nerror 30: 该反应不写离子方程式\t点燃的反应(燃烧)不在水溶液中进行\n"
     "H2CO3⇌H^++HCO3^-; HCO3^-⇌H^++CO3^2-\n"},
    {"The marks a teacher requires, a wrong one taken away:",
     "korvel-cli --marks 'CaCO3+HCl=CaCl2+H2O+CO2' 'Fe+CuSO4=FeSO4+Cu↓'",
     "CaCO3+2HCl=CaCl2+H2O+CO2↑\nFe+CuSO4=FeSO4+Cu\n"},
    {"Where the atoms allow several balances, the one textbooks give:",
     "korvel-cli --stats 'KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O'",
     "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O\tcandidates=0 source=redox\n"},
    {"Where they allow several the textbooks do not decide between, one of them, and how many there are:",
     "korvel-cli --stats 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O'",
     "4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O\tcandidates=57391 source=search balances=2\n"},
    {"The ratio of two products decides:", "korvel-cli --ratio 'NaClO:NaClO3=1:3' 'Cl2+NaOH=NaCl+NaClO+NaClO3+H2O'",
     "10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O\n"},
};
// clang-format on

// The opening of --help and of the manual page's description.
// clang-format off
inline constexpr std::string_view kSummary[] = {
    "Balances chemical equations such as \"Ca(OH)2+HCl=CaCl2+H2O\".",
    "With no EQUATION, or where an EQUATION is -, reads standard input, one equation a line (at most 999 "
    "characters; a CR before the line break is dropped). Writes one line per equation: the balanced "
    "equation, or \"error N: MESSAGE\" when the input is refused.",
};
// clang-format on

// "Usage: korvel-cli [OPTION...] [EQUATION...]" and its line break.
std::string UsageLine();
// What standard error says of a usage error: "korvel-cli: MESSAGE", the
// usage line and where to find help, each on a line.
std::string UsageErrorText(std::string_view message);
// The text --help writes, from the tables above.
std::string HelpText();
// The same for any table of options, at most `width` columns wide.
std::string HelpText(std::span<const OptionRow> options, std::size_t width);

// An option as found on the command line, its value not yet judged: ParseArguments() knows only
// whether a value is due, ReadRunOptions() whether it is a good one.
struct GivenOption {
    OptionId id;
    // A view of the text after the = or of the whole next argument. It is also empty for
    // '--bridge=', so emptiness alone does not show that the option takes no value.
    std::string_view value;   // empty for an option that takes none
};

// Options and equations are kept in separate lists, and how they were mixed is lost. An option
// therefore applies to equations typed before it too: 'H2+O2=H2O' --stats means the same as
// --stats 'H2+O2=H2O'.
struct Arguments {
    // Repeated options are all kept, which lets ReadRunOptions() override or add up as each one
    // needs. An option that caused an error is left out.
    std::vector<GivenOption> options;     // in the order given
    // Holds at least one entry after ParseArguments(), a lone nullptr when no equation was typed.
    // Each - adds another nullptr, so test an entry before using it as a string.
    std::vector<const char*> equations;   // nullptr stands for standard input
    // Covers unknown names and missing or unwanted values; a value that is present but wrong is
    // reported in RunOptions::error. Both lists are filled even when this is set, so look here
    // first.
    std::string error;                    // the first usage error; empty when there is none
};

// Sorts the arguments after the program name into options and equations.
// An option's value follows it as "--name=VALUE" or as the next argument.
Arguments ParseArguments(std::span<const char* const> arguments, std::span<const OptionRow> options = kOptions);

}   // namespace korvel::cli
