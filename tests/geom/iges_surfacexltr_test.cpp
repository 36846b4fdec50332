// Kernel surfaces of solid faces written as IGES surfaces: the entity of each
// kind, the sense rule, the conversions at flag 0, the map they leave, the
// kind codes, and what is written read back through the surface tag.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "surfacexltr_support.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_surfacexltr.h"
#include "vandu_engine/iges_option_doc.h"

using namespace surfacexltr_test;

namespace {

// A surface of a kind the callbacks have no operation for.
class OtherSurface : public Gk_BaseSurface3 {
public:
    // The class overrides no traversal, so a visiting callback keeps its starting state; these
    // four bodies only make the class concrete, and their values play no part in the tests.
    KIVOPoint3D eval(const KIVOPoint2D&, Gk_Flat3*) const override { return KIVOPoint3D(); }
    Gk_Domain uPrincipalRange() const override { return dom(0, 1); }
    Gk_Domain vPrincipalRange() const override { return dom(0, 1); }
    void apply(const KIVOMorph3D&) override {}
};

// The unit square serves where the face range does not matter to what is checked, and for the
// nets, whose own parameters run from 0 to 1.
const Gk_Span kSpan(dom(0.0, 1.0), dom(0.0, 1.0));

// The axes are y and z, so the normal is y × z = (1, 0, 0). Tests below expect that vector as the
// plane's normal and as the offset indicator; swapping the axes would flip both.
Gk_Plane3Def plane() { return Gk_Plane3Def(P(1, 2, 3), P(0, 1, 0), P(0, 0, 1)); }

// The base circle has radius 2 about (1, 1, 1) with normal (0, 0, 1). A cosine of 1 gives sine 0,
// a cylinder; 0.5 gives about 0.866. The sine is never negative here, so the sign of the cosine
// alone tells a mirrored cone.
Gk_Cone3Def cone(double cosine) {
    // The absolute value keeps the root real when the cosine lies slightly above 1.
    const double sine = std::sqrt(std::fabs(1.0 - cosine * cosine));
    return Gk_Cone3Def(KIVOEllipseDef3D(P(1, 1, 1), P(2, 0, 0), P(0, 2, 0)), cosine, sine, 1.0);
}

// The entity `def` writes on a fresh translator through its callback.
template <class Def>
iges_surfaceHandle written(const Def& def, bool sense = true) {
    // This calls doCallback and not convert, so the net and the offset come out as they are even
    // at sense false; tests of the reversed forms must call convert themselves. The returned
    // handle keeps the entity alive after the translator is gone.
    IGES_SurfaceTranslator t(kSpan);
    t.doCallback(def, sense);
    return t.getSurface();
}

// The entity as its class; the handle is kept for the rest of the test, so
// the reference may outlive a temporary handle.
template <class T>
const T& as(const iges_surfaceHandle& s) {
    // The array is static, so entities stay alive until the program ends. That is what lets tests
    // bind a reference to the result of as(written(...)), where the handle itself dies at the end
    // of the statement.
    static KIVODynamicArray<iges_surfaceHandle> kept;
    kept.Add(s);
    const T* t = dynamic_cast<const T*>(s.get());
    // A null handle lands here too, since the cast of a null pointer is null. The throw ends the
    // test as failed instead of handing back a reference to nothing.
    if (!t) throw std::runtime_error("not the entity expected");
    return *t;
}

// One corner is lifted to z = 1, so the patch is not flat, and the four poles differ, so a
// reversal in u shows in the first pole.
KIVOBSplineNetDef3D bilinear() {
    return net(1, 1, {{P(0, 0, 0), P(0, 1, 0)}, {P(1, 0, 0), P(1, 1, 1)}}, [](int, int) { return 1.0; });
}

// ---- Kinds and codes

TEST(SurfaceTranslator, TypeCallbackCodes) {
    // The line and the plane are shared by several cases: the line is the profile of both the spun
    // and the swept surface, and the plane is a case of its own as well as the base of the offset.
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 0, 1)));
    const Gk_BaseSurface3Handle base(new Gk_Plane3(plane()));
    struct Case {
        Gk_BaseSurface3Handle surface;
        int code;
    };
    const Case cases[] = {
        {Gk_BaseSurface3Handle(new OtherSurface()), 0},
        {base, 1},
        {Gk_BaseSurface3Handle(new Gk_Cone3(cone(0.5))), 3},
        {Gk_BaseSurface3Handle(new Gk_Ellipsoid3(Gk_Ellipsoid3Def(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)))), 5},
        {Gk_BaseSurface3Handle(new Gk_Torus3(Gk_Torus3Def(P(0, 0, 0), P(0, 0, 1), P(5, 0, 0), 1.0, true))), 6},
        {Gk_BaseSurface3Handle(new Gk_SpunSurface3(Gk_SpunSurface3Def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1)))), 7},
        {Gk_BaseSurface3Handle(new Gk_OffsetSurface3(Gk_OffsetSurface3Def(base, 1.0))), 8},
        {Gk_BaseSurface3Handle(new Gk_SweptSurface3(Gk_SweptSurface3Def(line, P(0, 1, 0)))), 9},
        {Gk_BaseSurface3Handle(new Gk_BSSurface3(Gk_BSSurface3Def(bilinear()))), 10},
    };
    for (const Case& c : cases) {
        // Each surface gets a new callback. The type starts at 0, so the 0 of the first case means
        // that no kind was reported, and a code left by the case before cannot pass for the next
        // one.
        Gk_SurfaceType3Callback cb;
        EXPECT_EQ(cb.type, 0);
        c.surface->traverse(&cb);
        EXPECT_EQ(cb.type, c.code);
        EXPECT_TRUE(cb.senseFlag());
    }
    // The blend definition is handed straight to the callback, with no surface to traverse. Its
    // code is set at sense false too.
    Gk_SurfaceType3Callback blend;
    blend.doCallback(KIVOBlendEdgeSurfaceDef(), false);
    EXPECT_EQ(blend.type, 11);
}

