// Surfaces made from a profile curve or a base surface: spun, swept and
// offset surfaces.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/detail/surface_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"

using namespace kivo_detail;

namespace {

// Both limits also size the seed array in invertProfile: 64 Greville parameters, 32 uniform
// samples and the two range ends make 98 slots at most.
constexpr int kProfileSamples = 32;
constexpr int kMostGreville = 64;

// Greville parameters of the profile's B-spline form over r, to seed the
// inversions; none when r is not finite or the profile has no such form.
std::vector<double> profileSeeds(const KIVOBaseCurve3DHandle& profile, const Gk_Domain& r) {
    // The range is tested before the B-spline form is asked for. With no seeds from here,
    // invertProfile still has its uniform samples and the two ends.
    if (!profile.IsValid() || !r.isFinite()) return {};
    KIVOBSplineDef3D def = profile->bspline(r, 0.0, nullptr);
    return grevilleParameters(def.knots(), def.size(), kMostGreville);
}

// Profile point with the first two derivatives.
KIVOPoint3D profileAt(const KIVOBaseCurve3DHandle& profile, double u, KIVOPoint3D& d1, KIVOPoint3D& d2) {
    KIVOCurveDerivatives3D d(2);
    KIVOPoint3D p = profile->eval(u, &d);
    d1 = d.derivative(1);
    d2 = d.derivative(2);
    return p;
}

// The 1D inversion of a profile-derived curve: seeds at the given
// parameters and at uniform samples of the range, Newton from the best
// three; the nearest result wins. `ev(t, c0, c1, c2)` fills the point and
// two derivatives.
template <class P, class E>
double invertProfile(E ev, const P& target, const std::vector<double>& greville, const Gk_Domain& range) {
    // The samples below need finite ends and a finite length, so they are spread over s and not
    // over the range itself.
    const Gk_Domain s = sampleRange(range);
    // On the stack: inversion allocates nothing.
    double seeds[kMostGreville + kProfileSamples + 2];
    int n = 0;
    // The second test keeps a longer list from overrunning the array.
    for (size_t i = 0; i < greville.size() && n < kMostGreville; ++i) seeds[n++] = greville[i];
    // The samples sit in the middle of 32 equal cells: over a range from 0 to 32 they are 0.5, 1.5
    // up to 31.5. The ends are therefore added on their own, because the nearest point may lie
    // exactly there.
    for (int i = 0; i < kProfileSamples; ++i) seeds[n++] = s.low() + s.length() * (i + 0.5) / kProfileSamples;
    seeds[n++] = s.low();
    seeds[n++] = s.high();
    NearestThree<double> best(s.low());
    P c0, c1, c2;
    for (int i = 0; i < n; ++i) {
        ev(seeds[i], c0, c1, c2);
        best.offer(seeds[i], (c0 - target).Length());
    }
    // This is the fallback if no Newton result below is accepted.
    double result = best.item[0];
    NearestRank resultRank;
    for (int k = 0; k < 3; ++k) {
        // A slot without a finite distance holds no usable start, so it must not reach Newton.
        if (!std::isfinite(best.dist[k])) continue;
        // Newton works against the full range, not the sampled one, so a result may leave the
        // stretch where the seeds lay.
        double t = newtonInvert<P>(ev, target, best.item[k], range);
        ev(t, c0, c1, c2);
        // The value g is half the slope of the squared distance, up to sign, and is 0 where the
        // line to the target meets the curve at a right angle. The rank weighs it along with the
        // distance d.
        const double d = (c0 - target).Length(), g = std::fabs(c1.dot(c0 - target));
        if (resultRank.improvedBy(d, g)) {
            resultRank.take(d, g);
            result = t;
        }
    }
    return result;
}

// The rotation by angle v (cos c, sin s) about the unit axis a, as a matrix.
KIVOAffine3D rotationAbout(const KIVOPoint3D& a, double c, double s) {
    // The matrix form of the formula in Gk_SpunSurface3::rotate, written row by row; the axis must
    // have unit length. For a = (0,0,1), c = 0, s = 1 the rows are (0,-1,0), (1,0,0) and (0,0,1),
    // which takes the x direction to y.
    const double t = 1.0 - c;
    return KIVOAffine3D(KIVOPoint3D(c + t * a.x() * a.x(), t * a.x() * a.y() - s * a.z(), t * a.x() * a.z() + s * a.y()),
                        KIVOPoint3D(t * a.x() * a.y() + s * a.z(), c + t * a.y() * a.y(), t * a.y() * a.z() - s * a.x()),
                        KIVOPoint3D(t * a.x() * a.z() - s * a.y(), t * a.y() * a.z() + s * a.x(), c + t * a.z() * a.z()));
}

// A profile clone moved by m as a mapped curve; empty when the profile
// cannot clone itself.
KIVOCurve3DHandle movedProfile(const KIVOBaseCurve3DHandle& profile, const KIVOMorph3D& m) {
    if (!profile.IsValid()) return KIVOCurve3DHandle();
    // The motion is applied in place, so it has to work on a clone; moving the profile itself
    // would move the surface that holds it.
    KIVOBaseCurve3DHandle c = profile->clone();
    if (!c.IsValid()) return KIVOCurve3DHandle();
    c->apply(m);
    return KIVOCurve3DHandle(new KIVOCurve3D(c, Gk_LinMap()));
}

}  // namespace

