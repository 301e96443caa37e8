#include "aboutbox.h"

#include "resource.h"
#include "resources.h"

CAboutBox::CAboutBox() : TemplateDialog(res::kAboutDialog, nullptr)
{
    setWindowIcon(LoadResourceIcon(res::kProgramIcon));
}