TEST(SurfaceTranslator, KindsWithoutAnOperationWriteNothing) {
    IGES_SurfaceTranslator t(kSpan);
    OtherSurface().traverse(&t);
    EXPECT_FALSE(t.getSurface());
    EXPECT_FALSE(t.getData());
    // The same translator is used again on purpose: the second kind must leave it as empty as the
    // first did.
    t.doCallback(KIVOBlendEdgeSurfaceDef(), true);
    EXPECT_FALSE(t.getSurface());
    // An offset over such a base has no base entity, so no 140.
    const Gk_OffsetSurface3Def offset(Gk_BaseSurface3Handle(new OtherSurface()), 1.0);
    // The base is converted first, and an offset without a base entity would be incomplete, so the
    // result is a null handle and not a 140 with an empty base.
    EXPECT_FALSE(written(offset));
    EXPECT_EQ(t.objCurveCallback(), nullptr);
    EXPECT_EQ(t.parCurveCallback(), nullptr);
}

TEST(SurfaceTranslator, SenseFlagFollowsTheMapAndTheSense) {
    IGES_SurfaceTranslator forward(kSpan);
    // With the identity map the flag simply equals the sense passed in.
    forward.doCallback(plane(), false);
    EXPECT_FALSE(forward.senseFlag());
    IGES_SurfaceTranslator reversed(kSpan);
    // This map reverses u and leaves v, so it turns the orientation over once. The sense false
    // turns it over again, and the two cancel: the flag comes out true.
    reversed.parameterMap() = Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(-1.0, 0.0), true), Gk_LinMapExt(false));
    reversed.doCallback(plane(), false);
    EXPECT_TRUE(reversed.senseFlag());
    // Two disagreeing callbacks on one translator toggle back.
    forward.doCallback(plane(), false);
    // The flag builds on its earlier value: false after the first call, true after the second. A
    // translator therefore has to be new for each face, as it is in the other tests that read the
    // flag.
    EXPECT_TRUE(forward.senseFlag());
    // A wrapped conversion keeps the rule's flag and puts the map back.
    IGES_SurfaceTranslator net(kSpan);
    net.doCallback(Gk_BSSurface3Def(bilinear()), false);
    EXPECT_FALSE(net.senseFlag());
    // doCallback leaves the identity here, while convert at flag 0 leaves a map that sends u = -1
    // to 1, as the net test further down shows.
    EXPECT_TRUE(net.parameterMap().isIdentity());
}