// ------------------------------------------------------------------- spun

Gk_SpunSurface3::Gk_SpunSurface3(const Gk_SpunSurface3Def& def)
    : Gk_DefinedSurface3(def), m_unitAxis(def.axisDirection().Normalize()) {
    // The range is read from the stored definition, which the base class has already set up here.
    // The seeds are parameters, not points, so they are computed once and serve each later
    // inversion.
    m_seeds = profileSeeds(def.profile(), uPrincipalRange());
}

// The cached axis has to be taken again after the definition has moved, since a motion can turn
// it, scale it or, under a mirror, reverse it. The seeds stay, because the motion leaves the
// profile's parameters as they were.
void Gk_SpunSurface3::moveDefinition(const KIVOMorph3D& m) {
    m_def.apply(m);
    m_unitAxis = m_def.axisDirection().Normalize();
}

// Rotates a vector, not a point: callers subtract the axis point first and add it back where they
// need a position.
KIVOPoint3D Gk_SpunSurface3::rotate(const KIVOPoint3D& x, double c, double s) const {
    const KIVOPoint3D& a = m_unitAxis;
    // Without this test a zero axis would leave only x·c, which shrinks the vector to nothing at a
    // quarter turn instead of leaving it in place.
    if (a.LengthSquared() == 0.0) return x;
    return x * c + a.cross(x) * s + a * (a.dot(x) * (1.0 - c));
}

// Height along the axis and distance from it, the latter never negative. For the z axis through
// the origin, (3,4,2) gives (2,5). All points of one circle about the axis share the same pair,
// which lets invert look for u without knowing v.
KIVOPoint2D Gk_SpunSurface3::meridian(const KIVOPoint3D& p) const {
    const KIVOPoint3D w = p - m_def.axisPoint();
    const double z = w.dot(m_unitAxis);
    return KIVOPoint2D(z, (w - m_unitAxis * z).Length());
}

bool Gk_SpunSurface3::isDefined() const { return hasData() && !isDegenerateEverywhere(); }

KIVOPoint3D Gk_SpunSurface3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (flat) flat->clear();
    if (!hasData()) return KIVOPoint3D();
    const KIVOPoint3D& A0 = m_def.axisPoint();
    const double c = std::cos(uv.y()), s = std::sin(uv.y());
    KIVOPoint3D d1, d2;
    // The profile's derivatives are worked out just when the caller wants them.
    const KIVOPoint3D P = flat ? profileAt(m_def.profile(), uv.x(), d1, d2) : m_def.profile()->eval(uv.x(), nullptr);
    const KIVOPoint3D S = A0 + rotate(P - A0, c, s);
    if (flat) {
        const KIVOPoint3D& a = m_unitAxis;
        // Rotation is linear, so derivatives in u are the rotated profile derivatives, without the
        // axis point. A derivative in v is the cross product of the axis with the rotated vector;
        // it vanishes for points on the axis, where the surface has a pole.
        const KIVOPoint3D su = rotate(d1, c, s), sv = a.cross(S - A0);
        flat->set(0, 0, S);
        flat->set(1, 0, su);
        flat->set(0, 1, sv);
        flat->set(2, 0, rotate(d2, c, s));
        flat->set(1, 1, a.cross(su));
        flat->set(0, 2, a.cross(sv));
    }
    return S;
}

