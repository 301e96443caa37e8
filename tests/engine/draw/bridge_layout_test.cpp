// The 双线桥 and 单线桥 as the layout draws them, checked on the drawlist
// itself: every arrow leaves and reaches its element in the right term, the
// states stand over their elements, nothing crosses or overlaps a label, and
// the SVG written from the list parses with every text in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "draw/drawlistsvg.h"
#include "textbook_equations.h"
#include "../../cli/shell.h"

namespace {

using korvel::Box;
using korvel::BridgeKind;
using korvel::BridgeStatus;
using korvel::DrawList;
using korvel::DrawText;
using korvel::Ink;
using korvel::Point;

// One arrow as a teacher draws it. The terms are written as the picture sets
// them (counts and charges as plain characters, minus as "−"), with the
// element the arrow leaves or reaches in brackets: "2K[Mn]O4".
struct ArrowCase {
    Ink ink;
    const char* from;
    const char* fromState;   // the state written over it; nullptr where another row says it
    const char* to;
    const char* toState;
    const char* label;
};

struct BridgeCase {
    const char* name;
    const char* equation;
    std::vector<ArrowCase> doubleBridge;
    std::vector<ArrowCase> singleBridge;
};

constexpr Ink kLoss = Ink::Loss;
constexpr Ink kGain = Ink::Gain;
constexpr Ink kOne = Ink::Transfer;

// clang-format off
const BridgeCase kCases[] = {
    {"permanganate and hydrochloric acid",
     "KMnO4+HCl=KCl+MnCl2+Cl2+H2O",
     {{kGain, "2K[Mn]O4", "+7", "2[Mn]Cl2", "+2", "得到 2×5e⁻，化合价降低，被还原"},
      {kLoss, "16H[Cl]", "−1", "5[Cl]2", "0", "失去 10×e⁻，化合价升高，被氧化"}},
     {{kOne, "16H[Cl]", nullptr, "2K[Mn]O4", nullptr, "10e⁻"}}},
    {"copper and concentrated nitric acid",
     "Cu+HNO3=Cu(NO3)2+NO2+H2O",
     {{kLoss, "[Cu]", "0", "[Cu](NO3)2", "+2", "失去 2e⁻，化合价升高，被氧化"},
      {kGain, "4H[N]O3", "+5", "2[N]O2", "+4", "得到 2×e⁻，化合价降低，被还原"}},
     {{kOne, "[Cu]", nullptr, "4H[N]O3", nullptr, "2e⁻"}}},
    {"copper and dilute nitric acid",
     "Cu+HNO3=Cu(NO3)2+NO+H2O",
     {{kLoss, "3[Cu]", "0", "3[Cu](NO3)2", "+2", "失去 3×2e⁻，化合价升高，被氧化"},
      {kGain, "8H[N]O3", "+5", "2[N]O", "+2", "得到 2×3e⁻，化合价降低，被还原"}},
     {{kOne, "3[Cu]", nullptr, "8H[N]O3", nullptr, "6e⁻"}}},
    {"归中: the states meet without crossing",
     "H2S+H2SO4=S+SO2+H2O",
     {{kLoss, "H2[S]", "−2", "[S]", "0", "失去 2e⁻，化合价升高，被氧化"},
      {kGain, "H2[S]O4", "+6", "[S]O2", "+4", "得到 2e⁻，化合价降低，被还原"}},
     {{kOne, "H2[S]", nullptr, "H2[S]O4", nullptr, "2e⁻"}}},
    {"歧化: one element rises and falls, its 单线桥 returns to it",
     "Cl2+NaOH=NaCl+NaClO+H2O",
     {{kGain, "[Cl]2", "0", "Na[Cl]", "−1", "得到 e⁻，化合价降低，被还原"},
      {kLoss, "[Cl]2", "0", "Na[Cl]O", "+1", "失去 e⁻，化合价升高，被氧化"}},
     {{kOne, "[Cl]2", nullptr, "[Cl]2", nullptr, "e⁻"}}},
    {"two changing elements in one reactant, a condition over the sign",
     "KClO3=MnO2,△=KCl+O2↑",
     {{kGain, "2K[Cl]O3", "+5", "2K[Cl]", "−1", "得到 2×6e⁻，化合价降低，被还原"},
      {kLoss, "2KCl[O]3", "−2", "3[O]2↑", "0", "失去 6×2e⁻，化合价升高，被氧化"}},
     {{kOne, "2KCl[O]3", nullptr, "2K[Cl]O3", nullptr, "12e⁻"}}},
    {"a fractional state",
     "Fe3O4+CO=高温=Fe+CO2",
     {{kGain, "[Fe]3O4", "+8/3", "3[Fe]", "0", "得到 8e⁻，化合价降低，被还原"},
      {kLoss, "4[C]O", "+2", "4[C]O2", "+4", "失去 4×2e⁻，化合价升高，被氧化"}},
     {{kOne, "4[C]O", nullptr, "[Fe]3O4", nullptr, "8e⁻"}}},
    {"an ionic equation, charges as superscripts",
     "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O",
     {{kGain, "[Mn]O4−", "+7", "[Mn]2+", "+2", "得到 5e⁻，化合价降低，被还原"},
      {kLoss, "5[Fe]2+", "+2", "5[Fe]3+", "+3", "失去 5×e⁻，化合价升高，被氧化"}},
     {{kOne, "5[Fe]2+", nullptr, "[Mn]O4−", nullptr, "5e⁻"}}},
    {"four changing elements, stacked in rows",
     "Cu2S+FeS2+O2=CuO+Fe2O3+SO2",
     {{kLoss, "[Cu]2S", "+1", "2[Cu]O", "+2", "失去 2×e⁻，化合价升高，被氧化"},
      {kLoss, "Cu2[S]", "−2", "9[S]O2", "+4", "失去 6e⁻，化合价升高，被氧化"},
      {kLoss, "4Fe[S]2", "−1", "9[S]O2", "+4", "失去 8×5e⁻，化合价升高，被氧化"},
      {kLoss, "4[Fe]S2", "+2", "2[Fe]2O3", "+3", "失去 4×e⁻，化合价升高，被氧化"},
      {kGain, "13[O]2", "0", "2Cu[O]", "−2", "得到 2×2e⁻，化合价降低，被还原"},
      {kGain, "13[O]2", "0", "2Fe2[O]3", "−2", "得到 6×2e⁻，化合价降低，被还原"},
      {kGain, "13[O]2", "0", "9S[O]2", "−2", "得到 18×2e⁻，化合价降低，被还原"}},
     {{kOne, "[Cu]2S", nullptr, "13[O]2", nullptr, "2e⁻"},
      {kOne, "Cu2[S]", nullptr, "13[O]2", nullptr, "6e⁻"},
      {kOne, "4Fe[S]2", nullptr, "13[O]2", nullptr, "40e⁻"},
      {kOne, "4[Fe]S2", nullptr, "13[O]2", nullptr, "4e⁻"}}},
    {"one element at two sites of one formula: the N of NH4 and of NO3",
     "NH4NO3=HNO3+N2+H2O",
     {{kLoss, "5[N]H4NO3", "−3", "4[N]2", "0", "失去 5×3e⁻，化合价升高，被氧化"},
      {kGain, "5NH4[N]O3", "+5", "4[N]2", "0", "得到 3×5e⁻，化合价降低，被还原"}},
     {{kOne, "5[N]H4NO3", nullptr, "5NH4[N]O3", nullptr, "15e⁻"}}},
    {"one element gives electrons to two",
     "KNO3+S+C=K2S+N2+CO2",
     {{kGain, "2K[N]O3", "+5", "[N]2", "0", "得到 2×5e⁻，化合价降低，被还原"},
      {kGain, "[S]", "0", "K2[S]", "−2", "得到 2e⁻，化合价降低，被还原"},
      {kLoss, "3[C]", "0", "3[C]O2", "+4", "失去 3×4e⁻，化合价升高，被氧化"}},
     {{kOne, "3[C]", nullptr, "2K[N]O3", nullptr, "10e⁻"}, {kOne, "3[C]", nullptr, "[S]", nullptr, "2e⁻"}}},
    {"an average's share is labelled whole, never as a fraction",
     "Na2S4O6+H2O2=Na2SO4+H2SO4+H2O",
     {{kLoss, "Na2[S]4O6", "+5/2", "Na2[S]O4", "+6", "失去 14e⁻，化合价升高，被氧化"},
      {kGain, "7H2[O]2", "−1", "3H2S[O]4", "−2", "得到 10×e⁻，化合价降低，被还原"},
      {kGain, "7H2[O]2", "−1", "4H2[O]", "−2", "得到 4×e⁻，化合价降低，被还原"}},
     {{kOne, "Na2[S]4O6", nullptr, "7H2[O]2", nullptr, "14e⁻"}}},
};
// clang-format on

struct Span {
    double left;
    double right;
};

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment from p to q passes through the inside of `box`, widened by `pad`.
bool Crosses(Point p, Point q, const Box& box, double pad)
{
    double t0 = 0, t1 = 1;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double edges[4][2] = {{-dx, p.x - (box.left - pad)},
                                {dx, (box.right + pad) - p.x},
                                {-dy, p.y - (box.top - pad)},
                                {dy, (box.bottom + pad) - p.y}};
    for (const auto& [direction, room] : edges) {
        if (direction == 0) {
            if (room <= 0)
                return false;
            continue;
        }
        const double t = room / direction;
        if (direction < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

std::string Plain(const char* marked)
{
    std::string text(marked);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '[' || c == ']'; }), text.end());
    return text;
}

// A balanced equation's picture, with what the checks ask of it.
class Picture {
public:
    Picture(const char* equation, BridgeKind kind) : m_chem(std::make_unique<CChemEquation>())
    {
        m_chem->SetEquation(equation);
        m_chem->Balance();
        m_bridge = korvel::LayoutBridge(*m_chem, kind);
        // Each term's glyphs in order, from the runs of the equation.
        m_terms.resize(static_cast<std::size_t>(m_chem->TermCount()));
        for (const DrawText& run : List().texts) {
            if (run.ink != Ink::Formula)
                continue;
            const Box box = korvel::TextBox(run);
            m_top = std::min(m_top, box.top);
            m_bottom = std::max(m_bottom, box.bottom);
            if (run.term < 0)
                continue;
            const std::vector<char32_t> points = korvel::CodePoints(run.text);
            for (std::size_t i = 0; i < points.size(); ++i)
                m_terms[static_cast<std::size_t>(run.term)].push_back(
                    {points[i], run.glyphX[i], run.glyphX[i] + korvel::GlyphAdvance(points[i]) * run.size});
        }
        for (auto& glyphs : m_terms)
            std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.left < b.left; });
    }

    BridgeStatus Status() const { return m_bridge.status; }
    const DrawList& List() const { return m_bridge.drawing; }
    double Top() const { return m_top; }
    double Bottom() const { return m_bottom; }

    // Where the bracketed element of a term written as "2K[Mn]O4" is drawn.
    Span Element(const char* marked) const
    {
        const std::string plain = Plain(marked);
        const std::vector<char32_t> wanted = korvel::CodePoints(plain);
        const std::size_t first = korvel::CodePoints(std::string(marked).substr(0, std::string(marked).find('['))).size();
        const std::size_t length = std::string(marked).find(']') - std::string(marked).find('[') - 1;
        int found = 0;
        Span span{0, 0};
        for (const auto& glyphs : m_terms) {
            std::vector<char32_t> drawn;
            for (const Glyph& glyph : glyphs)
                drawn.push_back(glyph.c);
            if (drawn != wanted)
                continue;
            ++found;
            span = {glyphs[first].left, glyphs[first + length - 1].right};
        }
        EXPECT_EQ(found, 1) << "the term " << plain << " as drawn";
        return span;
    }

