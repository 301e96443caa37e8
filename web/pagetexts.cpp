/*
 * Builds one JSON object of interface texts by looking controls, menu items and captions up in the
 * dialog templates, so that a wording changed there reaches the page too. Small lookup helpers
 * find a control by its id, its kind or its place in the template and resolve the mnemonic
 * markers; PageTexts calls them key by key and adds literals and string-table entries. A lookup
 * that finds nothing gives an empty string and no error, so a control removed from a template
 * shows up only as a blank text. Several texts depend on the order of controls or list lines in
 * the templates, not on an id.
 */
#include "pagetexts.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "explain/severalbalances.h"
#include "string_table.h"
#include "templates/about_dialog.h"
#include "templates/advice_dialog.h"
#include "templates/explain_dialog.h"
#include "templates/main_dialog.h"

namespace {
// "&" marks a mnemonic and is not shown; the character after it is, even
// another "&".
std::string WithoutMnemonics(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The increment steps over the marker, so the next character is copied unexamined: "A&&B"
        // gives "A&B" and "&Copy" gives "Copy". A lone "&" at the end has nothing after it and is
        // dropped.
        if (text[i] == '&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// A control shows its text as it stands when it says so.
std::string ShownText(const ControlTemplate& control)
{
    if ((control.style & style::kNoPrefix) != 0)
        return control.text;
    return WithoutMnemonics(control.text);
}

std::string TextOf(const DialogTemplate& dialog, int id)
{
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id)
            return ShownText(control);
    }
    return {};
}

// A drop-down list's items, one a line.
std::vector<std::string> LinesOf(const DialogTemplate& dialog, int id)
{
    std::vector<std::string> lines;
    const std::string text = TextOf(dialog, id);
    std::size_t start = 0;
    // With "a\nb" the loop stores "a" and leaves `start` at 2, where no further line break is
    // found.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // The rest after the last break is always stored, so the list is never empty: an unknown id or
    // an empty text gives one empty item. PageTexts relies on this when it calls front() and
    // back().
    lines.push_back(text.substr(start));
    return lines;
}

// The label the template puts right before a control.
std::string LabelOf(const DialogTemplate& dialog, int id)
{
    const ControlTemplate* label = nullptr;
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id)
            return label == nullptr ? std::string() : ShownText(*label);
        // Any control of another kind clears the candidate, so a label counts only when it stands
        // immediately before the control in the template.
        label = control.kind == ControlKind::Text ? &control : nullptr;
    }
    return {};
}

// The pointers refer to the template's own controls, in template order, and must not outlive them.
std::vector<const ControlTemplate*> ControlsOf(const DialogTemplate& dialog, ControlKind kind)
{
    std::vector<const ControlTemplate*> found;
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == kind)
            found.push_back(&control);
    }
    return found;
}

// "First" means first in the template, not topmost on the screen: a static text put ahead of the
// present first one in the main dialog would become "inputLabel".
std::string FirstTextOf(const DialogTemplate& dialog, ControlKind kind)
{
    const auto found = ControlsOf(dialog, kind);
    return found.empty() ? std::string() : ShownText(*found.front());
}

// A small dialog the page shows as a box: its texts in reading order and
// its one button.
nlohmann::ordered_json Box(const DialogTemplate& dialog)
{
    auto texts = ControlsOf(dialog, ControlKind::Text);
    std::stable_sort(texts.begin(), texts.end(), [](const ControlTemplate* a, const ControlTemplate* b) {
        // Rows are compared by exact y: texts at y 10 and y 11 count as two rows, whatever their
        // x. Texts at the same position keep their template order, as the sort is stable.
        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
    });
    nlohmann::ordered_json box;
    box["caption"] = dialog.caption;
    // Set before the loop so that a dialog without static texts still gives an empty array and not
    // a missing key.
    box["texts"] = nlohmann::json::array();
    for (const ControlTemplate* text : texts)
        box["texts"].push_back(ShownText(*text));
    std::string close = FirstTextOf(dialog, ControlKind::DefaultButton);
    // A plain button is used only when there is no default button or its text is empty.
    box["close"] = close.empty() ? FirstTextOf(dialog, ControlKind::Button) : close;
    return box;
}

// Menu items have no counterpart here to kNoPrefix, so their markers are always resolved.
std::string MenuTextOf(const DialogTemplate& dialog, int control, int command)
{
    for (const MenuItemTemplate& item : ControlMenuItems(dialog, control)) {
        if (item.command == command)
            return WithoutMnemonics(item.text);
    }
    return {};
}
}   // namespace