// Newton on the distance between p and the profile in meridian coordinates
// (height along the axis, distance from it), then the signed angle from the
// profile's radius to p's about the axis.
KIVOPoint2D Gk_SpunSurface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    if (!hasData()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    const KIVOPoint3D& A0 = m_def.axisPoint();
    const KIVOPoint3D& a = m_unitAxis;
    auto ev = [&](double t, KIVOPoint2D& c0, KIVOPoint2D& c1, KIVOPoint2D& c2) {
        KIVOPoint3D d1, d2;
        const KIVOPoint3D w = profileAt(m_def.profile(), t, d1, d2) - A0;
        const double z = w.dot(a), z1 = d1.dot(a), z2 = d2.dot(a);
        const KIVOPoint3D r = w - a * z, r1 = d1 - a * z1, r2 = d2 - a * z2;
        const double rho = r.Length();
        double rho1, rho2;
        // Away from the axis rho is differentiated as a length. With r = (3,4,0), r1 = (1,0,0) and
        // r2 = 0, rho is 5, rho1 is 3/5 and rho2 is (1 - 0.36)/5 = 0.128. The limit scales with
        // the distance from the axis point, so that rounding noise in r is not divided by a tiny
        // rho.
        if (rho > Gk_Def::FuzzReal * std::max(1.0, w.Length())) {
            rho1 = r.dot(r1) / rho;
            rho2 = (r1.dot(r1) + r.dot(r2) - rho1 * rho1) / rho;
        } else {
            rho1 = r1.Length();  // one-sided: the profile leaves the axis
            rho2 = 0.0;
        }
        c0 = KIVOPoint2D(z, rho);
        c1 = KIVOPoint2D(z1, rho1);
        c2 = KIVOPoint2D(z2, rho2);
    };
    const double u = invertProfile<KIVOPoint2D>(ev, meridian(p), m_seeds, uPrincipalRange());
    const KIVOPoint3D wu = m_def.profile()->eval(u, nullptr) - A0, wp = p - A0;
    const KIVOPoint3D ru = wu - a * wu.dot(a), rp = wp - a * wp.dot(a);
    // The two arguments are the sine and cosine of the angle, both scaled by the same product of
    // lengths, so neither vector needs normalizing. With a = (0,0,1) and ru = (1,0,0), rp =
    // (0,1,0) gives a quarter turn; rp = (0,-1,0) gives minus a quarter, which angle02pi turns
    // into three quarters.
    const double v = angle02pi(Gk_Func::atan2(a.dot(ru.cross(rp)), ru.dot(rp)));
    KIVOPoint2D uv(u, v);
    // The derivatives belong to the point found on the surface, which differs from p when p lies
    // off it.
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_SpunSurface3::uPrincipalRange() const {
    if (!hasData()) return Gk_Domain();
    // A domain set in the definition wins over the profile's own range. Only its bounds and
    // tolerance are carried over.
    const Gk_Domain& d = m_def.profileDomain();
    return d.isEmpty() ? m_def.profile()->principalRange() : Gk_Domain(d.low(), d.high(), d.tolerance());
}

Gk_Domain Gk_SpunSurface3::vPrincipalRange() const {
    if (!hasData()) return Gk_Domain();
    // The surface makes the full turn whatever the profile is, so v closes after 2π.
    return Gk_Domain(Gk_Domain::Periodic, 0.0, kTwoPi, Gk_Def::FuzzKnot);
}

KIVODynamicArray<Gk_Pole> Gk_SpunSurface3::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    const Gk_Domain r = uPrincipalRange();
    // With a zero axis the distance from the axis means nothing, and an infinite range has no end
    // to test.
    if (!hasData() || !r.isFinite() || m_unitAxis.LengthSquared() == 0.0) return poles;
    for (double u : {r.low(), r.high()}) {
        // The profile meets the axis here, so the whole circle shrinks to one point. Just the two
        // ends of the range are tested; a profile touching the axis in between adds no pole.
        if (meridian(m_def.profile()->eval(u, nullptr)).y() <= Gk_Def::FuzzPos) poles.Add(Gk_Pole{KIVOPoint2D(u, 0.0), 0});
        // Both ends are the same parameter within tolerance, and a second pass would list the pole
        // twice.
        if (r.length() <= Gk_Def::FuzzKnot) break;
    }
    return poles;
}

