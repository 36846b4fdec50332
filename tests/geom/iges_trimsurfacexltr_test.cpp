// Kernel surfaces of sheet faces written as IGES surfaces: planes as 122 or
// 108, the growth of degenerate spans from the face's box, the rejections,
// offsets, and ellipsoids, tori and cones as surfaces of revolution with the
// axial functions of a cone.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "surfacexltr_support.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_trimsurfacexltr.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

using namespace surfacexltr_test;

namespace {

// The file name that recorded asserts must carry. The tests that use it compare exact line numbers
// too, so an edit that moves an assert within that source breaks them.
const char* kSource = "vandu_geom.m/src/iges_trimsurfacexltr";

// Equal corners give a box that exists but has no extent. That is a different input from the
// default KIVOBox3D(), which the rejection cases list as no box at all.
KIVOBox3D box(const KIVOPoint3D& a, const KIVOPoint3D& b) { return KIVOBox3D(KIVOBox3D::KIVOBoxOf(a, b)); }

// The translator after `def` called it back.
struct Written {
    // Calls doCallback directly with the definition and the sense, where other tests go through
    // the face's traverse. With the default box a span without width has nothing to grow from, so
    // the surface stays null for a rejected face and tests look at `surface` before they use as().
    template <class Def>
    Written(const Def& def, bool sense, const Gk_Span& span, const KIVOBox3D& b = KIVOBox3D())
        : t(new IGES_TrimSurfaceTranslator(span, b)) {
        t->doCallback(def, sense);
        surface = t->getSurface();
    }
    // A null surface fails the cast just as a wrong entity type does, so both end the test with
    // the exception. The reference points into the entity held by this Written, which has to
    // outlive it.
    template <class T>
    const T& as() const {
        const T* e = dynamic_cast<const T*>(surface.get());
        if (!e) throw std::runtime_error("not the entity expected");
        return *e;
    }
    // Leads from the entity's parameters to the face's own (u, v). Going from the face to the
    // entity takes the inverse, as the read-back tests do.
    KIVOPoint2D map(double u, double v) const { return t->parameterMap()(KIVOPoint2D(u, v)); }
    std::unique_ptr<IGES_TrimSurfaceTranslator> t;
    iges_surfaceHandle surface;
};

// A curve's points at its start, middle and end, in model space.
struct Ends {
    // The tag is built first, because the domain and the curve that give the three points are read
    // from it. The middle is the middle of the parameter range.
    explicit Ends(const iges_curveHandle& c) : tag(c, false, false) {
        const Gk_Domain d = tag.domain;
        start = tag.gkCurve->eval(d.start(), nullptr);
        mid = tag.gkCurve->eval(d.mid(), nullptr);
        end = tag.gkCurve->eval(d.end(), nullptr);
    }
    // Kept after construction because the sphere and torus tests read the length of its domain as
    // the angle swept by the arc.
    IGES_CurveTag tag;
    KIVOPoint3D start, mid, end;
};

// Compares the whole text of the last line, and an empty sink counts as no match. The sink belongs
// to the one IGES_System instance and gathers lines across tests, so callers compare its size
// before and after instead of expecting a fixed count.
bool lastSinkLineIs(const std::string& text) {
    const auto& lines = IGES_System::Instance.getSink().lines();
    return !lines.empty() && lines.back() == text;
}

// Three points: the origin, then the points at u = 1 and v = 1. So u is x, v is y and the normal
// is +z, and the expected points below can be read straight off the spans.
const Gk_Plane3Def kPlane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));

// The options are global and outlast a test. The pair (true, false) gives a 122; the two tests
// that switch to other pairs put (true, false) back at their end.
void setPlaneOptions(bool asSweep, bool asBoundedPlane) {
    IGES_OptionDoc::setOptWritePlaneAsSweep(asSweep);
    IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(asBoundedPlane);
}

// ---- Planes

