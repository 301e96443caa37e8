/*
 * Checks coefficients column by column, adding reactants and subtracting products, and stops at
 * the first column that does not cancel.
 */
#include "countmatrix.h"

#include "arithmetic.h"

namespace korvel {

int IsBalanced(const CountMatrix& matrix, int reactants, int termCount, int elementCount,
               const std::int64_t* coefficients)
{
    if (elementCount <= 0)
        return -1;
    for (int e = 0; e < elementCount; ++e) {
        Wide difference = 0;
        for (int t = 0; t < termCount; ++t) {
            // The cast precedes the multiplication, so the product is already formed in Wide.
            const Wide atoms = static_cast<Wide>(matrix[t][e]) * coefficients[t];
            difference += t < reactants ? atoms : -atoms;
        }
        if (difference != 0)
            return -1;
    }
    return 0;
}

}  // namespace korvel
