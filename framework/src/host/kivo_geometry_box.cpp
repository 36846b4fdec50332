#include "kivo/host/kivo_geometry_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "kivo/kernel/gk_flat.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "kivo_face_region.h"
#include "kivo_surface_bound.h"

namespace {

constexpr int kCurveSamples = 32;      // a curve's samples, at least
constexpr int kMaxCurveSamples = 128;  // and at most (four a control point between)
constexpr int kPcurveSamples = 16;     // a coedge's samples of the region's outline
constexpr int kGrid = 12;              // a face's interior grid, each way
constexpr int kSearchSteps = 80;       // a refinement's steps at the most
// Where a refinement stops, as a share of its first step (a surface's) or
// of its parameters (a curve's): the value found then lies within the
// square of it, times the curvature, of the extreme, far below any file's
// resolution.
constexpr double kSurfaceStop = 1e-6;
constexpr double kCurveStop = 1e-7;

// A sample's value for one of the six bounds: coordinate `axis`, towards
// the high side when `high`.
double boundValue(const KIVOPoint3D& p, int bound) {
    double v = p.coord(bound % 3);
    return bound < 3 ? -v : v;
}

double boxBound(const KIVOBox3D& box, int bound) {
    if (box.isEmpty()) return -HUGE_VAL;
    return bound < 3 ? -box.low().coord(bound) : box.high().coord(bound - 3);
}

// What curves and faces are pruned against: the box as it stands, or the
// box foreseen less a margin, whichever reaches further. The margin is well
// above the rounding by which an evaluation strays past the control points
// that hold it, so an element that touches the foreseen box is still
// sampled as it would be were nothing foreseen.
class Reach {
public:
    Reach(const KIVOBox3D& box, const KIVOBox3D& ahead) : m_box(box), m_ahead(ahead) {
        double largest = 0.0;
        if (!ahead.isEmpty())
            for (int k = 0; k < 3; ++k)
                largest = std::max({largest, std::fabs(ahead.low().coord(k)), std::fabs(ahead.high().coord(k))});
        m_margin = 1e-10 * (1.0 + largest);
    }
    double bound(int b) const { return std::max(boxBound(m_box, b), boxBound(m_ahead, b) - m_margin); }
    // Whether `inner` lies within every bound.
    bool holds(const KIVOBox3D& inner) const {
        if (inner.isEmpty()) return false;
        for (int b = 0; b < 6; ++b)
            if (boxBound(inner, b) > bound(b)) return false;
        return true;
    }

private:
    const KIVOBox3D& m_box;
    const KIVOBox3D& m_ahead;
    double m_margin;
};

// Whether a sample of value `best`, `spread` above its neighbours, may
// reach past the bound: its local extreme lies at most about that far
// beyond it.
bool canReach(const Reach& reach, int bound, double best, double spread) {
    return best + 2.0 * spread + 1e-12 * (1.0 + std::fabs(best)) >= reach.bound(bound);
}

// The kind of a curve and, for a B-spline, its number of control points.
class CurveKind : public KIVOCurveCallback3D {
public:
    int kind = 0;  // 1 line, 2 ellipse, 3 B-spline, 0 other
    int points = 0;
    void doCallback(const KIVOLineDef3D&) override { kind = 1; }
    void doCallback(const KIVOEllipseDef3D&) override { kind = 2; }
    void doCallback(const KIVOBSCurveDef3D& def) override {
        kind = 3;
        points = def.getData().size();
    }
    // Other kinds are sampled as they are, not turned into a B-spline.
    void doDefaultCallback(const KIVOBaseCurve3D*) override { kind = 0; }
};

// The box of a B-spline surface's control points, which holds the surface
// when its weights are positive; `valid` false for other kinds.
class NetHull : public Gk_SurfaceCallback3 {
public:
    KIVOBox3D box;
    bool valid = false;
    void doCallback(const Gk_BSSurface3Def& def, bool) override {
        const KIVOBSplineNetDef3D& net = def.net();
        valid = net.uSize() > 0 && net.vSize() > 0;
        for (int i = 0; i < net.uSize() && valid; ++i)
            for (int j = 0; j < net.vSize() && valid; ++j) {
                const KIVOWeightPoint3D w = net.controlPoint(i, j);
                valid = w.GetWeight() > 0.0;
                box.ExtendTo(morph().Transform(w.GetCoords()));
            }
    }
};

// A compass search from `uv` for the largest value of `bound` on the
// surface within the region, first steps `du`, `dv`. The point it ends at
// extends the box only when it is an extreme of the surface itself (no
// small step across it does better): one pressed against the region's
// approximated outline lies on the boundary, which the edges give exactly.
void refineOnSurface(const Gk_BaseSurface3& surface, const KIVOFaceRegion& region, KIVOPoint2D uv, double du, double dv,
                     int bound, KIVOBox3D& box) {
    KIVOPoint3D bestPoint = surface.eval(uv, nullptr);
    double best = boundValue(bestPoint, bound);
    const double uProbe = du * 1e-3, vProbe = dv * 1e-3;
    const double uStop = du * kSurfaceStop, vStop = dv * kSurfaceStop;
    // Where the last move came from: its value is below the best, so the
    // step back to it (when it lands there exactly) is never taken and
    // needs no evaluation; nor does a move beside the region.
    KIVOPoint2D from;
    bool moved = false;
    for (int step = 0; step < kSearchSteps && (du > uStop || dv > vStop); ++step) {
        const KIVOPoint2D moves[4] = {KIVOPoint2D(uv.x() + du, uv.y()), KIVOPoint2D(uv.x() - du, uv.y()),
                                      KIVOPoint2D(uv.x(), uv.y() + dv), KIVOPoint2D(uv.x(), uv.y() - dv)};
        int taken = -1;
        for (int m = 0; m < 4; ++m) {
            if ((moved && moves[m].x() == from.x() && moves[m].y() == from.y()) || region.beside(moves[m])) continue;
            KIVOPoint3D p = surface.eval(moves[m], nullptr);
            double value = boundValue(p, bound);
            if (value > best && region.contains(moves[m])) {
                best = value;
                taken = m;
                bestPoint = p;
            }
        }
        if (taken < 0) {
            du *= 0.5;
            dv *= 0.5;
            moved = false;
            continue;
        }
        from = uv;
        moved = true;
        uv = moves[taken];
    }
    const KIVOPoint2D probes[4] = {KIVOPoint2D(uv.x() + uProbe, uv.y()), KIVOPoint2D(uv.x() - uProbe, uv.y()),
                                   KIVOPoint2D(uv.x(), uv.y() + vProbe), KIVOPoint2D(uv.x(), uv.y() - vProbe)};
    const double slack = 1e-12 * (1.0 + std::fabs(best));
    for (const KIVOPoint2D& probe : probes)
        if (boundValue(surface.eval(probe, nullptr), bound) > best + slack) return;
    box.ExtendTo(bestPoint);
}

// The largest value of `bound` along a curve (`at` evaluates it) between t0
// and t1, where the samples bracket one extreme; extends the box by the
// point found.
template <class At>
void refineOnCurve(const At& at, double t0, double t1, int bound, KIVOBox3D& box) {
    // Golden-section search of the single extreme the bracket holds.
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = t0, b = t1;
    double c = b - g * (b - a), d = a + g * (b - a);
    KIVOPoint3D pc = at(c), pd = at(d);
    for (int i = 0; i < kSearchSteps && b - a > kCurveStop * (1.0 + std::fabs(a) + std::fabs(b)); ++i) {
        if (boundValue(pc, bound) > boundValue(pd, bound)) {
            b = d;
            d = c;
            pd = pc;
            c = b - g * (b - a);
            pc = at(c);
        } else {
            a = c;
            c = d;
            pc = pd;
            d = a + g * (b - a);
            pd = at(d);
        }
    }
    box.ExtendTo(pc);
    box.ExtendTo(pd);
}

}  // namespace