TEST(TrimSurfaceTranslator, PlanarFaceAsATabulatedCylinder) {
    setPlaneOptions(true, false);
    const Gk_Span span(dom(1, 3), dom(2, 5));
    const Written f(kPlane, true, span);
    // The directrix runs along u at the low end of v, here from (1, 2) to (3, 2). The terminate
    // point is its start carried to the high end of v, so (1, 2) becomes (1, 5); it is a point and
    // not a direction.
    const iges_tabcyl_122& s = f.as<iges_tabcyl_122>();
    ASSERT_EQ(s.directrix->entity_id(), 110);
    expectNear(P(s.directrix->getStartPoint()), P(1, 2, 0), "directrix start");
    expectNear(P(s.directrix->getEndPoint()), P(3, 2, 0), "directrix end");
    expectNear(P(s.terminatePoint), P(1, 5, 0), "generatrix end");
    // The entity's unit square is stretched over the span: u = 1 + 2 · 0 = 1, and at the entity's
    // v = 1 the face's v is 2 + 3 · 1 = 5.
    EXPECT_NEAR(f.map(0, 0)[0], 1.0, 1e-15);
    EXPECT_NEAR(f.map(1, 1)[1], 5.0, 1e-15);

    const Written r(kPlane, false, span);
    // Reversal swaps the ends of u and leaves v alone. The generatrix hangs on the directrix
    // start, so its end moves along with it from (1, 5) to (3, 5).
    const iges_tabcyl_122& q = r.as<iges_tabcyl_122>();
    expectNear(P(q.directrix->getStartPoint()), P(3, 2, 0), "reversed directrix start");
    expectNear(P(q.directrix->getEndPoint()), P(1, 2, 0), "reversed directrix end");
    expectNear(P(q.terminatePoint), P(3, 5, 0), "reversed generatrix end");
    EXPECT_FALSE(r.t->senseFlag());
    // L's first component runs from (1, 0).
    EXPECT_NEAR(r.map(0, 0)[0], 3.0, 1e-15);
    // The reversed map runs down the span, u = 3 − 2 · 1 = 1, so the face's parameters are still
    // found although the directrix has turned round.
    EXPECT_NEAR(r.map(1, 0)[0], 1.0, 1e-15);
}

TEST(TrimSurfaceTranslator, PlaneAsAPlane108) {
    const Gk_Plane3Def raised(P(0, 0, 5), P(1, 0, 0), P(0, 1, 0));
    const Gk_Span span(dom(0, 1), dom(0, 1));
    // Either option setting that does not ask for a sweep gives a 108.
    for (const auto& options : {std::make_pair(true, true), std::make_pair(false, false)}) {
        setPlaneOptions(options.first, options.second);
        for (bool sense : {true, false}) {
            const Written f(raised, sense, span);
            const iges_plane_108& p = f.as<iges_plane_108>();
            // The coefficients satisfy A·x + B·y + C·z = D. The point (0, 0, 5) gives 1 · 5 = 5
            // forward and −1 · 5 = −5 reversed, so C and D must change sign together or the plane
            // would move to z = −5.
            const double s = sense ? 1.0 : -1.0;
            EXPECT_EQ(p.A, 0.0);
            EXPECT_EQ(p.B, 0.0);
            EXPECT_EQ(p.C, s);
            EXPECT_EQ(p.D, 5.0 * s);
            expectNear(P(p.symbolPoint), P(0, 0, 5), "display point");
            EXPECT_EQ(p.symbolSize, 1.0);
            EXPECT_EQ(p.bound, 1.0);
            EXPECT_FALSE(p.boundingCurve);
            EXPECT_EQ(p.iges_status(), 1);
            EXPECT_TRUE(p.checkValidity());
        }
    }
    setPlaneOptions(true, false);
}

TEST(TrimSurfaceTranslator, DegenerateSpanGrowsFromTheBox) {
    setPlaneOptions(true, false);
    // u of no width; the box's corners span u [0, 4] and v [0, 3], each
    // widened by half its length.
    const Written f(kPlane, true, Gk_Span(dom(1, 1), dom(0, 2)), box(P(0, 0, 0), P(4, 3, 0)));
    // One direction without width is enough to replace both: v had the proper range [0, 2] and
    // still becomes [0 − 1.5, 3 + 1.5] = [−1.5, 4.5], while u becomes [0 − 2, 4 + 2] = [−2, 6].
    const iges_tabcyl_122& s = f.as<iges_tabcyl_122>();
    expectNear(P(s.directrix->getStartPoint()), P(-2, -1.5, 0), "directrix start");
    expectNear(P(s.directrix->getEndPoint()), P(6, -1.5, 0), "directrix end");
    expectNear(P(s.terminatePoint), P(-2, 4.5, 0), "generatrix end");
}

