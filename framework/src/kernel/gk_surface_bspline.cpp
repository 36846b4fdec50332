// B-spline surfaces: a net with its evaluation, inversion, poles and exact
// iso-curves.
#include <cmath>
#include <vector>

#include "kernel/detail/surface_util.h"
#include "kivo/kernel/gk_surface.h"

using namespace kivo_detail;

// The data test comes first, so the sampling of tangents runs only on a surface that has a net.
bool Gk_BSSurface3::isDefined() const { return hasData() && !isDegenerateEverywhere(); }

KIVOPoint3D Gk_BSSurface3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (!m_hasData) {
        if (flat) flat->clear();
        return KIVOPoint3D();
    }
    return m_def.net().evalConsistent(uv.x(), uv.y(), flat);
}

// Seeds: the Greville pair of the control point nearest to p, the four
// corners, the centre and an 8 × 8 grid; damped Newton from the best three.
KIVOPoint2D Gk_BSSurface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    const KIVOBSplineNetDef3D& net = m_def.net();
    if (!hasData()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    const Gk_Domain ur = net.uDomain(), vr = net.vDomain();
    constexpr int kGrid = 8;
    // The size is the sum of the seed groups below, 70 in all; a change to any of those loops has
    // to be matched here.
    KIVOPoint2D seeds[1 + 4 + 1 + kGrid * kGrid];
    int n = 0;
    // The nearest control point and its Greville pair.
    int bi = 0, bj = 0;
    // Starting from infinity lets the first control point with a finite distance win; on equal
    // distances the earlier one stays.
    double bd = INFINITY;
    for (int i = 0; i < net.uSize(); ++i)
        for (int j = 0; j < net.vSize(); ++j) {
            double d = (net.controlNet()[i][j].GetCoords() - p).LengthSquared();
            if (d < bd) {
                bd = d;
                bi = i;
                bj = j;
            }
        }
    auto greville = [](const Gk_Partition& k, int i) {
        double sum = 0.0;
        for (int j = 0; j < k.degree(); ++j) sum += k.knot(i + j);
        return sum / k.degree();
    };
    seeds[n++] = KIVOPoint2D(greville(net.uKnots(), bi), greville(net.vKnots(), bj));
    for (double u : {ur.low(), ur.high()})
        for (double v : {vr.low(), vr.high()}) seeds[n++] = KIVOPoint2D(u, v);
    seeds[n++] = KIVOPoint2D(ur.mid(), vr.mid());
    // Seeds sit at cell centres, so none repeats a corner or the centre seed. On a range from 0 to
    // 16 they are 1, 3, 5 and so on up to 15.
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            seeds[n++] = KIVOPoint2D(ur.low() + ur.length() * (i + 0.5) / kGrid, vr.low() + vr.length() * (j + 0.5) / kGrid);
    auto ev = [&net](const KIVOPoint2D& uv, Gk_Flat3* f) { return net.eval(uv.x(), uv.y(), f); };
    // Refinement works on the net directly; the requested frame comes from a separate eval at the
    // final parameters.
    KIVOPoint2D uv = invertFromSeeds(ev, p, seeds, n, ur, vr);
    if (flat) eval(uv, flat);
    return uv;
}

KIVOPoint2D Gk_BSSurface3::invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const {
    const KIVOBSplineNetDef3D& net = m_def.net();
    if (!hasData()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    auto ev = [&net](const KIVOPoint2D& uv, Gk_Flat3* f) { return net.eval(uv.x(), uv.y(), f); };
    // Only the caller's seed is refined, without the search that invert makes, so a seed far from
    // the foot point may lead to another local solution.
    KIVOPoint2D uv = newtonSurface(ev, p, seed, net.uDomain(), net.vDomain());
    if (flat) eval(uv, flat);
    return uv;
}

// A surface without data reports a default domain, and invert and invertNewton return before they
// read the net's domains.
Gk_Domain Gk_BSSurface3::uPrincipalRange() const { return hasData() ? m_def.net().uDomain() : Gk_Domain(); }
Gk_Domain Gk_BSSurface3::vPrincipalRange() const { return hasData() ? m_def.net().vDomain() : Gk_Domain(); }

KIVODynamicArray<Gk_Pole> Gk_BSSurface3::getPoles() const { return m_def.net().getPoles(); }

void Gk_BSSurface3::dump(KIVOStreamFormatter& out) const {
    out << "Gk_BSSurface3" << out.endl;
    m_def.net().dump(out);
}

KIVOCurve3DHandle Gk_BSSurface3::isoCurve(int dir, double value) const {
    // Without a net the generic iso-curve is returned, which evaluates this surface point by point
    // and holds a handle to it.
    if (!hasData()) return Gk_BaseSurface3::isoCurve(dir, value);
    // Direction 0 holds u fixed and the curve runs in v. The curve is built from its own B-spline
    // definition, so unlike the generic iso-curve it needs no handle to the surface.
    KIVOBSplineDef3D iso = dir == 0 ? m_def.net().isoU(value) : m_def.net().isoV(value);
    KIVOBaseCurve3DHandle curve(new KIVOBSCurve3D(KIVOBSCurveDef3D(iso)));
    return KIVOCurve3DHandle(new KIVOCurve3D(curve, Gk_LinMap()));
}
