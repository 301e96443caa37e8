// The analysis of generated equations as the pipeline balances them: odd
// formulas, nested groups, hydrate dots, charges and electrons. Whatever the
// rules decide must add up, and the pictures of the transfer must fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "analysis_check.h"
#include "balance/balancedterms.h"
#include "explain/balancingsteps.h"
#include "balance/chemequation.h"
#include "equation_generator.h"
#include "chemistry/formulamass.h"

namespace {

constexpr int kEquations = 1500;
constexpr std::uint64_t kSeed = 20240611;

TEST(GeneratedAnalysis, StatesElectronsAndMassesAddUp)
{
    CEquationGenerator generator(kSeed);
    int analysed = 0, decidedTransfers = 0;
    for (int i = 0; i < kEquations; ++i) {
        const GeneratedEquation generated = i % 2 == 0 ? generator.Next() : generator.NextCharged();
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(generated.text.c_str());
        chem->Balance();
        if (chem->m_error != 0)
            continue;
        const std::vector<korvel::EquationTerm> terms = korvel::BalancedTerms(*chem);
        if (terms.empty())
            continue;
        const korvel::ElectronTransfer transfer = korvel::AnalyseElectronTransfer(terms);
        ++analysed;
        // The states, the electrons and the pictures, as the fuzz target checks them.
        EXPECT_EQ(CheckAnalysis(*chem), "") << chem->GetResult();
        if (transfer.decided)
            ++decidedTransfers;
        EXPECT_FALSE(korvel::BalancingSteps(terms, transfer).empty()) << chem->GetResult();
        korvel::TransferSummary(terms, transfer);
        // Mass is conserved as the atoms are.
        if (const auto ratio = korvel::EquationMassRatio(terms)) {
            std::int64_t sides[2] = {0, 0};
            for (std::size_t t = 0; t < terms.size(); ++t)
                sides[terms[t].product ? 1 : 0] += ratio->tenths[t];
            EXPECT_EQ(sides[0], sides[1]) << chem->GetResult();
        }
    }
    // The sample reaches both outcomes of the transfer.
    EXPECT_GT(analysed, kEquations / 2);
    EXPECT_GT(decidedTransfers, analysed / 10);
    EXPECT_LT(decidedTransfers, analysed);
}

}   // namespace