TEST(TrimSurfaceTranslator, PlanesWithoutWidthAreRejected) {
    struct Case {
        std::string what;
        Gk_Plane3Def plane;
        Gk_Span span;
        KIVOBox3D box;
    };
    // Each entry loses its width in another way. A box that is a single point adds half of zero,
    // so growing does not help; without a box there is nothing to grow from; and three points on
    // one line leave no normal even though the span itself is proper.
    const Case cases[] = {
        {"span and box degenerate", kPlane, Gk_Span(dom(1, 1), dom(2, 2)), box(P(1, 2, 0), P(1, 2, 0))},
        {"no box", kPlane, Gk_Span(dom(1, 1), dom(0, 2)), KIVOBox3D()},
        // A plane without normal has no display point and no extent.
        {"degenerate plane", Gk_Plane3Def(P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)), Gk_Span(dom(0, 1), dom(0, 1)),
         KIVOBox3D()},
    };
    for (const Case& c : cases)
        for (const auto& options : {std::make_pair(true, false), std::make_pair(false, false)}) {
            // The first pair leads to the 122 and the second to the 108, so the rejection has to
            // hold for both ways of writing a plane.
            setPlaneOptions(options.first, options.second);
            // Taken anew in each pass, because every rejection adds to the same sink. The check
            // for before + 1 also catches a message written twice.
            const size_t before = IGES_System::Instance.getSink().lines().size();
            const Written f(c.plane, true, c.span, c.box);
            EXPECT_FALSE(f.surface) << c.what;
            EXPECT_EQ(IGES_System::Instance.getSink().lines().size(), before + 1) << c.what;
            EXPECT_TRUE(lastSinkLineIs("Plane face with zero width rejected")) << c.what;
        }
    setPlaneOptions(true, false);
}

// ---- Swept and spun surfaces

TEST(TrimSurfaceTranslator, SweptFaceGrownFromTheBox) {
    // The line starts at the origin with direction x and is swept along z, so a point's x is its u
    // and its z is its v.
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(0, 0, 0), P(1, 0, 0)));
    const Gk_SweptSurface3Def def(line, P(0, 0, 1));
    // The corners give u [1, 3] and v [2, 4]; each widened by half: [0, 4]
    // and [1, 5].
    IGES_Def::current_status = 1;
    // current_status is static and would stay at 1 for later tests, so it goes back to 0 as soon
    // as the face is written.
    const Written f(def, true, Gk_Span(dom(2, 2), dom(3, 3)), box(P(1, 0, 2), P(3, 0, 4)));
    IGES_Def::current_status = 0;
    // The grown range replaces faceSpan itself. The map is checked against the same range: the
    // entity's (1, 1) has to land on (4, 5) and not on the (2, 3) of the span passed in.
    EXPECT_TRUE(f.t->faceSpan.uDomain().isSame(dom(0, 4)));
    EXPECT_TRUE(f.t->faceSpan.vDomain().isSame(dom(1, 5)));
    const iges_tabcyl_122& s = f.as<iges_tabcyl_122>();
    expectNear(P(s.terminatePoint), P(0, 0, 5), "generatrix end");
    EXPECT_NEAR(f.map(1, 1)[0], 4.0, 1e-12);
    EXPECT_NEAR(f.map(1, 1)[1], 5.0, 1e-12);

    // A circular directrix runs exactly once round.
    const KIVOBaseCurve3DHandle circle(new KIVOEllipse3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)));
    const Written c(Gk_SweptSurface3Def(circle, P(0, 0, 1)), true, Gk_Span(dom(1, 1), dom(0, 1)),
                    box(P(-1, -1, 0), P(1, 1, 1)));
    // The box corners (−1, −1) and (1, 1) lie at the angles 5π/4 and π/4. The range is not widened
    // around these but set to one full turn from 0, hence the exact comparisons.
    EXPECT_EQ(c.t->faceSpan.uDomain().low(), 0.0);
    EXPECT_EQ(c.t->faceSpan.uDomain().high(), kTwoPi);
    EXPECT_TRUE(c.surface);
}

TEST(TrimSurfaceTranslator, SweptAndSpunFacesWithoutWidthAreRejected) {
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 0, 1)));
    const size_t before = IGES_System::Instance.getSink().lines().size();
    // Here v has no width and the box is a single point, so the grown range is still empty.
    const Written swept(Gk_SweptSurface3Def(line, P(0, 1, 0)), true, Gk_Span(dom(0, 1), dom(2, 2)),
                        box(P(1, 2, 0.5), P(1, 2, 0.5)));
    EXPECT_FALSE(swept.surface);
    EXPECT_TRUE(lastSinkLineIs("Sweep face with zero width rejected"));
    // A proper u and a degenerate v: not grown, rejected.
    const Written spun(Gk_SpunSurface3Def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1)), true,
                       Gk_Span(dom(0, 1), dom(1, 1)), box(P(-1, -1, 0), P(1, 1, 1)));
    EXPECT_FALSE(spun.surface);
    EXPECT_TRUE(lastSinkLineIs("Spun face with zero width rejected"));
    // One line for each of the two faces, so neither rejection is silent or reported twice.
    EXPECT_EQ(IGES_System::Instance.getSink().lines().size(), before + 2);
}