namespace {

// `n` samples of a curve over [lo, hi] (`at` evaluates it) into the box,
// each bound's best sample refined where it may reach past the box.
// The bounds of all six.
constexpr unsigned kAllBounds = 0x3f;

// A rounding of the box's size: what a bound may be passed by unseen.
double slackOf(const KIVOBox3D& box, const KIVOBox3D& ahead) {
    KIVOBox3D all = box;
    all.ExtendTo(ahead);
    return 1e-9 * all.diagonal();
}

template <class At>
void sampleCurve(const At& at, double lo, double hi, int n, KIVOBox3D& box, const Reach& reach,
                 unsigned bounds = kAllBounds) {
    n = std::min(std::max(n, 2), kMaxCurveSamples);
    const double step = (hi - lo) / (n - 1);
    std::array<KIVOPoint3D, kMaxCurveSamples> samples;
    for (int i = 0; i < n; ++i) {
        samples[static_cast<size_t>(i)] = at(i + 1 == n ? hi : lo + step * i);
        box.ExtendTo(samples[static_cast<size_t>(i)]);
    }
    for (int bound = 0; bound < 6; ++bound) {
        if (!(bounds & (1u << bound))) continue;
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (boundValue(samples[static_cast<size_t>(i)], bound) > boundValue(samples[static_cast<size_t>(best)], bound))
                best = i;
        const double value = boundValue(samples[static_cast<size_t>(best)], bound);
        double spread = 0.0;
        for (int j : {best - 1, best + 1})
            if (j >= 0 && j < n) spread = std::max(spread, value - boundValue(samples[static_cast<size_t>(j)], bound));
        if (!canReach(reach, bound, value, spread)) continue;
        refineOnCurve(at, lo + step * std::max(best - 1, 0), std::min(hi, lo + step * (best + 1)), bound, box);
    }
}

}  // namespace

