// The surface interface's defaults, the surface callback, mapped surfaces
// and iso-curves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/detail/surface_util.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/kernel/gk_surface.h"

using namespace kivo_detail;

Gk_SurfaceCallback3::~Gk_SurfaceCallback3() = default;

// ------------------------------------------------------------ base surface

namespace {

// Converts plane and B-spline definitions into nets over a span given in
// the traversed surface's parameters; the callback's map takes the
// definition's parameters there.
class NetConverter : public Gk_SurfaceCallback3 {
public:
    explicit NetConverter(const Gk_Span& span) : m_outer(span) {}

    void doCallback(const Gk_Plane3Def& def, bool) override {
        Gk_Span s = definitionSpan();
        double u[2] = {s.uDomain().low(), s.uDomain().high()};
        double v[2] = {s.vDomain().low(), s.vDomain().high()};
        // A plane has no bounds of its own, so a direction without a finite, non-empty span gets
        // the interval from 0 to 1.
        if (!s.uDomain().isFinite() || s.uDomain().isEmpty()) u[0] = 0.0, u[1] = 1.0;
        if (!s.vDomain().isFinite() || s.vDomain().isEmpty()) v[0] = 0.0, v[1] = 1.0;
        // The knots below must increase. A span shrunk to one value, such as 2 to 2, becomes 2 to
        // 3, and one with its ends reversed is rebuilt from its low end.
        if (!(u[1] > u[0])) u[1] = u[0] + 1.0;
        if (!(v[1] > v[0])) v[1] = v[0] + 1.0;
        KIVOPolygonNetWeight3D net;
        for (double ui : u) {
            KIVOPolygonWeight3D row;
            for (double vj : v)
                row.append(KIVOWeightPoint3D(def.origin() + def.uDirection() * ui + def.vDirection() * vj, 1.0, true));
            net.append(row);
        }
        // Degree 1 with doubled end knots makes a bilinear patch through the four corners. The
        // knots are the plane's own parameters, so the net reproduces the plane at the same u and
        // v until toOuter remaps it.
        const double uk[4] = {u[0], u[0], u[1], u[1]}, vk[4] = {v[0], v[0], v[1], v[1]};
        result = KIVOBSplineNetDef3D(Gk_Partition(1, uk, 4, false), Gk_Partition(1, vk, 4, false), net, false, false);
        toOuter();
    }
    void doCallback(const Gk_BSSurface3Def& def, bool) override {
        // The cut is made in the definition's parameters, before the knots are moved, so the span
        // has to be taken back through the map first.
        result = def.net().restricted(definitionSpan());
        toOuter();
    }

    KIVOBSplineNetDef3D result;

private:
    Gk_Span definitionSpan() const {
        // Working on a copy leaves m_outer in the outer parameters.
        Gk_Span s = m_outer;
        return s.apply(parameterMap().inverse());
    }
    // Knots carried by the map into the outer parameters; a crossed map
    // exchanges the directions.
    void toOuter() {
        if (result.isEmpty()) return;
        const Gk_BiLinMap& m = parameterMap();
        // Transposing has to come before the maps: component 0 yields the outer u, and with a
        // crossed map it reads the definition's v, whose knots reach the u position only through
        // the transposition.
        if (m.isCrossed()) result = result.transposed();
        result.apply(m.component(0).map());
        result.applyV(m.component(1).map());
    }

    Gk_Span m_outer;
};

// The best three of a grid of seeds over the (finite) ranges.
KIVOPoint2D invertOnGrid(const Gk_BaseSurface3& s, const KIVOPoint3D& p) {
    const Gk_Domain ur = s.uPrincipalRange(), vr = s.vPrincipalRange();
    // Seeds need finite ranges and come from the sampled ones, while the refinement below receives
    // the surface's real ranges. The grid includes both ends, so a range from 0 to 8 is sampled at
    // 0, 1, 2 and so on up to 8.
    const Gk_Domain us = sampleRange(ur), vs = sampleRange(vr);
    constexpr int kGrid = 9;
    KIVOPoint2D seeds[kGrid * kGrid];
    int n = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            seeds[n++] = KIVOPoint2D(us.low() + us.length() * i / (kGrid - 1), vs.low() + vs.length() * j / (kGrid - 1));
    auto ev = [&s](const KIVOPoint2D& uv, Gk_Flat3* f) { return s.eval(uv, f); };
    return invertFromSeeds(ev, p, seeds, n, ur, vr);
}

}  // namespace

