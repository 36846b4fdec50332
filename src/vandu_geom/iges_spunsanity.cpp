/*
 * Cuts the profile domain of a surface of revolution where the profile meets the axis. Each
 * callback starts with begin, which inverts the traversal map and fetches domain and axis, then
 * turns the crossings into curve parameters and stores the pieces in spans, firstSpan and
 * secondSpan. Lines and ellipses pick the piece by the profile point set in the constructor;
 * B-splines take the pieces in parameter order. A callback that returns early leaves firstSpan as
 * the span given at construction.
 */
#include "vandu_geom/iges_spunsanity.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "kivo/kernel/kivo_curve_derivs.h"

namespace {

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

Gk_Domain emptyDomain() { return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot); }

// τ moved by whole turns into the period window that starts at `low`.
double intoWindow(double tau, double low) {
    // At most one turn is added after the shift, so tau must come in as an angle from 0 to 2π.
    // With low = 5π and tau = π/2, k is 2, t is 4.5π, and the added turn gives 6.5π.
    double k = std::trunc(low / kTwoPi);
    if (low < -Gk_Def::FuzzReal) k -= 1.0;
    double t = tau + kTwoPi * k;
    if (t < low - Gk_Def::FuzzReal) t += kTwoPi;
    return t;
}

// The point where two coplanar lines meet: the point on `b` nearest to `a`
// (the kernel's function wants a.direction × b.direction).
KIVOPoint3D meeting(const KIVOLineDef3D& a, const KIVOLineDef3D& b) {
    return KIVOLineDef3D::intersectPlanarLines(a.direction().cross(b.direction()), a, b);
}

// `line` meets `axis` in one point: not parallel, and coplanar within
// FuzzReal.
bool crossesAxis(const KIVOLineDef3D& line, const KIVOLineDef3D& axis) {
    const KIVOPoint3D c = line.direction().cross(axis.direction());
    if (Gk_Func::equal(c.Length(), 0.0, Gk_Def::FuzzReal)) return false;
    return Gk_Func::equal(c.dot(line.rootPoint() - axis.rootPoint()), 0.0, Gk_Def::FuzzReal);
}

}  // namespace

Gk_SpunSurface3Sanity::Gk_SpunSurface3Sanity(const Gk_SpunSurface3Handle& s, const KIVOPoint3D& point,
                                             const Gk_Span& span)
    : surface(s), firstSpan(span), secondSpan(emptyDomain(), emptyDomain()), spans(10), closedCrossing(false) {
    if (surface) {
        // Evaluating at v = 0 turns the point back about the axis onto the profile itself, so that
        // the callbacks can invert it on the profile curve.
        const KIVOPoint2D uv = surface->invert(point, nullptr);
        profilePoint = surface->eval(KIVOPoint2D(uv[0], 0.0), nullptr);
    }
}

Gk_SpunSurface3Sanity::~Gk_SpunSurface3Sanity() = default;

void Gk_SpunSurface3Sanity::begin(Gk_Domain& profileDomain, KIVOLineDef3D& axis) {
    // Inverts in place, so a callback must call this once only and before it reads map().
    map() = map().inverse();
    if (!surface) return;
    profileDomain = surface->definition().profileDomain();
    axis = surface->definition().axis();
}

Gk_Span Gk_SpunSurface3Sanity::pieceSpan(Gk_Domain piece, bool reversed) const {
    if (reversed) piece = -piece;
    return Gk_Span(piece, firstSpan.vDomain());
}

void Gk_SpunSurface3Sanity::doCallback(const KIVOLineDef3D& def) {
    Gk_Domain D;
    KIVOLineDef3D axis;
    begin(D, axis);
    if (!surface) return;
    // The profile in the traversed curve's parameter: s = a·t + b.
    const double a = map().scale(), b = map().offset();
    const KIVOLine3D L(def.rootPoint() + def.direction() * b, def.direction() * a);
    if (!crossesAxis(L.definition(), axis)) return;
    const double t = L.invert(meeting(axis, L.definition()), nullptr);
    if (!D.isFinite() || !D.isContained(t) || D.isBoundary(t)) return;
    const double tp = L.invert(profilePoint, nullptr);
    // With D = [0, 10] and a crossing at 4, a marked point at 7 keeps [4, 10] and one at 2 keeps
    // [0, 4]. No negation is needed here, since L already runs in the surface's parameter.
    const Gk_Domain piece = t <= tp ? Gk_Domain(t, D.high(), Gk_Def::FuzzKnot) : Gk_Domain(D.low(), t, Gk_Def::FuzzKnot);
    firstSpan = Gk_Span(piece, firstSpan.vDomain());
    spans.Add(firstSpan);
}