namespace {

// The range a curve is boxed over: `domain`, or its principal range when
// the domain is empty; false when that is unbounded.
bool boxedRange(const KIVOCurve3DHandle& curve, const Gk_Domain& domain, Gk_Domain& range) {
    if (!curve) return false;
    range = domain.isEmpty() ? curve->principalRange() : domain;
    return range.isFinite();
}

// Lines by their ends, arcs by their extreme angles, into `box`: exact.
bool addExact(const KIVOCurve3D& curve, const Gk_Domain& range, const CurveKind& kind, KIVOBox3D& box) {
    if (kind.kind != 1 && kind.kind != 2) return false;
    KIVOBox3D exact;
    curve.GetBoundingBox(range, exact);
    box.ExtendTo(exact);
    return true;
}

}  // namespace

KIVOGeometryBox::KIVOGeometryBox(KIVOBox3D& box) : m_box(box) {}

KIVOGeometryBox::~KIVOGeometryBox() = default;

KIVOBox2D KIVOGeometryBox::rectOf(const KIVOCurve2DHandle& pcurve, const Gk_Domain& domain) {
    for (const CurveRect& known : m_rects)
        if (known.curve.get() == pcurve.get() && known.low == domain.low() && known.high == domain.high()) return known.rect;
    KIVOBox2D rect;
    if (pcurve->GetBoundingBox(domain, rect) != KIVR_SUCCESS) rect = KIVOBox2D();
    if (m_rects.size() < 64) m_rects.push_back(CurveRect{pcurve, domain.low(), domain.high(), rect});
    return rect;
}

