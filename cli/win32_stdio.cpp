// Windows only: korvel-cli reads and writes bytes exactly as on Linux.
// Text mode would turn "\n" into "\r\n" on output and end input at a
// Ctrl-Z; a console shows and reads UTF-8 while the program runs.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

UINT g_consoleOutputCodePage = 0;
UINT g_consoleInputCodePage = 0;

void RestoreConsoleCodePages()
{
    if (g_consoleOutputCodePage != 0)
        SetConsoleOutputCP(g_consoleOutputCodePage);
    if (g_consoleInputCodePage != 0)
        SetConsoleCP(g_consoleInputCodePage);
}

struct BinaryStdio {
    BinaryStdio()
    {
        _setmode(_fileno(stdin), _O_BINARY);
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        // The console keeps its code pages after we exit: give them back.
        g_consoleOutputCodePage = GetConsoleOutputCP();
        g_consoleInputCodePage = GetConsoleCP();
        if (g_consoleOutputCodePage != 0 || g_consoleInputCodePage != 0) {
            SetConsoleOutputCP(CP_UTF8);
            SetConsoleCP(CP_UTF8);
            std::atexit(RestoreConsoleCodePages);
        }
    }
};

const BinaryStdio g_binaryStdio;

}   // namespace