void Gk_SpunSurface3Sanity::doCallback(const KIVOEllipseDef3D& def) {
    Gk_Domain D;
    KIVOLineDef3D axis;
    begin(D, axis);
    if (!surface) return;
    const KIVOEllipse3D E(def);
    const KIVOPoint3D n = def.normal();
    if (!Gk_Func::equal(n.dot(def.center() - axis.rootPoint()), 0.0, Gk_Def::FuzzReal) ||
        !Gk_Func::equal(n.dot(axis.direction()), 0.0, Gk_Def::FuzzReal))
        return;
    KIVOPoint3D p1, p2;
    if (!intersectLineEllipse(E, axis, p1, p2)) return;
    // The pieces are found in the ellipse's own parameter and handed back in
    // the traversed curve's.
    const bool reversed = map().isReversed();
    if (reversed) D = -D;
    double lo = intoWindow(E.invert(p1, nullptr), D.low());
    double hi = intoWindow(E.invert(p2, nullptr), D.low());
    if (hi < lo) std::swap(lo, hi);

    double cuts[4];
    int count = 0;
    cuts[count++] = D.low();
    // Crossings at the domain's ends are left out, as they would cut off empty pieces; the swap
    // above keeps the cuts ascending.
    for (double c : {lo, hi})
        if (D.isInside(c) && !D.isBoundary(c)) cuts[count++] = c;
    cuts[count++] = D.high();

    // The marked point's parameter on the ellipse itself, so that it is
    // compared in the parameter the pieces are cut in.
    const double tp = intoWindow(E.invert(profilePoint, nullptr), D.low());
    Gk_Domain R(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    // For D = [0, 2π] cut at π/2 and 3π/2, a marked point at π gives firstSpan [π/2, 3π/2] and R =
    // [3π/2, 2π]. If the marked piece is the last one, R shrinks to the single value D.high(). If
    // no piece holds the point, R ends as the last piece and firstSpan is unchanged.
    for (int i = 0; i + 1 < count; ++i) {
        const Gk_Domain piece(cuts[i], cuts[i + 1], Gk_Def::FuzzKnot);
        if (piece.isContained(tp)) {
            firstSpan = pieceSpan(piece, reversed);
            R = Gk_Domain(piece.high(), D.high(), Gk_Def::FuzzKnot);
            break;
        }
        R = piece;
    }
    // A rest that starts at a full turn is brought back to 0: D = [π, 3π] cut at 2π with the point
    // at 3π/2 leaves [2π, 3π], stored as [0, π].
    if (Gk_Func::equal(R.low(), kTwoPi, Gk_Def::FuzzReal) && R.high() > kTwoPi)
        R = Gk_Domain(0.0, R.high() - kTwoPi, Gk_Def::FuzzKnot);
    secondSpan = pieceSpan(R, reversed);
    spans.Add(firstSpan);
    spans.Add(secondSpan);
}

bool Gk_SpunSurface3Sanity::intersectLineEllipse(const KIVOEllipse3D& ellipse, const KIVOLineDef3D& line,
                                                 KIVOPoint3D& p1, KIVOPoint3D& p2) const {
    const KIVOEllipseDef3D& def = ellipse.definition();
    const double r = def.radiusRatio();
    const double a = def.majorAxis().Length();
    if (!(r > 0.0) || !std::isfinite(r)) return false;
    const KIVOPoint3D e1 = def.majorAxis().Normalize(), e2 = def.minorAxis().Normalize();
    // Into the plane where the ellipse is the circle of radius a.
    const KIVOPoint3D d = line.rootPoint() - def.center();
    // Dividing the e2 part by r makes the ellipse a circle, where f is the chord's midpoint and h
    // half its length. For a = 2, r = 0.5 and a line parallel to e2 at 1.2 along e1, h is 1.6, and
    // scaling back by r gives the points (1.2, ±0.8).
    const KIVOPoint3D q = e1 * d.dot(e1) + e2 * (d.dot(e2) / r);
    const KIVOPoint3D u = line.direction().Normalize();
    const KIVOPoint3D w = (e1 * u.dot(e1) + e2 * (u.dot(e2) / r)).Normalize();
    const KIVOPoint3D f = q - w * q.dot(w);
    const double fl = f.Length();
    if (fl > a - Gk_Def::FuzzReal) return false;
    const double h = std::sqrt(a * a - fl * fl);
    const KIVOPoint3D m1 = f - w * h, m2 = f + w * h;
    p1 = def.center() + e1 * m1.dot(e1) + e2 * (r * m1.dot(e2));
    p2 = def.center() + e1 * m2.dot(e1) + e2 * (r * m2.dot(e2));
    return true;
}

void Gk_SpunSurface3Sanity::doCallback(const KIVOBSCurveDef3D& def) {
    Gk_Domain D;
    KIVOLineDef3D axis;
    begin(D, axis);
    if (!surface) return;
    const KIVOBSplineDef3D data = def.getData();
    if (data.isRational() || data.isEmpty()) return;
    const KIVOBSCurve3D B(def);
    const bool reversed = map().isReversed();
    if (reversed) D = -D;

    KIVODynamicArray<double> kept;
    const auto& poles = data.controlPoints();
    for (int i = 0; i + 1 < poles.size(); ++i) {
        const KIVOPoint3D A = poles[i].GetCoords(), C = poles[i + 1].GetCoords();
        const KIVOLineDef3D leg(A, C - A);
        const KIVOPoint3D cross = leg.direction().cross(axis.direction());
        if (!(cross.Length() > Gk_Def::FuzzReal)) {
            // Parallel to the axis: a leg lying on it ends the check, one
            // apart from it cannot meet it.
            const KIVOPoint3D off = (A - axis.rootPoint()).cross(axis.direction().Normalize());
            if (!(off.Length() > Gk_Def::FuzzReal)) return;
            continue;
        }
        if (!crossesAxis(leg, axis)) continue;
        const KIVOPoint3D X = meeting(axis, leg);
        // The unit vectors from A and C to X cancel when X lies between them and add up to length
        // 2 when it lies beyond either end. At an end one difference vanishes, so the tolerance
        // tests below cover that case.
        const bool between = ((X - A).Normalize() + (X - C).Normalize()).Length() <= Gk_Def::FuzzReal;
        if (!between && !X.IsWithinTolerance(A, Gk_Def::FuzzReal) && !X.IsWithinTolerance(C, Gk_Def::FuzzReal))
            continue;
        const double t = B.invert(X, nullptr);
        if (D.isInside(t)) kept.Add(t);
    }
    if (kept.IsEmpty()) return;
    // Must run before the domain ends join kept, or it would compare the ends of the curve instead
    // of the first and last crossings found.
    if (kept.Count() > 1 &&
        B.eval(kept[0], nullptr).IsWithinTolerance(B.eval(kept[kept.Count() - 1], nullptr), Gk_Def::FuzzReal))
        closedCrossing = true;
    kept.InsertAt(0, D.low());
    kept.Add(D.high());
    kivoArraySort(kept, [](double x, double y) { return x < y; });
    for (int i = 0; i + 1 < kept.Count(); ++i) {
        const Gk_Domain piece(kept[i], kept[i + 1], Gk_Def::FuzzKnot);
        // A crossing at a shared pole is found by both its legs, and one may fall on a domain end;
        // the length test drops the empty pieces these make.
        if (piece.length() > Gk_Def::FuzzReal) spans.Add(pieceSpan(piece, reversed));
    }
    // The order is that of the curve's own parameter: on a reversed map, [0, 10] cut at 4 gives
    // firstSpan [-4, 0] and secondSpan [-10, -4].
    if (spans.Count() > 0) firstSpan = spans[0];
    if (spans.Count() > 1) secondSpan = spans[1];
}
