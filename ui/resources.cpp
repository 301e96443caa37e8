/*
 * Lists the program's dialog templates and searches them by number.
 */
#include "resources.h"

#include "templates/about_dialog.h"
#include "templates/advice_dialog.h"
#include "templates/explain_dialog.h"
#include "templates/main_dialog.h"

namespace {
// clang-format off
constexpr const DialogTemplate* kDialogTemplates[] = {
    &res::kAboutDialogTemplate,
    &res::kMainDialogTemplate,
    &res::kAdviceDialogTemplate,
    &res::kExplainDialogTemplate,
};
// clang-format on
}   // namespace

// The result points to a constant that lasts the whole run, so callers must not free it.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : kDialogTemplates) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}
