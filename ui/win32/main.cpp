// The Windows entry point: no console, Unicode command line (-municode).
#include <windows.h>

#include "balancerapp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    theApp.InitInstance();
    return 0;
}
