// Mapped surfaces (Gk_Surface3), surface callbacks, and the defaults of
// the surface interface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel_surface_util.h"
#include "kivo/base/gk_errmgr.h"

using namespace kernel_test;

namespace {

// Records what a traversal hands over.
class Recorder : public Gk_SurfaceCallback3 {
public:
    // The type of the definition picks the overload, and each one only passes its label and the
    // sense to note. There is none for blend surfaces, so a blend would leave the record as it
    // was.
    void doCallback(const Gk_Plane3Def&, bool s) override { note("plane", s); }
    void doCallback(const Gk_BSSurface3Def&, bool s) override { note("bspline", s); }
    void doCallback(const Gk_Ellipsoid3Def&, bool s) override { note("ellipsoid", s); }
    void doCallback(const Gk_Cone3Def&, bool s) override { note("cone", s); }
    void doCallback(const Gk_Torus3Def&, bool s) override { note("torus", s); }
    void doCallback(const Gk_SpunSurface3Def&, bool s) override { note("spun", s); }
    void doCallback(const Gk_SweptSurface3Def&, bool s) override { note("swept", s); }
    void doCallback(const Gk_OffsetSurface3Def&, bool s) override { note("offset", s); }

    // An empty kind with zero calls means that no callback has arrived.
    std::string kind;
    bool sense = true;
    int calls = 0;
    Gk_BiLinMap mapAtCall;

private:
    void note(const char* k, bool s) {
        kind = k;
        sense = s;
        ++calls;
        // The map is copied during the call because the tests read it after the traversal has
        // returned, when the callback's own map may no longer be the one in force.
        mapAtCall = parameterMap();
    }
};

// A surface of a kind the kernel does not know: the base's defaults.
class Custom : public Gk_BaseSurface3 {
public:
    // The surface is the saddle (u, v, u·v). clear leaves the pure second derivatives at zero,
    // which is right because the formula is linear in u and in v; only the mixed one, (0, 0, 1),
    // has to be set.
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* f) const override {
        KIVOPoint3D p(uv.x(), uv.y(), uv.x() * uv.y());
        if (f) {
            f->clear();
            f->set(0, 0, p);
            f->set(1, 0, KIVOPoint3D(1, 0, uv.y()));
            f->set(0, 1, KIVOPoint3D(0, 1, uv.x()));
            f->set(1, 1, KIVOPoint3D(0, 0, 1));
        }
        return p;
    }
    Gk_Domain uPrincipalRange() const override { return Gk_Domain(0.0, 1.0); }
    Gk_Domain vPrincipalRange() const override { return Gk_Domain(0.0, 1.0); }
    // The motion is ignored, so this surface stays where it is.
    void apply(const KIVOMorph3D&) override {}
};

// A blend surface, which the kernel only hands to callbacks.
class Blend : public Custom {
public:
    bool traverse(Gk_SurfaceCallback3* cb) const override {
        // The blend definition goes straight to the callback, without a map or a wrapper.
        cb->doCallback(KIVOBlendEdgeSurfaceDef(), true);
        return true;
    }
};

Gk_BaseSurface3Handle sphere() {
    // Each call builds a new surface, so a test can hold its own base. The radius is 2 and the
    // centre (0, 0, 1).
    return Gk_BaseSurface3Handle(new Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 0, 1}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2})));
}

// u ↦ 2u + 1 read from v, v ↦ −u read from u: crossed and reversing.
Gk_BiLinMap crossed() { return Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2.0, 1.0), false), Gk_LinMapExt(Gk_LinMap(-1.0, 0.0), true)); }

