/*
 * Turns the parameter rectangle of a bounded surface into a loop of arcs cut from isoparametric
 * curves. Sides that a pole collapses to a point are left out, so the loop can hold fewer than
 * four arcs. An invalid surface or an unbounded span gives an empty list.
 */
#include "kivo/kernel/gk_bounded.h"

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"

namespace {

// A pole of the surface collapses the side of coordinate d at value c.
bool onPole(const KIVODynamicArray<Gk_Pole>& poles, int d, double c, const Gk_Domain& range) {
    for (const Gk_Pole& pole : poles) {
        if (pole.d != d) continue;
        const double p = pole.p[d];
        // The second test compares principal parameters, so a side lying whole periods away from
        // the pole still matches.
        if (Gk_Func::equal(p, c, Gk_Def::FuzzReal) ||
            Gk_Func::equal(range.principalParam(p), range.principalParam(c), Gk_Def::FuzzReal))
            return true;
    }
    return false;
}

}  // namespace

KIVODynamicArray<Gk_Arc3> Gk_IsoParametricRect::getBoundary() const {
    KIVODynamicArray<Gk_Arc3> arcs;
    if (!m_bounded.IsValid() || !m_bounded->surface().IsValid()) return arcs;
    const Gk_BaseSurface3& s = *m_bounded->surface();
    const Gk_Domain& U = m_bounded->span().uDomain();
    const Gk_Domain& V = m_bounded->span().vDomain();
    if (!U.isFinite() || !V.isFinite()) return arcs;
    const KIVODynamicArray<Gk_Pole> poles = s.getPoles();
    const Gk_Domain ranges[2] = {s.uPrincipalRange(), s.vPrincipalRange()};
    struct Side {
        int d;          // the constant coordinate
        double value;   // its value
        double from, to;  // the run of the other coordinate
    };
    // The sides run head to tail, counterclockwise in (u, v); the last two therefore run from end
    // to start.
    const Side sides[4] = {{1, V.start(), U.start(), U.end()},
                           {0, U.end(), V.start(), V.end()},
                           {1, V.end(), U.end(), U.start()},
                           {0, U.start(), V.end(), V.start()}};
    for (const Side& side : sides) {
        if (onPole(poles, side.d, side.value, ranges[side.d])) continue;
        KIVOCurve3DHandle curve = s.isoCurve(side.d, side.value);
        if (!curve.IsValid()) continue;
        if (side.from <= side.to) {
            arcs.Add(Gk_Arc3(curve, Gk_Domain(side.from, side.to, Gk_Def::FuzzKnot)));
        } else {
            // Arcs need an increasing domain, so a backward side uses the negated curve: a run
            // from 5 to 2 becomes [−5, −2].
            curve->negate();
            arcs.Add(Gk_Arc3(curve, Gk_Domain(-side.from, -side.to, Gk_Def::FuzzKnot)));
        }
    }
    return arcs;
}
