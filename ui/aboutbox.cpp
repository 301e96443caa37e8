#include "aboutbox.h"

#include "resource.h"

CAboutBox::CAboutBox() : CDialog(res::kAboutDialog, nullptr)
{
}

bool CAboutBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    Host()->SetIcon(res::kProgramIcon);
    return true;
}