KIVOBSplineNetDef3D smallNet() {
    KIVOPolygonNetWeight3D rows;
    // The middle weight of 1.5 makes the net rational in v. The ranges [0, 1] and [0, 3] differ,
    // so a mix-up of the two directions would show.
    for (int i = 0; i < 3; ++i) rows.append(poles3({{double(i), 0, 0}, {double(i), 1, i * 0.5}, {double(i), 2, 1}}, {1, 1.5, 1}));
    return KIVOBSplineNetDef3D(fullKnots(2, {0, 0, 0, 1, 1, 1}), fullKnots(2, {0, 0, 0, 3, 3, 3}), rows, false, false);
}

}  // namespace

TEST(MappedSurface, EvaluatesThroughIdentityAndCrossedMaps) {
    Gk_BaseSurface3Handle base = sphere();
    // Reading u from u and v from v without a scale or shift is the identity, so the results must
    // match the base exactly.
    Gk_Surface3 same(base, Gk_LinMapExt(true), Gk_LinMapExt(false), true);
    Gk_Surface3 cross(base, crossed(), true);
    for (int k = 0; k < 20; ++k) {
        // The latitude stops at ±1.4, short of the poles at about ±1.571, where the longitude
        // could not be recovered.
        KIVOPoint2D q = spreadParameter(Gk_Domain(0, 2 * kPi), Gk_Domain(-1.4, 1.4), k, 20);
        EXPECT_EQ(same.eval(q, nullptr), base->eval(q, nullptr));
        KIVOPoint2D p = crossed().apply(q);
        EXPECT_LE((cross.eval(p, nullptr) - base->eval(q, nullptr)).Length(), 1e-14);
        // Inversion gives the wrapper's parameters.
        KIVOPoint2D back = cross.invert(base->eval(q, nullptr), nullptr);
        // The second wrapper parameter is the negated longitude of the base, so this shows that
        // the inversion result has gone through the map.
        EXPECT_NEAR(back.y(), p.y(), 1e-9);
    }
    // The crossed map exchanges the ranges: u from v's [−π/2, π/2], v from u's turn.
    EXPECT_TRUE(cross.uPrincipalRange().isSame(Gk_Domain(1 - kPi, 1 + kPi)));
    EXPECT_TRUE(cross.vPrincipalRange().isSame(Gk_Domain(-2 * kPi, 0.0)));
    EXPECT_TRUE(cross.vPrincipalRange().isPeriodic());
    // The poles follow: the base's v poles lie on the wrapper's u.
    KIVODynamicArray<Gk_Pole> poles = cross.getPoles();
    ASSERT_EQ(poles.Count(), 2);
    // The base has its poles at a fixed v (d = 1). Since the wrapper's u is read from v, d must
    // change to 0 and the value must go through the map: 2·π/2 + 1 = 1 + π.
    EXPECT_EQ(poles[0].d, 0);
    EXPECT_NEAR(poles[0].p.x(), 1 + kPi, 1e-15);
    // This range maps back to latitudes −1 to 1 and longitudes 1 to 5, away from the poles.
    expectDerivativesMatch(cross, Gk_Domain(-1, 3), Gk_Domain(-5, -1));
    // A crossed, reversing map turns the normal; the sense flag turns it back.
    Gk_Flat3 fb(1), fc(1);
    base->eval(KIVOPoint2D(1, 0.3), &fb);
    cross.eval(crossed().apply(KIVOPoint2D(1, 0.3)), &fc);
    // Swapping the parameters reverses the normal and negating one reverses it again. The map's
    // determinant is 0·0 − 2·(−1) = 2, which is positive, so with a true sense the two normals
    // agree.
    EXPECT_LE((fc.normal() - fb.normal()).Length(), 1e-14);
    Gk_Surface3 flipped(base, crossed(), false);
    flipped.eval(crossed().apply(KIVOPoint2D(1, 0.3)), &fc);
    // Only the sense flag differs from the previous wrapper, and it turns the normal around, so
    // the sum of both normals vanishes.
    EXPECT_LE((fc.normal() + fb.normal()).Length(), 1e-14);
    EXPECT_FALSE(flipped.isForward());
    EXPECT_TRUE(flipped.isAnalytic());
}

