// Piecewise-polynomial curves and surfaces and their exact B-spline forms.
//
// Coefficients are power-basis in the normalised local parameter s ∈ [0, 1]
// of each arc (or (s, t) ∈ [0, 1]² of each patch): an arc over [t0, t1] is
// x(s) = Σ x[i]·sⁱ with s = (t − t0)/(t1 − t0). With a weight array the
// x, y, z polynomials are homogeneous numerators: the point is x/w, y/w,
// z/w. A null weight array means polynomial.
//
// The classes cannot know how long a caller's coefficient arrays are: they
// read exactly the number of values the degrees ask for, and the caller
// must supply that many. A negative degree, or one above the B-spline
// degree bound, makes an arc or patch that copies nothing and converts to
// nothing.
#pragma once

#include <vector>

#include "kivo/base/kivo_point.h"
#include "kivo/kernel/kivo_bspline.h"

class GLIB_PP_Arc {
public:
    // Copies degree + 1 coefficients of each given array; a null x, y or z
    // array counts as zeros. The flag is unused.
    GLIB_PP_Arc(int degree, double t0, double t1, bool flag, const double* x, const double* y, const double* z,
                const double* w);

    bool isValid() const noexcept { return m_degree >= 0; }
    int degree() const noexcept { return m_degree; }
    double t0() const noexcept { return m_t0; }
    double t1() const noexcept { return m_t1; }
    bool isRational() const noexcept { return !m_w.empty(); }
    // Coefficient i of coordinate c (0 x, 1 y, 2 z, 3 the weight); 0.0
    // outside the arc, and 1.0 for the constant weight of a polynomial arc.
    double coefficient(int c, int i) const noexcept;

    // The point at t, s = (t − t0)/(t1 − t0) (s = 0 when t1 = t0); the
    // origin for an invalid arc or a zero weight.
    KIVOPoint3D Eval(double t) const;

private:
    int m_degree;
    double m_t0, m_t1;
    std::vector<double> m_c[3];
    std::vector<double> m_w;  // empty: polynomial
};

// A sequence of arcs. Adjacent arcs are meant to meet at their breaks.
class GLIB_PP_Crv {
public:
    // Takes ownership of the n arcs (null entries are skipped), not of the
    // array. Coordinates at and beyond `dim` are taken as 0.
    GLIB_PP_Crv(int n, GLIB_PP_Arc** arcs, int dim);
    virtual ~GLIB_PP_Crv();
    GLIB_PP_Crv(const GLIB_PP_Crv&) = delete;
    GLIB_PP_Crv& operator=(const GLIB_PP_Crv&) = delete;

    int numArcs() const noexcept { return static_cast<int>(m_arcs.size()); }
    const GLIB_PP_Arc* arc(int i) const noexcept;
    int dimension() const noexcept { return m_dim; }

    // The exact B-spline of the arcs, in kernel form. Its degree is the
    // largest of the valid arcs; each arc becomes one Bézier piece, joined
    // to the next with multiplicity p at the break, the shared pole being
    // the average of the two end poles (a rational arc is first scaled so
    // that its start weight equals the previous end weight). Arcs of no
    // length (t1 ≤ t0 + FuzzKnot) and invalid arcs are dropped. The breaks
    // are the first kept arc's t0 and each kept arc's t1; an arc that does
    // not start where the previous one ended is moved onto that end with its
    // length kept. No arc left gives an empty definition.
    KIVOBSplineDef3D GetGkBs3() const;

private:
    std::vector<GLIB_PP_Arc*> m_arcs;
    int m_dim;
};

// The kernel keeps two tolerances that hosts may set; nothing in the kernel
// reads them. They are process-wide.
class GLIB_Shared {
public:
    static void SetTol(double tol) noexcept;
    static void SetZero(double zero) noexcept;
    static double GetTol() noexcept;
    static double GetZero() noexcept;
};
