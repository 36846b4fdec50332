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
#include "kivo/kernel/kivo_bspline_net.h"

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

// A tensor patch over [u0, u1] × [v0, v1]: each coordinate holds
// (degS + 1)·(degT + 1) values, the one of sᵃ·tᵇ at b·(degS + 1) + a.
class GLIB_PP_Patch {
public:
    // Copies the values of each given array; a null x, y or z array counts as
    // zeros. The flag is unused.
    GLIB_PP_Patch(int degS, int degT, double u0, double u1, double v0, double v1, bool flag, const double* x,
                  const double* y, const double* z, const double* w);

    bool isValid() const noexcept { return m_degS >= 0; }
    int degreeS() const noexcept { return m_degS; }
    int degreeT() const noexcept { return m_degT; }
    double u0() const noexcept { return m_u0; }
    double u1() const noexcept { return m_u1; }
    double v0() const noexcept { return m_v0; }
    double v1() const noexcept { return m_v1; }
    bool isRational() const noexcept { return !m_w.empty(); }
    // The coefficient of sᵃ·tᵇ of coordinate c (0 x, 1 y, 2 z, 3 the weight);
    // 0.0 outside the patch's degrees, 1.0 for the constant weight of a
    // polynomial patch.
    double coefficient(int c, int a, int b) const noexcept;

    // The point at (u, v), in the local (s, t) of the patch; the origin for
    // an invalid patch or a zero weight.
    KIVOPoint3D Eval(double u, double v) const;

private:
    int m_degS, m_degT;
    double m_u0, m_u1, m_v0, m_v1;
    std::vector<double> m_c[3];
    std::vector<double> m_w;  // empty: polynomial
};

// M × N patches, patch (i, j) at k = i·N + j over the i-th u and the j-th v
// interval.
class GLIB_PP_Surf {
public:
    // Takes ownership of the M·N patches, not of the array.
    GLIB_PP_Surf(int M, int N, GLIB_PP_Patch** patches);
    virtual ~GLIB_PP_Surf();
    GLIB_PP_Surf(const GLIB_PP_Surf&) = delete;
    GLIB_PP_Surf& operator=(const GLIB_PP_Surf&) = delete;

    int numU() const noexcept { return m_M; }
    int numV() const noexcept { return m_N; }
    // Patch (i, j); null outside.
    const GLIB_PP_Patch* patch(int i, int j) const noexcept;

    // The exact B-spline net of the patches. The degrees are the largest of
    // the patches; each patch becomes one tensor Bézier piece, joined with
    // multiplicity = degree at every break, shared boundary rows and columns
    // averaged (a rational patch is first scaled so that its first corner
    // weight meets the neighbour's). The u breaks come from the patches
    // (i, 0), the v breaks from (0, j); intervals no longer than tol
    // (FuzzKnot when tol ≤ 0) are dropped with their patches, and an interval
    // that does not start where the previous one ended is moved onto that
    // end. A missing or invalid patch, or nothing left, gives an empty net.
    // The flag is unused.
    KIVOBSplineNetDef3D GetGkBsSurf(double tol, bool flag) const;

private:
    int m_M, m_N;
    std::vector<GLIB_PP_Patch*> m_patches;  // M·N entries, null where missing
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