unsigned KIVOGeometryBox::reachedOver(const Gk_Surface3Handle& surface, const KIVOBox2D& rect) {
    if (m_boundOf.get() != surface.get()) {
        m_boundOf = surface;
        m_rects.clear();
        if (!m_bound) m_bound.reset(new KIVOSurfaceBound);
        m_bounded = m_bound->load(*surface);
        const Gk_Domain ur = surface->uPrincipalRange(), vr = surface->vPrincipalRange();
        m_whole = ur.isFinite() && vr.isFinite() ? KIVOBox2D(KIVOPoint2D(ur.low(), vr.low()), KIVOPoint2D(ur.high(), vr.high()))
                                                 : KIVOBox2D();
        for (int bound = 0; bound < 6; ++bound) {
            m_held[bound] = NAN;
            m_wholeAsked[bound] = m_whole.isEmpty();
        }
    }
    if (!m_bounded || rect.isEmpty()) return kAllBounds;
    const Reach reach(m_box, m_ahead);
    const double slack = slackOf(m_box, m_ahead);
    unsigned bounds = 0;
    for (int bound = 0; bound < 6; ++bound) {
        const double at = reach.bound(bound);
        if (!std::isfinite(at)) {
            bounds |= 1u << bound;
            continue;
        }
        // The level past the box, in the bound's own sense; the box only
        // grows, so what the whole surface does not pass holds later too.
        const double level = at + slack;
        if (m_held[bound] <= level) continue;
        const double limit = bound < 3 ? -level : level;
        if (!m_wholeAsked[bound]) {
            m_wholeAsked[bound] = true;
            if (!m_bound->mayPass(m_whole, bound % 3, bound < 3, limit)) {
                m_held[bound] = level;
                continue;
            }
        }
        if (m_bound->mayPass(rect, bound % 3, bound < 3, limit)) bounds |= 1u << bound;
    }
    return bounds;
}

void KIVOGeometryBox::foresee(const KIVOPoint3D& p) {
    // A point off every bound (a corrupt vertex) would void the bounds it
    // was compared with: it prunes nothing.
    if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z())) m_ahead.ExtendTo(p);
}

bool KIVOGeometryBox::foreseeCurve(const KIVOCurve3DHandle& curve, const Gk_Domain& domain) {
    Gk_Domain range;
    if (!boxedRange(curve, domain, range)) return false;
    CurveKind kind;
    curve->traverse(&kind);
    KIVOBox3D exact;
    if (!addExact(*curve, range, kind, exact)) return false;
    if (exact.isEmpty()) return true;
    foresee(exact.low());
    foresee(exact.high());
    return true;
}

void KIVOGeometryBox::addCurve(const KIVOCurve3DHandle& curve, const Gk_Domain& domain) {
    Gk_Domain range;
    if (!boxedRange(curve, domain, range)) return;
    CurveKind kind;
    curve->traverse(&kind);
    if (addExact(*curve, range, kind, m_box)) return;
    const Reach reach(m_box, m_ahead);
    if (kind.kind == 3) {
        // A B-spline lies in the box of its control points.
        KIVOBox3D hull;
        if (curve->GetBoundingBox(range, hull) == KIVR_SUCCESS && reach.holds(hull)) return;
    }
    const KIVOCurve3D& c = *curve;
    sampleCurve([&c](double t) { return c.eval(t, nullptr); }, range.low(), range.high(),
                std::min(kMaxCurveSamples, std::max(kCurveSamples, 4 * kind.points)), m_box, reach);
}

void KIVOGeometryBox::addCurveOnSurface(const Gk_Surface3Handle& surface, const KIVOCurve2DHandle& pcurve,
                                        const Gk_Domain& domain) {
    if (!surface || !surface->isDefined() || !pcurve || !domain.isFinite()) return;
    const Gk_BaseSurface3& s = *surface;
    const KIVOCurve2D& c = *pcurve;
    // Only the bounds the surface may pass over the curve's parameters
    // need samples: none, mostly, for a curve inside the box.
    if (m_boundOf.get() != surface.get()) reachedOver(surface, KIVOBox2D());
    KIVOBox2D rect = rectOf(pcurve, domain);
    const double margin = 1e-3 * rect.diagonal();
    rect.expand(margin > 0.0 ? margin : 1e-9);
    const unsigned bounds = reachedOver(surface, rect);
    if (!bounds) return;
    sampleCurve([&](double t) { return s.eval(c.eval(t, nullptr), nullptr); }, domain.low(), domain.high(),
                kCurveSamples, m_box, Reach(m_box, m_ahead), bounds);
}

