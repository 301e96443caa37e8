#pragma once

#include <cstdint>
#include <memory>

#include "balance/balancingpolicy.h"
#include "balance/chemequation.h"
#include "solve/coefficientsearch.h"
#include "solve/exactbalance.h"

// The element matrix of a bracket-free equation, read by the engine's own
// steps, and searches over it. Shared by the engine tests and the benchmarks.
struct ElementMatrix {
    CCoefficientSearch::Matrix matrix = {};
    int reactants = 0;
    int terms = 0;
    int elements = 0;

    explicit ElementMatrix(const char* equation)
    {
        auto chem = std::make_unique<CChemEquation>();
        terms = chem->SplitTerms(equation, 0, 1);
        chem->ParseAtoms(0, terms);
        chem->SumAtoms(terms);
        elements = chem->BuildMatrix(terms);
        reactants = CChemEquation::CountReactants(equation);
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = chem->Matrix(t, e);
    }

    CExactBalance Exact() const { return CExactBalance(matrix, reactants, terms, elements); }
    CCoefficientSearch Search() const { return CCoefficientSearch(matrix, reactants, terms, elements); }

    // A search told the unique balance, as the pipeline tells it.
    CCoefficientSearch InformedSearch() const
    {
        CCoefficientSearch search = Search();
        CExactBalance exact = Exact();
        if (exact.Solve())
            CBalancingPolicy::Inform(exact, terms, search);
        return search;
    }
};