// ---- Analytic kinds

TEST(SurfaceTranslator, PlanesAsPlaneSurfaces) {
    // The option is static and shared by the whole program. It decides between form 1, which
    // carries a reference direction, and form 0, which has none.
    IGES_OptionDoc::setWriteMSBOSurfAsParam(true);
    const iges_surfaceHandle param = written(plane());
    const iges_planesurf_190& p = as<iges_planesurf_190>(param);
    EXPECT_EQ(p.form(), 1);
    expectNear(pointOf(p.location), P(1, 2, 3), "location");
    expectNear(directionOf(p.normal), P(1, 0, 0), "normal");
    expectNear(directionOf(p.refDirection), P(0, 1, 0), "x axis");
    EXPECT_TRUE(p.checkValidity());
    EXPECT_FALSE(p.get_xform());

    // The same plane is written again, so the option alone accounts for the change of form and the
    // empty reference direction.
    IGES_OptionDoc::setWriteMSBOSurfAsParam(false);
    const iges_planesurf_190& q = as<iges_planesurf_190>(written(plane()));
    EXPECT_EQ(q.form(), 0);
    EXPECT_FALSE(q.refDirection);
    // Put back so that later tests do not inherit form 0.
    IGES_OptionDoc::setWriteMSBOSurfAsParam(true);
}

// The three axes have equal length 3, which makes the ellipsoid a sphere. They are given in turned
// order, z first and then two at 45 degrees in the xy plane, yet the entity is expected with axis
// z and reference x: a sphere's points do not depend on its frame, so the frame is not carried
// over.
TEST(SurfaceTranslator, TurnedEllipsoidAsASphere) {
    const KIVOPoint3D a1 = P(1, 1, 0).Normalize() * 3.0, a2 = P(-1, 1, 0).Normalize() * 3.0, a3(0, 0, 3);
    const iges_sphsurf_196& s = as<iges_sphsurf_196>(written(Gk_Ellipsoid3Def(P(1, 2, 3), a3, a1, a2)));
    EXPECT_EQ(s.form(), 1);
    expectNear(pointOf(s.location), P(1, 2, 3), "centre");
    EXPECT_NEAR(s.radius, 3.0, 1e-15);
    expectNear(directionOf(s.axis), P(0, 0, 1), "axis");
    expectNear(directionOf(s.refDirection), P(1, 0, 0), "reference");
}