std::string PageTexts()
{
    const DialogTemplate& main = res::kMainDialogTemplate;
    nlohmann::ordered_json texts;
    texts["title"] = main.caption;
    texts["inputLabel"] = FirstTextOf(main, ControlKind::Text);
    texts["resultGroup"] = FirstTextOf(main, ControlKind::GroupBox);
    texts["balance"] = TextOf(main, res::kBalanceButton);
    texts["reset"] = TextOf(main, res::kResetButton);
    texts["advice"] = TextOf(main, res::kAdviceButton);
    texts["copyFormatted"] = MenuTextOf(main, res::kResultBox, res::kCopyFormattedCommand);
    texts["copyLatex"] = MenuTextOf(main, res::kResultBox, res::kCopyLatexCommand);
    // The page's own words, for what the dialog has no text of.
    texts["copyLink"] = "复制链接";
    texts["copied"] = "已复制";
    texts["severalBalances"] = korvel::kSeveralBalancesText;
    texts["explain"] = TextOf(main, res::kExplainButton);
    texts["check"] = TextOf(main, res::kCheckButton);
    texts["mediumChoice"] = LabelOf(main, res::kMediumList);
    const std::vector<std::string> media = LinesOf(main, res::kMediumList);
    const char* const mediumKeys[] = {"none", "acidic", "basic", "neutral"};
    // Keys and lines are paired by position, so the template's lines must stay in the order of
    // `mediumKeys`. The shorter of the two ends the loop: with three lines "neutral" would be
    // absent.
    for (std::size_t m = 0; m < std::size(mediumKeys) && m < media.size(); ++m)
        texts["medium"][mediumKeys[m]] = media[m];
    const std::vector<std::string> bridges = LinesOf(res::kExplainDialogTemplate, res::kBridgeKindList);
    // The first line is taken as the double bridge and the last as the single one; swapping the
    // lines in the template would swap the texts. A braced list of pairs that each start with a
    // string becomes a JSON object, not an array.
    texts["bridge"] = {{"double", bridges.front()}, {"single", bridges.back()}};
    texts["cellChoice"] = LabelOf(res::kExplainDialogTemplate, res::kCellKindList);
    const std::vector<std::string> cells = LinesOf(res::kExplainDialogTemplate, res::kCellKindList);
    const char* const cellKeys[] = {"none", "galvanic", "electrolytic"};
    // Paired by position, as for "medium".
    for (std::size_t c = 0; c < std::size(cellKeys) && c < cells.size(); ++c)
        texts["cell"][cellKeys[c]] = cells[c];
    // 讲解's fields that follow the explanation: 离子方程式 (and a formula's
    // 电离方程式), 比例 for several balances, and 计算 from known quantities.
    texts["ionic"] = "离子方程式";
    texts["ionization"] = "电离方程式";
    texts["ratio"] = {{"label", "比例"},
                      {"example", "NaClO:NaClO3=1:3"},
                      {"form", "比例写作 A:B=p:q（p、q 为 1 到 9999 的整数），如 NaClO:NaClO3=1:3"}};
    texts["amounts"] = {{"legend", "计算"}, {"given", "已知"}, {"example", "6.3g、2.24L、73g×10%"}};
    // The keys differ in spelling from the statuses korvel_bridge returns ("no_transfer",
    // "one_sided"), and its "unbalanced" has no text here.
    texts["noBridge"] = {
        {"noTransfer", std::string(res::FindString(res::kNoTransferNote))},
        {"undecided", std::string(res::FindString(res::kUndecidedNote))},
        {"oneSided", std::string(res::FindString(res::kOneSidedNote))},
    };
    // The picture's transfer in words, its accessible name.
    texts["transferWords"] = {
        {"rise", "{element} 从 {fromTerm} 中的 {from} 价升到 {toTerm} 中的 {to} 价，失去 {electrons} 个电子"},
        {"fall", "{element} 从 {fromTerm} 中的 {from} 价降到 {toTerm} 中的 {to} 价，得到 {electrons} 个电子"},
        {"total", "共转移 {electrons} 个电子"},
    };
    texts["adviceDialog"] = Box(res::kAdviceDialogTemplate);
    texts["aboutDialog"] = Box(res::kAboutDialogTemplate);
    // Keys come out in the order they were first assigned. dump() throws on a string that is not
    // valid UTF-8, so the templates, the string table and the literals above must all be UTF-8.
    return texts.dump();
}
