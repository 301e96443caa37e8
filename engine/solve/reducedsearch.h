#pragma once

#include <cstdint>

#include "solve/lattice.h"
#include "solve/latticeenumerator.h"

// A lattice made ready for searches in boxes of one metric: a reduced copy
// of its basis and its forms, or, when those do not fit, an echelon basis
// with unit forms.
class CReducedSearch {
public:
    using Wide = korvel::Wide;
    using Lattice = korvel::Lattice;
    using Answer = korvel::LatticeAnswer;

    // False when neither basis fits the working range.
    bool Build(const Lattice& given, int n, const Wide* weight, const double* real);

    // `point`: any point of the lattice.
    Answer Find(const Wide* point, const Wide* low, const Wide* high, Wide* solution, std::int64_t& nodes,
                std::int64_t limit)
    {
        return m_enumerator.Find(point, low, high, solution, nodes, limit);
    }

private:
    Lattice m_lattice;
    CLatticeEnumerator m_enumerator;
};