TEST(SurfaceTranslator, ConesAndCylinders) {
    // The base normal is (0, 0, 1): the IGES axis is its reverse, but the
    // normal itself for a mirrored cone (negative cosine), which widens
    // along the normal.
    struct Case {
        // The angle is the expected half angle in the unit of the flavour: arccos 0.5 is 60
        // degrees at flavour 0 and 1.0472 radians at flavour 1. A cosine of -0.5 also gives 60,
        // not 120; its sign shows in the axis instead.
        double cosine;
        int flavour;
        int type;
        double angle;
        double axisZ;
    };
    const double sixty = 60.0;
    // The second row stands for a cosine pushed past 1 by rounding. The arccosine of such a value
    // is NaN, so it has to be taken as a cylinder before an angle is worked out.
    const Case cases[] = {{1.0, 0, 192, 0.0, -1.0},
                          {1.0 + 1e-12, 0, 192, 0.0, -1.0},
                          {0.5, 0, 194, sixty, -1.0},
                          {0.5, 1, 194, 1.0471975511965979, -1.0},
                          {-0.5, 0, 194, sixty, 1.0}};
    IGES_OptionDoc::initialize();
    for (const Case& c : cases) {
        IGES_OptionDoc::setWriteFlavor(static_cast<IGES_OptionDoc::Flavor>(c.flavour));
        Gk_Cone3Def def = cone(0.5);
        // Only the cosine changes from case to case. The sine passed in stays that of cone(0.5),
        // about 0.866, even beside a cosine of 1.
        def = Gk_Cone3Def(def.base(), c.cosine, def.sine(), 1.0);
        const iges_surfaceHandle s = written(def);
        ASSERT_TRUE(s) << c.cosine;
        // The type is asserted before the casts below, so a wrong entity is reported with its
        // cosine and not as a bare exception.
        ASSERT_EQ(s->entity_id(), c.type) << c.cosine;
        if (c.type == 192) {
            const iges_cylsurf_192& y = as<iges_cylsurf_192>(s);
            EXPECT_NEAR(y.radius, 2.0, 1e-15);
            expectNear(pointOf(y.location), P(1, 1, 1), "location");
            expectNear(directionOf(y.axis), P(0, 0, c.axisZ), "cylinder axis");
            expectNear(directionOf(y.refDirection), P(1, 0, 0), "reference");
        } else {
            const iges_conesurf_194& k = as<iges_conesurf_194>(s);
            EXPECT_NEAR(k.semiAngle, c.angle, 1e-12) << c.cosine << " flavour " << c.flavour;
            EXPECT_NEAR(k.radius, 2.0, 1e-15);
            expectNear(directionOf(k.axis), P(0, 0, c.axisZ), "cone axis");
        }
    }
    // The flavour is shared static state and changes the angle unit, so it must not leak into the
    // tests that follow.
    IGES_OptionDoc::setWriteFlavor(IGES_OptionDoc::FlavorNone);
}

TEST(SurfaceTranslator, TorusAxisIsTheBaseNormalAndType1IsNegative) {
    // The major radius is the length of the third argument, here 5, and its direction becomes the
    // reference. The type shows only in the sign of the major radius; the minor radius, the axis
    // and the centre stay the same.
    for (bool type0 : {true, false}) {
        const iges_torsurf_198& t =
            as<iges_torsurf_198>(written(Gk_Torus3Def(P(1, 0, 0), P(0, 1, 0), P(0, 0, 5), 2.0, type0)));
        EXPECT_NEAR(t.majorRadius, type0 ? 5.0 : -5.0, 1e-15);
        EXPECT_NEAR(t.minorRadius, 2.0, 1e-15);
        expectNear(directionOf(t.axis), P(0, 1, 0), "axis");
        expectNear(directionOf(t.refDirection), P(0, 0, 1), "reference");
        expectNear(pointOf(t.location), P(1, 0, 0), "centre");
    }
}

TEST(SurfaceTranslator, NumbersThatAreNotFiniteWriteNothing) {
    // A NaN is tried in a centre and in a radius, then an infinity in a plane's origin: 1e308 × 10
    // exceeds the largest double, about 1.8e308. Each must give a null handle rather than an
    // entity that holds such a number.
    const double nan = std::nan("");
    EXPECT_FALSE(written(Gk_Cone3Def(KIVOEllipseDef3D(P(nan, 0, 0), P(1, 0, 0), P(0, 1, 0)), 0.5, 0.8, 1.0)));
    EXPECT_FALSE(written(Gk_Torus3Def(P(0, 0, 0), P(0, 0, 1), P(5, 0, 0), nan, true)));
    EXPECT_FALSE(written(Gk_Plane3Def(P(0, 0, 1e308) * 10.0, P(1, 0, 0), P(0, 1, 0))));
}

// ---- Swept and spun surfaces