TEST(TrimSurfaceTranslator, SpunFaceGrownFromTheBoxGetsTheFullTurn) {
    const KIVOBaseCurve3DHandle line(new KIVOLine3D(P(1, 0, 0), P(0, 0, 1)));
    const Written f(Gk_SpunSurface3Def(line, P(0, 0, 0), P(0, 0, 1), dom(0, 1)), true,
                    Gk_Span(dom(0.5, 0.5), dom(1, 1)), box(P(1, 0, 0.25), P(1, 0, 0.75)));
    // The corners' heights give u [0.25, 0.75], and half of 0.5 on either side makes [0, 1]. The
    // box has no say in v, which becomes the whole turn. In this test neither u nor v has width,
    // unlike the rejected spun face above, whose u was proper.
    EXPECT_TRUE(f.t->faceSpan.uDomain().isSame(dom(0.0, 1.0)));
    EXPECT_TRUE(f.t->faceSpan.vDomain().isSame(dom(0.0, kTwoPi)));
    EXPECT_EQ(f.as<iges_revsurf_120>().terminateAngle, kTwoPi);
}

// ---- B-splines and offsets

TEST(TrimSurfaceTranslator, NetsAreWrittenWholeByTheSolidFaceConversion) {
    const KIVOBSplineNetDef3D n =
        net(1, 1, {{P(0, 0, 0), P(0, 1, 0)}, {P(1, 0, 0), P(1, 1, 1)}}, [](int, int) { return 1.0; });
    // The span covers only [0.2, 0.4] in u, yet the map is expected to reach the face's u = 1. The
    // entity's parameters therefore follow the net and not the span.
    const Written f(Gk_BSSurface3Def(n), false, Gk_Span(dom(0.2, 0.4), dom(0.1, 0.3)));
    ASSERT_TRUE(f.surface);
    EXPECT_EQ(f.surface->entity_id(), 128);
    // Reversed in u: the entity's −1 is the face's 1.
    EXPECT_NEAR(f.map(-1, 0.5)[0], 1.0, 1e-15);
}

TEST(TrimSurfaceTranslator, ReversedOffsetNegatesItsDistance) {
    setPlaneOptions(true, false);
    // u runs along y and v along z, so the base's normal is y × z = +x. Of the two values checked
    // first, only the distance takes the sign of the reversal; the indicator remains (1, 0, 0).
    const Gk_BaseSurface3Handle base(new Gk_Plane3(Gk_Plane3Def(P(0, 0, 0), P(0, 1, 0), P(0, 0, 1))));
    const Written f(Gk_OffsetSurface3Def(base, 2.0), false, Gk_Span(dom(0, 1), dom(0, 1)));
    const iges_offsetsurf_140& o = f.as<iges_offsetsurf_140>();
    EXPECT_EQ(o.distance, -2.0);
    expectNear(P(o.offsetIndicator), P(1, 0, 0), "the base's own normal");
    ASSERT_TRUE(o.baseSurface);
    // The base goes through the same plane path as a face of its own, so the options set at the
    // top decide that it is a 122.
    EXPECT_EQ(o.baseSurface->entity_id(), 122);
    // A base that writes nothing gives no 140.
    const Written none(Gk_OffsetSurface3Def(base, 2.0), true, Gk_Span(dom(1, 1), dom(1, 1)));
    // The span is a single point and there is no box, so the plane below the offset is rejected,
    // and an offset without a base must not be written.
    EXPECT_FALSE(none.surface);
    // A translator that has not been called back; it offers no callbacks for curves.
    IGES_TrimSurfaceTranslator t{Gk_Span(), KIVOBox3D()};
    EXPECT_EQ(t.objCurveCallback(), nullptr);
    EXPECT_EQ(t.parCurveCallback(), nullptr);
}