Gk_BaseSurface3::~Gk_BaseSurface3() = default;

// An invalid handle means that the class offers no copy; Gk_Surface3::clone then shares the base
// surface.
Gk_BaseSurface3Handle Gk_BaseSurface3::clone() const { return Gk_BaseSurface3Handle(); }

KIVOPoint2D Gk_BaseSurface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    KIVOPoint2D uv = invertOnGrid(*this, p);
    if (flat) eval(uv, flat);
    return uv;
}

// Refines one given seed and tries no others, so the result depends on where the seed lies; invert
// is the variant that searches a grid first.
KIVOPoint2D Gk_BaseSurface3::invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const {
    auto ev = [this](const KIVOPoint2D& uv, Gk_Flat3* f) { return eval(uv, f); };
    KIVOPoint2D uv = newtonSurface(ev, p, seed, uPrincipalRange(), vPrincipalRange());
    if (flat) eval(uv, flat);
    return uv;
}

KIVOBSplineNetDef3D Gk_BaseSurface3::bspline(const Gk_Span& span, const Gk_ApproxInfo*,
                                              Gk_SurfApproxInfoHandle* info) const {
    // The result is filled only if the traversal reaches a plane or a B-spline definition;
    // otherwise it stays empty, and callers have to test for that. Both conversions are exact,
    // hence the achieved tolerance of 0, and the approximation settings are not read.
    NetConverter conv(span);
    traverse(&conv);
    if (info) {
        Gk_SurfApproxInfo* achieved = new Gk_SurfApproxInfo;
        achieved->info.tolerance = 0.0;
        *info = achieved;
    }
    return conv.result;
}

KIVOBSplineNetDef3D Gk_BaseSurface3::bspline(const Gk_Span& span) const { return bspline(span, nullptr, nullptr); }

KIVRResult Gk_BaseSurface3::GetBoundingBox(const Gk_Span&, KIVOBox3D& box) const {
    if (!isDefined()) return box.Verify();
    // Only surfaces that are defined get here, so a derived class whose box is wanted has to
    // override this method.
    KIVOAssert("GetBoundingBox not implemented");
    box.Verify();
    return KIVR_UNSUPPORTED;
}

bool Gk_BaseSurface3::traverse(Gk_SurfaceCallback3* cb) const {
    if (cb) cb->doDefaultCallback(this);
    return true;
}

KIVOSnapper3D* Gk_BaseSurface3::getSnapper() const { return new KIVOSnapper3D(); }

bool Gk_BaseSurface3::snapToPoint(const KIVOPoint3D& p, KIVOPoint2D& uv) const {
    // The parameters are written even when p turns out to be too far away; the return value alone
    // tells whether they are a hit.
    uv = invert(p, nullptr);
    return (eval(uv, nullptr) - p).Length() <= Gk_Def::FuzzSnap;
}

KIVODynamicArray<Gk_Pole> Gk_BaseSurface3::getPoles() const { return KIVODynamicArray<Gk_Pole>(); }

void Gk_BaseSurface3::dump(KIVOStreamFormatter& out) const { out << "Gk_BaseSurface3" << out.endl; }

KIVOCurve3DHandle Gk_BaseSurface3::isoCurve(int dir, double value) const {
    // The iso-curve keeps the surface alive through its own handle.
    Gk_BaseSurface3Handle self(const_cast<Gk_BaseSurface3*>(this));
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(new Gk_IsoCurve3(self, dir, value)), Gk_LinMap()));
}

bool Gk_BaseSurface3::isDegenerateEverywhere() const {
    const Gk_Domain ur = uPrincipalRange(), vr = vPrincipalRange();
    if (ur.isEmpty() || vr.isEmpty()) return true;
    const Gk_Domain us = sampleRange(ur), vs = sampleRange(vr);
    // Samples at one, two and three quarters of each range avoid the ends, where poles make a
    // sound surface collapse. One regular sample is enough to return false.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            Gk_Flat3 f(1);
            eval(KIVOPoint2D(us.low() + us.length() * i / 4, vs.low() + vs.length() * j / 4), &f);
            double area = f.du().cross(f.dv()).Length();
            // Relating the area to the two lengths makes this a test of the angle between the
            // tangents. If either tangent is zero, both sides are 0 and the sample counts as
            // degenerate.
            if (area > Gk_Def::FuzzReal * f.du().Length() * f.dv().Length()) return false;
        }
    return true;
}

// ---------------------------------------------------------- mapped surface

