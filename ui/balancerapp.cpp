#include "balancerapp.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "korveldlg.h"

CBalancerApp::CBalancerApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("korvel"));
    // No display name: Qt would append it to every window title, and the
    // dialogs' captions are to be shown exactly as the templates give them.
    setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    // Lets the desktop match our windows to korvel.desktop and its icon.
    setDesktopFileName(QStringLiteral("korvel"));
    LoadQtTranslations();
}

void CBalancerApp::LoadQtTranslations()
{
    // Qt's own texts (the edit boxes' context menu) in the user's language;
    // without a translation they stay English.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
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