TEST(TrimSurfaceTranslator, NetAndOffsetOfANetReadBackThroughTheirMaps) {
    // The weight 1.5 on the middle pole makes the net rational, so weights lost in writing or
    // reading would shift the surface and show up in the comparisons.
    const KIVOBSplineNetDef3D n =
        net(2, 2, {{P(0, 0, 0), P(0, 1, 1), P(0, 2, 0)}, {P(1, 0, 1), P(1, 1, 2), P(1, 2, 1)},
                   {P(2, 0, 0), P(2, 1, 1), P(2, 2, 0)}},
            [](int i, int j) { return i == 1 && j == 1 ? 1.5 : 1.0; });
    const Gk_BaseSurface3Handle netSurface(new Gk_BSSurface3(Gk_BSSurface3Def(n)));
    const Gk_BaseSurface3Handle offset(new Gk_OffsetSurface3(Gk_OffsetSurface3Def(netSurface, 0.25)));
    const Gk_Span span(dom(0.1, 0.9), dom(0.2, 0.8));
    for (const Gk_BaseSurface3Handle& source : {netSurface, offset})
        for (bool sense : {true, false}) {
            // A reversed face: the wrapper hands the kernel surface's
            // definition over with the sense false.
            const Gk_Surface3 face(source, Gk_BiLinMap(), sense);
            IGES_TrimSurfaceTranslator t(span, KIVOBox3D());
            face.traverse(&t);
            ASSERT_TRUE(t.getSurface());
            // parameterMap() starts from the entity's side, while the loop below starts from the
            // face's (u, v).
            const Gk_BiLinMap toEntity = t.parameterMap().inverse();
            ReadBack back(t.getSurface());
            ASSERT_TRUE(back.tag);
            const std::string what = std::string(source == offset ? "offset" : "net") + (sense ? "" : " reversed");
            // Compares the surfaces as sets of points, which says little about how they are
            // parametrised. The loop after it closes that gap by comparing point for point at
            // equal parameters.
            expectSamePointSet(*source, span, *back.tag, what);
            for (double u : {0.1, 0.35, 0.9})
                for (double v : {0.2, 0.5, 0.8}) {
                    // There are two steps from the face to the surface read back: this inverse map
                    // gives the entity's parameters, then the tag's getParamMap() turns those into
                    // the parameters its eval expects.
                    const KIVOPoint2D entity = toEntity(KIVOPoint2D(u, v));
                    expectNear(back.tag->eval(back.tag->getParamMap()(entity), nullptr),
                               source->eval(KIVOPoint2D(u, v), nullptr), what + " through the map", 1e-9);
                }
        }
}

// ---- Surfaces of revolution

TEST(TrimSurfaceTranslator, SphereAsTheRevolutionOfAHalfMeridian) {
    const Gk_Ellipsoid3Def sphere(P(0, 0, 0), P(2, 0, 0), P(0, 2, 0), P(0, 0, 2));
    for (bool sense : {true, false}) {
        // The span [0, 1] × [0, 1] does not limit what is written: the checks expect the full turn
        // and the whole meridian from pole to pole.
        const Written f(sphere, sense, Gk_Span(dom(0, 1), dom(0, 1)));
        const iges_revsurf_120& s = f.as<iges_revsurf_120>();
        EXPECT_EQ(s.startAngle, 0.0);
        EXPECT_EQ(s.terminateAngle, kTwoPi);
        expectNear(P(s.axis->getStartPoint()), P(0, 0, 0), "axis start");
        expectNear(P(s.axis->getEndPoint()), P(0, 0, 2), "axis end");
        ASSERT_EQ(s.generatrix->entity_id(), 100);
        const Ends g(s.generatrix);
        // The axis is the same for both senses. Reversal shows in the meridian, which then climbs
        // from the south pole instead of descending from the north pole.
        const double z = sense ? 2.0 : -2.0;
        expectNear(g.start, P(0, 0, z), "meridian start", 1e-9);
        expectNear(g.mid, P(2, 0, 0), "meridian middle", 1e-9);
        expectNear(g.end, P(0, 0, -z), "meridian end", 1e-9);
        EXPECT_NEAR(g.tag.domain.length(), kPi, 1e-12);
        // The definition's u is the rotation angle, its v (the latitude)
        // follows the generatrix.
        EXPECT_NEAR(f.map(0, 0.3)[0], 0.3, 1e-12);
        // The two parameters change places: the entity's first follows the meridian and its second
        // is the angle of rotation. Forward the latitude is π/2 − t and reversed −π/2 + t, so t =
        // 0 gives a pole and t = π/2 gives the equator in both senses.
        EXPECT_NEAR(f.map(0, 0.3)[1], sense ? kPi / 2 : -kPi / 2, 1e-12);
        EXPECT_NEAR(f.map(kPi / 2, 0)[1], 0.0, 1e-12);
    }
}

TEST(TrimSurfaceTranslator, TorusOfType0IsTheWholeTubeCircle) {
    const Gk_Torus3Def torus(P(0, 0, 0), P(0, 0, 1), P(5, 0, 0), 1.0, true);
    for (bool sense : {true, false}) {
        const Written f(torus, sense, Gk_Span(dom(0, 1), dom(0, 1)));
        const iges_revsurf_120& s = f.as<iges_revsurf_120>();
        expectNear(P(s.axis->getEndPoint()), P(0, 0, 1), "axis end");
        ASSERT_EQ(s.generatrix->entity_id(), 100);
        const Ends g(s.generatrix);
        // The tube angles π and −π are the same point (5 − 1, 0, 0), so the curve's ends cannot
        // tell the senses apart. The map at the end of the loop does that.
        expectNear(g.start, P(4, 0, 0), "tube angle ±π", 1e-9);
        expectNear(g.mid, P(6, 0, 0), "tube angle 0", 1e-9);
        EXPECT_NEAR(g.tag.domain.length(), kTwoPi, 1e-12);
        // The generatrix starts at the tube angle π, or −π at flag 0.
        EXPECT_NEAR(f.map(0, 0)[1], sense ? kPi : -kPi, 1e-12);
    }
}