private:
    struct Glyph {
        char32_t c;
        double left;
        double right;
    };
    std::unique_ptr<CChemEquation> m_chem;
    korvel::Bridge m_bridge;
    std::vector<std::vector<Glyph>> m_terms;
    double m_top = 1e9;
    double m_bottom = -1e9;
};

// The least width of an arrow from an element back to itself: 1.2 em of the
// equation's 20, so that the hook reads as an arrow.
constexpr double kSelfArrowWidth = 24;

bool Within(double x, Span span) { return x >= span.left && x <= span.right; }

// The arrow of `expected`: leaves its element and comes back down (or up) to
// the other with its head; its label stands along its row; the states stand
// over both elements.
void ExpectArrow(const Picture& picture, const ArrowCase& expected)
{
    SCOPED_TRACE(std::string(expected.from) + " → " + expected.to);
    const DrawList& list = picture.List();
    Span from = picture.Element(expected.from);
    Span to = picture.Element(expected.to);
    if (std::string(expected.from) == expected.to) {
        // A self-arrow may be wider than its element (SelfArrowIsReadable).
        const double middle = (from.left + from.right) / 2;
        from = to = {std::min(from.left, middle - kSelfArrowWidth / 2 - 0.01),
                     std::max(from.right, middle + kSelfArrowWidth / 2 + 0.01)};
    }
    const korvel::DrawLine* line = nullptr;
    int lines = 0;
    for (const korvel::DrawLine& candidate : list.lines)
        if (candidate.ink == expected.ink && Within(candidate.points.front().x, from)
            && Within(candidate.points.back().x, to)) {
            line = &candidate;
            ++lines;
        }
    ASSERT_EQ(lines, 1);
    const bool under = expected.ink == Ink::Gain;
    const Point start = line->points.front();
    EXPECT_TRUE(under ? start.y > picture.Bottom() : start.y < picture.Top()) << start.y;
    // The head's tip touches the level the arrow left from, over the element it points at.
    const auto head = std::find_if(list.arrowheads.begin(), list.arrowheads.end(), [&](const korvel::DrawArrowhead& h) {
        return h.ink == expected.ink && h.tip.x == line->points.back().x && h.tip.y == start.y;
    });
    ASSERT_NE(head, list.arrowheads.end());
    EXPECT_TRUE(Within(head->tip.x, to));

    // Its label: along its row line, on the side away from the equation, over the row's span.
    ASSERT_GE(line->points.size(), 3u);
    const double row = line->points[1].y;
    const Span across{std::min(line->points[1].x, line->points[2].x), std::max(line->points[1].x, line->points[2].x)};
    int labels = 0;
    for (const DrawText& text : list.texts) {
        if (text.ink != expected.ink || text.text != expected.label)
            continue;
        const Box box = korvel::TextBox(text);
        const double gap = under ? box.top - row : row - box.bottom;
        if (gap >= 0 && gap < 6 && box.left < across.right && across.left < box.right)
            ++labels;
    }
    EXPECT_EQ(labels, 1) << expected.label;

    for (const auto& [state, element] : {std::pair(expected.fromState, from), std::pair(expected.toState, to)}) {
        if (state == nullptr)
            continue;
        const auto over = std::find_if(list.texts.begin(), list.texts.end(), [&](const DrawText& t) {
            const Box box = korvel::TextBox(t);
            const double middle = (box.left + box.right) / 2;
            return t.ink == Ink::State && t.text == state && middle > element.left - 4 && middle < element.right + 4
                   && box.bottom <= picture.Top();
        });
        EXPECT_NE(over, list.texts.end()) << state;
    }
}