TEST(MappedSurface, TraversalComposesTheMapAndTheSense) {
    Gk_BaseSurface3Handle base = sphere();
    // The inner map takes u to 2u and v to v + 3. Followed by the crossed map, (1, 0.5) goes to
    // (2, 3.5) and then to (2·3.5 + 1, −2) = (8, −2).
    Gk_BiLinMap inner(Gk_LinMapExt(Gk_LinMap(2.0, 0.0), true), Gk_LinMapExt(Gk_LinMap(1.0, 3.0), false));
    Gk_BaseSurface3Handle mid(new Gk_Surface3(base, inner, false));
    Gk_Surface3 outer(mid, crossed(), false);
    Recorder r;
    EXPECT_TRUE(outer.traverse(&r));
    // Two nested wrappers still lead to a single callback, with the innermost definition.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.kind, "ellipsoid");
    EXPECT_TRUE(r.sense);  // false · false
    // The map takes the definition's parameters to the outer surface's.
    for (int k = 0; k < 10; ++k) {
        KIVOPoint2D q = spreadParameter(Gk_Domain(0, 6), Gk_Domain(-1, 1), k, 10);
        // The order matters: the inner map is applied first, then the outer one. The two do not
        // commute.
        KIVOPoint2D expected = crossed().apply(inner.apply(q));
        EXPECT_LE((r.mapAtCall.apply(q) - expected).Length(), 1e-14);
    }
    // One wrapper with sense false: the callback receives false.
    Recorder single;
    Gk_Surface3(base, Gk_BiLinMap(), false).traverse(&single);
    EXPECT_FALSE(single.sense);
    // The traversal sense is not left behind for the next traversal.
    base->traverse(&single);
    EXPECT_TRUE(single.sense);
    EXPECT_EQ(single.calls, 2);
}

TEST(MappedSurface, EachDefinitionReachesItsOwnCallback) {
    // The line stands parallel to the z axis at distance 1, so it serves both as a profile to spin
    // about that axis and as a curve to sweep along y.
    KIVOBaseCurve3DHandle line(new KIVOLine3D(KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1)));
    struct Case {
        const char* kind;
        Gk_BaseSurface3Handle surface;
    } cases[] = {
        {"plane", new Gk_Plane3(Gk_Plane3Def({0, 0, 0}, {1, 0, 0}, {0, 1, 0}))},
        {"bspline", new Gk_BSSurface3(smallNet())},
        {"ellipsoid", sphere()},
        {"cone", new Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1, 0, 1))},
        {"torus", new Gk_Torus3(Gk_Torus3Def({0, 0, 0}, {0, 0, 1}, {3, 0, 0}, 1, true))},
        {"spun", new Gk_SpunSurface3(Gk_SpunSurface3Def(line, {0, 0, 0}, {0, 0, 1}, Gk_Domain(0, 1)))},
        {"swept", new Gk_SweptSurface3(Gk_SweptSurface3Def(line, {0, 1, 0}))},
        {"offset", new Gk_OffsetSurface3(Gk_OffsetSurface3Def(sphere(), 1.0))},
    };
    for (const Case& c : cases) {
        Recorder r;
        EXPECT_TRUE(c.surface->traverse(&r)) << c.kind;
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.calls, 1) << c.kind;
        EXPECT_TRUE(r.sense) << c.kind;
        // These surfaces have no wrapper around them, so the map must be the identity and the
        // sense true.
        EXPECT_TRUE(r.mapAtCall.isIdentity()) << c.kind;
        // Only the plane, cone, ellipsoid and torus count as analytic. The B-spline, spun, swept
        // and offset surfaces must answer false.
        EXPECT_EQ(c.surface->isAnalytic(), std::string(c.kind) == "plane" || std::string(c.kind) == "cone" ||
                                               std::string(c.kind) == "ellipsoid" || std::string(c.kind) == "torus")
            << c.kind;
        // A clone is the same kind.
        Recorder rc;
        // The temporary clone lives until the end of this statement. The recorder keeps its own
        // copy of the kind, so it can be read afterwards.
        c.surface->clone()->traverse(&rc);
        EXPECT_EQ(rc.kind, c.kind);
    }
}