TEST(TrimSurfaceTranslator, TorusRadiiAssertAndGoOn) {
    // Asserts and the poll count are global records, so both are cleared first; otherwise the
    // exact count below would include those of earlier tests.
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    // A minor radius of 0 has to raise one assert and carry on instead of ending the program.
    const Written zero(Gk_Torus3Def(P(0, 0, 0), P(0, 0, 1), P(5, 0, 0), 0.0, true), true, Gk_Span());
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, kSource);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 696);
    EXPECT_GE(Gk_ErrMgr::checkAbortCount(), 1);
    // A type 1 torus whose major radius is above its minor one has no
    // angle for acos: nothing is written, no NaN reaches an entity.
    const Written bad(Gk_Torus3Def(P(0, 0, 0), P(0, 0, 1), P(5, 0, 0), 1.0, false), true, Gk_Span());
    // The ratio 5 / 1 lies outside [−1, 1], where acos yields NaN, so the surface has to be given
    // up before an entity is made.
    EXPECT_FALSE(bad.surface);
    Gk_ErrMgr::clearAsserts();
}

TEST(TrimSurfaceTranslator, CylinderWithAProperSpanTakesItsGeneratorFromTheSpan) {
    // Cosine 1 and sine 0 make the radius stay at 2 along the axis, which turns the cone
    // definition into a cylinder.
    const Gk_Cone3Def cylinder(KIVOEllipseDef3D(P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)), 1.0, 0.0, 1.0);
    const Written f(cylinder, true, Gk_Span(dom(1, 3), dom(0, 1)));
    const iges_revsurf_120& s = f.as<iges_revsurf_120>();
    // The expected ends come from the kernel's own evaluation at v = 0 and the span's u limits 1
    // and 3, so the test does not depend on how the cone scales u.
    const Gk_Cone3 c(cylinder);
    expectNear(P(s.generatrix->getStartPoint()), c.eval(KIVOPoint2D(1, 0), nullptr), "start");
    expectNear(P(s.generatrix->getEndPoint()), c.eval(KIVOPoint2D(3, 0), nullptr), "end");
    expectNear(P(s.axis->getEndPoint()), P(0, 0, 1), "axis along the normal");
    // The entity's u in [0, 1] is stretched over the span, 1 + 2 · 1 = 3, while its v is already
    // the angle and passes through unchanged.
    EXPECT_NEAR(f.map(1, 0.5)[0], 3.0, 1e-15);
    EXPECT_NEAR(f.map(1, 0.5)[1], 0.5, 1e-15);
}

TEST(TrimSurfaceTranslator, ConeGrownFromTheBoxStopsAtTheApex) {
    // Equal sine and cosine give a slope of 45°: the radius grows by 1 for each unit of z
    // downwards, from 1 at z = 0, and reaches 0 at the apex z = 1.
    const double h = std::sqrt(0.5);
    const Gk_Cone3Def def(KIVOEllipseDef3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), h, h, 1.0);
    // Corners at z from −2 to 0.5: axial u [−0.5, 2], widened to [−1.75,
    // 3.25], past the apex at u = −1.
    const Written past(def, true, Gk_Span(dom(0, 0), dom(0, 1)), box(P(0, 0, -2), P(0.1, 0.1, 0.5)));
    // The low end −1.75 is cut back to the apex at −1, since going on would run into the other
    // half of the cone. The high end 3.25 stays and lies at z = −3.25 with the radius 1 + 3.25 =
    // 4.25.
    const iges_revsurf_120& p = past.as<iges_revsurf_120>();
    expectNear(P(p.generatrix->getStartPoint()), P(0, 0, 1), "apex", 1e-9);
    expectNear(P(p.generatrix->getEndPoint()), P(4.25, 0, -3.25), "far end of the widened range", 1e-9);
    // Clear of the apex: exactly the corners' axial range.
    const Written clear(def, true, Gk_Span(dom(0, 0), dom(0, 1)), box(P(0, 0, -2), P(0.1, 0.1, -1)));
    // The heights −1 and −2 are the axial u 1 and 2, with the radii 2 and 3. Widening by half
    // would have given [0.5, 2.5], so the expected points also show that it does not take place
    // here.
    const iges_revsurf_120& q = clear.as<iges_revsurf_120>();
    expectNear(P(q.generatrix->getStartPoint()), P(2, 0, -1), "near end", 1e-9);
    expectNear(P(q.generatrix->getEndPoint()), P(3, 0, -2), "far end", 1e-9);
    // The entity's u leads to the generator parameters of those points.
    const Gk_Cone3 cone(def);
    // Two scales meet here: the range was found in axial u, but the map must answer in the cone's
    // own generator parameter, which is why the expected values come from cone.invert.
    EXPECT_NEAR(clear.map(0, 0)[0], cone.invert(P(2, 0, -1), nullptr)[0], 1e-9);
    EXPECT_NEAR(clear.map(1, 0)[0], cone.invert(P(3, 0, -2), nullptr)[0], 1e-9);
}

