/*
 * Picks integer steps from floating-point Gram-Schmidt values and applies them to exact vectors.
 * ReductionWeights supplies a metric, ReduceBasis shortens and reorders the basis in it, and
 * NearestPlane moves a point by the basis. Rounding can therefore spoil the quality of a basis,
 * not its lattice.
 */
#include "solve/latticereduction.h"

#include <cmath>

namespace korvel {

namespace {

constexpr int N = kLatticeUnknowns;
// The largest weight of one unknown in the metric of the reduction.
constexpr Wide kMaxWeight = Wide{1} << 10;

}   // namespace

// Rows 0..i-1 of star and norm must be current for the present basis; only row i is written.
void Orthogonalise(const Lattice& lattice, int n, const double* weight, int i, double (*star)[N], double (*mu)[N],
                   double* norm)
{
    for (int q = 0; q < n; ++q)
        star[i][q] = static_cast<double>(lattice.basis[i][q]);
    for (int j = 0; j < i; ++j) {
        double dot = 0;
        for (int q = 0; q < n; ++q)
            dot += static_cast<double>(lattice.basis[i][q]) * star[j][q] * weight[q];
        mu[i][j] = norm[j] > 0 ? dot / norm[j] : 0;
        for (int q = 0; q < n; ++q)
            star[i][q] -= mu[i][j] * star[j][q];
    }
    norm[i] = 0;
    for (int q = 0; q < n; ++q)
        norm[i] += star[i][q] * star[i][q] * weight[q];
}

void ReduceBasis(Lattice& lattice, int n, const double* weight)
{
    const int d = lattice.dimension;
    double star[N][N];
    double mu[N][N];
    double norm[N];
    if (d > 0)
        Orthogonalise(lattice, n, weight, 0, star, mu, norm);
    int k = 1;
    // The cap on rounds ends the loop even if rounding errors keep causing swaps.
    for (int rounds = 0; k < d && rounds < 64 * N * N; ++rounds) {
        Orthogonalise(lattice, n, weight, k, star, mu, norm);
        // Going down from k - 1 matters: subtracting vector j alters mu[k][0..j] but not the
        // entries already reduced.
        for (int j = k - 1; j >= 0; --j) {
            const double r = std::nearbyint(mu[k][j]);
            if (r == 0)
                continue;
            // The size test comes before the cast, as a double beyond the range of Wide has no
            // defined conversion.
            if (std::fabs(r) > 1e30 || !SubtractMultiple(lattice.basis[k], lattice.basis[j], static_cast<Wide>(r), n))
                return;
            Orthogonalise(lattice, n, weight, k, star, mu, norm);
        }
        // With mu at 0.5, vector k stays if its norm is at least 0.74 of the previous one.
        if (norm[k] >= (0.99 - mu[k][k - 1] * mu[k][k - 1]) * norm[k - 1]) {
            ++k;
        } else {
            std::swap(lattice.basis[k], lattice.basis[k - 1]);
            k = std::max(k - 1, 1);
            // After a swap at k = 1 vector 0 is new, and the loop itself only recomputes row k.
            Orthogonalise(lattice, n, weight, k - 1, star, mu, norm);
        }
    }
}

bool NearestPlane(const Lattice& lattice, int n, const double (*star)[N], const double* norm, const double* centre,
                  Wide* point)
{
    // Later steps use lower vectors, which are orthogonal to star[j], so the offset along it stays
    // settled.
    for (int j = lattice.dimension - 1; j >= 0; --j) {
        double dot = 0;
        for (int q = 0; q < n; ++q)
            dot += (static_cast<double>(point[q]) - centre[q]) * star[j][q];
        const double r = norm[j] > 0 ? std::nearbyint(dot / norm[j]) : 0;
        if (r != 0 && (std::fabs(r) > 1e30 || !SubtractMultiple(point, lattice.basis[j], static_cast<Wide>(r), n)))
            return false;
    }
    return true;
}

void ReductionWeights(const Wide* low, const Wide* high, int n, Wide* weight, double* real)
{
    Wide widest = 1;
    for (int q = 0; q < n; ++q)
        widest = std::max(widest, high[q] - low[q] + 1);
    for (int q = 0; q < n; ++q) {
        // Widths 100 and 10 give weights 1 and 100. From ratio 32 on, whose square is 1024, the
        // cap applies without squaring. Every low must not exceed its high.
        const Wide ratio = widest / (high[q] - low[q] + 1);
        weight[q] = ratio >= 32 ? kMaxWeight : ratio * ratio;
        real[q] = static_cast<double>(weight[q]);
    }
}

}   // namespace korvel