void Gk_SpunSurface3::dump(KIVOStreamFormatter& out) const { out << "Gk_SpunSurface3" << out.endl; }

// u = w: the circle of profile(w) about the axis, angle 0 at profile(w);
// v = w: the profile turned by w.
KIVOCurve3DHandle Gk_SpunSurface3::isoCurve(int dir, double value) const {
    if (!hasData()) return Gk_BaseSurface3::isoCurve(dir, value);
    const KIVOPoint3D& A0 = m_def.axisPoint();
    const KIVOPoint3D& a = m_unitAxis;
    if (dir == 0) {
        const KIVOPoint3D w = m_def.profile()->eval(value, nullptr) - A0;
        // The foot is the centre of the circle on the axis. As a has unit length and is normal to
        // major, the cross product below is as long as major, so the ellipse is a circle and runs
        // in the sense of growing v.
        const KIVOPoint3D foot = A0 + a * w.dot(a), major = w - a * w.dot(a);
        return KIVOCurve3DHandle(
            new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOEllipse3D(foot, major, a.cross(major))), Gk_LinMap()));
    }
    KIVOAffine3D rot = a.LengthSquared() > 0.0 ? rotationAbout(a, std::cos(value), std::sin(value)) : KIVOAffine3D();
    // The shift A0 - R·A0 makes the motion turn about the axis line and not about the origin. With
    // A0 = (1,0,0) and a quarter turn about z, R·A0 is (0,1,0), the shift is (1,-1,0), and A0
    // stays where it is.
    KIVOCurve3DHandle turned = movedProfile(m_def.profile(), KIVOMorph3D(rot, A0 - rot.Transform(A0), 1.0));
    return turned.IsValid() ? turned : Gk_BaseSurface3::isoCurve(dir, value);
}

// ------------------------------------------------------------------ swept

Gk_SweptSurface3::Gk_SweptSurface3(const Gk_SweptSurface3Def& def) : Gk_DefinedSurface3(def) {
    // No direction is cached here, unlike in the spun surface: eval and invert read it from the
    // definition each time.
    m_seeds = profileSeeds(def.profile(), uPrincipalRange());
}

bool Gk_SweptSurface3::isDefined() const { return hasData() && !isDegenerateEverywhere(); }

KIVOPoint3D Gk_SweptSurface3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (flat) flat->clear();
    if (!hasData()) return KIVOPoint3D();
    const KIVOPoint3D& d = m_def.direction();
    KIVOPoint3D d1, d2;
    const KIVOPoint3D P = flat ? profileAt(m_def.profile(), uv.x(), d1, d2) : m_def.profile()->eval(uv.x(), nullptr);
    // The direction is not normalized, so v counts in lengths of d: with d = (0,0,2), v = 1.5
    // lifts the profile by 3. The surface is linear in v, so the mixed and the second v derivative
    // vanish and are not set below.
    const KIVOPoint3D S = P + d * uv.y();
    if (flat) {
        flat->set(0, 0, S);
        flat->set(1, 0, d1);
        flat->set(0, 1, d);
        flat->set(2, 0, d2);
    }
    return S;
}

