/*
 * Turns a balanced equation into plain text, Unicode, HTML or LaTeX. The FormatAnswer overload for
 * a CChemEquation copies its terms into an AnswerView and hands that to the other overload, which
 * walks the terms once and puts the reaction sign before the first product. LaTeX branches off to
 * FormatLatex, because mhchem needs its own spacing, arrows and escapes. Formula parts go through
 * WriteFormula, where a Style chooses how counts, charges and dots look. RaisedCharges stands
 * apart from that path and borrows only the charge writer, for running text.
 */
#include "explain/answerformats.h"

#include <vector>

#include "balance/chemequation.h"
#include "text/formulapieces.h"

namespace korvel {

namespace {

// How one format writes the parts of a formula.
struct Style {
    AnswerFormat format;

    // Expects ASCII digits, since the Unicode branch does arithmetic on them. Text and LaTeX share
    // the default: mhchem lowers the digits after an element by itself.
    void Count(std::string& out, std::string_view digits) const
    {
        switch (format) {
        case AnswerFormat::Unicode:
            // The subscript digits are consecutive code points, U+2080 to U+2089, so only the last
            // UTF-8 byte varies: '2' gives E2 82 82.
            for (char d : digits)
                out.append({'\xE2', '\x82', static_cast<char>('\x80' + (d - '0'))});
            return;
        case AnswerFormat::Html: out.append("<sub>").append(digits).append("</sub>"); return;
        default: out.append(digits);
        }
    }

    // A charge: its count ("" for 1) and its sign.
    void Charge(std::string& out, std::string_view digits, char sign) const
    {
        switch (format) {
        case AnswerFormat::Unicode: {
            // Superscript digits need a table: 1, 2 and 3 sit in the Latin-1 block, apart from the
            // others, so they cannot be computed from the digit as subscripts are.
            static const char* const kSuperscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
            for (char d : digits)
                out.append(kSuperscripts[d - '0']);
            out.append(sign == '+' ? "\u207A" : "\u207B");
            return;
        }
        case AnswerFormat::Html: out.append("<sup>").append(digits).append(1, sign).append("</sup>"); return;
        default: out.append("^").append(digits).append(1, sign);
        }
    }

    void Dot(std::string& out) const { out.append(format == AnswerFormat::Latex ? "*" : "\u00B7"); }
};

// Writes a formula as typed in `style`: counts and group multipliers as
// subscripts, the number after a hydrate dot as it stands, a charge ("^3+",
// "{2-}") as a superscript.
void WriteFormula(std::string& out, std::string_view formula, const Style& style)
{
    // Tested before the formula is split, so that an electron typed as "e^-" comes out as "e-"
    // without the caret that Charge would add.
    if (style.format == AnswerFormat::Latex && formula.size() > 1 && formula[0] == 'e' && IsChargeMarker(formula[1])) {
        out.append("e-");   // mhchem's electron
        return;
    }
    ForEachFormulaPiece(formula, [&out, &style](const FormulaPiece& piece) {
        switch (piece.kind) {
        case FormulaPiece::Dot: style.Dot(out); break;
        case FormulaPiece::Count: style.Count(out, piece.text); break;
        case FormulaPiece::Charge: style.Charge(out, piece.text, piece.sign); break;
        default: out.append(piece.text);
        }
    });
}

void AppendEscapedHtml(std::string& out, std::string_view text)
{
    // One pass over the input, so the "&" of an entity just written is not escaped again. Bytes of
    // multi-byte UTF-8 characters match no case and pass through.
    for (char c : text) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        default: out.append(1, c);
        }
    }
}

// Text for mhchem's \ce: the characters TeX treats specially are escaped,
// and the heating sign "△" becomes math.
void AppendEscapedLatex(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (text.substr(i, 3) == "\u25B3") {
            out.append("$\\triangle$");
            // The triangle is three bytes long; the loop's own increment skips the third.
            i += 2;
            continue;
        }
        switch (c) {
        case '\\': out.append("\\textbackslash{}"); break;
        case '~': out.append("\\textasciitilde{}"); break;
        case '^': out.append("\\textasciicircum{}"); break;
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}': out.append(1, '\\').append(1, c); break;
        default: out.append(1, c);
        }
    }
}

}   // namespace

