#include "resources.h"

#include <QFile>

#include "about_dialog.h"
#include "advice_dialog.h"
#include "main_dialog.h"
#include "string_table.h"

namespace {
constexpr const DialogTemplate* kDialogTemplates[] = {
    &res::kAboutDialogTemplate,
    &res::kMainDialogTemplate,
    &res::kAdviceDialogTemplate,
};
}  // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate* dialog : kDialogTemplates) {
        if (dialog->id == id)
            return dialog;
    }
    return nullptr;
}

QString LoadResourceString(int id)
{
    for (const res::StringResource& entry : res::kStringTable) {
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    return {};
}

QIcon LoadResourceIcon(int id)
{
    // Icons are compiled in under their numbers.
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
