// korvel-cli: balances chemical equations from the command line or from
// standard input, one result line per equation.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explain/answerformats.h"
#include "balance/balancedterms.h"
#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "draw/drawlistsvg.h"
#include "explain/equationanalysis.h"
#include "equationrecord.h"
#include "explain/skeletoncompletion.h"
#include "usage.h"

namespace {

using namespace korvel::cli;

constexpr const char* kVersion = KORVEL_VERSION;

// Longest line, in bytes, that can hold the 999 characters the engine takes;
// longer ones are refused without being kept, shorter ones the engine judges.
constexpr std::size_t kMaxLine = korvel::kEquationSize - 1;
// The engine reads C strings: a NUL inside a line is handed over as another
// byte the engine refuses as illegal, so that it cannot end the line early.
constexpr char kNulStandIn = '\x7f';

void WriteDiagnostic(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ReportIoError(const char* what, int error)
{
    WriteDiagnostic(std::string("korvel-cli: cannot ") + what + ": " + std::strerror(error) + "\n");
}

// Standard output, written in large blocks. The first failed write is kept
// and every later one is dropped.
class Output {
public:
    void Append(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t n = std::min(text.size(), sizeof m_buffer - m_used);
            std::memcpy(m_buffer + m_used, text.data(), n);
            m_used += n;
            text.remove_prefix(n);
            if (m_used == sizeof m_buffer)
                Flush();
        }
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }

    // False once any write has failed; error() then tells why.
    bool Flush()
    {
        std::size_t done = 0;
        while (done < m_used && m_error == 0) {
            const ssize_t n = write(STDOUT_FILENO, m_buffer + done, m_used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                m_error = errno;
            else
                done += static_cast<std::size_t>(n);
        }
        m_used = 0;
        return m_error == 0;
    }
    int error() const { return m_error; }

private:
    char m_buffer[1 << 16];
    std::size_t m_used = 0;
    int m_error = 0;
};

// One line of input, ready for the engine.
struct Line {
    const char* text;   // zero-terminated; meaningless when overlong
    bool overlong;
};

// Splits standard input into lines in a fixed buffer. A line longer than
// the engine takes is skipped as it arrives, so memory stays the same
// whatever the input holds.
class LineReader {
public:
    // The next whole line already in the buffer; false when more input is needed.
    bool NextBuffered(Line& line)
    {
        char* const begin = m_buffer + m_begin;
        char* const end = m_buffer + m_end;
        char* const newline = static_cast<char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        if (newline == nullptr) {
            KeepPartialLine();
            return false;
        }
        m_begin = static_cast<std::size_t>(newline + 1 - m_buffer);
        if (m_skipping) {
            m_skipping = false;
            line = {"", true};
        } else {
            line = Terminate(begin, newline);
        }
        return true;
    }

    enum class Fill { More, End, Error };
    // One read(2); it may block.
    Fill Read()
    {
        for (;;) {
            const ssize_t n = read(STDIN_FILENO, m_buffer + m_end, kCapacity - m_end);
            if (n > 0) {
                m_end += static_cast<std::size_t>(n);
                return Fill::More;
            }
            if (n == 0)
                return Fill::End;
            if (errno != EINTR) {
                m_error = errno;
                return Fill::Error;
            }
        }
    }
    int error() const { return m_error; }

    // After the end of input: the last line when it had no line break.
    bool Last(Line& line)
    {
        const bool skipped = m_skipping;
        m_skipping = false;
        if (skipped) {
            line = {"", true};
            return true;
        }
        if (m_begin == m_end)
            return false;
        line = Terminate(m_buffer + m_begin, m_buffer + m_end);
        m_begin = m_end = 0;
        return true;
    }

private:
    // Room for well over one longest line, so that every read is a large one.
    static constexpr std::size_t kCapacity = 1 << 16;

    // Moves an unfinished line to the front, or drops it once it is too long
    // even with a CR before its line break.
    void KeepPartialLine()
    {
        const std::size_t pending = m_end - m_begin;
        if (m_skipping || pending > kMaxLine + 1) {
            m_skipping = true;
            m_begin = m_end = 0;
            return;
        }
        std::memmove(m_buffer, m_buffer + m_begin, pending);
        m_begin = 0;
        m_end = pending;
    }

    // Strips one trailing CR and writes the terminator over the line's end.
    static Line Terminate(char* begin, char* end)
    {
        if (end > begin && end[-1] == '\r')
            --end;
        const auto length = static_cast<std::size_t>(end - begin);
        if (length > kMaxLine)
            return {"", true};
        std::replace(begin, end, '\0', kNulStandIn);
        *end = '\0';
        return {begin, false};
    }

    char m_buffer[kCapacity + 1];   // one more for the last line's terminator
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_skipping = false;   // inside a line already known to be too long
    int m_error = 0;
};

const char* MediumName(korvel::Medium medium)
{
    switch (medium) {
    case korvel::Medium::Acidic: return "acidic";
    case korvel::Medium::Basic: return "basic";
    case korvel::Medium::Neutral: return "neutral";
    case korvel::Medium::None: break;
    }
    return nullptr;
}

// The pictures of --bridge and --single-bridge, drawn from the first
// balanced equation of the run and written once every equation is answered.
class BridgeFiles {
public:
    void Request(korvel::BridgeKind kind, std::string_view path) { m_pictures[Index(kind)].path = path; }

    // Draws the first balanced equation it is offered.
    void Offer(const CChemEquation& chem)
    {
        if (m_drawn || (m_pictures[0].path.empty() && m_pictures[1].path.empty()))
            return;
        m_drawn = true;
        m_equation = chem.GetResult();
        const korvel::ElectronTransfer transfer = TransferOf(chem);
        for (korvel::BridgeKind kind : {korvel::BridgeKind::Double, korvel::BridgeKind::Single}) {
            Picture& picture = m_pictures[Index(kind)];
            if (picture.path.empty())
                continue;
            korvel::Bridge bridge = korvel::LayoutBridge(chem, transfer, kind);
            picture.status = bridge.status;
            if (bridge.status == korvel::BridgeStatus::Drawn)
                picture.svg = korvel::SvgDocument(bridge.drawing);
        }
    }

    // Writes each file asked for, or says on standard error why it is not
    // written; false when a file could not be written.
    bool Write() const
    {
        bool written = true;
        for (const Picture& picture : m_pictures) {
            if (picture.path.empty())
                continue;
            if (!m_drawn || picture.status != korvel::BridgeStatus::Drawn) {
                WriteDiagnostic("korvel-cli: " + picture.path + " not written: " + Reason(picture.status) + "\n");
                continue;
            }
            if (!WriteFile(picture.path, picture.svg)) {
                ReportIoError(("write " + picture.path).c_str(), errno);
                written = false;
            }
        }
        return written;
    }

private:
    struct Picture {
        std::string path;
        std::string svg;
        korvel::BridgeStatus status = korvel::BridgeStatus::NoTransfer;
    };

    static std::size_t Index(korvel::BridgeKind kind) { return kind == korvel::BridgeKind::Double ? 0 : 1; }

    static korvel::ElectronTransfer TransferOf(const CChemEquation& chem)
    {
        const std::vector<korvel::EquationTerm> terms = korvel::BalancedTerms(chem);
        return terms.empty() ? korvel::ElectronTransfer{} : korvel::AnalyseElectronTransfer(terms);
    }

    std::string Reason(korvel::BridgeStatus status) const
    {
        if (!m_drawn)
            return "no equation was balanced";
        switch (status) {
        case korvel::BridgeStatus::NoTransfer: return "no element changes its oxidation state in " + m_equation;
        case korvel::BridgeStatus::Undecided: return "the electron transfer of " + m_equation + " is undecided";
        case korvel::BridgeStatus::OneSided: return "no electrons pass between the reactants of " + m_equation;
        case korvel::BridgeStatus::Drawn: break;
        }
        return "";
    }

    // errno tells why when it returns false.
    static bool WriteFile(const std::string& path, const std::string& text)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const int error = errno;
        if (std::fclose(file) != 0 || !written) {
            if (!written)
                errno = error;
            return false;
        }
        return true;
    }

    Picture m_pictures[2];
    bool m_drawn = false;
    std::string m_equation;   // the one drawn, as answered
};

const char* SourceName(korvel::ResultSource source)
{
    switch (source) {
    case korvel::ResultSource::Search: return "search";
    case korvel::ResultSource::Exact: return "exact";
    case korvel::ResultSource::Redox: return "redox";
    case korvel::ResultSource::None: break;
    }
    return "none";
}

// Balances equations one after the other and writes their lines.
class Balancer {
public:
    Balancer(Output& out, bool stats, korvel::AnswerFormat format, bool json, bool explain, korvel::Medium medium,
             BridgeFiles& bridges)
        : m_out(out), m_stats(stats), m_format(format), m_json(json), m_explain(explain), m_medium(medium),
          m_bridges(bridges), m_chem(std::make_unique<std::optional<CChemEquation>>())
    {
        for (int code = 1; code <= korvel::kLastErrorCode; ++code)
            m_errorLines.push_back(ErrorLine(code));
    }

