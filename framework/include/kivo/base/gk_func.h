// Comparisons of real numbers within a tolerance, and the arc tangent the
// framework uses for angles.
#pragma once

#include <cmath>

struct Gk_Func {
    // a and b differ by at most tol (a difference equal to tol counts as equal).
    static bool equal(double a, double b, double tol) noexcept { return std::fabs(a - b) <= tol; }
    // a is below b, or equal to it within tol.
    static bool lesseq(double a, double b, double tol) noexcept { return a <= b + tol; }
    // x lies outside [lo, hi]; callers pass the range ends around the value.
    static bool notInRange(int lo, int x, int hi) noexcept { return x < lo || x > hi; }
    static bool notInRange(double lo, double x, double hi, double tol = 0.0) noexcept {
        return !(x >= lo - tol && x <= hi + tol);  // NaN is out of range too
    }
    // Angle of (x, y) in (-pi, pi]; 0 for the origin and for non-finite input,
    // so no NaN reaches an angle.
    static double atan2(double y, double x) noexcept {
        double a = std::atan2(y, x);
        return std::isfinite(a) ? a : 0.0;
    }
};
