// Hill-climbing towards the inputs that take the engine longest. Each
// lineage starts from a known slow equation, mutates it (an atom count, an
// element, a term added, dropped, swapped or moved across the "="), and
// keeps the mutation when it costs about as much CPU time as its parent or
// more. Prints the slowest distinct inputs found, with their CPU time: the
// whole path, and the counting search alone. With --search it climbs on the
// counting search's time alone, so that the exact balance's big rationals
// after a spent budget do not hide it.
//
// Usage: korvel_hard_inputs [--seconds N] [--seed N] [--top N] [--search]
//                           [--largest N] [EQUATION...]
// Without equations it starts from the slowest inputs known. --largest caps
// the atom counts mutations write (e.g. 20 for what a student could type,
// starting from textbook equations).
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "balance/chemequation.h"
#include "element_matrix.h"
#include "equation_reader.h"
#include "core/equationlimits.h"

namespace {

// clang-format off
constexpr const char* kSeeds[] = {
    "(N631)2HN114+N14N22+N138N38+N2+Ca48NN8=HN96+N10Ca1820+N1628",
    "(N577)2HN114+N10N46+N4+Ca16NN10=HN96+N11Ca1820+N1304",
    "P10+(Ca(P3Ca)2Ca2)6P11Ca10+PCa11P=P+Ca161+(Ca)3P102",
    "O2C+O+O3+H3O+O=O2+OC2+O3+H2O3C+H3O3",
    "(N11CaN3)3+((Ca5N7)3Ca7)6=Ca+N235(Ca3)3+(Ca57)5N227",
    "C3+Fe7C(Fe(Fe10)2)5=Fe+(C)2+CFe112",
    "O2+O3+C+NO+N2O+NO2+N2O4=CO+CO2+N2",
    "C200H402+ArO+LiO+BO+FO=CO2+H2O+Ar30+Li+B7+F97",
    "H+H+H+H+H+H+H+H+H+H=H19+H+H+H+H+H+H+H+H",
};
// clang-format on

// Symbols a mutation may bring in besides those already present.
constexpr const char* kPool[] = {"H", "C", "N", "O", "P", "S", "Ca", "Fe", "Na", "Cl", "K", "B", "F", "Li"};

struct Draft {
    std::vector<std::string> elements;
    std::vector<std::vector<int>> counts;   // [term][element], 0 where absent
    int reactants = 0;

    std::string Text() const
    {
        std::string text;
        for (std::size_t t = 0; t < counts.size(); ++t) {
            if (t > 0)
                text += static_cast<int>(t) == reactants ? "=" : "+";
            for (std::size_t e = 0; e < elements.size(); ++e)
                if (counts[t][e] > 0)
                    text += elements[e] + (counts[t][e] > 1 ? std::to_string(counts[t][e]) : "");
        }
        return text;
    }

