#include "suggestion.h"

#include "resource.h"
#include "resources.h"

suggestion::suggestion(QWidget* parent) : TemplateDialog(res::kAdviceDialog, parent)
{
    setWindowIcon(LoadResourceIcon(res::kProgramIcon));
}