// What holds for every picture: each glyph has a position, everything lies
// inside the picture, no label or state overlaps another text, and no arrow
// crosses a text.
void ExpectClean(const Picture& picture)
{
    const DrawList& list = picture.List();
    auto inside = [&list](double x, double y) { return x >= 0 && y >= 0 && x <= list.width && y <= list.height; };
    for (const DrawText& text : list.texts) {
        EXPECT_EQ(text.glyphX.size(), korvel::CodePoints(text.text).size()) << text.text;
        const Box box = korvel::TextBox(text);
        EXPECT_TRUE(inside(box.left, box.top) && inside(box.right, box.bottom)) << text.text;
    }
    for (std::size_t a = 0; a < list.texts.size(); ++a)
        for (std::size_t b = a + 1; b < list.texts.size(); ++b)
            if (list.texts[a].ink != Ink::Formula || list.texts[b].ink != Ink::Formula) {
                EXPECT_FALSE(Overlap(korvel::TextBox(list.texts[a]), korvel::TextBox(list.texts[b])))
                    << list.texts[a].text << " / " << list.texts[b].text;
            }
    for (const korvel::DrawLine& line : list.lines)
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            EXPECT_TRUE(inside(line.points[i].x, line.points[i].y));
            for (const DrawText& text : list.texts)
                if (line.ink != Ink::Formula || text.ink != Ink::Formula) {
                    EXPECT_FALSE(Crosses(line.points[i], line.points[i + 1], korvel::TextBox(text), line.width / 2))
                        << text.text;
                }
        }
    for (const korvel::DrawArrowhead& head : list.arrowheads)
        for (const DrawText& text : list.texts)
            for (const auto& [p, q] :
                 {std::pair(head.tip, head.left), std::pair(head.left, head.right), std::pair(head.right, head.tip)})
                EXPECT_FALSE(Crosses(p, q, korvel::TextBox(text), 0)) << text.text;
}

