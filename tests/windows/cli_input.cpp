// Writes the input for comparing korvel-cli.exe with the Linux build: the
// shared table of equations, one a line, then lines that the engine
// refuses. LF line ends; the test makes the CRLF copy itself.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "equation_cases.h"

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);
    for (const SearchCase& entry : kSearchCases)
        std::printf("%s\n", entry.equation);
    for (const SearchCase& entry : kHeavySearchCases)
        std::printf("%s\n", entry.equation);
    const std::string refused[] = {
        "",
        "H2+O2",
        "h2+o2=h2o",
        " H2+O2=H2O",
        "H2+O2=H2O ",
        "H2+O2=H2O\t",
        "H\xe2\x82\x82+O\xe2\x82\x82=H\xe2\x82\x82O",  // subscript digits in UTF-8
        "\xc7\xe2\xc6\xf8+\xd1\xf5\xc6\xf8=\xcb\xae",   // GBK bytes
        "H2+O2=H2O=H2O",
        "((H2)=H2",
        "H2=O2",
        "Ca(OH)2+HCl=CaCl2+H2O\rH2",
        std::string(1200, 'H') + "=H2",
    };
    for (const std::string& line : refused)
        std::printf("%s\n", line.c_str());
    return 0;
}
