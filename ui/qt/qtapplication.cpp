#include "qtapplication.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("korvel"));
    // No display name: Qt would append it to every window title, and the
    // dialogs' captions are to be shown exactly as the templates give them.
    setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    // Lets the desktop match our windows to korvel.desktop and its icon.
    setDesktopFileName(QStringLiteral("korvel"));
    LoadQtTranslations();
}

void QtApplication::LoadQtTranslations()
{
    // Without a translation Qt's texts stay English.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}