TEST(TrimSurfaceTranslator, ConeOfCosine0WritesNothing) {
    // The axial evaluation divides by the cosine: no inf or NaN is written.
    const Gk_Cone3Def flat(KIVOEllipseDef3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), 0.0, 1.0, 1.0);
    // u has no width while the box has one, so the face can only be grown through the axial
    // values, the path on which the cosine is a divisor.
    const Written f(flat, true, Gk_Span(dom(0, 0), dom(0, 1)), box(P(0, 0, -1), P(1, 1, 1)));
    EXPECT_FALSE(f.surface);
}

TEST(TrimSurfaceTranslator, MirroredConeGrownFromTheBoxLiesOnTheCone) {
    const double h = std::sqrt(0.5);
    Gk_Cone3Def def(KIVOEllipseDef3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), h, h, 1.0);
    KIVOAffine3D flip;
    flip.SetRow(2, P(0, 0, -1));
    def.apply(KIVOMorph3D(flip, P(0, 0, 0)));
    // The precondition of the test: the reflection must turn the cosine negative, or the checks
    // below would only repeat the ordinary cone.
    ASSERT_LT(def.cosine(), 0.0);
    // The mirrored cone opens upwards from its apex at z = −1; its corners'
    // generator parameters come from the cone itself.
    Gk_ErrMgr::clearAsserts();
    const Written f(def, true, Gk_Span(dom(0, 0), dom(0, 1)), box(P(0, 0, -0.5), P(0.1, 0.1, 2)));
    // The axial functions assert on a negative cosine, as the next test shows. A count of 0
    // therefore means that this face was grown without them.
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    const iges_revsurf_120& s = f.as<iges_revsurf_120>();
    const Gk_Cone3 cone(def);
    const KIVOPoint3D a = P(s.generatrix->getStartPoint()), b = P(s.generatrix->getEndPoint());
    expectNear(a, def.getApex(), "apex", 1e-9);
    expectNear(a, P(0, 0, -1), "apex below", 1e-9);
    // Inverting and evaluating gives back the same point only if it was on the cone, so this needs
    // no fixed coordinates for the far end.
    expectNear(cone.eval(cone.invert(b, nullptr), nullptr), b, "far end on the cone", 1e-9);
    // On the side the mirrored cone opens to, above its apex and base.
    EXPECT_GT(b.z(), 0.5);
}

TEST(TrimSurfaceTranslator, AxialFunctionsOfACone) {
    const double h = std::sqrt(0.5);
    // The base circle has the radius 2 at z = 1, so an axial u is a height measured from z = 1 in
    // units of 2, counted downwards.
    const Gk_Cone3 cone(Gk_Cone3Def(KIVOEllipseDef3D(P(0, 0, 1), P(2, 0, 0), P(0, 2, 0)), h, h, 1.0));
    // A point on the axis: v = 2π, u = −h/R.
    const KIVOPoint2D onAxis = InvertConeAxially(cone, P(0, 0, 4));
    // The height above the base is 4 − 1 = 3, so u = −3 / 2. A point on the axis has no angle of
    // its own, and the result is fixed at 2π.
    EXPECT_NEAR(onAxis[0], -3.0 / 2.0, 1e-15);
    EXPECT_NEAR(onAxis[1], kTwoPi, 1e-15);
    // (0, v) is the base point at the angle 2π − v.
    expectNear(EvalConeAxially(cone, KIVOPoint2D(0, kPi / 2)), P(0, -2, 1), "base point", 1e-12);
    // Inversion gives back what evaluation gave.
    const KIVOPoint2D uv = InvertConeAxially(cone, EvalConeAxially(cone, KIVOPoint2D(0.75, 1.0)));
    EXPECT_NEAR(uv[0], 0.75, 1e-12);
    EXPECT_NEAR(uv[1], 1.0, 1e-12);
    // A negative cosine asserts, after the abort poll, and goes on.
    Gk_ErrMgr::clearAsserts();
    // The first number after the ellipse is the cosine. The results of the two calls are dropped,
    // as only the asserts they raise matter.
    const Gk_Cone3 mirrored(Gk_Cone3Def(KIVOEllipseDef3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), -h, h, 1.0));
    EvalConeAxially(mirrored, KIVOPoint2D(0, 0));
    InvertConeAxially(mirrored, P(1, 0, 0));
    // Stops the test on a wrong count, because asserts()[1] must exist before it is read. The
    // records stand in the order of the calls, evaluation first and inversion second.
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 2);
    EXPECT_EQ(Gk_ErrMgr::asserts()[0].line, 297);
    EXPECT_EQ(Gk_ErrMgr::asserts()[1].line, 326);
    EXPECT_EQ(Gk_ErrMgr::asserts()[1].file, kSource);
    Gk_ErrMgr::clearAsserts();
}