TEST(BridgeLayout, DoubleBridgeArrowsLandOnTheirElements)
{
    for (const BridgeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Picture picture(c.equation, BridgeKind::Double);
        ASSERT_EQ(picture.Status(), BridgeStatus::Drawn);
        EXPECT_EQ(picture.List().lines.size()
                      - std::count_if(picture.List().lines.begin(), picture.List().lines.end(),
                                      [](const korvel::DrawLine& l) { return l.ink == Ink::Formula; }),
                  c.doubleBridge.size());
        for (const ArrowCase& arrow : c.doubleBridge)
            ExpectArrow(picture, arrow);
        ExpectClean(picture);
    }
}

TEST(BridgeLayout, SingleBridgeArrowsRunWithinTheReactants)
{
    for (const BridgeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Picture picture(c.equation, BridgeKind::Single);
        ASSERT_EQ(picture.Status(), BridgeStatus::Drawn);
        int arrows = 0;
        for (const korvel::DrawLine& line : picture.List().lines)
            arrows += line.ink == Ink::Transfer ? 1 : 0;
        EXPECT_EQ(arrows, static_cast<int>(c.singleBridge.size()));
        for (const ArrowCase& arrow : c.singleBridge)
            ExpectArrow(picture, arrow);
        ExpectClean(picture);
    }
}

