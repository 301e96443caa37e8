// korvel-cli: balances chemical equations from the command line or from
// standard input, one result line per equation.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "chemequation.h"

namespace {

constexpr const char* kVersion = KORVEL_VERSION;

constexpr const char* kUsage =
    "Usage: korvel-cli [--stats] [EQUATION...]\n"
    "Balances chemical equations such as \"Ca(OH)2+HCl=CaCl2+H2O\".\n"
    "With no EQUATION, reads standard input, one equation a line.\n"
    "Writes one line per equation: the balanced equation, or\n"
    "\"error N: MESSAGE\" when the input is refused.\n"
    "\n"
    "  --stats    append, after a tab, the candidates the search tried\n"
    "             and where the coefficients came from\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 all balanced, 1 any refused, 2 usage error.\n";

const char* SourceName(korvel::ResultSource source)
{
    switch (source) {
    case korvel::ResultSource::Search: return "search";
    case korvel::ResultSource::Exact: return "exact";
    case korvel::ResultSource::None: break;
    }
    return "none";
}

// Balances one equation and prints its line; true when it was balanced.
bool BalanceLine(const std::string& equation, bool stats)
{
    // The workspace is large; keep it off the stack of a batch loop.
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation.c_str());
    chem->Balance();
    std::string line;
    if (chem->m_error == 0)
        line = chem->GetResult();
    else
        line = "error " + std::to_string(chem->m_error) + ": " + CChemEquation::GetErrorText(chem->m_error);
    if (stats) {
        line += "\tcandidates=" + std::to_string(chem->Stats().candidates);
        if (chem->m_error == 0)
            line += std::string(" source=") + SourceName(chem->Stats().source);
        else if (chem->ErrorPosition() > 0)
            line += " at=" + std::to_string(chem->ErrorPosition());
    }
    std::cout << line << '\n';
    return chem->m_error == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool stats = false;
    std::vector<std::string> equations;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--stats") {
            stats = true;
        } else if (!optionsEnded && arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!optionsEnded && arg == "--version") {
            std::cout << "korvel-cli " << kVersion << '\n';
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::cerr << "korvel-cli: unknown option '" << arg << "'\n" << kUsage;
            return 2;
        } else {
            equations.push_back(arg);
        }
    }

    bool allBalanced = true;
    if (!equations.empty()) {
        for (const std::string& equation : equations)
            allBalanced = BalanceLine(equation, stats) && allBalanced;
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            allBalanced = BalanceLine(line, stats) && allBalanced;
        }
    }
    std::cout.flush();
    return allBalanced ? 0 : 1;
}
