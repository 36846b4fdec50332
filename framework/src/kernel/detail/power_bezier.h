// Power basis to Bézier form on [0, 1] (P&T, conversion of the power basis):
// for a polynomial Σ aᵢ·sⁱ of degree n the Bézier coefficients are
// b_j = Σ_{i≤j} C(j, i)/C(n, i)·aᵢ.
#pragma once

#include <vector>

#include "kernel/detail/bspline_algo.h"

namespace kivo_detail {

inline std::vector<double> powerToBezier(const std::vector<double>& a) {
    const int n = static_cast<int>(a.size()) - 1;
    std::vector<double> b(a.size(), 0.0);
    for (int j = 0; j <= n; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= j; ++i) sum += binomial(j, i) / binomial(n, i) * a[static_cast<size_t>(i)];
        b[static_cast<size_t>(j)] = sum;
    }
    return b;
}

// The tensor form of one coordinate: a[b·(ns + 1) + a] is the coefficient of
// sᵃ·tᵇ; the result holds the Bézier coefficient of (j, k) at k·(ns + 1) + j.
inline std::vector<double> powerToBezier2(const std::vector<double>& a, int ns, int nt) {
    const size_t rs = static_cast<size_t>(ns) + 1, rt = static_cast<size_t>(nt) + 1;
    std::vector<double> r(a.size(), 0.0), line;
    // Along s in every row of constant b, then along t in every column.
    for (size_t b = 0; b < rt; ++b) {
        line.assign(a.begin() + static_cast<long>(b * rs), a.begin() + static_cast<long>((b + 1) * rs));
        line = powerToBezier(line);
        for (size_t j = 0; j < rs; ++j) r[b * rs + j] = line[j];
    }
    for (size_t j = 0; j < rs; ++j) {
        line.resize(rt);
        for (size_t b = 0; b < rt; ++b) line[b] = r[b * rs + j];
        line = powerToBezier(line);
        for (size_t k = 0; k < rt; ++k) r[k * rs + j] = line[k];
    }
    return r;
}

}  // namespace kivo_detail
