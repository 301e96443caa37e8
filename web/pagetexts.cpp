#include "pagetexts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "templates/about_dialog.h"
#include "templates/advice_dialog.h"
#include "templates/main_dialog.h"

namespace {
// "&" marks a mnemonic and is not shown, unless the control says so; the
// character after it is, even another "&".
std::string ShownText(const ControlTemplate& control)
{
    const std::string_view text = control.text;
    if ((control.style & style::kNoPrefix) != 0)
        return std::string(text);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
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
    texts["adviceDialog"] = Box(res::kAdviceDialogTemplate);
    texts["aboutDialog"] = Box(res::kAboutDialogTemplate);
    return texts.dump();
}