TEST(BridgeLayout, NoBridgeWithoutADecidedTransfer)
{
    struct Case {
        const char* equation;
        BridgeStatus doubleBridge;
        BridgeStatus singleBridge;
    };
    // clang-format off
    const Case cases[] = {
        {"NaOH+HCl=NaCl+H2O", BridgeStatus::NoTransfer, BridgeStatus::NoTransfer},
        // Iron and carbon of ferrocene are beyond the rules.
        {"Fe(C5H5)2+O2=FeO+CO2+H2O", BridgeStatus::Undecided, BridgeStatus::Undecided},
        // A half-reaction: electrons lost, none gained among the terms.
        {"Zn-e^-=Zn^2+", BridgeStatus::Drawn, BridgeStatus::OneSided},
        {"Cu^2++e^-=Cu", BridgeStatus::Drawn, BridgeStatus::OneSided},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Picture doubleBridge(c.equation, BridgeKind::Double);
        const Picture singleBridge(c.equation, BridgeKind::Single);
        EXPECT_EQ(doubleBridge.Status(), c.doubleBridge);
        EXPECT_EQ(singleBridge.Status(), c.singleBridge);
        if (c.singleBridge != BridgeStatus::Drawn) {
            EXPECT_TRUE(singleBridge.List().texts.empty());
        }
        if (c.doubleBridge == BridgeStatus::Drawn)
            ExpectClean(doubleBridge);
    }
}