Gk_Surface3::Gk_Surface3(const Gk_BaseSurface3Handle& base, const Gk_LinMapExt& u, const Gk_LinMapExt& v, bool sense)
    : Gk_Surface3(base, Gk_BiLinMap(u, v), sense) {}

// m_map leads from base to wrapper parameters and m_inverse back. The inverse is stored because
// each evaluation needs it, and the two must always describe the same mapping.
Gk_Surface3::Gk_Surface3(const Gk_BaseSurface3Handle& base, const Gk_BiLinMap& map, bool sense)
    : m_base(base), m_map(map), m_inverse(map.inverse()), m_sense(sense) {}

Gk_BaseSurface3Handle Gk_Surface3::clone() const {
    Gk_BaseSurface3Handle base = m_base.IsValid() ? m_base->clone() : Gk_BaseSurface3Handle();
    // The constructor rebuilds the inverse from the map. A base that cannot be cloned is shared
    // between both wrappers.
    return Gk_BaseSurface3Handle(new Gk_Surface3(base.IsValid() ? base : m_base, m_map, m_sense));
}

// Wrapper coordinate k depends on the base coordinate c that the inverse
// reads from input k: S_k = a_c·B_c and S_kl = a_c·a_d·B_cd.
void Gk_Surface3::toWrapperFrame(const Gk_Flat3& base, Gk_Flat3& flat) const {
    int c[2];
    double a[2];
    for (int k = 0; k < 2; ++k) {
        // For a wrapper with u = 2 · (base v) and v = base u, the inverse's component 1 reads
        // input 0 with scale ½. So c[0] = 1 and a[0] = ½, which makes S_u = ½ · B_v and S_uu = ¼ ·
        // B_vv.
        int comp = m_inverse.component(0).input() == k ? 0 : 1;
        c[k] = comp;
        a[k] = m_inverse.component(comp).map().scale();
    }
    auto baseDer = [&base](int ci, int cj) {
        // Turns two coordinate indices into derivative counts: (0, 1) becomes one u and one v
        // derivative, (1, 1) becomes two in v.
        int ku = (ci == 0) + (cj == 0), kv = (ci == 1) + (cj == 1);
        return base.derivative(ku, kv);
    };
    flat.clear();
    flat.set(0, 0, base.location());
    if (flat.order() >= 1) {
        flat.set(1, 0, base.derivative(c[0] == 0 ? 1 : 0, c[0] == 1 ? 1 : 0) * a[0]);
        flat.set(0, 1, base.derivative(c[1] == 0 ? 1 : 0, c[1] == 1 ? 1 : 0) * a[1]);
    }
    if (flat.order() >= 2) {
        flat.set(2, 0, baseDer(c[0], c[0]) * (a[0] * a[0]));
        flat.set(1, 1, baseDer(c[0], c[1]) * (a[0] * a[1]));
        flat.set(0, 2, baseDer(c[1], c[1]) * (a[1] * a[1]));
    }
    // An exclusive or: a reversed wrapper toggles the flag, so a flipped base under a reversed
    // wrapper ends up unflipped.
    flat.setFlipped(base.isFlipped() != !m_sense);
}

KIVOPoint3D Gk_Surface3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (!m_base.IsValid()) {
        if (flat) flat->clear();
        return KIVOPoint3D();
    }
    if (!flat) return m_base->eval(m_inverse.apply(uv), nullptr);
    Gk_Flat3 base(flat->order());
    KIVOPoint3D p = m_base->eval(m_inverse.apply(uv), &base);
    toWrapperFrame(base, *flat);
    return p;
}

KIVOPoint2D Gk_Surface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    if (!m_base.IsValid()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    // The base answers in its own parameters. The frame is then computed by the wrapper's eval and
    // not by the base, since its derivatives must refer to the wrapper's u and v.
    KIVOPoint2D uv = m_map.apply(m_base->invert(p, nullptr));
    if (flat) eval(uv, flat);
    return uv;
}

