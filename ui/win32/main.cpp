// The Windows entry point: no console, Unicode command line (-municode).
#include <windows.h>

#include "balancerapp.h"
#include "win32dialoghost.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    Win32DialogPlatform platform;
    SetDialogPlatform(&platform);
    theApp.InitInstance();
    return 0;
}
