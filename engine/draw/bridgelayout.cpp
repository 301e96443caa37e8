#include "draw/bridgelayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>

#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "balance/chemequation.h"
#include "text/formulapieces.h"

namespace korvel {

namespace {

constexpr double kEquationSize = 20;   // the em of the equation
constexpr double kSmallSize = 13;      // counts, charges, a condition and the states
constexpr double kLabelSize = 14;
constexpr double kSubscriptDrop = 0.25 * kEquationSize;
constexpr double kSuperscriptRise = 0.42 * kEquationSize;
constexpr double kOperatorSpace = 0.22 * kEquationSize;   // either side of "+"
constexpr double kSignSpace = 0.3 * kEquationSize;        // either side of the reaction sign
constexpr double kConditionRise = 0.6 * kEquationSize;    // a condition's baseline over the equation's
// The bars of a long equals sign, as high over the baseline as those of "=".
constexpr double kEqualsBars[2] = {0.25 * kEquationSize, 0.43 * kEquationSize};
constexpr double kStateGap = 1;       // between the equation and the states over it
constexpr double kStatePadding = 3;   // at least between two states side by side
constexpr double kStroke = 1.2;
constexpr double kHeadLength = 7;
constexpr double kHeadHalfWidth = 3;
constexpr double kClearance = 2;   // between the states (or the equation) and an arrow's ends
constexpr double kRise = 12;       // from an arrow's ends to its row
constexpr double kLabelGap = 3;    // between a row's line and its label
constexpr double kRowGap = 6;      // between a label and the next row out
constexpr double kRowHeight = kLabelGap + (kAscent + kDescent) * kLabelSize + kRowGap;
constexpr double kLabelPadding = 6;                       // at least between a label and a line or another label, across
constexpr double kSelfArrowWidth = 1.2 * kEquationSize;   // at least, an arrow from an element to itself
constexpr double kSpanGap = 8;                            // at least between two arrows of one row
constexpr double kMargin = 10;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Span {
    double left = kInfinity;   // empty until something is set in it
    double right = -kInfinity;

    bool Empty() const { return left > right; }
    double Centre() const { return (left + right) / 2; }
    void Add(const Span& other)
    {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
    }
};

enum class Place { Line, Subscript, Superscript };

// Sets the equation glyph by glyph along one line, baseline 0, into runs of
// one size, height and term each.
class Typesetter {
public:
    explicit Typesetter(std::vector<DrawText>& runs) : m_runs(runs) {}

    Span Add(std::string_view text, Place place, int term)
    {
        const double size = place == Place::Line ? kEquationSize : kSmallSize;
        const double baseline = place == Place::Subscript     ? kSubscriptDrop
                                : place == Place::Superscript ? -kSuperscriptRise
                                                              : 0;
        if (!m_joinable || m_runs.back().size != size || m_runs.back().baseline != baseline || m_runs.back().term != term)
            m_runs.push_back({"", {}, baseline, size, Ink::Formula, term});
        DrawText& run = m_runs.back();
        double width = 0;
        const std::vector<double> left = PlaceGlyphs(text, m_x, size, &width);
        run.text.append(text);
        run.glyphX.insert(run.glyphX.end(), left.begin(), left.end());
        const Span span{m_x, m_x + width};
        m_x += width;
        m_joinable = true;
        return span;
    }

    void Space(double width)
    {
        m_x += width;
        m_joinable = false;
    }

