#include "pagetexts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "templates/about_dialog.h"
#include "templates/advice_dialog.h"
#include "templates/main_dialog.h"

namespace {
// "&" marks a mnemonic and is not shown; the character after it is, even
// another "&".
std::string WithoutMnemonics(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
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

std::vector<const ControlTemplate*> ControlsOf(const DialogTemplate& dialog, ControlKind kind)
{
    std::vector<const ControlTemplate*> found;
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == kind)
            found.push_back(&control);
    }
    return found;
}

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
        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
    });
    nlohmann::ordered_json box;
    box["caption"] = dialog.caption;
    box["texts"] = nlohmann::json::array();
    for (const ControlTemplate* text : texts)
        box["texts"].push_back(ShownText(*text));
    std::string close = FirstTextOf(dialog, ControlKind::DefaultButton);
    box["close"] = close.empty() ? FirstTextOf(dialog, ControlKind::Button) : close;
    return box;
}

std::string MenuTextOf(const DialogTemplate& dialog, int control, int command)
{
    for (const MenuItemTemplate& item : ControlMenuItems(dialog, control)) {
        if (item.command == command)
            return WithoutMnemonics(item.text);
    }
    return {};
}
}  // namespace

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
    texts["explain"] = "讲解";
    texts["mediumChoice"] = "介质";
    texts["medium"] = {{"none", "不补项"}, {"acidic", "酸性"}, {"basic", "碱性"}, {"neutral", "中性"}};
    texts["bridge"] = {{"double", "双线桥"}, {"single", "单线桥"}};
    texts["noBridge"] = {
        {"noTransfer", "没有元素的化合价发生变化，不是氧化还原反应，没有电子转移可画。"},
        {"undecided", "有元素的化合价不能确定，电子转移画不出来。"},
        {"oneSided", "反应物之间没有电子转移（如半反应），画不出单线桥，请看双线桥。"},
    };
    texts["adviceDialog"] = Box(res::kAdviceDialogTemplate);
    texts["aboutDialog"] = Box(res::kAboutDialogTemplate);
    return texts.dump();
}