TEST(SurfaceTranslator, SweptFaceAtBothFlags) {
    const KIVOBaseCurve3DHandle profile(new KIVOLine3D(P(0, 0, 0), P(1, 0, 0)));
    const KIVOPoint3D d(0, 1, 1);
    const Gk_SweptSurface3Def def(profile, d);
    // The face covers u from 2 to 5 on the profile and v from 1 to 3 along d, so neither range
    // starts at 0 and a forgotten offset would show.
    const Gk_Span span(dom(2, 5), dom(1, 3));
    struct Case {
        bool sense;
        // The directrix lies at the v where the sweep starts, the terminate point at the v where
        // it ends. At sense true it runs from (2, 1, 1) to (2, 3, 3); at sense false the two
        // change places, which reverses v and leaves u alone.
        double shift, terminateV;
        KIVOPoint2D originOnFace;
    };
    const Case cases[] = {{true, 1.0, 3.0, KIVOPoint2D(2, 1)}, {false, 3.0, 1.0, KIVOPoint2D(2, 3)}};
    for (const Case& c : cases) {
        // The status is shared static state, so it is 1 for the conversion alone and goes back to
        // 0 before the checks.
        IGES_Def::current_status = 1;
        IGES_SurfaceTranslator t(span);
        t.convert(def, c.sense);
        IGES_Def::current_status = 0;
        EXPECT_EQ(t.senseFlag(), c.sense);
        const iges_tabcyl_122& s = as<iges_tabcyl_122>(t.getSurface());
        ASSERT_TRUE(s.directrix);
        // The directrix entity itself was moved by shift·d: it carries the
        // translation as its own matrix.
        ASSERT_TRUE(s.directrix->get_xform());
        // The entity's end points come without its own matrix, so the matrix is applied before
        // comparing. The terminate point below is compared as stored.
        iges_genpoint3 start = s.directrix->getStartPoint(), end = s.directrix->getEndPoint();
        start.apply(*s.directrix->get_xform());
        end.apply(*s.directrix->get_xform());
        expectNear(P(start), P(2, 0, 0) + d * c.shift, "directrix start");
        expectNear(P(end), P(5, 0, 0) + d * c.shift, "directrix end");
        expectNear(P(s.terminatePoint), P(2, 0, 0) + d * c.terminateV, "terminate point");
        // The entity runs over [0, 1] in both directions and the map leads back to the face: (0,
        // 0) goes to (2, 1) or, reversed, to (2, 3), and (1, 1) to (5, 3) or (5, 1).
        const KIVOPoint2D o = t.parameterMap()(KIVOPoint2D(0, 0)), e = t.parameterMap()(KIVOPoint2D(1, 1));
        EXPECT_NEAR(o[0], c.originOnFace[0], 1e-12);
        EXPECT_NEAR(o[1], c.originOnFace[1], 1e-12);
        EXPECT_NEAR(e[0], 5.0, 1e-12);
        EXPECT_NEAR(e[1], c.sense ? 3.0 : 1.0, 1e-12);
    }
}

TEST(SurfaceTranslator, SpunFaceIsTheFullTurn) {
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 0, 2)));
    const Gk_SpunSurface3Def def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1));
    for (bool sense : {true, false}) {
        // The face covers only a quarter turn, yet the angles checked below run from 0 to 2π. The
        // limits in v are thus not in the entity, whereas the limits in u do cut the generatrix.
        IGES_SurfaceTranslator t(Gk_Span(dom(0.25, 0.75), dom(0, kPi / 2)));
        t.convert(def, sense);
        const iges_revsurf_120& s = as<iges_revsurf_120>(t.getSurface());
        EXPECT_EQ(s.startAngle, 0.0);
        EXPECT_EQ(s.terminateAngle, kTwoPi);
        ASSERT_TRUE(s.axis);
        expectNear(P(s.axis->getStartPoint()), P(0, 0, 0), "axis start");
        // The reversed face is obtained by turning the axis round, not by changing the angles.
        expectNear(P(s.axis->getEndPoint()), P(0, 0, sense ? 1 : -1), "axis end");
        ASSERT_EQ(s.generatrix->entity_id(), 110);
        // The face's u starts at 0.25, and (1, 0, 0) + 0.25 × (0, 0, 2) = (1, 0, 0.5).
        expectNear(P(s.generatrix->getStartPoint()), P(1, 0, 0.5), "generatrix start");
        // A line's own [0, 1] leads to the face's u range.
        const Gk_BiLinMap& m = t.parameterMap();
        EXPECT_NEAR(m(KIVOPoint2D(0, 0))[0], 0.25, 1e-12);
        EXPECT_NEAR(m(KIVOPoint2D(1, 0))[0], 0.75, 1e-12);
        // An angle of 1 about the reversed axis reaches the same point as 2π - 1, about 5.283,
        // about the original one.
        EXPECT_NEAR(m(KIVOPoint2D(0, 1))[1], sense ? 1.0 : kTwoPi - 1.0, 1e-12);
    }
    // Any other profile keeps U itself.
    const KIVOBaseCurve3DHandle arc(new KIVOEllipse3D(P(3, 0, 0), P(1, 0, 0), P(0, 0, 1)));
    IGES_SurfaceTranslator t(Gk_Span(dom(0.5, 1.5), dom(0, kPi / 2)));
    t.convert(Gk_SpunSurface3Def(arc, P(0, 0, 0), P(0, 0, 1), dom(0, kTwoPi)), true);
    ASSERT_TRUE(t.getSurface());
    EXPECT_NE(as<iges_revsurf_120>(t.getSurface()).generatrix->entity_id(), 110);
    EXPECT_NEAR(t.parameterMap()(KIVOPoint2D(0.7, 0))[0], 0.7, 1e-12);
}