    double X() const { return m_x; }

private:
    std::vector<DrawText>& m_runs;
    double m_x = 0;
    bool m_joinable = false;   // the last run ends where the next glyph goes
};

// A term as set: where it lies, and the glyph each byte of its formula begins.
struct SetTerm {
    std::string_view formula;
    std::vector<Span> glyphAt;   // empty spans for bytes inside a glyph, a count or a charge
    Span whole;
};

// The formula as textbooks print it: atom counts and group multipliers as
// subscripts, the number after a hydrate dot on the line, a charge ("^3+",
// "{2-}") as a superscript with a real minus.
std::vector<Span> SetFormula(Typesetter& set, std::string_view formula, int term)
{
    std::vector<Span> glyphAt(formula.size());
    ForEachFormulaPiece(formula, [&](const FormulaPiece& piece) {
        switch (piece.kind) {
        case FormulaPiece::Count: set.Add(piece.text, Place::Subscript, term); break;
        case FormulaPiece::Charge:
            set.Add(std::string(piece.text).append(piece.sign == '-' ? "\u2212" : "+"), Place::Superscript, term);
            break;
        default: glyphAt[piece.at] = set.Add(piece.text, Place::Line, term);
        }
    });
    return glyphAt;
}

// The condition between two equals signs ("=点燃=" gives "点燃"); empty for another sign.
std::string_view Condition(std::string_view sign)
{
    if (sign.empty() || sign.front() != '=')
        return {};
    const std::size_t first = sign.find_first_not_of('=');
    if (first == std::string_view::npos)
        return {};
    return sign.substr(first, sign.find_last_not_of('=') - first + 1);
}

// The equation on one line, baseline 0; a condition over a long equals sign.
struct SetEquation {
    std::vector<SetTerm> terms;
    std::vector<double> separators;   // the middle of the "+" or the sign before each term; 0 for the first
    std::vector<DrawText> runs;
    std::vector<DrawLine> lines;
    double top = 0;
    double bottom = 0;
};

// `extra`: room added about the separator before each term, half on either side.
SetEquation Typeset(const AnswerView& answer, const std::vector<double>& extra)
{
    SetEquation out;
    Typesetter set(out.runs);
    for (std::size_t t = 0; t < answer.terms.size(); ++t) {
        const AnswerTerm& term = answer.terms[t];
        const int index = static_cast<int>(t);
        const double start = set.X();
        if (index == answer.reactants) {
            set.Space(kSignSpace + extra[t] / 2);
            const std::string_view sign = answer.sign.empty() ? std::string_view("=") : answer.sign;
            const std::string_view condition = Condition(sign);
            if (condition.empty()) {
                set.Add(sign, Place::Line, -1);
            } else {
                double width = 0;
                PlaceGlyphs(condition, 0, kSmallSize, &width);
                const double length = std::max(width + 0.4 * kEquationSize, 1.2 * kEquationSize);
                const double left = set.X();
                out.runs.push_back({std::string(condition), PlaceGlyphs(condition, left + (length - width) / 2, kSmallSize),
                                    -kConditionRise, kSmallSize, Ink::Formula, -1});
                for (double bar : kEqualsBars)
                    out.lines.push_back({{{left, -bar}, {left + length, -bar}}, kStroke, Ink::Formula});
                set.Space(length);
            }
            set.Space(kSignSpace + extra[t] / 2);
        } else if (t > 0) {
            set.Space(kOperatorSpace + extra[t] / 2);
            set.Add(term.loss ? "-" : "+", Place::Line, -1);
            set.Space(kOperatorSpace + extra[t] / 2);
        }
        out.separators.push_back(t == 0 ? 0 : (start + set.X()) / 2);
        SetTerm& placed = out.terms.emplace_back();
        placed.formula = term.formula;
        if (term.coefficient != "1")
            placed.whole.Add(set.Add(term.coefficient, Place::Line, index));
        const double formulaStart = set.X();
        placed.glyphAt = SetFormula(set, term.formula, index);
        placed.whole.Add({formulaStart, set.X()});
        if (!term.suffix.empty())
            placed.whole.Add(set.Add(term.suffix, Place::Line, index));
    }
    for (const DrawText& run : out.runs) {
        const Box box = TextBox(run);
        out.top = std::min(out.top, box.top);
        out.bottom = std::max(out.bottom, box.bottom);
    }
    return out;
}

// ---- where the elements are ----------------------------------------------

constexpr std::size_t kNone = std::string_view::npos;

// Where `symbol` stands in `formula` within [from, to): a whole symbol, so
// that C is not taken for the C of Cl.
std::size_t FindSymbol(std::string_view formula, std::string_view symbol, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i + symbol.size() <= to; ++i)
        if (formula.compare(i, symbol.size(), symbol) == 0
            && (i + symbol.size() == formula.size() || !IsSmall(formula[i + symbol.size()])))
            return i;
    return kNone;
}

// Where a polyatomic ion is written in `formula`: not followed by a digit or
// a small letter, so that ClO is not found in ClO3.
std::size_t FindIon(std::string_view formula, std::string_view ion)
{
    for (std::size_t at = formula.find(ion); at != kNone; at = formula.find(ion, at + 1)) {
        const std::size_t end = at + ion.size();
        if (end == formula.size() || (!IsDigit(formula[end]) && !IsSmall(formula[end])))
            return at;
    }
    return kNone;
}

// The glyphs of `element` at its site with `state` in a term: inside the ion
// the site is written with (the N of NH4 or of NO3 in NH4NO3), else its first
// symbol outside the ions of its other sites.
Span ElementGlyphs(const SetTerm& term, const std::vector<SiteState>& sites, ElementSymbol element, const Fraction& state)
{
    const std::string_view formula = term.formula;
    const std::string_view symbol = element.Text();
    auto ionSpan = [formula](const SiteState& site) -> std::pair<std::size_t, std::size_t> {
        const std::size_t at = site.ion != nullptr ? FindIon(formula, site.ion) : kNone;
        return at == kNone ? std::pair(kNone, kNone) : std::pair(at, at + std::strlen(site.ion));
    };
    std::size_t at = kNone;
    for (const SiteState& site : sites) {
        if (element != site.symbol || !site.decided || site.state != state)
            continue;
        if (const auto [begin, end] = ionSpan(site); begin != kNone)
            at = FindSymbol(formula, symbol, begin, end);
    }
    for (std::size_t i = FindSymbol(formula, symbol, 0, formula.size()); at == kNone && i != kNone;
         i = FindSymbol(formula, symbol, i + 1, formula.size())) {
        const bool inOtherIon = std::any_of(sites.begin(), sites.end(), [&](const SiteState& site) {
            const auto [begin, end] = ionSpan(site);
            return element == site.symbol && site.state != state && begin != kNone && i >= begin && i < end;
        });
        if (!inOtherIon)
            at = i;
    }
    if (at == kNone)
        at = FindSymbol(formula, symbol, 0, formula.size());
    if (at == kNone || term.glyphAt[at].Empty())
        return term.whole;
    Span glyphs = term.glyphAt[at];
    glyphs.Add(term.glyphAt[at + symbol.size() - 1]);
    return glyphs;
}

// ---- the states over the elements ----------------------------------------

struct State {
    Span element;
    std::string text;
    int term;
    double left = 0;   // where it is set
    double width = 0;
};

// Sets the states side by side, each as near its element as the others let
// it: neighbours that would touch move apart as a group, about their middle.
void SpreadStates(std::vector<State>& states)
{
    std::sort(states.begin(), states.end(),
              [](const State& a, const State& b) { return a.element.Centre() < b.element.Centre(); });
    struct Group {
        std::size_t first, end;
        double left, width, wanted;   // wanted: the sum of the lefts each member wants, less its offset
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const double wanted = states[i].element.Centre() - states[i].width / 2;
        groups.push_back({i, i + 1, wanted, states[i].width, wanted});
        while (groups.size() > 1) {
            Group& last = groups.back();
            Group& before = groups[groups.size() - 2];
            if (before.left + before.width + kStatePadding <= last.left)
                break;
            const double offset = before.width + kStatePadding;
            const auto members = static_cast<double>(last.end - before.first);
            before.wanted += last.wanted - offset * static_cast<double>(last.end - last.first);
            before.width = offset + last.width;
            before.end = last.end;
            before.left = before.wanted / members;
            groups.pop_back();
        }
    }
    for (const Group& group : groups) {
        double x = group.left;
        for (std::size_t i = group.first; i < group.end; ++i) {
            states[i].left = x;
            x += states[i].width + kStatePadding;
        }
    }
}

// ---- the arrows ----------------------------------------------------------

struct Arrow {
    Ink ink;
    bool below;   // under the equation
    std::string label;
    Span from;       // the glyphs of the element it leaves
    Span to;         // and of the one it points at
    double x1 = 0;   // where it leaves
    double x2 = 0;   // where it comes back
    int row = 0;
    double labelLeft = 0;
    double labelWidth = 0;

