/*
 * Checks for a display, then creates the Qt application, installs the dialog platform and hands
 * control to the app object, in that order, because widgets need a QApplication and dialogs need a
 * platform.
 */
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "balancerapp.h"
#include "qtapplication.h"
#include "qtdialoghost.h"

namespace {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// A variable that is set but empty counts as unset.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Without a display Qt would abort. A platform chosen by hand is trusted.
bool DisplayAvailable() { return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }
#else
bool DisplayAvailable() { return true; }
#endif
}   // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable()) {
        std::fputs("korvel: no display is available (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "balance from the command line instead: korvel-cli \"Ca(OH)2+HCl=CaCl2+H2O\"\n",
                   stderr);
        return 1;
    }
    QtApplication app(argc, argv);
    QtDialogPlatform platform;
    SetDialogPlatform(&platform);
    theApp.InitInstance();
    return 0;
}