TEST(SurfaceTranslator, ProfileThatWritesNothingGivesNoSurface) {
    // A line over a face range of no length writes no curve with splines on.
    IGES_OptionDoc::initialize();
    IGES_OptionDoc::setOptWriteCurvesAsSplines(true);
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 0, 2)));
    // The span runs from 0.5 to 0.5, so the profile has no curve to give. Both kinds must then end
    // with a null handle and not with an entity lacking its directrix or generatrix.
    IGES_SurfaceTranslator swept(Gk_Span(dom(0.5, 0.5), dom(0, 1)));
    swept.convert(Gk_SweptSurface3Def(line, P(0, 1, 0)), true);
    EXPECT_FALSE(swept.getSurface());
    IGES_SurfaceTranslator spun(Gk_Span(dom(0.5, 0.5), dom(0, 1)));
    spun.convert(Gk_SpunSurface3Def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1)), true);
    EXPECT_FALSE(spun.getSurface());
    IGES_OptionDoc::setOptWriteCurvesAsSplines(false);
}

// ---- Nets and offsets

TEST(SurfaceTranslator, NetPolesWeightsAndZeroWeight) {
    // The weights are 1, 1, 2 in the first row and 1, 0, 2 in the second. Mixed weights make the
    // net rational, which is why PROP3 is expected to be 0.
    const KIVOBSplineNetDef3D n =
        net(1, 2, {{P(0, 0, 0), P(0, 1, 0), P(0, 2, 0)}, {P(1, 0, 0), P(1, 1, 1), P(1, 2, 0)}},
            [](int i, int j) { return i == 1 && j == 1 ? 0.0 : (j == 2 ? 2.0 : 1.0); });
    ASSERT_FALSE(n.isEmpty());
    const iges_bsplinesurf_128& s = as<iges_bsplinesurf_128>(written(Gk_BSSurface3Def(n)));
    // nU and nV count poles, while M1 and M2 are degrees. The knot counts checked below follow as
    // poles + degree + 1: 2 + 1 + 1 = 4 and 3 + 2 + 1 = 6.
    EXPECT_EQ(s.nU, 2);
    EXPECT_EQ(s.nV, 3);
    EXPECT_EQ(s.M1, 1);
    EXPECT_EQ(s.M2, 2);
    EXPECT_EQ(s.PROP3, 0);
    ASSERT_EQ(s.weights.Count(), 6);
    ASSERT_EQ(s.controlPoints.Count(), 6);
    // u outer, v inner; the pole of weight 0 keeps its stored coordinates.
    EXPECT_EQ(s.weights[4], 0.0);
    EXPECT_EQ(s.weights[5], 2.0);
    // The net's own stored value is the reference here, because a pole of weight 0 has no quotient
    // to compare with.
    const KIVOWeightPoint3D zero = n.controlPoint(1, 1);
    expectNear(P(s.controlPoints[4]), P(zero[0], zero[1], zero[2]), "weight 0 undivided");
    expectNear(P(s.controlPoints[5]), P(1, 2, 0), "divided");
    EXPECT_EQ(s.knotsU.Count(), 4);
    EXPECT_EQ(s.knotsV.Count(), 6);
    EXPECT_EQ(s.U0, 0.0);
    EXPECT_EQ(s.U1, 1.0);
    EXPECT_TRUE(s.checkValidity());
}