    // Within the limits the engine accepts for each side's length and the terms.
    bool Fits() const
    {
        const std::string text = Text();
        const std::size_t equals = text.find('=');
        const bool everyTermHasAtoms = std::all_of(counts.begin(), counts.end(), [](const std::vector<int>& row) {
            return std::any_of(row.begin(), row.end(), [](int count) { return count > 0; });
        });
        return everyTermHasAtoms && equals != std::string::npos && equals <= korvel::kMaxSideLength
               && text.size() - equals - 1 <= korvel::kMaxSideLength && counts.size() <= korvel::kMaxTerms && reactants >= 1
               && reactants < static_cast<int>(counts.size());
    }
};

bool FromText(const std::string& text, Draft& draft)
{
    const ReadEquation reading = ReadEquationText(text);
    if (!reading.valid)
        return false;
    draft.elements = reading.elements;
    draft.reactants = reading.reactants;
    draft.counts.clear();
    for (const auto& row : reading.counts)
        draft.counts.emplace_back(row.begin(), row.end());
    return true;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps the result text from being optimised away.
volatile char g_sink = 0;

struct Measured {
    double seconds = 0;         // the whole path
    double searchSeconds = 0;   // the counting search alone, told the unique balance
    std::int64_t candidates = 0;
    bool balanced = false;

    double Cost(bool searchOnly) const { return searchOnly ? searchSeconds : seconds; }
};

// The path korvel-cli takes for one line, and the counting search of its
// element matrix alone; the least CPU time of `runs` runs of each.
Measured Measure(const std::string& text, int runs)
{
    Measured best{1e9, 1e9, 0, false};
    for (int run = 0; run < runs; ++run) {
        double start = ThreadSeconds();
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(text.c_str());
        chem->Balance();
        g_sink = chem->m_error == 0 ? chem->GetResult()[0] : '\0';
        best.seconds = std::min(best.seconds, ThreadSeconds() - start);
        best.candidates = chem->Stats().candidates;
        best.balanced = chem->m_error == 0;
        if (!best.balanced) {
            best.searchSeconds = 0;
            continue;
        }
        const ElementMatrix matrix(text.c_str());
        CCoefficientSearch search = matrix.InformedSearch();
        start = ThreadSeconds();
        g_sink = static_cast<char>(search.Run(korvel::kSearchBudget));
        best.searchSeconds = std::min(best.searchSeconds, ThreadSeconds() - start);
    }
    return best;
}

class Climber {
public:
    Climber(std::uint64_t seed, int largest) : m_random(seed), m_largest(largest) {}

    Draft Mutate(Draft draft)
    {
        const int changes = 1 + Below(3);
        for (int i = 0; i < changes; ++i)
            MutateOnce(draft);
        return draft;
    }

private:
    int Below(int bound) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(std::max(bound, 1))); }

    int NewCount(int old) { return std::min(m_largest, AnyCount(old)); }

    int AnyCount(int old)
    {
        switch (Below(7)) {
        case 0: return old + 1;
        case 1: return std::max(1, old - 1);
        case 2: return old + 1 + Below(12);
        case 3: return std::max(1, old - 1 - Below(12));
        case 4: return old * 2;
        case 5: return 1 + Below(20);
        default: return 1 + Below(m_largest);
        }
    }

    int ElementIndex(Draft& draft)
    {
        if (Below(4) != 0 && !draft.elements.empty())
            return Below(static_cast<int>(draft.elements.size()));
        const std::string symbol = kPool[Below(static_cast<int>(std::size(kPool)))];
        const auto found = std::find(draft.elements.begin(), draft.elements.end(), symbol);
        if (found != draft.elements.end())
            return static_cast<int>(found - draft.elements.begin());
        draft.elements.push_back(symbol);
        for (auto& row : draft.counts)
            row.push_back(0);
        return static_cast<int>(draft.elements.size()) - 1;
    }

    void MutateOnce(Draft& draft)
    {
        const int terms = static_cast<int>(draft.counts.size());
        const int t = Below(terms);
        auto& row = draft.counts[static_cast<std::size_t>(t)];
        switch (Below(8)) {
        case 0:
        case 1:
        case 2: {   // an atom count
            std::vector<int> present;
            for (std::size_t e = 0; e < row.size(); ++e)
                if (row[e] > 0)
                    present.push_back(static_cast<int>(e));
            if (present.empty())
                return;
            int& count =
                row[static_cast<std::size_t>(present[static_cast<std::size_t>(Below(static_cast<int>(present.size())))])];
            count = NewCount(count);
            return;
        }
        case 3: {   // an element into a term, or out of it
            const int e = ElementIndex(draft);
            int& count = draft.counts[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)];
            count = count > 0 && Below(2) == 0 ? 0 : NewCount(1);
            return;
        }
        case 4: {   // a term added
            std::vector<int> fresh(draft.elements.size(), 0);
            const int e = ElementIndex(draft);
            fresh.resize(draft.elements.size(), 0);
            fresh[static_cast<std::size_t>(e)] = NewCount(1);
            const int at = Below(terms + 1);
            draft.counts.insert(draft.counts.begin() + at, fresh);
            if (at < draft.reactants || (at == draft.reactants && Below(2) == 0))
                ++draft.reactants;
            return;
        }
        case 5:   // a term dropped
            if (terms > 2) {
                draft.counts.erase(draft.counts.begin() + t);
                if (t < draft.reactants)
                    --draft.reactants;
            }
            return;
        case 6: {   // two terms of a side swapped
            const int u = Below(terms);
            if ((t < draft.reactants) == (u < draft.reactants))
                std::swap(draft.counts[static_cast<std::size_t>(t)], draft.counts[static_cast<std::size_t>(u)]);
            return;
        }
        default: {   // a term across the "="
            auto moved = draft.counts[static_cast<std::size_t>(t)];
            draft.counts.erase(draft.counts.begin() + t);
            if (t < draft.reactants) {
                --draft.reactants;
                draft.counts.push_back(moved);
            } else {
                draft.counts.insert(draft.counts.begin() + draft.reactants, moved);
                ++draft.reactants;
            }
            return;
        }
        }
    }

    std::mt19937_64 m_random;
    int m_largest;
};

}   // namespace