KIVOPoint2D Gk_Surface3::invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const {
    if (!m_base.IsValid()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    KIVOPoint2D uv = m_map.apply(m_base->invertNewton(p, nullptr, m_inverse.apply(seed)));
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_Surface3::uPrincipalRange() const {
    if (!m_base.IsValid()) return Gk_Domain();
    // Both base ranges are mapped together because a crossed map makes the wrapper's u range out
    // of the base's v range.
    return Gk_Span(m_base->uPrincipalRange(), m_base->vPrincipalRange()).apply(m_map).uDomain();
}

Gk_Domain Gk_Surface3::vPrincipalRange() const {
    if (!m_base.IsValid()) return Gk_Domain();
    return Gk_Span(m_base->uPrincipalRange(), m_base->vPrincipalRange()).apply(m_map).vDomain();
}

void Gk_Surface3::apply(const KIVOMorph3D& m) { m_base = movedCopy(m_base, m); }

bool Gk_Surface3::traverse(Gk_SurfaceCallback3* cb) const {
    if (!cb || !m_base.IsValid()) return false;
    // Each wrapper adds its map on the way down, so the callback receives the innermost definition
    // together with the whole path to the outermost parameters.
    cb->parameterMap().compose(m_map, false);
    const bool outer = traversalSense(cb);
    // Two reversals cancel: with outer and m_sense both false the base is traversed with true. The
    // caller's sense is put back afterwards, while the composed map remains in the callback;
    // bspline makes a new converter for each call.
    setTraversalSense(cb, outer == m_sense);
    bool done = m_base->traverse(cb);
    setTraversalSense(cb, outer);
    return done;
}

// A pole of the base on its coordinate d lies on the wrapper coordinate
// whose component reads d.
KIVODynamicArray<Gk_Pole> Gk_Surface3::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    if (!m_base.IsValid()) return poles;
    for (const Gk_Pole& bp : m_base->getPoles()) {
        Gk_Pole p;
        p.p = m_map.apply(bp.p);
        // With a crossed map component 0 reads the base's v, so a base pole with d = 1 becomes one
        // with d = 0.
        p.d = m_map.component(0).input() == bp.d ? 0 : 1;
        poles.Add(p);
    }
    return poles;
}

void Gk_Surface3::dump(KIVOStreamFormatter& out) const {
    out << "Gk_Surface3 sense " << m_sense << out.endl;
    if (m_base.IsValid()) m_base->dump(out);
}

KIVOCurve3DHandle Gk_Surface3::isoCurve(int dir, double value) const {
    if (!m_base.IsValid()) return KIVOCurve3DHandle();
    const int c = dir == 0 ? 0 : 1;
    const Gk_LinMapExt& fixed = m_map.component(c);
    const Gk_LinMapExt& running = m_map.component(1 - c);
    // The fixed wrapper value is taken back to the base. If wrapper u = 2 · (base v) + 1, then dir
    // 0 at value 5 asks the base for its direction 1 at (5 − 1)/2 = 2. The other component's map
    // then gives the curve the wrapper's running parameter.
    KIVOCurve3DHandle base = m_base->isoCurve(fixed.input(), fixed.map().inverse()(value));
    if (!base.IsValid()) return base;
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(base), running.map()));
}

// --------------------------------------------------------------- iso-curve

Gk_IsoCurve3::Gk_IsoCurve3(const Gk_BaseSurface3Handle& surface, int dir, double value)
    : m_surface(surface), m_dir(dir == 0 ? 0 : 1), m_value(value) {}

KIVOBaseCurve3DHandle Gk_IsoCurve3::clone() const {
    // The copy shares the surface; apply puts a new handle into one curve and leaves the other
    // curve's handle alone.
    return KIVOBaseCurve3DHandle(new Gk_IsoCurve3(m_surface, m_dir, m_value));
}

KIVOPoint3D Gk_IsoCurve3::eval(double t, KIVOCurveDerivatives3D* d) const {
    if (!m_surface.IsValid()) {
        if (d) d->clear();
        return KIVOPoint3D();
    }
    if (!d) return m_surface->eval(at(t), nullptr);
    Gk_Flat3 f(d->order());
    KIVOPoint3D p = m_surface->eval(at(t), &f);
    d->set(0, p);
    // Direction 0 fixes u, so the curve runs in v and its derivatives are the surface's v
    // derivatives.
    if (d->order() >= 1) d->set(1, m_dir == 0 ? f.dv() : f.du());
    if (d->order() >= 2) d->set(2, m_dir == 0 ? f.dvv() : f.duu());
    return p;
}

Gk_Domain Gk_IsoCurve3::principalRange() const {
    if (!m_surface.IsValid()) return Gk_Domain();
    return m_dir == 0 ? m_surface->vPrincipalRange() : m_surface->uPrincipalRange();
}

void Gk_IsoCurve3::apply(const KIVOMorph3D& m) { m_surface = movedCopy(m_surface, m); }

