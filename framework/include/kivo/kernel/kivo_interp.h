// Cubic interpolation with end derivatives, and the G1 repair of B-spline
// curves.
#pragma once

#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_partition.h"
#include "kivo/kernel/kivo_bspline.h"
#include "kivo/kernel/kivo_polygon.h"

// Global cubic interpolation of points Q0 … Qm with end derivatives (P&T,
// cubic spline interpolation). The partition is the result's, in kernel
// form: degree 3, its m + 1 distinct breaks u0 … um the data parameters,
// multiplicity 3 at both ends and 1 inside. The list is the result's
// control polygon of m + 3 entries: list[0] = Q0, list[2 … m] = Q1 … Q(m−1),
// list[m + 2] = Qm; slots 1 and m + 1 receive the end-tangent poles.
// Points are taken as Cartesian; the result has unit weights.
class KIVOBInterpWeightPoint3D {
public:
    // The two flags are unused.
    KIVOBInterpWeightPoint3D(const Gk_Partition& partition, const KIVOPolygonWeight3D& list, bool flag1, bool flag2);

    // The partition and list have the layout above (else nothing can be
    // interpolated and bspline() answers an empty definition).
    bool isValid() const noexcept { return m_valid; }
    // D0: the derivative at u0 of the parabola through the first three
    // points (the chord direction when there are only two); kept for
    // fixTangents.
    KIVOPoint3D computeBeginTangent();
    // Dm, the same at the end.
    KIVOPoint3D computeEndTangent();
    // P1 := Q0 + (h1/3)·D0 and P(m+1) := Qm − (hm/3)·Dm, with h1 = u1 − u0
    // and hm = um − u(m−1); a tangent not yet computed is computed here.
    void fixTangents();
    // Solves the tridiagonal system of the interior poles with the tangent
    // slots as they stand. An invalid layout, or a singular system, gives an
    // empty definition.
    KIVOBSplineDef3D bspline() const;

private:
    // Data point k (0 … m) in the list.
    KIVOPoint3D dataPoint(int k) const;

    Gk_Partition m_part;
    KIVOPolygonWeight3D m_list;
    bool m_valid;
    bool m_haveBegin = false, m_haveEnd = false;
    KIVOPoint3D m_d0, m_dm;
};

// Tangent-continuity repair in place. At every interior break of
// multiplicity exactly p, where the curve passes through the pole P_j,
// and where both legs a = P_j − P(j−1) and b = P(j+1) − P_j are longer
// than tol and turn by more than tol (1 − â·b̂ > tol), the two neighbour
// poles are turned onto d = unit(â + b̂): P(j−1) := P_j − |a|·d and
// P(j+1) := P_j + |b|·d, weights kept. End poles never move. A quadratic
// with such a joint is first raised to degree 3 (exact), so that the poles
// of neighbouring joints are distinct; degree-1 curves are left alone, and
// so are cusps (â + b̂ = 0). A curve that is already G1 is left unchanged.
class KIVOBSplineDiscUtil3D {
public:
    KIVOBSplineDiscUtil3D(KIVOBSplineDef3D& def, double tol) : m_def(def), m_tol(tol) {}
    // Answers the number of joints repaired.
    int makeG1();

private:
    KIVOBSplineDef3D& m_def;
    double m_tol;
};