    double Left() const { return std::min(x1, x2); }
    double Right() const { return std::max(x1, x2); }
};

// Arrows that leave one element on one side share its width: those going
// left on its left, the farther ones nearer its middle, so that the outer
// arrows' lines do not cross the inner ones'. Arrows that point at one
// element meet in one arrowhead, over its middle where none leaves it.
void PlaceEnds(std::vector<Arrow>& arrows)
{
    struct End {
        Arrow* arrow;
        bool from;
        Span glyphs;
        double other;
    };
    std::vector<End> ends;
    for (Arrow& arrow : arrows) {
        ends.push_back({&arrow, true, arrow.from, arrow.to.Centre()});
        ends.push_back({&arrow, false, arrow.to, arrow.from.Centre()});
    }
    auto key = [](const End& end) {
        const double centre = end.glyphs.Centre();
        const int direction = !end.from ? 1 : end.other < centre - 0.5 ? 0 : end.other > centre + 0.5 ? 2 : 1;
        return std::tuple(end.arrow->below, end.glyphs.left, direction, end.from ? -end.other : 0.0, end.from ? 0 : 1);
    };
    std::sort(ends.begin(), ends.end(), [&](const End& a, const End& b) { return key(a) < key(b); });
    for (std::size_t first = 0; first < ends.size();) {
        std::size_t end = first + 1;
        while (end < ends.size() && ends[end].arrow->below == ends[first].arrow->below
               && ends[end].glyphs.left == ends[first].glyphs.left)
            ++end;
        const auto pointedAt = static_cast<std::size_t>(std::count_if(ends.begin() + static_cast<std::ptrdiff_t>(first),
                                                                      ends.begin() + static_cast<std::ptrdiff_t>(end),
                                                                      [](const End& e) { return !e.from; }));
        const std::size_t slots = end - first - (pointedAt > 0 ? pointedAt - 1 : 0);
        const Span glyphs = ends[first].glyphs;
        std::size_t slot = 0;
        for (std::size_t i = first; i < end; ++i) {
            const double x = glyphs.left
                             + (glyphs.right - glyphs.left) * (static_cast<double>(slot) + 0.5) / static_cast<double>(slots);
            (ends[i].from ? ends[i].arrow->x1 : ends[i].arrow->x2) = x;
            if (ends[i].from || i + 1 == end || ends[i + 1].from)
                ++slot;
        }
        first = end;
    }
    // An element that gives electrons to itself (歧化 in a 单线桥) gets a
    // bridge from 15 % to 85 % of its glyphs, widened about their middle to
    // kSelfArrowWidth where that is narrower: Cl alone would make a hook.
    for (Arrow& arrow : arrows)
        if (arrow.from.left == arrow.to.left && arrow.x1 < arrow.x2) {
            const double half = std::max(0.35 * (arrow.from.right - arrow.from.left), kSelfArrowWidth / 2);
            arrow.x1 = arrow.from.Centre() - half;
            arrow.x2 = arrow.from.Centre() + half;
        }
}

// Rows outwards from the equation, narrow arrows first, so that an arrow
// that spans another runs outside it; an arrow shares a row only with arrows
// that neither it nor its label (centred) would touch.
void AssignRows(std::vector<Arrow*>& side)
{
    std::stable_sort(side.begin(), side.end(), [](const Arrow* a, const Arrow* b) {
        return std::pair(a->Right() - a->Left(), a->Left()) < std::pair(b->Right() - b->Left(), b->Left());
    });
    std::vector<std::vector<Span>> rows;
    for (Arrow* arrow : side) {
        const double centre = (arrow->Left() + arrow->Right()) / 2;
        Span extent{arrow->Left() - kSpanGap / 2, arrow->Right() + kSpanGap / 2};
        extent.Add({centre - arrow->labelWidth / 2 - kLabelPadding / 2, centre + arrow->labelWidth / 2 + kLabelPadding / 2});
        std::size_t row = 0;
        while (row < rows.size() && std::any_of(rows[row].begin(), rows[row].end(), [&](const Span& taken) {
                   return taken.left < extent.right && extent.left < taken.right;
               }))
            ++row;
        if (row == rows.size())
            rows.emplace_back();
        rows[row].push_back(extent);
        arrow->row = static_cast<int>(row);
    }
}

// Each label over (or under) its row's line, as near the middle of its arrow
// as it can be without touching another label of the row or a line of an
// arrow that runs further out, whose ends pass through this row.
void PlaceLabels(const std::vector<Arrow*>& side)
{
    int rows = 0;
    for (const Arrow* arrow : side)
        rows = std::max(rows, arrow->row + 1);
    for (int row = 0; row < rows; ++row) {
        std::vector<double> crossing;
        std::vector<Arrow*> here;
        for (Arrow* arrow : side) {
            if (arrow->row > row) {
                crossing.push_back(arrow->x1);
                crossing.push_back(arrow->x2);
            } else if (arrow->row == row) {
                here.push_back(arrow);
            }
        }
        std::sort(here.begin(), here.end(),
                  [](const Arrow* a, const Arrow* b) { return a->Left() + a->Right() < b->Left() + b->Right(); });
        std::vector<Span> placed;
        for (Arrow* arrow : here) {
            const double width = arrow->labelWidth;
            const double wanted = (arrow->Left() + arrow->Right() - width) / 2;
            auto fits = [&](double left) {
                const double right = left + width;
                return std::none_of(crossing.begin(), crossing.end(),
                                    [&](double x) { return x > left - kLabelPadding && x < right + kLabelPadding; })
                       && std::none_of(placed.begin(), placed.end(), [&](const Span& p) {
                              return p.left < right + kLabelPadding && left < p.right + kLabelPadding;
                          });
            };
            // Beyond everything that is in the way there is always room.
            double farRight = wanted;
            std::vector<double> candidates = {wanted};
            for (double x : crossing) {
                candidates.push_back(x + kLabelPadding);
                candidates.push_back(x - kLabelPadding - width);
                farRight = std::max(farRight, x + kLabelPadding);
            }
            for (const Span& p : placed) {
                candidates.push_back(p.right + kLabelPadding);
                candidates.push_back(p.left - kLabelPadding - width);
                farRight = std::max(farRight, p.right + kLabelPadding);
            }
            double best = farRight;
            for (double left : candidates)
                if (std::abs(left - wanted) < std::abs(best - wanted) && fits(left))
                    best = left;
            arrow->labelLeft = best;
            placed.push_back({best, best + width});
        }
    }
}

// "e⁻" for one electron, "10e⁻" for ten.
std::string Electrons(const Fraction& count) { return (count == Fraction(1) ? std::string() : count.Text()) + "e\u207B"; }

// Where an element loses or gains electrons in the reactants: the term and
// the state it leaves, and how many electrons in all.
struct Site {
    int term;
    ElementSymbol element;
    Fraction state;
    Fraction electrons;
};

void AddToSite(std::vector<Site>& sites, const StateChange& change)
{
    for (Site& site : sites)
        if (site.term == change.fromTerm && site.element == change.element && site.state == change.from) {
            site.electrons += change.electrons;
            return;
        }
    sites.push_back({change.fromTerm, change.element, change.from, change.electrons});
}

BridgeStatus Status(const ElectronTransfer& transfer, BridgeKind kind, std::size_t terms)
{
    if (!transfer.IsRedox())
        return transfer.undecided.empty() ? BridgeStatus::NoTransfer : BridgeStatus::Undecided;
    if (!transfer.decided || transfer.states.size() != terms)
        return BridgeStatus::Undecided;
    const auto has = [&transfer](ElectronKind kind) {
        return std::any_of(transfer.changes.begin(), transfer.changes.end(),
                           [kind](const StateChange& c) { return c.kind == kind; });
    };
    if (kind == BridgeKind::Single && !(has(ElectronKind::Loss) && has(ElectronKind::Gain)))
        return BridgeStatus::OneSided;
    return BridgeStatus::Drawn;
}

// One layout of the picture, before it is drawn.
struct Arrangement {
    SetEquation set;
    std::vector<State> states;
    std::vector<Arrow> arrows;
};

// `rows`: the rows of the arrows, in the order of the changes, as an earlier
// arrangement found them; empty to find them.
Arrangement Arrange(const AnswerView& answer, const ElectronTransfer& transfer, BridgeKind kind,
                    const std::vector<double>& extra, const std::vector<int>& rows)
{
    Arrangement arrangement{Typeset(answer, extra), {}, {}};
    const SetEquation& set = arrangement.set;
    auto glyphs = [&](int term, ElementSymbol element, const Fraction& state) {
        const auto t = static_cast<std::size_t>(term);
        return ElementGlyphs(set.terms[t], transfer.states[t], element, state);
    };

    // The states of every changing element, once for each place.
    std::vector<State>& states = arrangement.states;
    auto addState = [&](int term, ElementSymbol element, const Fraction& state) {
        const Span where = glyphs(term, element, state);
        if (std::any_of(states.begin(), states.end(),
                        [&](const State& s) { return s.term == term && s.element.left == where.left; }))
            return;
        std::string text = state.SignedText();
        if (text[0] == '-')
            text.replace(0, 1, "\u2212");   // a real minus, as printed
        State placed{where, std::move(text), term};
        PlaceGlyphs(placed.text, 0, kSmallSize, &placed.width);
        states.push_back(std::move(placed));
    };
    for (const StateChange& change : transfer.changes) {
        addState(change.fromTerm, change.element, change.from);
        addState(change.toTerm, change.element, change.to);
    }
    SpreadStates(states);

    std::vector<Arrow>& arrows = arrangement.arrows;
    if (kind == BridgeKind::Double) {
        for (const BridgeChange& shown : BridgeChanges(transfer)) {
            const StateChange& change = shown.change;
            const bool loss = change.kind == ElectronKind::Loss;
            arrows.push_back({loss ? Ink::Loss : Ink::Gain, !loss, BridgeLabel(change),
                              glyphs(change.fromTerm, change.element, change.from),
                              glyphs(change.toTerm, change.element, change.to)});
        }
    } else {
        std::vector<Site> losing, gaining;
        for (const StateChange& change : transfer.changes)
            AddToSite(change.kind == ElectronKind::Loss ? losing : gaining, change);
        // Electrons pass from the losing sites to the gaining ones in turn.
        std::size_t l = 0, g = 0;
        while (l < losing.size() && g < gaining.size()) {
            const Fraction passed = std::min(losing[l].electrons, gaining[g].electrons);
            if (passed.Sign() > 0)
                arrows.push_back({Ink::Transfer, false, Electrons(passed),
                                  glyphs(losing[l].term, losing[l].element, losing[l].state),
                                  glyphs(gaining[g].term, gaining[g].element, gaining[g].state)});
            losing[l].electrons -= passed;
            gaining[g].electrons -= passed;
            l += losing[l].electrons.Sign() <= 0 ? 1 : 0;
            g += gaining[g].electrons.Sign() <= 0 ? 1 : 0;
        }
    }
    for (Arrow& arrow : arrows)
        PlaceGlyphs(arrow.label, 0, kLabelSize, &arrow.labelWidth);
    PlaceEnds(arrows);
    for (std::size_t a = 0; a < rows.size() && a < arrows.size(); ++a)
        arrows[a].row = rows[a];
    for (bool below : {false, true}) {
        std::vector<Arrow*> side;
        for (Arrow& arrow : arrows)
            if (arrow.below == below)
                side.push_back(&arrow);
        if (rows.empty())
            AssignRows(side);
        PlaceLabels(side);
    }

    return arrangement;
}

// The least room to add at x0 (everything right of it moves right) so that
// a label `width` wide finds room between the lines at a and b with its
// middle over its arrow [left, right]; none where room at x0 cannot do it.
std::optional<double> RoomNeeded(double x0, double a, double b, double left, double right, double width)
{
    struct Bound {
        double value;
        bool moves;
    };
    const Bound lows[] = {{a + kLabelPadding + width / 2, a > x0}, {left, left > x0}};
    const Bound highs[] = {{b - kLabelPadding - width / 2, b > x0}, {right, right > x0}};
    double least = 0;
    double most = kInfinity;
    for (const Bound& low : lows) {
        for (const Bound& high : highs) {
            if (low.moves == high.moves) {
                if (low.value > high.value + 1e-9)
                    return std::nullopt;
            } else if (high.moves) {
                least = std::max(least, low.value - high.value);
            } else {
                most = std::min(most, high.value - low.value);
            }
        }
    }
    if (least > most)
        return std::nullopt;
    return least;
}

// Room to add at one sign, as (the term after the sign, how much), for the
// innermost label that does not stand over its arrow and that room can bring
// there; none when every label that can stand over its arrow does.
std::optional<std::pair<std::size_t, double>> Widening(const Arrangement& arrangement)
{
    std::vector<const Arrow*> order;
    for (const Arrow& arrow : arrangement.arrows)
        order.push_back(&arrow);
    std::stable_sort(order.begin(), order.end(), [](const Arrow* a, const Arrow* b) { return a->row < b->row; });
    const std::vector<double>& separators = arrangement.set.separators;
    for (const Arrow* arrow : order) {
        const double middle = arrow->labelLeft + arrow->labelWidth / 2;
        if (middle >= arrow->Left() - 1e-9 && middle <= arrow->Right() + 1e-9)
            continue;
        // The lines that pass through the label's row, and the gaps between them.
        std::vector<double> lines = {-kInfinity, kInfinity};
        for (const Arrow& other : arrangement.arrows)
            if (other.below == arrow->below && other.row > arrow->row) {
                lines.push_back(other.x1);
                lines.push_back(other.x2);
            }
        std::sort(lines.begin(), lines.end());
        std::optional<std::pair<std::size_t, double>> best;
        for (std::size_t gap = 0; gap + 1 < lines.size(); ++gap) {
            for (std::size_t t = 1; t < separators.size(); ++t) {
                if (separators[t] <= lines[gap] || separators[t] >= lines[gap + 1])
                    continue;
                const auto room = RoomNeeded(separators[t], lines[gap], lines[gap + 1], arrow->Left(), arrow->Right(),
                                             arrow->labelWidth);
                if (room && (!best || *room < best->second))
                    best = std::pair(t, *room);
            }
        }
        // Room there already: the row's other labels are in the way, which room cannot mend.
        if (best && best->second > 0.5)
            return std::pair(best->first, std::ceil(best->second));
    }
    return std::nullopt;
}

DrawList Draw(Arrangement&& arrangement)
{
    SetEquation& set = arrangement.set;
    DrawList list;
    // From the equation outwards: the states over it, then the rows.
    list.texts = std::move(set.runs);
    list.lines = std::move(set.lines);
    const double stateBaseline = set.top - kStateGap - kDescent * kSmallSize;
    for (State& state : arrangement.states) {
        std::vector<double> glyphX = PlaceGlyphs(state.text, state.left, kSmallSize);
        list.texts.push_back({std::move(state.text), std::move(glyphX), stateBaseline, kSmallSize, Ink::State, state.term});
    }
    const double overStart = stateBaseline - kAscent * kSmallSize - kClearance;
    const double underStart = set.bottom + kClearance;
    for (const Arrow& arrow : arrangement.arrows) {
        const double out = arrow.below ? 1 : -1;   // the direction away from the equation
        const double start = arrow.below ? underStart : overStart;
        const double row = start + out * (kRise + arrow.row * kRowHeight);
        const double base = start + out * kHeadLength;
        list.lines.push_back({{{arrow.x1, start}, {arrow.x1, row}, {arrow.x2, row}, {arrow.x2, base}}, kStroke, arrow.ink});
        list.arrowheads.push_back(
            {{arrow.x2, start}, {arrow.x2 - kHeadHalfWidth, base}, {arrow.x2 + kHeadHalfWidth, base}, arrow.ink});
        const double baseline = arrow.below ? row + kLabelGap + kAscent * kLabelSize
                                            : row - kLabelGap - kDescent * kLabelSize;
        list.texts.push_back(
            {arrow.label, PlaceGlyphs(arrow.label, arrow.labelLeft, kLabelSize), baseline, kLabelSize, arrow.ink, -1});
    }

    // Everything moved so that the picture starts at the margin.
    Span across, down;
    for (const DrawText& text : list.texts) {
        const Box box = TextBox(text);
        across.Add({box.left, box.right});
        down.Add({box.top, box.bottom});
    }
    for (const DrawLine& line : list.lines)
        for (const Point& p : line.points) {
            across.Add({p.x - kStroke, p.x + kStroke});
            down.Add({p.y - kStroke, p.y + kStroke});
        }
    for (const DrawArrowhead& head : list.arrowheads)
        for (const Point& p : {head.tip, head.left, head.right}) {
            across.Add({p.x, p.x});
            down.Add({p.y, p.y});
        }
    const double dx = kMargin - across.left;
    const double dy = kMargin - down.left;
    auto move = [dx, dy](Point& p) {
        p.x += dx;
        p.y += dy;
    };
    for (DrawText& text : list.texts) {
        for (double& x : text.glyphX)
            x += dx;
        text.baseline += dy;
    }
    for (DrawLine& line : list.lines)
        for (Point& p : line.points)
            move(p);
    for (DrawArrowhead& head : list.arrowheads) {
        move(head.tip);
        move(head.left);
        move(head.right);
    }
    list.width = across.right - across.left + 2 * kMargin;
    list.height = down.right - down.left + 2 * kMargin;
    return list;
}

}   // namespace