    // True when the line was balanced.
    bool Run(const Line& line)
    {
        // A fresh workspace for every equation, built in the same heap block:
        // it is too large for the stack of a batch loop.
        CChemEquation* answered = &m_chem->emplace();
        korvel::CompletedEquation completed;
        if (line.overlong) {
            answered->m_error = korvel::kErrTooLong;   // its text was not kept
        } else if (m_medium != korvel::Medium::None) {
            completed = korvel::BalanceInMedium(line.text, m_medium);
            answered = completed.chem.get();
        } else {
            answered->SetEquation(line.text);
            answered->Balance();
        }
        const CChemEquation& chem = *answered;
        const int code = chem.m_error;
        const std::vector<std::string> completion = completed.chem ? korvel::CompletionLines(completed) : std::vector<std::string>();
        if (code == 0)
            m_bridges.Offer(chem);
        if (m_json) {
            const korvel::RecordOptions options{m_stats, m_format, MediumName(m_medium), &completed.added, completion};
            m_out.Append(korvel::EquationRecord(line.overlong ? "" : line.text, chem, options));
            m_out.Append('\n');
            return code == 0;
        }
        if (code == 0 && m_format == korvel::AnswerFormat::Text)
            m_out.Append(chem.GetResult());
        else if (code == 0)
            m_out.Append(korvel::FormatAnswer(chem, m_format));
        else if (code <= korvel::kLastErrorCode)
            m_out.Append(m_errorLines[static_cast<std::size_t>(code - 1)]);
        else
            m_out.Append(ErrorLine(code));
        if (m_stats) {
            char digits[24];
            const char* const end = std::to_chars(digits, digits + sizeof digits, chem.Stats().candidates).ptr;
            m_out.Append("\tcandidates=");
            m_out.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            if (code == 0) {
                m_out.Append(" source=");
                m_out.Append(SourceName(chem.Stats().source));
            } else if (chem.ErrorPosition() > 0) {
                // Where in the typed text the refusal points, in characters from 1.
                const char* const atEnd = std::to_chars(digits, digits + sizeof digits, chem.ErrorPosition()).ptr;
                m_out.Append(" at=");
                m_out.Append(std::string_view(digits, static_cast<std::size_t>(atEnd - digits)));
            }
        }
        m_out.Append('\n');
        if (m_explain) {
            for (const std::string& explained : completion) {
                m_out.Append(explained);
                m_out.Append('\n');
            }
            if (code == 0)
                for (const std::string& explained : korvel::AnalyseEquation(chem).explanation) {
                    m_out.Append(explained);
                    m_out.Append('\n');
                }
            m_out.Append('\n');
        }
        return code == 0;
    }

private:
    static std::string ErrorLine(int code)
    {
        return "error " + std::to_string(code) + ": " + CChemEquation::GetErrorText(code);
    }

