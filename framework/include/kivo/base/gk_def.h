// The fixed tolerances and constants of the framework. Every comparison of
// geometry in the framework and the translator uses these, by name.
#pragma once

struct Gk_Def {
    static constexpr double FuzzReal = 1e-10;  // equality of real numbers
    static constexpr double FuzzPos = 1e-6;    // coincidence of positions
    static constexpr double FuzzKnot = 1e-10;  // coincidence of knots and parameters
    static constexpr double FuzzSnap = 1e-3;   // snapping a point onto a curve
    static constexpr double Infinity = 1e100;  // bound of unbounded domains
    static constexpr double KIVOPI = 3.14159265358979323846;
};

constexpr double KIVOPI = Gk_Def::KIVOPI;
