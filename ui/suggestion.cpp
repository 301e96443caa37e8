#include "suggestion.h"

#include "resource.h"

suggestion::suggestion(CDialog* parent) : CDialog(res::kAdviceDialog, parent)
{
}

bool suggestion::OnInitDialog()
{
    CDialog::OnInitDialog();
    Host()->SetIcon(res::kProgramIcon);
    return true;
}