TEST(SurfaceTranslator, NetReversedInUOnlyByConvertAtFlag0) {
    IGES_SurfaceTranslator t(kSpan);
    // Reversal replaces u by -u, so the range [0, 1] becomes [-1, 0] and the rows of poles change
    // order, which brings (1, 0, 0) to the front. The sense flag stays false all the same.
    t.convert(Gk_BSSurface3Def(bilinear()), false);
    EXPECT_FALSE(t.senseFlag());
    const iges_bsplinesurf_128& r = as<iges_bsplinesurf_128>(t.getSurface());
    EXPECT_EQ(r.U0, -1.0);
    EXPECT_EQ(r.U1, 0.0);
    expectNear(P(r.controlPoints[0]), P(1, 0, 0), "first pole after reversal");
    // The entity's u = −1 is the face's u = 1.
    EXPECT_NEAR(t.parameterMap()(KIVOPoint2D(-1, 0))[0], 1.0, 1e-15);

    // The same net and sense through doCallback keep the range and the pole order, which pins the
    // reversal to convert.
    const iges_bsplinesurf_128& f = as<iges_bsplinesurf_128>(written(Gk_BSSurface3Def(bilinear()), false));
    EXPECT_EQ(f.U0, 0.0);
    expectNear(P(f.controlPoints[0]), P(0, 0, 0), "through doCallback unreversed");
}

TEST(SurfaceTranslator, OffsetAtFlag0NegatesItsDistance) {
    const Gk_BaseSurface3Handle base(new Gk_Plane3(plane()));
    IGES_SurfaceTranslator t(kSpan);
    // The sign is carried by the distance alone: the indicator stays the base plane's normal (1,
    // 0, 0), so 2.5 along the reversed normal is written as -2.5 along this one.
    t.convert(Gk_OffsetSurface3Def(base, 2.5), false);
    const iges_offsetsurf_140& o = as<iges_offsetsurf_140>(t.getSurface());
    EXPECT_EQ(o.distance, -2.5);
    expectNear(P(o.offsetIndicator), P(1, 0, 0), "indicator");
    ASSERT_TRUE(o.baseSurface);
    EXPECT_EQ(o.baseSurface->entity_id(), 190);
    EXPECT_TRUE(o.checkValidity());
    // Without convert the distance keeps its sign even at sense false.
    EXPECT_EQ(as<iges_offsetsurf_140>(written(Gk_OffsetSurface3Def(base, 2.5), false)).distance, 2.5);
}

// ---- Read back