TEST(MappedSurface, BlendAndDefaultCallbacksDoNothing) {
    Gk_SurfaceCallback3 plain;
    Blend blend;
    // The base callback accepts the blend and does nothing, so the state checked below is still
    // the one it was constructed with.
    EXPECT_TRUE(blend.traverse(&plain));
    EXPECT_TRUE(plain.parameterMap().isIdentity());
    EXPECT_TRUE(plain.senseFlag());
    EXPECT_TRUE(plain.span().uDomain().isEmpty());
    EXPECT_TRUE(plain.morph().isIdentity());
    EXPECT_EQ(plain.tolerance(), 0.0);
    EXPECT_FALSE(plain.approxInfo().IsValid());
    EXPECT_EQ(plain.objCurveCallback(), nullptr);
    EXPECT_EQ(plain.parCurveCallback(), nullptr);
    Recorder r;
    Custom custom;
    // The inherited traversal reports success although it calls nothing, so a true result alone
    // does not prove that a definition was delivered.
    EXPECT_TRUE(custom.traverse(&r));
    EXPECT_EQ(r.calls, 0);
    // Callbacks copy member by member.
    Gk_SurfaceCallback3 a;
    // The accessors return references, so they serve for setting the state as well as for reading
    // it.
    a.senseFlag() = false;
    a.parameterMap() = crossed();
    Gk_SurfaceCallback3 b;
    b = a;
    EXPECT_FALSE(b.senseFlag());
    EXPECT_EQ(b.parameterMap(), crossed());
}

TEST(MappedSurface, TheInterfaceDefaults) {
    // The count must start at zero, because the test expects exactly one assertion from the box
    // request.
    Gk_ErrMgr::clearAsserts();
    Custom s;
    EXPECT_FALSE(s.clone().IsValid());
    EXPECT_TRUE(s.isForward());
    EXPECT_TRUE(s.isDefined());
    EXPECT_FALSE(s.isAnalytic());
    EXPECT_EQ(s.getPoles().Count(), 0);
    EXPECT_EQ(s.GetPersistentIdentifier(), 0u);
    // The generic inversion and its Newton.
    KIVOPoint2D uv = s.invert(KIVOPoint3D(0.3, 0.6, 0.18), nullptr);
    EXPECT_NEAR(uv.x(), 0.3, 1e-9);
    EXPECT_NEAR(uv.y(), 0.6, 1e-9);
    // Newton is started at (0.5, 0.5), away from the solution, so it has to iterate to reach it.
    uv = s.invertNewton(KIVOPoint3D(0.3, 0.6, 0.18), nullptr, KIVOPoint2D(0.5, 0.5));
    EXPECT_NEAR(uv.x(), 0.3, 1e-9);
    KIVOPoint2D snapped;
    // Half the snap tolerance above the surface still snaps. The next point is 0.32 too high and
    // must be refused.
    EXPECT_TRUE(s.snapToPoint(KIVOPoint3D(0.3, 0.6, 0.18 + 0.5 * Gk_Def::FuzzSnap), snapped));
    EXPECT_FALSE(s.snapToPoint(KIVOPoint3D(0.3, 0.6, 0.5), snapped));
    KIVOSnapper3D* a = s.getSnapper();
    KIVOSnapper3D* b = s.getSnapper();
    // Each call creates a separate snapper that belongs to the caller, which is why both are
    // deleted here.
    EXPECT_NE(a, b);
    delete a;
    delete b;
    // No box: the assertion, the box's answer untouched, then "not done".
    KIVOBox3D box(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 1, 1));
    // The box already holds geometry, yet the answer is unsupported. This differs from an
    // undefined B-spline surface, which reports success for a box that is not empty.
    EXPECT_EQ(s.GetBoundingBox(Gk_Span(), box), KIVR_UNSUPPORTED);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().text, "GetBoundingBox not implemented");
    EXPECT_EQ(box.high(), KIVOPoint3D(1, 1, 1));
    // A kind the converter does not know gives an empty net.
    EXPECT_TRUE(s.bspline(Gk_Span()).isEmpty());
    KIVOStringOutputStream text;
    KIVOStreamFormatter out(&text);
    s.dump(out);
    EXPECT_NE(text.text().find("Gk_BaseSurface3"), std::string::npos);
}

