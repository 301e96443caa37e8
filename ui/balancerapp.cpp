#include "balancerapp.h"

#include "dialoghost.h"
#include "korveldlg.h"

CBalancerApp theApp;

bool CBalancerApp::InitInstance()
{
    // We keep no settings, so start-up only has the controls to prepare and
    // the dialog to run.
    if (DialogPlatform* platform = GetDialogPlatform())
        platform->InitPlatformControls();
    CBalancerDlg dlg(nullptr);
    CDialog::SetMainWindow(&dlg);
    dlg.DoModal();
    CDialog::SetMainWindow(nullptr);
    return false;
}