TEST(SurfaceTranslator, SolidFaceEntitiesReadBackWithTheirPointSets) {
    IGES_OptionDoc::initialize();
    Gk_Cone3Def mirrored = cone(0.8);
    // Turning the z row negative gives a matrix of determinant -1, a reflection in the plane z =
    // 0.
    KIVOAffine3D flip;
    flip.SetRow(2, P(0, 0, -1));
    mirrored.apply(KIVOMorph3D(flip, P(0, 0, 0)));
    // Guards the case itself: if the reflection did not make the cosine negative, the mirrored
    // cone below would merely repeat the plain one.
    ASSERT_LT(mirrored.cosine(), 0.0);
    // The axes (r, r, 0) have length 2, since r is the square root of 2, and match the third axis
    // (0, 0, 2), so the ellipsoid is a sphere of radius 2 turned by 45 degrees.
    const double r = std::sqrt(0.5) * 2.0;
    struct Case {
        std::string what;
        Gk_BaseSurface3Handle surface;
        Gk_Span span;
    };
    // The sphere's v stops at ±1.5, just short of the poles at about ±1.571. The rational net is a
    // quarter cylinder: the middle weight of √0.5 makes its three poles an exact quarter circle.
    const Case cases[] = {
        {"plane", Gk_BaseSurface3Handle(new Gk_Plane3(plane())), Gk_Span(dom(-1, 2), dom(0, 3))},
        {"cylinder", Gk_BaseSurface3Handle(new Gk_Cone3(cone(1.0))), Gk_Span(dom(0, 3), dom(0, kTwoPi))},
        {"cone", Gk_BaseSurface3Handle(new Gk_Cone3(cone(0.8))), Gk_Span(dom(-1, 2), dom(0, kTwoPi))},
        {"mirrored cone", Gk_BaseSurface3Handle(new Gk_Cone3(mirrored)), Gk_Span(dom(-1, 2), dom(0, kTwoPi))},
        {"sphere", Gk_BaseSurface3Handle(new Gk_Ellipsoid3(Gk_Ellipsoid3Def(P(1, 0, 0), P(r, r, 0), P(-r, r, 0),
                                                                            P(0, 0, 2)))),
         Gk_Span(dom(0, kTwoPi), dom(-1.5, 1.5))},
        {"torus", Gk_BaseSurface3Handle(new Gk_Torus3(Gk_Torus3Def(P(0, 1, 0), P(0, 1, 1), P(4, 0, 0), 1.0, true))),
         Gk_Span(dom(0, kTwoPi), dom(0, kTwoPi))},
        {"polynomial net",
         Gk_BaseSurface3Handle(new Gk_BSSurface3(Gk_BSSurface3Def(net(
             2, 2, {{P(0, 0, 0), P(0, 1, 1), P(0, 2, 0)}, {P(1, 0, 1), P(1, 1, 2), P(1, 2, 1)},
                    {P(2, 0, 0), P(2, 1, 1), P(2, 2, 0)}},
             [](int, int) { return 1.0; })))),
         kSpan},
        {"rational net",
         Gk_BaseSurface3Handle(new Gk_BSSurface3(Gk_BSSurface3Def(net(
             2, 1, {{P(1, 0, 0), P(1, 0, 1)}, {P(1, 1, 0), P(1, 1, 1)}, {P(0, 1, 0), P(0, 1, 1)}},
             [](int i, int) { return i == 1 ? std::sqrt(0.5) : 1.0; })))),
         kSpan},
        {"offset of a plane",
         Gk_BaseSurface3Handle(new Gk_OffsetSurface3(
             Gk_OffsetSurface3Def(Gk_BaseSurface3Handle(new Gk_Plane3(plane())), 1.5))),
         Gk_Span(dom(-1, 2), dom(0, 3))},
    };
    for (const Case& c : cases) {
        IGES_SurfaceTranslator t(c.span);
        c.surface->traverse(&t);
        ASSERT_TRUE(t.getSurface()) << c.what;
        ReadBack back(t.getSurface());
        ASSERT_TRUE(back.tag) << c.what;
        // Points are compared, not parameters, because the entity may be parameterised
        // differently. The turned sphere, for one, is written with reference (1, 0, 0), so equal
        // parameters do not mean equal points.
        expectSamePointSet(*c.surface, c.span, *back.tag, c.what);
    }
}

TEST(SurfaceTranslator, SweptAndSpunFacesReadBackWithTheirPointSets) {
    IGES_OptionDoc::initialize();
    for (const SurfaceCase& c : sweptAndSpunCases())
        for (bool sense : {true, false}) {
            const std::string what = c.what + (sense ? "" : " reversed");
            // The translator is made anew inside the loop over the senses, since its flag and map
            // would carry over from one conversion to the next.
            IGES_SurfaceTranslator t(c.span);
            const iges_surfaceHandle written = writtenFace(t, c.surface, sense);
            ASSERT_TRUE(written) << what;
            ReadBack back(written);
            ASSERT_TRUE(back.tag) << what;
            // Both senses are compared with the same surface and span: reversing a face may change
            // its parameters but not the points it covers.
            expectSamePointSet(*c.surface, c.span, *back.tag, what);
        }
}

}  // namespace
