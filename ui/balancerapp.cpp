#include "balancerapp.h"

#include "korveldlg.h"

CBalancerApp::CBalancerApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("korvel"));
    setApplicationDisplayName(QStringLiteral("Tamsio"));
    setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    // Lets the desktop match our windows to korvel.desktop and its icon.
    setDesktopFileName(QStringLiteral("korvel"));
}

bool CBalancerApp::InitInstance()
{
    // Qt registers its own controls and we keep no settings, so start-up
    // only has the dialog to run.
    CBalancerDlg dlg(nullptr);
    TemplateDialog::SetMainWindow(&dlg);
    dlg.DoModal();
    TemplateDialog::SetMainWindow(nullptr);
    return false;
}
