/*
 * Turns the parsed options into one RunOptions, walking them in order and letting each case write
 * its own field. Values are checked here, since ParseArguments() only makes sure that one is
 * present where it is due. The first bad value leaves a message in run.error and ends the walk, so
 * the options after it stay unread.
 */
#include "runoptions.h"

namespace korvel::cli {

RunOptions ReadRunOptions(std::span<const GivenOption> given)
{
    RunOptions run;
    BalancerOptions& balancing = run.balancing;
    for (const GivenOption& option : given) {
        switch (option.id) {
        case OptionId::Stats: balancing.stats = true; break;
        case OptionId::Medium:
            if (!ParseMedium(option.value, balancing.medium))
                run.error = "unknown medium '" + std::string(option.value) + "' (acidic, basic or neutral)";
            break;
        case OptionId::Cell:
            if (CellKind kind; ParseCellKind(option.value, kind))
                balancing.cell = kind;
            else
                run.error = "unknown cell '" + std::string(option.value) + "' (galvanic or electrolytic)";
            break;
        case OptionId::Ratio:
            balancing.ratio = ReadGivenRatio(option.value);
            if (!balancing.ratio)
                run.error = "ratio '" + std::string(option.value) + "' is not of the form A:B=P:Q (NaClO:NaClO3=1:3)";
            break;
        case OptionId::Json: balancing.json = true; break;
        case OptionId::Explain: balancing.explain = true; break;
        case OptionId::Given:
            // Tests only the shape: '=6.3g' and 'KMnO4' are refused, while the quantity after the
            // = is not read here.
            if (const std::size_t equals = option.value.find('='); equals == 0 || equals == std::string_view::npos)
                run.error = "option '--given' needs FORMULA=QUANTITY, such as KMnO4=6.3g";
            // Appended, not assigned, so that a repeated --given adds a second quantity instead of
            // replacing the first.
            balancing.given.push_back(option.value);
            break;
        case OptionId::Format:
            if (!ParseAnswerFormat(option.value, balancing.format))
                run.error = "unknown format '" + std::string(option.value) + "' (text, unicode, latex or html)";
            break;
        case OptionId::Bridge:
        case OptionId::SingleBridge: {
            const bool isDouble = option.id == OptionId::Bridge;
            // In RunOptions an empty name means that no picture was asked for, so '--bridge='
            // would otherwise be dropped without a word.
            if (option.value.empty())
                run.error = "option '" + std::string(isDouble ? "--bridge" : "--single-bridge") + "' needs a file name";
            (isDouble ? run.bridgeFile : run.singleBridgeFile) = option.value;
            break;
        }
        case OptionId::Check: balancing.check = true; break;
        case OptionId::Ionic: balancing.ionic = true; break;
        case OptionId::Ionize: balancing.ionize = true; break;
        case OptionId::Marks: balancing.marks = true; break;
        case OptionId::Help: run.help = true; break;
        case OptionId::Version: run.version = true; break;
        case OptionId::EndOfOptions: break;
        }
        // Leaves the loop, unlike the breaks inside the switch; going on would let a later bad
        // value overwrite the first message.
        if (!run.error.empty())
            break;
    }
    return run;
}

}   // namespace korvel::cli