// The checks that need no table, on every textbook equation with a bridge.
TEST(BridgeLayout, EveryTextbookPictureIsClean)
{
    int drawn = 0;
    for (const char* equation : kTextbookEquations) {
        SCOPED_TRACE(equation);
        for (BridgeKind kind : {BridgeKind::Double, BridgeKind::Single}) {
            const Picture picture(equation, kind);
            if (picture.Status() != BridgeStatus::Drawn)
                continue;
            ++drawn;
            ExpectClean(picture);
        }
    }
    EXPECT_GT(drawn, 100);
}

// 歧化 in a 单线桥: the arrow leaves its element and comes back to it from
// 15 % to 85 % of its glyphs, widened about their middle to a readable width
// where the element is narrow (Cl alone is 17 of 20 px).
TEST(BridgeLayout, SelfArrowIsReadable)
{
    struct Case {
        const char* equation;
        const char* element;
    };
    // clang-format off
    const Case cases[] = {
        {"Cl2+NaOH=NaCl+NaClO3+H2O", "3[Cl]2"},
        {"Cl2+NaOH=NaCl+NaClO+H2O", "[Cl]2"},
        {"S+KOH=K2S+K2SO3+H2O", "3[S]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Picture picture(c.equation, BridgeKind::Single);
        ASSERT_EQ(picture.Status(), BridgeStatus::Drawn);
        const Span element = picture.Element(c.element);
        const double width = element.right - element.left;
        const double half = std::max(0.35 * width, kSelfArrowWidth / 2);
        const double middle = (element.left + element.right) / 2;
        int arrows = 0;
        for (const korvel::DrawLine& line : picture.List().lines) {
            if (line.ink != Ink::Transfer)
                continue;
            ++arrows;
            EXPECT_NEAR(line.points.front().x, middle - half, 0.5);
            EXPECT_NEAR(line.points.back().x, middle + half, 0.5);
        }
        EXPECT_EQ(arrows, 1);
        ExpectClean(picture);
    }
}

// The half-reaction's one arrow: from Zn over the equation to Zn²⁺.
TEST(BridgeLayout, HalfReactionHasItsOneArrow)
{
    const Picture picture("Zn-e^-=Zn^2+", BridgeKind::Double);
    EXPECT_EQ(picture.List().arrowheads.size(), 1u);
    ExpectArrow(picture, {kLoss, "[Zn]", "0", "[Zn]2+", "+2", "失去 2e⁻，化合价升高，被氧化"});
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The SVG is well-formed XML, and every text of the list is the content of
// one of its text elements, special characters and all.
TEST(BridgeSvg, ParsesWithEveryText)
{
    for (const char* equation : {"KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "Cu2S+FeS2+O2=CuO+Fe2O3+SO2", "H2+O2=a<b&\"c\">=H2O"}) {
        SCOPED_TRACE(equation);
        const Picture picture(equation, BridgeKind::Double);
        ASSERT_EQ(picture.Status(), BridgeStatus::Drawn);
        char path[] = "/tmp/korvel-bridge-XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        const std::string svg = korvel::SvgDocument(picture.List());
        ASSERT_EQ(write(fd, svg.data(), svg.size()), static_cast<ssize_t>(svg.size()));
        close(fd);
        std::string test;
        for (const DrawText& text : picture.List().texts)
            test.append(test.empty() ? "" : " and ").append("//*[local-name()='text'][.='").append(text.text).append("']");
        const Output parse = Shell("xmllint --noout --nonet " + std::string(path) + " 2>&1");
        EXPECT_EQ(parse.text, "");
        EXPECT_EQ(parse.status, 0);
        const Output texts = Shell("xmllint --nonet --xpath " + ShellQuoted("boolean(" + test + ")") + " " + path + " 2>&1");
        EXPECT_EQ(texts.text, "true\n");
        unlink(path);
    }
}

}   // namespace