namespace {

// Where a coedge without a parameter curve runs in the surface's
// parameters: its edge curve's samples, in the coedge's direction, taken
// onto the surface from `seed` on (the first by a full inversion when there
// is no seed) and unwrapped across the periodic directions so that the
// polyline runs on without jumps. False when a point does not invert onto
// the surface within `tolerance`.
bool invertedOutline(const Gk_BaseSurface3& s, const KIVOTrimCoedge& c, const KIVOPoint2D* seed, double tolerance,
                     std::vector<KIVOPoint2D>& uvs, KIVOBox3D& outline) {
    uvs.clear();
    const Gk_Domain ur = s.uPrincipalRange(), vr = s.vPrincipalRange();
    const double pu = ur.isPeriodic() ? ur.length() : 0.0, pv = vr.isPeriodic() ? vr.length() : 0.0;
    const Gk_Domain& d = c.curveDomain;
    // An edge without a curve (a collapsed one) is taken by its ends alone.
    const bool byCurve = c.curve && d.isFinite();
    const int n = byCurve ? kPcurveSamples : 2;
    KIVOPoint3D points[kPcurveSamples];
    for (int i = 0; i < n; ++i) {
        double f = static_cast<double>(i) / (n - 1);
        if (!c.forward) f = 1.0 - f;
        const double t = f >= 1.0 ? d.high() : d.low() + d.length() * f;
        const KIVOPoint3D q = byCurve ? c.curve->eval(t, nullptr) : f < 0.5 ? c.start : c.end;
        KIVOPoint2D uv = !uvs.empty() ? s.invertNewton(q, nullptr, uvs.back())
                         : seed       ? s.invertNewton(q, nullptr, *seed)
                                      : s.invert(q, nullptr);
        if (!std::isfinite(uv.x()) || !std::isfinite(uv.y()) || (s.eval(uv, nullptr) - q).Length() > tolerance) {
            // Newton may have run off from its seed: a full inversion.
            uv = s.invert(q, nullptr);
            if (!std::isfinite(uv.x()) || !std::isfinite(uv.y()) || (s.eval(uv, nullptr) - q).Length() > tolerance)
                return false;
        }
        uvs.push_back(uv);
        points[i] = q;
        outline.ExtendTo(q);
    }
    // An end at a pole has any parameter across it: it takes its
    // neighbour's, so the polyline runs straight into the pole.
    for (int e : {0, n - 1}) {
        const KIVOPoint2D& next = uvs[static_cast<size_t>(e == 0 ? 1 : n - 2)];
        KIVOPoint2D& end = uvs[static_cast<size_t>(e)];
        for (const KIVOPoint2D& moved : {KIVOPoint2D(next.x(), end.y()), KIVOPoint2D(end.x(), next.y())})
            if ((s.eval(moved, nullptr) - points[e]).Length() <= tolerance) {
                end = moved;
                break;
            }
    }
    // Unwrapped across the periodic directions, from the seed on.
    const KIVOPoint2D* near = seed;
    for (KIVOPoint2D& uv : uvs) {
        if (near) {
            double u = uv.x(), v = uv.y();
            if (pu > 0.0) u += pu * std::round((near->x() - u) / pu);
            if (pv > 0.0) v += pv * std::round((near->y() - v) / pv);
            uv = KIVOPoint2D(u, v);
        }
        near = &uv;
    }
    return true;
}

// The surface's principal ranges and, beside a periodic direction, which
// sides collapse to a point: a side is a pole when its points lie within a
// rounding of the surface's size of one another.
KIVOFaceParameters faceParameters(const Gk_BaseSurface3& s) {
    KIVOFaceParameters f;
    f.u = s.uPrincipalRange();
    f.v = s.vPrincipalRange();
    if (!f.u.isPeriodic() && !f.v.isPeriodic()) return f;
    if (!f.u.isFinite() || !f.v.isFinite()) return f;
    constexpr int n = 5;
    auto at = [&](double a, double b) {
        return s.eval(KIVOPoint2D(f.u.low() + f.u.length() * a, f.v.low() + f.v.length() * b), nullptr);
    };
    KIVOBox3D size;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) size.ExtendTo(at(i / (n - 1.0), j / (n - 1.0)));
    const double largest = std::max({std::fabs(size.low().x()), std::fabs(size.low().y()), std::fabs(size.low().z()),
                                     std::fabs(size.high().x()), std::fabs(size.high().y()), std::fabs(size.high().z())});
    const double rounding = 1e-7 * size.diagonal() + 1e-12 * (1.0 + largest);
    for (int side = 0; side < 4; ++side) {
        if ((side < 2 ? f.u : f.v).isPeriodic()) continue;
        KIVOBox3D points;
        for (int i = 0; i < n; ++i) {
            const double fixed = side % 2 ? 1.0 : 0.0, free = i / (n - 1.0);
            points.ExtendTo(side < 2 ? at(fixed, free) : at(free, fixed));
        }
        f.pole[side] = points.diagonal() <= rounding;
    }
    return f;
}

}  // namespace

