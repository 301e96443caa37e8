// Writes the input for comparing korvel-cli.exe with the Linux build: the
// shared table of equations, one a line, then lines that the engine
// refuses. LF line ends; the test makes the CRLF copy itself.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "equation_cases.h"
#include "refused_equations.h"

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    for (const SearchCase& entry : kSearchCases)
        std::printf("%s\n", entry.equation);
    for (const SearchCase& entry : kHeavySearchCases)
        std::printf("%s\n", entry.equation);
    for (const char* line : kRefusedEquations)
        std::printf("%s\n", line);
    // Bytes that no keyboard types.
    // clang-format off
    const std::string refused[] = {
        "\xc7\xe2\xc6\xf8+\xd1\xf5\xc6\xf8=\xcb\xae",   // GBK bytes
        "Ca(OH)2+HCl=CaCl2+H2O\rH2",
        std::string(1200, 'H') + "=H2",
    };
    // clang-format on
    for (const std::string& line : refused)
        std::printf("%s\n", line.c_str());
    return 0;
}