    Output& m_out;
    bool m_stats;
    korvel::AnswerFormat m_format;
    bool m_json;
    bool m_explain;
    korvel::Medium m_medium;
    BridgeFiles& m_bridges;
    std::unique_ptr<std::optional<CChemEquation>> m_chem;
    std::vector<std::string> m_errorLines;   // "error N: MESSAGE" for codes 1 and up
};

enum class Outcome { AllBalanced, SomeRefused, ReadFailed, WriteFailed };

// Answers standard input line by line. Output is flushed before every read
// that may block, so that a program that writes a line and waits gets its
// answer, and never after every line.
Outcome BalanceStandardInput(Balancer& balancer, Output& out, LineReader& reader)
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

int Finish(Output& out, int status)
{
    if (!out.Flush()) {
        ReportIoError("write standard output", out.error());
        return kExitIo;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* const* first = argv + 1;
    const Arguments arguments = ParseArguments({first, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0});
    // Every argument is read before any is acted on: a usage error anywhere
    // wins over --help and --version.
    const auto usageError = [](const std::string& message) {
        WriteDiagnostic(UsageErrorText(message));
        return kExitUsage;
    };
    if (!arguments.error.empty())
        return usageError(arguments.error);
    bool stats = false;
    bool help = false;
    bool version = false;
    bool json = false;
    bool explain = false;
    korvel::Medium medium = korvel::Medium::None;
    korvel::AnswerFormat format = korvel::AnswerFormat::Text;
    BridgeFiles bridges;
    for (const GivenOption& option : arguments.options) {
        switch (option.id) {
        case OptionId::Stats: stats = true; break;
        case OptionId::Medium:
            if (!korvel::ParseMedium(option.value, medium))
                return usageError("unknown medium '" + std::string(option.value) + "' (acidic, basic or neutral)");
            break;
        case OptionId::Json: json = true; break;
        case OptionId::Explain: explain = true; break;
        case OptionId::Format:
            if (!korvel::ParseAnswerFormat(option.value, format))
                return usageError("unknown format '" + std::string(option.value) + "' (text, unicode, latex or html)");
            break;
        case OptionId::Bridge:
        case OptionId::SingleBridge:
            if (option.value.empty())
                return usageError("option '" + std::string(option.id == OptionId::Bridge ? "--bridge" : "--single-bridge") +
                                  "' needs a file name");
            bridges.Request(option.id == OptionId::Bridge ? korvel::BridgeKind::Double : korvel::BridgeKind::Single, option.value);
            break;
        case OptionId::Help: help = true; break;
        case OptionId::Version: version = true; break;
        case OptionId::EndOfOptions: break;
        }
    }
    Output out;
    if (help) {
        out.Append(HelpText());
        return Finish(out, kExitBalanced);
    }
    if (version) {
        out.Append("korvel-cli ");
        out.Append(kVersion);
        out.Append('\n');
        return Finish(out, kExitBalanced);
    }

    Balancer balancer(out, stats, format, json, explain, medium, bridges);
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
