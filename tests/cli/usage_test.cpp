// Reading korvel-cli's arguments and writing its help, from a table of options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "usage.h"

namespace {

using korvel::cli::OptionId;
using korvel::cli::OptionRow;

// The real options and one that takes a value, as options to come will.
// clang-format off
constexpr OptionRow kWithValue[] = {
    {OptionId::Stats, "--stats", "", "append statistics"},
    {OptionId::Help, "--medium", "MEDIUM", "balance in the given medium, acidic or basic, adding what it supplies"},
    {OptionId::EndOfOptions, "--", "", "end of options"},
};
// clang-format on

struct ParseCase {
    // Shown through SCOPED_TRACE when a case fails.
    const char* name;
    std::vector<const char*> arguments;
    std::vector<std::string> options;     // "--name" or "--name=value" of each option taken
    std::vector<std::string> equations;   // "-" for standard input
    // Empty when the arguments are accepted.
    std::string error;
};

// Looks the id up in the test's own table, where the row for --medium borrows OptionId::Help. Ids
// must therefore be unique within that table. An id outside it gives "?", which matches no
// expected option.
std::string NameOf(OptionId id)
{
    for (const OptionRow& row : kWithValue)
        if (row.id == id)
            return std::string(row.name);
    return "?";
}

// An error does not discard what was already read: for X --medium the option is not taken, X stays
// an equation, and the message is set. Standard input is still the default when the only arguments
// are wrong ones.
TEST(Usage, SortsArgumentsIntoOptionsAndEquations)
{
    // clang-format off
    const ParseCase cases[] = {
        {"no arguments read standard input", {}, {}, {"-"}, ""},
        {"options and equations in any order", {"H2+O2=H2O", "--stats", "-"}, {"--stats"}, {"H2+O2=H2O", "-"}, ""},
        {"a value after =", {"--medium=acidic", "X"}, {"--medium=acidic"}, {"X"}, ""},
        {"a value as the next argument", {"--medium", "basic", "X"}, {"--medium=basic"}, {"X"}, ""},
        {"a value that starts with a dash", {"--medium", "--stats"}, {"--medium=--stats"}, {"-"}, ""},
        {"after -- everything is an equation",
         {"--", "--stats", "-", "--medium"},
         {},
         {"--stats", "-", "--medium"},
         ""},
        {"a missing value", {"X", "--medium"}, {}, {"X"}, "option '--medium' needs a value"},
        {"a value for a flag", {"--stats=on"}, {}, {"-"}, "option '--stats' takes no value"},
        {"the first error is kept", {"--bogus", "--stats=on"}, {}, {"-"}, "unknown option '--bogus'"},
        {"a single dash and a letter", {"-s"}, {}, {"-"}, "unknown option '-s'"},
    };
    // clang-format on
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const korvel::cli::Arguments parsed = korvel::cli::ParseArguments(c.arguments, kWithValue);
        std::vector<std::string> options;
        // Options are flattened to text so that whole lists can be compared; an empty value is
        // written as the bare name.
        for (const korvel::cli::GivenOption& option : parsed.options)
            options.push_back(option.value.empty() ? NameOf(option.id) : NameOf(option.id).append("=").append(option.value));
        std::vector<std::string> equations;
        // A null pointer among the equations stands for standard input, and is turned into "-"
        // before a string is built from it.
        for (const char* equation : parsed.equations)
            equations.push_back(equation == nullptr ? "-" : equation);
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(equations, c.equations);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(Usage, HelpAlignsDescriptionsAndKeepsToItsWidth)
{
    // The longest option, --medium=MEDIUM, has 15 characters; with two spaces before and two
    // after, descriptions start after 19. At width 50 the first line stops at 47, since "acidic"
    // would take it to 54.
    const std::string help = korvel::cli::HelpText(kWithValue, 50);
    EXPECT_NE(help.find("\n  --stats          append statistics\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  --medium=MEDIUM  balance in the given medium,\n"
                        "                   acidic or basic, adding what it\n"
                        "                   supplies\n"),
              std::string::npos)
        << help;
    // Only the examples' commands may run over.
    const std::string lines = help.substr(0, help.find("\nExamples:\n") + 1);
    // end - start leaves out the line break, so a line of exactly 50 passes.
    for (std::size_t start = 0, end = 0; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 50u) << lines.substr(start, end - start);
}

}   // namespace