// Newton on the distance between p and the profile, both seen along d
// (projected onto the plane normal to d), then v along d.
KIVOPoint2D Gk_SweptSurface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    if (!hasData()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    const KIVOPoint3D& d = m_def.direction();
    const double dd = d.LengthSquared();
    // Takes out the part along d; for d = (0,0,2), (1,2,6) becomes (1,2,0). The map is linear, so
    // it serves derivatives as well as points. With a zero d nothing is removed, and the inversion
    // is then a plain nearest-point search on the profile.
    auto flatten = [&](const KIVOPoint3D& x) { return dd > 0.0 ? x - d * (x.dot(d) / dd) : x; };
    auto ev = [&](double t, KIVOPoint3D& c0, KIVOPoint3D& c1, KIVOPoint3D& c2) {
        KIVOPoint3D d1, d2;
        c0 = flatten(profileAt(m_def.profile(), t, d1, d2));
        c1 = flatten(d1);
        c2 = flatten(d2);
    };
    const double u = invertProfile<KIVOPoint3D>(ev, flatten(p), m_seeds, uPrincipalRange());
    // Dividing by the squared length gives v in the units eval uses: a height of 3 over d =
    // (0,0,2) is 6/4 = 1.5.
    const double v = dd > 0.0 ? (p - m_def.profile()->eval(u, nullptr)).dot(d) / dd : 0.0;
    // A very short d can make the quotient overflow, and such a v becomes 0.
    KIVOPoint2D uv(u, std::isfinite(v) ? v : 0.0);
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_SweptSurface3::uPrincipalRange() const {
    return hasData() ? m_def.profile()->principalRange() : Gk_Domain();
}

Gk_Domain Gk_SweptSurface3::vPrincipalRange() const {
    // The length of d sets the unit of v, not an end of the surface.
    return hasData() ? Gk_Domain(Gk_Domain::Unbounded, 0.0, 0.0, Gk_Def::FuzzKnot) : Gk_Domain();
}

void Gk_SweptSurface3::dump(KIVOStreamFormatter& out) const { out << "Gk_SweptSurface3" << out.endl; }

// u = w: the line through profile(w) along d; v = w: the profile moved by w·d.
KIVOCurve3DHandle Gk_SweptSurface3::isoCurve(int dir, double value) const {
    if (!hasData()) return Gk_BaseSurface3::isoCurve(dir, value);
    const KIVOPoint3D& d = m_def.direction();
    if (dir == 0) {
        KIVOPoint3D root = m_def.profile()->eval(value, nullptr);
        return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOLine3D(root, d)), Gk_LinMap()));
    }
    // A pure shift by the same d·v that eval adds.
    KIVOCurve3DHandle moved = movedProfile(m_def.profile(), KIVOMorph3D(d * value));
    return moved.IsValid() ? moved : Gk_BaseSurface3::isoCurve(dir, value);
}

// ----------------------------------------------------------------- offset

bool Gk_OffsetSurface3::isDefined() const { return hasData() && m_def.baseSurface()->isDefined(); }

// n̂ = N/|N| with N = B_u × B_v, and n̂_u = (N_u − (n̂·N_u)·n̂)/|N|. Where N
// vanishes (a pole of the base) the normal is taken at a nearby parameter.
KIVOPoint3D Gk_OffsetSurface3::evalFirst(const KIVOPoint2D& uv, KIVOPoint3D* su, KIVOPoint3D* sv) const {
    // Callers must have checked hasData, since the base is used without a test. The base is
    // evaluated to second order even for a first derivative, because the slope of the normal
    // contains second derivatives of the base.
    const Gk_BaseSurface3& base = *m_def.baseSurface();
    const double delta = m_def.distance();
    Gk_Flat3 b(2);
    const KIVOPoint3D B = base.eval(uv, &b);
    KIVOPoint3D N = b.du().cross(b.dv());
    double len = N.Length();
    KIVOPoint3D nu, nv;
    // The length of the cross product is |B_u|·|B_v| times the sine of the angle between them, so
    // the test measures that angle and not the size of the surface.
    if (len > Gk_Def::FuzzReal * b.du().Length() * b.dv().Length() && len > 0.0) {
        const KIVOPoint3D n = N / len;
        const KIVOPoint3D Nu = b.duu().cross(b.dv()) + b.du().cross(b.duv());
        const KIVOPoint3D Nv = b.duv().cross(b.dv()) + b.du().cross(b.dvv());
        // A unit vector can change only at right angles to itself, so the part along n is removed.
        // For a cylinder of radius 2 with distance 1, B_u = (0,2,0) and N_u = (0,2,0) with length
        // 2 give n_u = (0,1,0), and su becomes (0,3,0), as on radius 3.
        nu = (Nu - n * n.dot(Nu)) / len;
        nv = (Nv - n * n.dot(Nv)) / len;
        N = n;
    } else {
        // Here nu and nv stay zero, so su and sv are the base's own derivatives. If no neighbour
        // has a normal either, N stays zero and the base point itself is returned.
        N = KIVOPoint3D();
        const Gk_Domain ur = sampleRange(base.uPrincipalRange()), vr = sampleRange(base.vPrincipalRange());
        const double scale = std::max({1.0, ur.length(), vr.length()});
        // The smallest step that yields a normal wins, to stay close to uv. Steps go both ways in
        // u and v, because along a collapsed edge the normal vanishes at each neighbour on that
        // edge too. For ranges up to 100 long the first step is 1e-5.
        for (double eps : {1e-7, 1e-5, 1e-3}) {
            const KIVOPoint2D near[4] = {{uv.x() + eps * scale, uv.y()}, {uv.x() - eps * scale, uv.y()},
                                         {uv.x(), uv.y() + eps * scale}, {uv.x(), uv.y() - eps * scale}};
            for (const KIVOPoint2D& q : near) {
                Gk_Flat3 f(1);
                base.eval(q, &f);
                KIVOPoint3D n = f.du().cross(f.dv()).Normalize();
                if (n.LengthSquared() > 0.0) {
                    N = n;
                    break;
                }
            }
            if (N.LengthSquared() > 0.0) break;
        }
    }
    if (su) *su = b.du() + nu * delta;
    if (sv) *sv = b.dv() + nv * delta;
    return B + N * delta;
}

