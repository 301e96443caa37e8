/*
 * Builds the help and usage texts from the tables in usage.h and sorts a command line against the
 * same option rows. HelpText() first measures the longest option label, then lets AppendFilled()
 * wrap each description beside it. ParseArguments() makes one pass over the arguments and copies
 * no text: the values and equations it returns point into the caller's strings.
 */
#include "usage.h"

#include <algorithm>

#include "balance/chemequation.h"

namespace korvel::cli {

static_assert(kMaxEquationCharacters == 999, "kSummary gives the longest line the engine takes");

namespace {

constexpr std::size_t kHelpWidth = 79;

// Appends `text` filled into lines of at most `width` columns, starting at
// column `column`; later lines start at column `indent`. A word longer than
// a line stands on a line of its own.
void AppendFilled(std::string& out, std::string_view text, std::size_t column, std::size_t indent, std::size_t width)
{
    bool lineEmpty = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // The last word has no space after it, so end + 1 would reach past the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The 1 is the space before the word: at column 78 of 79 even a one-letter word moves
        // down. The first word of a line is exempt, or an overlong one would leave an empty line
        // before it.
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        // Counts bytes, so a line with Chinese text, three bytes in UTF-8 but two columns a
        // character, breaks early.
        column += word.size();
        lineEmpty = false;
    }
    out += '\n';
}

std::string OptionLabel(const OptionRow& option)
{
    std::string label(option.name);
    if (!option.argument.empty())
        label.append("=").append(option.argument);
    return label;
}

}   // namespace

std::string UsageLine() { return "Usage: korvel-cli [OPTION...] [EQUATION...]\n"; }

std::string UsageErrorText(std::string_view message)
{
    return "korvel-cli: " + std::string(message) + "\n" + UsageLine() + "Try 'korvel-cli --help' for more information.\n";
}

std::string HelpText() { return HelpText(kOptions, kHelpWidth); }

std::string HelpText(std::span<const OptionRow> options, std::size_t width)
{
    std::string text = UsageLine();
    for (std::string_view paragraph : kSummary)
        AppendFilled(text, paragraph, 0, 0, width);

    std::size_t labelWidth = 0;
    for (const OptionRow& option : options)
        labelWidth = std::max(labelWidth, OptionLabel(option).size());
    // Two spaces before the label and two after the longest one. In kOptions that is
    // --given=FORMULA=QUANTITY with 24 characters, so descriptions start at column 28 and --help
    // is padded with 20 spaces.
    const std::size_t descriptionColumn = 2 + labelWidth + 2;
    text += "\nOptions:\n";
    for (const OptionRow& option : options) {
        const std::string label = OptionLabel(option);
        text.append(2, ' ').append(label).append(descriptionColumn - 2 - label.size(), ' ');
        AppendFilled(text, option.description, descriptionColumn, descriptionColumn, width);
    }

    text += "\nExit status:\n";
    for (const ExitRow& exit : kExitStatuses) {
        text.append("  ").append(std::to_string(exit.status)).append("  ");
        AppendFilled(text, exit.meaning, 5, 5, width);
    }

    text += "\nExamples:\n";
    for (const ExampleRow& example : kExamples)
        text.append("  ").append(example.command).append("\n");
    return text;
}

Arguments ParseArguments(std::span<const char* const> arguments, std::span<const OptionRow> options)
{
    Arguments result;
    // Keeps the first message only; the loop goes on after an error and may meet others.
    const auto fail = [&result](std::string message) {
        if (result.error.empty())
            result.error = std::move(message);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Tested before optionsEnded, so a lone - means standard input even after --.
        if (argument == "-") {
            result.equations.push_back(nullptr);
            continue;
        }
        // An empty argument is taken as an equation too; the size test also keeps argument[0] from
        // being read in it.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            result.equations.push_back(arguments[i]);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const auto row = std::find_if(options.begin(), options.end(),
                                      [name](const OptionRow& option) { return option.name == name; });
        if (row == options.end()) {
            fail("unknown option '" + std::string(argument) + "'");
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (row->argument.empty()) {
                fail("option '" + std::string(name) + "' takes no value");
                continue;
            }
            value = argument.substr(equals + 1);
        } else if (!row->argument.empty()) {
            if (i + 1 == arguments.size()) {
                fail("option '" + std::string(name) + "' needs a value");
                continue;
            }
            // The next argument is taken whatever it looks like: '--format --json' makes --json
            // the format's value.
            value = arguments[++i];
        }
        if (row->id == OptionId::EndOfOptions)
            optionsEnded = true;
        else
            result.options.push_back({row->id, value});
    }
    // Options alone, or an empty command line, still leave one input to read.
    if (result.equations.empty())
        result.equations.push_back(nullptr);
    return result;
}

}   // namespace korvel::cli