Bridge LayoutBridge(const AnswerView& answer, const ElectronTransfer& transfer, BridgeKind kind)
{
    Bridge bridge;
    bridge.status = Status(transfer, kind, answer.terms.size());
    if (bridge.status != BridgeStatus::Drawn)
        return bridge;
    // Where labels stand aside from their arrows, the equation is spaced out
    // at a sign, as a teacher spaces it out on the blackboard, and laid out
    // again; a few rounds settle even a crowded one.
    // The rows stay as the first arrangement found them: spacing keeps
    // everything in its order, so that arrows that met still meet.
    std::vector<double> extra(answer.terms.size(), 0);
    Arrangement arrangement = Arrange(answer, transfer, kind, extra, {});
    std::vector<int> rows;
    for (const Arrow& arrow : arrangement.arrows)
        rows.push_back(arrow.row);
    for (std::size_t round = 0; round < 2 * arrangement.arrows.size() + 2; ++round) {
        const auto widening = Widening(arrangement);
        if (!widening)
            break;
        extra[widening->first] += widening->second;
        arrangement = Arrange(answer, transfer, kind, extra, rows);
    }
    bridge.drawing = Draw(std::move(arrangement));
    return bridge;
}

Bridge LayoutBridge(const CChemEquation& chem, const ElectronTransfer& transfer, BridgeKind kind)
{
    std::vector<AnswerTerm> terms(static_cast<std::size_t>(chem.TermCount()));
    for (int t = 0; t < chem.TermCount(); ++t)
        terms[static_cast<std::size_t>(t)] = {
            chem.TermText(t), chem.TermSuffix(t), chem.Coefficient(t), chem.TermIsLoss(t), {}};
    return LayoutBridge(AnswerView{terms, chem.Reactants(), chem.Sign()}, transfer, kind);
}

Bridge LayoutBridge(const CChemEquation& chem, BridgeKind kind)
{
    const std::vector<EquationTerm> terms = BalancedTerms(chem);
    if (terms.empty())
        return {BridgeStatus::Undecided, {}};
    return LayoutBridge(chem, AnalyseElectronTransfer(terms), kind);
}

}   // namespace korvel