namespace {

struct HermitePiece {
    double a, b;
    KIVOPoint3D pa, da, pb, db;
};

// Check with t² between 0 and 2: the end values 0 and 4 and the slopes 0 and 4 give 2 + (0 − 4) ·
// 2/8 = 1, the true value at t = 1.
KIVOPoint3D hermiteMiddle(const HermitePiece& h) {
    // H(½) = (pa + pb)/2 + (b − a)(da − db)/8.
    return (h.pa + h.pb) * 0.5 + (h.da - h.db) * ((h.b - h.a) / 8.0);
}

}  // namespace

KIVOBSplineDef3D Gk_IsoCurve3::bspline(const Gk_Domain& d, double, double* err) const {
    Gk_Domain r = d.isEmpty() ? principalRange() : d;
    // An empty d asks for the whole principal range, which may be unbounded and is then refused.
    // Failure is reported as an error of −1 with an empty definition.
    if (!isDefined() || r.isEmpty() || !r.isFinite() || !(r.length() > Gk_Def::FuzzKnot)) {
        if (err) *err = -1.0;
        return KIVOBSplineDef3D();
    }
    auto sample = [this](double t, KIVOPoint3D& p, KIVOPoint3D& dp) {
        KIVOCurveDerivatives3D der(1);
        p = eval(t, &der);
        dp = der.derivative(1);
    };
    // Pieces are halved depth first, so the finished ones come in order.
    constexpr int kMaxPieces = 1 << 12;
    std::vector<HermitePiece> done, todo;
    HermitePiece whole{r.low(), r.high(), {}, {}, {}, {}};
    sample(whole.a, whole.pa, whole.da);
    sample(whole.b, whole.pb, whole.db);
    todo.push_back(whole);
    while (!todo.empty()) {
        HermitePiece h = todo.back();
        todo.pop_back();
        double m = 0.5 * (h.a + h.b);
        KIVOPoint3D pm, dm;
        sample(m, pm, dm);
        // A piece is accepted when its cubic, fixed by end points and end tangents, meets the true
        // curve at the middle parameter; only that one point is compared.
        bool fine = (hermiteMiddle(h) - pm).Length() <= Gk_Def::FuzzPos;
        // The sum is the number of pieces after a split, so the total never exceeds 4096. The last
        // test stops when the interval is too short for a distinct middle value. Either way the
        // piece is kept as it is.
        if (fine || static_cast<int>(done.size() + todo.size()) + 2 > kMaxPieces || !(m > h.a && m < h.b)) {
            done.push_back(h);
            continue;
        }
        // The right half goes on the stack first, so the left half is taken next and the finished
        // pieces run from low to high.
        todo.push_back(HermitePiece{m, h.b, pm, dm, h.pb, h.db});
        todo.push_back(HermitePiece{h.a, m, h.pa, h.da, pm, dm});
    }
    // Cubic Bézier pieces joined with knots of multiplicity 2: the tangents
    // agree at every joint, so the shared pole is implied.
    KIVOPolygonWeight3D poles;
    // For n pieces there are 4 + 2(n − 1) + 4 knots and 2n + 2 poles, so three pieces give 12
    // knots and 8 poles: always four more knots than poles, as degree 3 requires.
    std::vector<double> knots(4, r.low());
    for (size_t i = 0; i < done.size(); ++i) {
        const HermitePiece& h = done[i];
        // The inner Bézier points lie a third of the interval along the end tangents, which turns
        // the Hermite data into the same cubic.
        double third = (h.b - h.a) / 3.0;
        if (i == 0) poles.append(KIVOWeightPoint3D(h.pa, 1.0, true));
        poles.append(KIVOWeightPoint3D(h.pa + h.da * third, 1.0, true));
        poles.append(KIVOWeightPoint3D(h.pb - h.db * third, 1.0, true));
        if (i + 1 < done.size()) {
            knots.push_back(h.b);
            knots.push_back(h.b);
        }
    }
    // The list cannot be empty here, because the loop ends only after the first piece or all parts
    // of it have been accepted.
    poles.append(KIVOWeightPoint3D(done.back().pb, 1.0, true));
    knots.insert(knots.end(), 4, r.high());
    if (err) *err = 0.0;
    return KIVOBSplineDef3D(Gk_Partition(3, knots.data(), static_cast<int>(knots.size()), false), poles, false);
}

void Gk_IsoCurve3::dump(KIVOStreamFormatter& out) const {
    out << "Gk_IsoCurve3 " << m_dir << out.sep << m_value << out.endl;
}