KIVOPoint3D Gk_OffsetSurface3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    if (flat) flat->clear();
    if (!hasData()) return KIVOPoint3D();
    if (!flat || flat->order() == 0) {
        KIVOPoint3D p = evalFirst(uv, nullptr, nullptr);
        if (flat) flat->set(0, 0, p);
        return p;
    }
    KIVOPoint3D su, sv;
    const KIVOPoint3D S = evalFirst(uv, &su, &sv);
    flat->set(0, 0, S);
    flat->set(1, 0, su);
    flat->set(0, 1, sv);
    if (flat->order() >= 2) {
        // Exact second derivatives would need third derivatives of the base, so the first ones are
        // differenced over 2h. The step grows with the parameters to stay above their rounding: at
        // u = 200 it is 2e-3.
        const double h = 1e-5 * std::max({1.0, std::fabs(uv.x()), std::fabs(uv.y())});
        KIVOPoint3D su0, sv0, su1, sv1, suv0, svv0, suv1, svv1;
        evalFirst(KIVOPoint2D(uv.x() - h, uv.y()), &su0, &sv0);
        evalFirst(KIVOPoint2D(uv.x() + h, uv.y()), &su1, &sv1);
        evalFirst(KIVOPoint2D(uv.x(), uv.y() - h), &suv0, &svv0);
        evalFirst(KIVOPoint2D(uv.x(), uv.y() + h), &suv1, &svv1);
        flat->set(2, 0, (su1 - su0) / (2 * h));
        flat->set(1, 1, (sv1 - sv0) / (2 * h));
        flat->set(0, 2, (svv1 - svv0) / (2 * h));
    }
    return S;
}

// The normal through p meets the base at the same parameters as the offset
// surface when |δ| stays below the radii of curvature.
KIVOPoint2D Gk_OffsetSurface3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    if (!hasData()) {
        if (flat) flat->clear();
        return KIVOPoint2D();
    }
    // The base is asked for no derivatives, as they would be its own and not those of the offset
    // surface; eval fills them in below.
    KIVOPoint2D uv = m_def.baseSurface()->invert(p, nullptr);
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_OffsetSurface3::uPrincipalRange() const {
    // The offset surface shares the base's parameters, so its ranges and poles come straight from
    // the base.
    return hasData() ? m_def.baseSurface()->uPrincipalRange() : Gk_Domain();
}

Gk_Domain Gk_OffsetSurface3::vPrincipalRange() const {
    return hasData() ? m_def.baseSurface()->vPrincipalRange() : Gk_Domain();
}

KIVODynamicArray<Gk_Pole> Gk_OffsetSurface3::getPoles() const {
    return hasData() ? m_def.baseSurface()->getPoles() : KIVODynamicArray<Gk_Pole>();
}

void Gk_OffsetSurface3::dump(KIVOStreamFormatter& out) const { out << "Gk_OffsetSurface3" << out.endl; }