int main(int argc, char** argv)
{
    double seconds = 60;
    std::uint64_t seed = 1;
    std::size_t top = 15;
    bool searchOnly = false;
    int largest = korvel::kMaxCount;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--top") == 0 && i + 1 < argc)
            top = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--largest") == 0 && i + 1 < argc)
            largest = std::clamp(std::atoi(argv[++i]), 1, korvel::kMaxCount);
        else if (std::strcmp(argv[i], "--search") == 0)
            searchOnly = true;
        else
            seeds.emplace_back(argv[i]);
    }
    if (seeds.empty())
        seeds.assign(std::begin(kSeeds), std::end(kSeeds));

    struct Lineage {
        Draft draft;
        double seconds;
        int stale;
    };
    std::vector<Lineage> lineages;
    std::map<std::string, Measured> found;
    for (const std::string& text : seeds) {
        Draft draft;
        if (!FromText(text, draft)) {
            std::fprintf(stderr, "not an equation: %s\n", text.c_str());
            continue;
        }
        const Measured m = Measure(draft.Text(), 3);
        found[draft.Text()] = m;
        lineages.push_back({draft, m.Cost(searchOnly), 0});
    }
    if (lineages.empty())
        return 1;

    Climber climber(seed, largest);
    std::mt19937_64 pick(seed + 1);
    const double end = ThreadSeconds() + seconds;
    std::int64_t tried = 0;
    while (ThreadSeconds() < end) {
        Lineage& lineage = lineages[pick() % lineages.size()];
        const Draft child = climber.Mutate(lineage.draft);
        if (!child.Fits())
            continue;
        const std::string text = child.Text();
        ++tried;
        Measured m = Measure(text, 1);
        // Noise on a loaded machine: only a promising child is timed again.
        if (m.Cost(searchOnly) >= 0.7 * lineage.seconds)
            m = Measure(text, 3);
        if (m.Cost(searchOnly) >= 0.95 * lineage.seconds) {
            lineage.draft = child;
            lineage.seconds = m.Cost(searchOnly);
            lineage.stale = 0;
            found[text] = m;
        } else if (++lineage.stale > 3000) {
            // A lineage stuck on a plateau restarts from the slowest input so far.
            const auto slowest = std::max_element(found.begin(), found.end(), [&](const auto& a, const auto& b) {
                return a.second.Cost(searchOnly) < b.second.Cost(searchOnly);
            });
            FromText(slowest->first, lineage.draft);
            lineage.seconds = slowest->second.Cost(searchOnly);
            lineage.stale = 0;
        }
    }

    std::vector<std::pair<std::string, Measured>> ranked(found.begin(), found.end());
    std::sort(ranked.begin(), ranked.end(),
              [&](const auto& a, const auto& b) { return a.second.Cost(searchOnly) > b.second.Cost(searchOnly); });
    std::printf("%lld mutations tried in %.0f s of CPU time; the slowest inputs, timed again:\n",
                static_cast<long long>(tried), seconds);
    std::printf("    whole      search  candidates\n");
    for (std::size_t i = 0; i < std::min(top, ranked.size()); ++i) {
        const Measured m = Measure(ranked[i].first, 5);
        std::printf("%9.3f ms %8.3f ms  %10lld  %s  %s\n", m.seconds * 1e3, m.searchSeconds * 1e3,
                    static_cast<long long>(m.candidates), m.balanced ? "balanced" : "refused ", ranked[i].first.c_str());
    }
    return 0;
}