bool KIVOGeometryBox::mayReach(const Gk_Surface3Handle& surface) const {
    if (!surface || !surface->isDefined()) return false;
    NetHull hull;
    surface->traverse(&hull);
    return !hull.valid || !Reach(m_box, m_ahead).holds(hull.box);
}

void KIVOGeometryBox::addFace(const Gk_Surface3Handle& surface, const std::vector<KIVOTrimCoedge>& coedges,
                              bool sameSense) {
    if (!surface || !surface->isDefined() || coedges.empty()) return;
    // A surface whose pieces are had (its edges asked for them) is told
    // below, over its region, more closely than by its control points.
    if (!(m_bounded && m_boundOf.get() == surface.get()) && !mayReach(surface)) return;
    const Gk_BaseSurface3& s = *surface;

    // The region's outline in the surface's parameters: the parameter
    // curves where every coedge has one, else the edge curves taken onto the
    // surface. A parameter curve that misses its edge's ends, a point that
    // does not invert onto the surface or an outline that jumps across a
    // seam leaves the region unknown: the face then adds nothing beyond its
    // edges.
    std::vector<std::vector<KIVOPoint2D>> loops;  // each loop's outline, its coedges chained
    int loopOf = 0;                               // the loop the last outline went to
    auto append = [&](int loop, const std::vector<KIVOPoint2D>& uvs) {
        if (loops.empty() || loop != loopOf) loops.emplace_back();
        loopOf = loop;
        loops.back().insert(loops.back().end(), uvs.begin(), uvs.end());
    };
    KIVOBox3D edgeBox;  // of the edges' ends, for the tolerances
    bool byPcurves = true;
    for (const KIVOTrimCoedge& c : coedges) {
        if (!c.pcurve || !c.pcurveDomain.isFinite()) byPcurves = false;
        if (c.curve && c.curveDomain.isFinite()) {
            edgeBox.ExtendTo(c.curve->eval(c.curveDomain.low(), nullptr));
            edgeBox.ExtendTo(c.curve->eval(c.curveDomain.high(), nullptr));
        }
    }
    // A face whose surface cannot pass the box over its parameter curves'
    // boxes (which hold its region) needs no outline.
    if (byPcurves) {
        if (m_boundOf.get() != surface.get()) reachedOver(surface, KIVOBox2D());
        KIVOBox2D rect;
        for (const KIVOTrimCoedge& c : coedges) {
            const KIVOBox2D piece = rectOf(c.pcurve, c.pcurveDomain);
            if (piece.isEmpty()) {
                rect = KIVOBox2D();
                break;
            }
            rect.ExtendTo(piece);
        }
        if (!rect.isEmpty()) {
            rect.expand(1e-3 * rect.diagonal());
            if (!reachedOver(surface, rect)) return;
        }
    }
    const Gk_Domain ur = s.uPrincipalRange(), vr = s.vPrincipalRange();
    const double pu = ur.isPeriodic() ? ur.length() : 0.0, pv = vr.isPeriodic() ? vr.length() : 0.0;
    KIVOBox3D outline;
    std::vector<std::pair<KIVOPoint3D, KIVOPoint3D>> ends;  // outline ends beside edge ends
    if (byPcurves) {
        // The outline in space serves only to measure how far the parameter
        // curves' ends may lie from their edges' ends: without an edge curve
        // there is nothing to measure, and the surface need not be evaluated.
        const bool measured = std::any_of(coedges.begin(), coedges.end(), [](const KIVOTrimCoedge& c) {
            return c.curve && c.curveDomain.isFinite();
        });
        for (const KIVOTrimCoedge& c : coedges) {
            const Gk_Domain& d = c.pcurveDomain;
            std::vector<KIVOPoint2D> uvs;
            for (int i = 0; i < kPcurveSamples; ++i) {
                const double t = i + 1 == kPcurveSamples ? d.high() : d.low() + d.length() * i / (kPcurveSamples - 1);
                const KIVOPoint2D uv = c.pcurve->eval(t, nullptr);
                if (!std::isfinite(uv.x()) || !std::isfinite(uv.y())) return;
                if (!uvs.empty() && ((pu > 0.0 && std::fabs(uv.x() - uvs.back().x()) > 0.5 * pu) ||
                                     (pv > 0.0 && std::fabs(uv.y() - uvs.back().y()) > 0.5 * pv)))
                    return;
                uvs.push_back(uv);
                if (measured) outline.ExtendTo(s.eval(uv, nullptr));
            }
            append(c.loop, uvs);
            if (c.curve && c.curveDomain.isFinite()) {
                const KIVOPoint3D a = c.curve->eval(c.curveDomain.low(), nullptr);
                const KIVOPoint3D b = c.curve->eval(c.curveDomain.high(), nullptr);
                const KIVOPoint3D first = s.eval(c.pcurve->eval(d.low(), nullptr), nullptr);
                const KIVOPoint3D last = s.eval(c.pcurve->eval(d.high(), nullptr), nullptr);
                const bool forward = (first - a).Length() + (last - b).Length() <= (first - b).Length() + (last - a).Length();
                ends.emplace_back(first, forward ? a : b);
                ends.emplace_back(last, forward ? b : a);
            }
        }
    } else {
        // Loop by loop, each coedge's polyline moved by whole periods to
        // start where the one before it ended. An edge met a second time in
        // the face is a seam: that use lies one period beside the first.
        const double tolerance = 1e-3 * edgeBox.diagonal() + 1e-9;
        std::vector<std::pair<const void*, KIVOPoint2D>> used;  // edge, first use's start
        std::vector<KIVOPoint2D> uvs;
        KIVOPoint2D end;
        bool started = false;  // whether `end` is set
        for (size_t k = 0; k < coedges.size(); ++k) {
            const KIVOTrimCoedge& c = coedges[k];
            // A coedge at a vertex alone (a pole) adds no outline.
            if (!c.edge) continue;
            const bool chained = k > 0 && coedges[k - 1].loop == c.loop && started;
            if (!invertedOutline(s, c, chained ? &end : nullptr, tolerance, uvs, outline)) return;
            KIVOPoint2D shift;
            if (chained) {
                shift = KIVOPoint2D(pu > 0.0 ? pu * std::round((end.x() - uvs.front().x()) / pu) : 0.0,
                                    pv > 0.0 ? pv * std::round((end.y() - uvs.front().y()) / pv) : 0.0);
            }
            const auto first = std::find_if(used.begin(), used.end(),
                                            [&](const std::pair<const void*, KIVOPoint2D>& u) { return u.first == c.edge; });
            if (c.edge && first != used.end()) {
                // Iso in u (a constant u along it) on a surface periodic in u
                // moves by a u period, likewise in v; the side nearer to
                // where the loop stands.
                double uSpan = 0.0, vSpan = 0.0;
                for (const KIVOPoint2D& uv : uvs) {
                    uSpan = std::max(uSpan, std::fabs(uv.x() - uvs.front().x()));
                    vSpan = std::max(vSpan, std::fabs(uv.y() - uvs.front().y()));
                }
                const KIVOPoint2D at = chained ? end : uvs.front();
                if (pu > 0.0 && uSpan < 1e-6 * pu) {
                    const double base = first->second.x() - uvs.front().x();
                    const double up = base + pu, down = base - pu;
                    const double from = uvs.front().x();
                    shift = KIVOPoint2D(std::fabs(from + up - at.x()) <= std::fabs(from + down - at.x()) ? up : down,
                                        shift.y());
                } else if (pv > 0.0 && vSpan < 1e-6 * pv) {
                    const double base = first->second.y() - uvs.front().y();
                    const double up = base + pv, down = base - pv;
                    const double from = uvs.front().y();
                    shift = KIVOPoint2D(shift.x(),
                                        std::fabs(from + up - at.y()) <= std::fabs(from + down - at.y()) ? up : down);
                }
            }
            for (KIVOPoint2D& uv : uvs) uv = KIVOPoint2D(uv.x() + shift.x(), uv.y() + shift.y());
            if (c.edge && first == used.end()) used.emplace_back(c.edge, uvs.front());
            append(c.loop, uvs);
            end = uvs.back();
            started = true;
        }
    }
    const double tolerance = 1e-2 * outline.diagonal() + 1e-9;
    for (const auto& e : ends)
        if ((e.first - e.second).Length() > tolerance) return;
    KIVOFaceRegion region;
    if (!region.build(loops, faceParameters(s), sameSense) || region.empty()) return;

    // The interior: a grid over the region's box (in the region's own
    // coordinates, along its rows), the points inside the region, then a
    // refinement of the best of each bound that may reach past the box.
    const KIVOBox2D& box = region.box();
    const double a0 = box.low().x(), r0 = box.low().y();
    const double da = (box.high().x() - a0) / kGrid, dr = (box.high().y() - r0) / kGrid;
    if (!(da > 0.0) || !(dr > 0.0)) return;
    // Only the bounds the surface may pass over the region's parameters
    // need the grid and a refinement.
    KIVOBox2D rect(region.uv(box.low().x(), box.low().y()), region.uv(box.high().x(), box.high().y()));
    rect.expand(1e-3 * rect.diagonal());
    const unsigned bounds = reachedOver(surface, rect);
    if (!bounds) return;
    std::array<double, kGrid * kGrid * 6> values{};
    std::array<char, kGrid * kGrid> in{};
    std::vector<double> us;
    for (int j = 0; j < kGrid; ++j) {
        const double r = r0 + (j + 0.5) * dr;
        region.crossings(r, us);
        size_t before = 0;
        for (int i = 0; i < kGrid; ++i) {
            const double a = a0 + (i + 0.5) * da;
            while (before < us.size() && us[before] < a) ++before;
            if (before % 2 == 0) continue;
            KIVOPoint3D p = s.eval(region.uv(a, r), nullptr);
            m_box.ExtendTo(p);
            const size_t at = static_cast<size_t>(j * kGrid + i);
            in[at] = 1;
            for (int bound = 0; bound < 6; ++bound) values[at * 6 + static_cast<size_t>(bound)] = boundValue(p, bound);
        }
    }
    for (int bound = 0; bound < 6; ++bound) {
        if (!(bounds & (1u << bound))) continue;
        int best = -1;
        for (int at = 0; at < kGrid * kGrid; ++at)
            if (in[static_cast<size_t>(at)] &&
                (best < 0 || values[static_cast<size_t>(at) * 6 + static_cast<size_t>(bound)] >
                                 values[static_cast<size_t>(best) * 6 + static_cast<size_t>(bound)]))
                best = at;
        if (best < 0) return;
        const int i = best % kGrid, j = best / kGrid;
        const double value = values[static_cast<size_t>(best) * 6 + static_cast<size_t>(bound)];
        double spread = 0.0;
        for (const auto& n : {std::make_pair(i - 1, j), std::make_pair(i + 1, j), std::make_pair(i, j - 1),
                              std::make_pair(i, j + 1)}) {
            if (n.first < 0 || n.first >= kGrid || n.second < 0 || n.second >= kGrid) continue;
            const size_t at = static_cast<size_t>(n.second * kGrid + n.first);
            if (in[at]) spread = std::max(spread, value - values[at * 6 + static_cast<size_t>(bound)]);
        }
        if (!canReach(Reach(m_box, m_ahead), bound, value, spread)) continue;
        const KIVOPoint2D step = region.uv(da, dr);
        refineOnSurface(s, region, region.uv(a0 + (i + 0.5) * da, r0 + (j + 0.5) * dr), step.x(), step.y(), bound,
                        m_box);
    }
}