TEST(TrimSurfaceTranslator, RotationAffine) {
    const KIVOAffine3D r = rotationAffine(kPi / 2, P(0, 0, 1));
    // Row 0 gives x' = −y and row 1 gives y' = x, a quarter turn anticlockwise seen from +z. The
    // transposed matrix would turn the other way.
    expectNear(r.GetRow(0), P(0, -1, 0), "row 0", 1e-15);
    expectNear(r.GetRow(1), P(1, 0, 0), "row 1", 1e-15);
    expectNear(r.GetRow(2), P(0, 0, 1), "row 2", 1e-15);
    // The axis (1, 1, 1) has length √3, so this also covers an axis that is not of unit length.
    // Used unscaled in the usual axis-angle formula it would come out as 0.5 + 0.5 · 3 = 2 times
    // itself.
    expectNear(rotationAffine(kPi / 3, P(1, 1, 1)).Transform(P(1, 1, 1)), P(1, 1, 1), "the axis stays", 1e-14);
}

}  // namespace

// ---- Read back through the swept and spun readers

TEST(TrimSurfaceTranslator, SweptSpunAndRevolvedFacesReadBackThroughTheirMaps) {
    // Earlier tests change the shared options, so they are initialised before any surface is
    // written here.
    IGES_OptionDoc::initialize();
    const double h = std::sqrt(0.5);
    std::vector<SurfaceCase> cases = sweptAndSpunCases();
    // The centre lies off the origin, so a lost shift would show. The latitudes stop at ±1.2,
    // short of the poles at about ±1.57, where a point no longer has a single u.
    cases.push_back({"sphere",
                     Gk_BaseSurface3Handle(new Gk_Ellipsoid3(Gk_Ellipsoid3Def(P(1, 0, 0), P(2, 0, 0), P(0, 2, 0),
                                                                              P(0, 0, 2)))),
                     Gk_Span(dom(0.5, 5.0), dom(-1.2, 1.2))});
    cases.push_back(
        {"torus", Gk_BaseSurface3Handle(new Gk_Torus3(Gk_Torus3Def(P(0, 1, 0), P(0, 0, 1), P(4, 0, 0), 1.0, true))),
         Gk_Span(dom(0.5, 5.0), dom(-2.0, 2.0))});
    cases.push_back({"cone",
                     Gk_BaseSurface3Handle(new Gk_Cone3(
                         Gk_Cone3Def(KIVOEllipseDef3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)), h, h, 1.0))),
                     Gk_Span(dom(0.2, 1.5), dom(0.5, 5.0))});
    for (const SurfaceCase& c : cases)
        for (bool sense : {true, false}) {
            const std::string what = c.what + (sense ? "" : " reversed");
            // A fresh translator for each pass, since it keeps the surface and the map of the face
            // it has written.
            IGES_TrimSurfaceTranslator t(c.span, KIVOBox3D());
            const iges_surfaceHandle written = writtenFace(t, c.surface, sense);
            ASSERT_TRUE(written) << what;
            const Gk_BiLinMap toEntity = t.parameterMap().inverse();
            ReadBack back(written);
            ASSERT_TRUE(back.tag) << what;
            expectSamePointSet(*c.surface, c.span, *back.tag, what);
            // The source at (u, v) is the read-back surface at the entity's
            // parameters of (u, v), through the tag's maps.
            for (double fu : {0.0, 0.4, 1.0})
                for (double fv : {0.0, 0.7, 1.0}) {
                    // The inner fractions 0.4 and 0.7 are off the middle, so a direction taken
                    // backwards gives another point (0.4 would become 0.6). On the sphere they
                    // stand for u = 0.5 + 0.4 · 4.5 = 2.3 and v = −1.2 + 0.7 · 2.4 = 0.48.
                    const KIVOPoint2D uv(c.span.uDomain().low() + fu * c.span.uDomain().length(),
                                         c.span.vDomain().low() + fv * c.span.vDomain().length());
                    expectNear(back.tag->eval(back.tag->getParamMap()(toEntity(uv)), nullptr),
                               c.surface->eval(uv, nullptr), what + " through the map", 1e-9);
                }
        }
}