TEST(MappedSurface, ConversionToNetsThroughMaps) {
    // A plane: the bilinear net over the span, in the wrapper's parameters.
    Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def({1, 0, 0}, {1, 1, 0}, {0, 0, 2})));
    Gk_Surface3 cross(plane, crossed(), true);
    // In the plane's own parameters this span is v from (1 − 1)/2 = 0 to (3 − 1)/2 = 1 and u from
    // 0.5 to 2. The net must still be given over the wrapper's span.
    Gk_Span span(Gk_Domain(1.0, 3.0), Gk_Domain(-2.0, -0.5));
    KIVOBSplineNetDef3D net = cross.bspline(span);
    ASSERT_TRUE(net.isConsistentNet());
    EXPECT_TRUE(net.span().uDomain().isSame(span.uDomain()));
    EXPECT_TRUE(net.span().vDomain().isSame(span.vDomain()));
    expectSameSurface(net, cross, span.uDomain(), span.vDomain(), 8, 1e-13);
    // A B-spline surface: its restriction, carried through the map.
    Gk_BaseSurface3Handle bs(new Gk_BSSurface3(smallNet()));
    Gk_Surface3 crossBs(bs, crossed(), true);
    // Through the inverse map this is v from 0.5 to 2.5 and u from 0.2 to 0.8, strictly inside the
    // net's ranges, so all four sides are cut.
    Gk_Span part(Gk_Domain(2.0, 6.0), Gk_Domain(-0.8, -0.2));
    KIVOBSplineNetDef3D cut = crossBs.bspline(part);
    ASSERT_TRUE(cut.isConsistentNet());
    expectSameSurface(cut, crossBs, part.uDomain(), part.vDomain(), 8, 1e-12);
    // Other kinds give an empty net.
    EXPECT_TRUE(sphere()->bspline(Gk_Span()).isEmpty());
}

TEST(MappedSurface, ApplyMovesAClone) {
    Gk_BaseSurface3Handle base = sphere();
    KIVOPoint3D before = base->eval(KIVOPoint2D(1, 0.5), nullptr);
    Gk_Surface3 wrapped(base, crossed(), true);
    KIVOMorph3D m = testMotion(true);
    KIVOPoint2D p = crossed().apply(KIVOPoint2D(1, 0.5));
    wrapped.apply(m);
    // The base may be shared with other holders, so its point must be exactly the same after the
    // wrapper has moved.
    EXPECT_EQ(base->eval(KIVOPoint2D(1, 0.5), nullptr), before);
    // The motion acts on the geometry only: the same wrapper parameters p lead to the moved point.
    EXPECT_LE((wrapped.eval(p, nullptr) - m.Transform(before, false)).Length(), 1e-12);
    // Without a base the wrapper is undefined, evaluates to the zero point and has nothing to hand
    // to a callback, so traverse returns false.
    Gk_Surface3 none(Gk_BaseSurface3Handle(), Gk_BiLinMap(), true);
    EXPECT_FALSE(none.isDefined());
    EXPECT_EQ(none.eval(KIVOPoint2D(1, 1), nullptr), KIVOPoint3D());
    Recorder r;
    EXPECT_FALSE(none.traverse(&r));
}
