// korvel-cli: balances chemical equations from the command line or from
// standard input, one result line per equation.
#include <cstddef>
#include <cstring>
#include <string>

#include "balancer.h"
#include "bridgefiles.h"
#include "diagnostics.h"
#include "linereader.h"
#include "runoptions.h"
#include "standardoutput.h"
#include "usage.h"

namespace {

using namespace korvel::cli;

constexpr const char* kVersion = KORVEL_VERSION;

enum class Outcome { AllBalanced, SomeRefused, ReadFailed, WriteFailed };

// Answers standard input line by line. Output is flushed before every read
// that may block, so that a program that writes a line and waits gets its
// answer, and never after every line.
Outcome BalanceStandardInput(Balancer& balancer, StandardOutput& out, LineReader& reader)
{
    bool allBalanced = true;
    Line line{};
    for (;;) {
        while (reader.NextBuffered(line)) {
            allBalanced = balancer.Run(line) && allBalanced;
            if (out.error() != 0)
                return Outcome::WriteFailed;
        }
        if (!out.Flush())
            return Outcome::WriteFailed;
        const LineReader::Fill fill = reader.Read();
        if (fill == LineReader::Fill::Error)
            return Outcome::ReadFailed;
        if (fill == LineReader::Fill::End)
            break;
    }
    if (reader.Last(line))
        allBalanced = balancer.Run(line) && allBalanced;
    return allBalanced ? Outcome::AllBalanced : Outcome::SomeRefused;
}

int Finish(StandardOutput& out, int status)
{
    if (!out.Flush()) {
        ReportIoError("write standard output", out.error());
        return kExitIo;
    }
    return status;
}

int UsageError(const std::string& message)
{
    WriteDiagnostic(UsageErrorText(message));
    return kExitUsage;
}

}   // namespace

int main(int argc, char** argv)
{
    const char* const* first = argv + 1;
    const Arguments arguments = ParseArguments({first, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0});
    // Every argument is read before any is acted on: a usage error anywhere
    // wins over --help and --version.
    if (!arguments.error.empty())
        return UsageError(arguments.error);
    const RunOptions run = ReadRunOptions(arguments.options);
    if (!run.error.empty())
        return UsageError(run.error);
    StandardOutput out;
    if (run.help) {
        out.Append(HelpText());
        return Finish(out, kExitBalanced);
    }
    if (run.version) {
        out.Append("korvel-cli ");
        out.Append(kVersion);
        out.Append('\n');
        return Finish(out, kExitBalanced);
    }

    BridgeFiles bridges;
    if (!run.bridgeFile.empty())
        bridges.Request(korvel::BridgeKind::Double, run.bridgeFile);
    if (!run.singleBridgeFile.empty())
        bridges.Request(korvel::BridgeKind::Single, run.singleBridgeFile);
    Balancer balancer(out, bridges, run.balancing);
    LineReader reader;
    bool allBalanced = true;
    for (const char* equation : arguments.equations) {
        if (equation != nullptr) {
            // An argument is one line; too long for the engine, it is refused the same way.
            const bool overlong = std::strlen(equation) > kMaxLine;
            allBalanced = balancer.Run({equation, overlong}) && allBalanced;
            if (out.error() != 0)
                break;
            continue;
        }
        const Outcome outcome = BalanceStandardInput(balancer, out, reader);
        if (outcome == Outcome::ReadFailed) {
            out.Flush();
            ReportIoError("read standard input", reader.error());
            return kExitIo;
        }
        if (outcome == Outcome::WriteFailed)
            break;
        allBalanced = allBalanced && outcome == Outcome::AllBalanced;
    }
    const int status = Finish(out, allBalanced ? kExitBalanced : kExitRefused);
    return bridges.Write() ? status : kExitIo;
}