std::string RaisedCharges(std::string_view text)
{
    const Style raised{AnswerFormat::Unicode};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool braces = text[i] == '{';
        if (text[i] == '^' || braces) {
            std::size_t end = i + 1;
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            const bool sign = end < text.size() && (text[end] == '+' || text[end] == '-');
            // A caret or brace counts as a charge only if a sign follows the optional digits and,
            // for a brace, "}" comes right after. Anything else is copied as it stands, so "x^2"
            // is unchanged.
            if (sign && (!braces || (end + 1 < text.size() && text[end + 1] == '}'))) {
                raised.Charge(out, text.substr(i + 1, end - i - 1), text[end]);
                // Leaves i on the last byte consumed. For "Fe^3+", i is 2 and end is 4: the digits
                // are "3", and the scan resumes after the "+".
                i = end + (braces ? 1 : 0);
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// The reaction sign read back: reversible or not, and the condition between
// two equals signs or two arrows.
struct SignParts {
    bool reversible = false;
    std::string_view condition;
};

// The condition is a view into `sign`, so it is valid only as long as the caller's text.
SignParts ReadSign(std::string_view sign)
{
    SignParts parts;
    if (!sign.empty() && sign[0] == '=') {
        // "=点燃=" yields "点燃"; a sign made of equals signs alone finds no other character and
        // leaves the condition empty.
        const std::size_t first = sign.find_first_not_of('=');
        const std::size_t last = sign.find_last_not_of('=');
        if (first != std::string_view::npos)
            parts.condition = sign.substr(first, last - first + 1);
        return parts;
    }
    // The size must exceed two arrows, so a lone "->", which both starts and ends with the arrow,
    // yields no condition and the subtraction cannot wrap.
    for (const std::string_view arrow : {std::string_view("\u2192"), std::string_view("->")})
        if (sign.size() > 2 * arrow.size() && sign.starts_with(arrow) && sign.ends_with(arrow))
            parts.condition = sign.substr(arrow.size(), sign.size() - 2 * arrow.size());
    parts.reversible = sign == "<=>" || sign == "\u21CC" || sign == "\u21CB";
    return parts;
}

std::string FormatLatex(const AnswerView& answer)
{
    const Style style{AnswerFormat::Latex};
    std::string out = "\\ce{";
    for (std::size_t t = 0; t < answer.terms.size(); ++t) {
        const AnswerTerm& term = answer.terms[t];
        // Tested before the loss case, so the first product gets the arrow and no plus or minus.
        // Signs not read as reversible, "=" included, become "->".
        if (static_cast<int>(t) == answer.reactants) {
            const SignParts sign = ReadSign(answer.sign);
            out.append(sign.reversible ? " <=>" : " ->");
            if (!sign.condition.empty()) {
                std::string condition;
                AppendEscapedLatex(condition, sign.condition);
                // A "]" inside the condition would end mhchem's optional argument early; braces
                // hide it.
                const bool braced = condition.find(']') != std::string::npos;
                out.append("[").append(braced ? "{" : "").append(condition).append(braced ? "}" : "").append("]");
            }
            out.append(" ");
        } else if (t > 0) {
            out.append(term.loss ? " - " : " + ");
        }
        if (term.coefficient != "1")
            out.append(term.coefficient);
        WriteFormula(out, term.formula, style);
        AppendEscapedLatex(out, term.annotations);
        // mhchem reads "^" and "v" as gas and precipitate arrows only when they stand apart, hence
        // the leading blank; without it "^" would start a superscript.
        if (term.suffix == "\u2191")
            out.append(" ^");
        else if (term.suffix == "\u2193")
            out.append(" v");
        else
            out.append(term.suffix);
    }
    out.append("}");
    return out;
}

}   // namespace

// The match is exact and case-sensitive; on false, `format` keeps its earlier value.
bool ParseAnswerFormat(std::string_view name, AnswerFormat& format)
{
    // clang-format off
    const std::pair<std::string_view, AnswerFormat> kNames[] = {
        {"text", AnswerFormat::Text}, {"unicode", AnswerFormat::Unicode},
        {"latex", AnswerFormat::Latex}, {"html", AnswerFormat::Html}};
    for (const auto& [known, value] : kNames)
        if (name == known) {
            format = value;
            return true;
        }
    return false;
}

std::string FormatAnswer(const AnswerView& answer, AnswerFormat format)
{
    if (format == AnswerFormat::Latex)
        return FormatLatex(answer);
    const Style style{format};
    const bool html = format == AnswerFormat::Html;
    // Sign, annotations and suffix are free text, so HTML needs them escaped: "<=>" becomes
    // "&lt;=&gt;".
    auto plain = [html](std::string& out, std::string_view text) {
        if (html)
            AppendEscapedHtml(out, text);
        else
            out.append(text);
    };
    // clang-format on
    std::string out;
    for (std::size_t t = 0; t < answer.terms.size(); ++t) {
        const AnswerTerm& term = answer.terms[t];
        if (static_cast<int>(t) == answer.reactants)
            plain(out, answer.sign);
        else if (t > 0)
            out.append(term.loss ? "-" : "+");
        if (term.coefficient != "1")
            out.append(term.coefficient);
        if (format == AnswerFormat::Text)
            out.append(term.formula);
        else
            WriteFormula(out, term.formula, style);
        plain(out, term.annotations);
        plain(out, term.suffix);
    }
    return out;
}

std::string FormatAnswer(const CChemEquation& chem, AnswerFormat format)
{
    if (format == AnswerFormat::Text)
        return chem.GetResult();
    std::vector<AnswerTerm> terms(static_cast<std::size_t>(chem.TermCount()));
    for (int t = 0; t < chem.TermCount(); ++t) {
        AnswerTerm& term = terms[static_cast<std::size_t>(t)];
        // Assigning the whole term starts its annotations empty; the loop below joins them in
        // index order.
        term = {chem.TermText(t), chem.TermSuffix(t), chem.Coefficient(t), chem.TermIsLoss(t), {}};
        for (int k = 0; k < chem.TermAnnotationCount(t); ++k)
            term.annotations += chem.TermAnnotation(t, k);
    }
    // The view only spans `terms`, which outlives the call; the result is an owned string.
    return FormatAnswer(AnswerView{terms, chem.Reactants(), chem.Sign()}, format);
}

}   // namespace korvel
