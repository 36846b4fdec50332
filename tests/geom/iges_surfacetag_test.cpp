// The surface tag: its table of codes, kinds and defaults, the evaluation
// guard, apply while reading and writing, and the readers of planes,
// cylinders, cones, spheres, tori and offset surfaces with the map from the
// file's parameters to the kernel's.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_options.h"
#include "support/surface_file.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

namespace {

using vandu_test::reals;
using vandu_test::SurfaceFile;

constexpr double kPi = Gk_Def::KIVOPI;
constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

// The distance is compared with LE, so a tolerance of 0.0 is allowed and demands exact equality.
void expectNear(const KIVOPoint3D& got, const KIVOPoint3D& want, double tol, const std::string& what) {
    EXPECT_LE((got - want).Length(), tol) << what << ": got (" << got.x() << ", " << got.y() << ", " << got.z()
                                          << ") want (" << want.x() << ", " << want.y() << ", " << want.z() << ")";
}

// Stricter than isEmpty(): both ends must be exactly 0 and the tolerance must be FuzzKnot, so an
// empty domain with leftover bounds or another tolerance does not pass.
bool isEmptyRange(const Gk_Domain& d) {
    return d.isEmpty() && d.start() == 0.0 && d.end() == 0.0 && d.tolerance() == Gk_Def::FuzzKnot;
}

// The tolerance is absolute. Near 2π neighbouring doubles lie about 8.9e-16 apart, so an end there
// may be off by one rounding step at most. An empty domain fails whatever its bounds are.
bool sameDomain(const Gk_Domain& d, double lo, double hi) {
    return !d.isEmpty() && std::fabs(d.low() - lo) <= 1e-15 && std::fabs(d.high() - hi) <= 1e-15;
}

// ---- The tag's table

// A surface entity of a type the tag has no code for.
class OtherSurface : public iges_surface {
public:
    // Marked valid so that the missing code, not an invalid entity, is what leaves the tag without
    // a surface.
    OtherSurface() { setValidity(true); }
    int entity_id() const override { return 999; }
    int read_from_iges_file(FILE*) override { return 1; }
    int write_to_iges_file(FILE*, FILE*) override { return 0; }
    int convert() override { return 1; }
    void apply() override {}
    void apply(const iges_xform_124&) override {}
    iges_entityHandle copy() override { return iges_entityHandle(); }
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override { *u0 = *u1 = *v0 = *v1 = 0.0; }
};

TEST(SurfaceTag, AnEntityWithoutCodeGivesNoSurface) {
    IGES_SurfaceTagHandle tag(new IGES_SurfaceTag(iges_surfaceHandle(new OtherSurface()), false));
    EXPECT_EQ(tag->igesTypeId(), 0);
    EXPECT_EQ(tag->kind, 0);
    EXPECT_FALSE(tag->gkSurface);
    EXPECT_FALSE(tag->isDefined());
    EXPECT_FALSE(tag->isAnalytic());
    // Evaluation without a kernel surface gives the origin instead of throwing, so a caller can't
    // tell from the point alone that nothing was there.
    const KIVOPoint3D p = tag->eval(KIVOPoint2D(0.5, 0.5), nullptr);
    EXPECT_EQ(p.x(), 0.0);
    EXPECT_EQ(p.y(), 0.0);
    EXPECT_EQ(p.z(), 0.0);
    EXPECT_TRUE(isEmptyRange(tag->uPrincipalRange()));
    EXPECT_TRUE(isEmptyRange(tag->vPrincipalRange()));
    EXPECT_TRUE(tag->getPoles().IsEmpty());
    EXPECT_TRUE(tag->bspline(tag->span, nullptr, nullptr).isEmpty());
    EXPECT_FALSE(tag->copy());
    KIVOStreamFormatter out;
    tag->dump(out);
    EXPECT_TRUE(out.lines().empty());
    // The result depends on the box passed in, as the tag has no surface in either call: a default
    // box gives KIVR_UNSUPPORTED, a box that already spans the unit cube gives KIVR_SUCCESS.
    KIVOBox3D box;
    EXPECT_EQ(tag->GetBoundingBox(tag->span, box), KIVR_UNSUPPORTED);
    KIVOBox3D filled(P(0, 0, 0), P(1, 1, 1));
    EXPECT_EQ(tag->GetBoundingBox(tag->span, filled), KIVR_SUCCESS);
    EXPECT_EQ(tag->getType(), 3);
    EXPECT_EQ(tag->getIGESEntity().get(), tag->igesEntity.get());
}

// Having a kernel surface and being defined are separate states. A surface put in through
// setGkSurface can be evaluated, yet isDefined() stays false, because the tag was not built from
// an entity.
TEST(SurfaceTag, DefaultTagStaysUndefinedAfterSetGkSurface) {
    IGES_SurfaceTag tag;
    EXPECT_EQ(tag.igesTypeId(), 0);
    EXPECT_FALSE(tag.isAnalytic());
    EXPECT_FALSE(tag.makeGkSurface());
    Gk_BaseSurface3Handle first(new Gk_Plane3(Gk_Plane3Def(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0))));
    Gk_BaseSurface3Handle second(new Gk_Plane3(Gk_Plane3Def(P(0, 0, 1), P(1, 0, 0), P(0, 1, 0))));
    EXPECT_FALSE(tag.setGkSurface(first));
    EXPECT_FALSE(tag.isDefined());
    // setGkSurface hands back the surface it replaces: null on the first call, the first plane on
    // the second.
    EXPECT_EQ(tag.setGkSurface(second), first);
    // The planes differ only in z of the origin, so z = 1 at (0, 0) shows that the second one is
    // evaluated.
    expectNear(tag.eval(KIVOPoint2D(0, 0), nullptr), P(0, 0, 1), 0.0, "the second plane");
    EXPECT_TRUE(tag.getParamMap().isIdentity());
}

TEST(SurfaceTag, CodesAndAnalyticKinds) {
    const iges_genpoint3 o(0, 0, 0), z(0, 0, 1), x(1, 0, 0);
    // A default plane has neither coefficients nor validity. C = 1 gives it the normal (0, 0, 1),
    // and the flag is set by hand because no file is read here.
    iges_plane_108Handle plane(new iges_plane_108());
    plane->C = 1.0;
    plane->setValidity(true);
    struct Case {
        iges_surfaceHandle surface;
        int code;
        bool analytic;
        int kind;
    };
    const Case cases[] = {
        {plane, 1, true, 1},
        {new iges_planesurf_190(o, z, nullptr, iges_xform_124Handle()), 1, true, 1},
        {new iges_cylsurf_192(o, z, 2.0, nullptr, iges_xform_124Handle()), 2, true, 2},
        {new iges_conesurf_194(o, z, 2.0, 30.0, nullptr, iges_xform_124Handle()), 3, true, 3},
        {new iges_sphsurf_196(o, 2.0, &z, &x, iges_xform_124Handle()), 4, true, 4},
        {new iges_torsurf_198(o, z, 5.0, 1.0, nullptr, iges_xform_124Handle()), 6, true, 6},
        {new iges_revsurf_120(), 7, false, 0},
        {new iges_offsetsurf_140(), 8, false, 0},
    };
    for (const Case& c : cases) {
        IGES_SurfaceTag tag(c.surface, false);
        const std::string what = std::to_string(c.surface->entity_id());
        // The code follows from the entity's type alone, while kind is set only when a kernel
        // surface could be built. The empty 120 and 140 therefore have codes 7 and 8 but kind 0; a
        // 140 with a usable base gets kind 8 in OffsetOfACylinder.
        EXPECT_EQ(tag.igesTypeId(), c.code) << what;
        EXPECT_EQ(tag.isAnalytic(), c.analytic) << what;
        EXPECT_EQ(tag.kind, c.kind) << what;
        EXPECT_EQ(tag.isDefined(), c.kind != 0) << what;
    }
}

TEST(SurfaceTag, InvalidEntityGivesNoSurface) {
    // The axis pointer names a point, not a direction.
    SurfaceFile f;
    const int location = f.point(0, 0, 0);
    const int notAxis = f.point(0, 0, 1);
    const int cylinder = f.entity(192, std::to_string(location) + "," + std::to_string(notAxis) + ",2.");
    iges_surfaceHandle s = f.read(cylinder);
    // Reading a broken entity still returns a handle. The failure shows only in checkValidity(),
    // so a non-null handle is not enough to build a surface from.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->checkValidity());
    IGES_SurfaceTag tag(s, false);
    EXPECT_FALSE(tag.gkSurface);
    EXPECT_EQ(tag.kind, 0);
    EXPECT_FALSE(tag.isDefined());
}

// A kernel surface whose evaluation fails.
class FailingSurface : public Gk_Plane3 {
public:
    // The plane lies at z = 1 and so misses the origin. A result of length 0 can then come only
    // from the tag's fallback, not from the plane itself.
    explicit FailingSurface(bool abort) : Gk_Plane3(Gk_Plane3Def(P(1, 1, 1), P(1, 0, 0), P(0, 1, 0))), m_abort(abort) {}
    KIVOPoint3D eval(const KIVOPoint2D&, Gk_Flat3*) const override {
        if (m_abort) throw KIVOAbortException();
        throw std::runtime_error("kernel failure");
    }

private:
    bool m_abort;
};

// The guard in eval tells two kinds of exception apart: an ordinary failure is swallowed and
// becomes the default point, while an abort must reach the caller so that the running operation
// can stop.
TEST(SurfaceTag, EvaluationFailureGivesTheDefaultPointAndAbortPassesAsANewObject) {
    IGES_SurfaceTag tag;
    tag.setGkSurface(Gk_BaseSurface3Handle(new FailingSurface(false)));
    const KIVOPoint3D p = tag.eval(KIVOPoint2D(0.5, 0.5), nullptr);
    EXPECT_EQ(p.Length(), 0.0);

    tag.setGkSurface(Gk_BaseSurface3Handle(new FailingSurface(true)));
    EXPECT_THROW(tag.eval(KIVOPoint2D(0.5, 0.5), nullptr), KIVOAbortException);
}

// The three vectors are the rows of the matrix, so a positive angle turns counter-clockwise, and
// the shift is added after the turn. With angle π/2 and shift (10, 0, 0) the point (1, 2, 3) goes
// to (-2 + 10, 1, 3) = (8, 1, 3).
KIVOMorph3D rotationAboutZ(double angle, const KIVOPoint3D& shift) {
    const double c = std::cos(angle), s = std::sin(angle);
    return KIVOMorph3D(KIVOAffine3D(P(c, -s, 0), P(s, c, 0), P(0, 0, 1)), shift, 1.0);
}

TEST(SurfaceTag, ApplyMovesTheEntityOnlyWhileWriting) {
    const iges_genpoint3 ref(1, 0, 0);
    iges_cylsurf_192Handle cylinder(
        new iges_cylsurf_192(iges_genpoint3(1, 2, 3), iges_genpoint3(0, 0, 1), 2.0, &ref, iges_xform_124Handle()));
    const KIVOMorph3D m = rotationAboutZ(kPi / 2.0, P(10, 0, 0));

    // The status is global and decides what apply touches: with 0 only the kernel surface moves,
    // with 1 the entity moves too. It must be set before the tag is used.
    IGES_Def::current_status = 0;
    IGES_SurfaceTag reading(iges_surfaceHandle(cylinder.get()), false);
    // The sample is given in the file's parameters and mapped once. The same kernel parameters are
    // then evaluated before and after the move, so only the position may change.
    const KIVOPoint2D at = reading.getParamMap()(KIVOPoint2D(0.3, 1.5));
    const KIVOPoint3D before = reading.eval(at, nullptr);
    reading.apply(m);
    expectNear(reading.eval(at, nullptr), m.Transform(before, false), 1e-12, "the kernel surface moves");
    EXPECT_EQ(cylinder->location->getPoint().x(), 1.0);
    EXPECT_FALSE(cylinder->get_xform());

    IGES_Def::current_status = 1;
    // This second tag starts from the same cylinder, which still lies at its first place because
    // apply in the reading state left the entity alone. The move is therefore applied to it once,
    // not twice.
    IGES_SurfaceTag writing(iges_surfaceHandle(cylinder.get()), false);
    writing.apply(m);
    // The entity written and read back lies where the kernel surface lies.
    cylinder->set_root(1);
    KIVODynamicArray<iges_entityHandle> roots;
    roots.Add(iges_entityHandle(cylinder.get()));
    const std::string bytes = vandu_test::writtenFile(roots);
    ASSERT_FALSE(bytes.empty());
    // Back to the reading state before the written bytes are scanned. Later tests also depend on
    // it, as the status outlives this one.
    IGES_Def::current_status = 0;
    vandu_test::ScannedFile back(bytes);
    ASSERT_EQ(back.check(), 1);
    int de = 0;
    // A directory entry takes two lines, so entry numbers are odd and the search steps by 2. It
    // stops at the first cylinder; de stays 0 if there is none, which the next check catches.
    for (int d = 1; d < 40 && !de; d += 2)
        if (get_entity_id(d, *back) == 192) de = d;
    ASSERT_NE(de, 0);
    IGES_SurfaceTag reread(get_new_iges_surface(de, *back), false);
    ASSERT_TRUE(reread.isDefined());
    for (double u : {0.0, 1.0, 2.5, 5.0})
        for (double v : {0.0, 0.5, 2.0}) {
            // Each tag gets the file parameters through its own map. The comparison thus holds
            // even if the two kernel surfaces are parametrised differently, and it checks
            // positions and maps together.
            const KIVOPoint2D file(u, v);
            expectNear(reread.eval(reread.getParamMap()(file), nullptr), writing.eval(writing.getParamMap()(file), nullptr),
                       1e-9, "read back");
        }
}

// ---- Planes

struct PlaneCase {
    const char* what;
    std::function<int(SurfaceFile&)> build;  // the surface's DE
    KIVOPoint3D origin, u, v;
};

void expectPlane(const PlaneCase& c, double tol = 1e-15) {
    // The option is global, so it is set on each call to read each case under the same value
    // whatever ran before.
    iges_options::ir_read_UnboundPlnBnd = 100.0;
    SurfaceFile f;
    const int de = c.build(f);
    iges_surfaceHandle s = f.read(de);
    ASSERT_TRUE(s && s->checkValidity()) << c.what;
    IGES_SurfaceTag tag(s, false);
    ASSERT_TRUE(tag.isDefined()) << c.what;
    EXPECT_EQ(tag.kind, 1) << c.what;
    // The definition is compared, not just points: u and v are checked with their lengths, because
    // these fix how far one step of a kernel parameter reaches.
    const Gk_Plane3* plane = dynamic_cast<const Gk_Plane3*>(tag.gkSurface.get());
    ASSERT_NE(plane, nullptr) << c.what;
    expectNear(plane->definition().origin(), c.origin, tol, std::string(c.what) + " origin");
    expectNear(plane->definition().uDirection(), c.u, tol, std::string(c.what) + " u");
    expectNear(plane->definition().vDirection(), c.v, tol, std::string(c.what) + " v");
    // The reader leaves the span and maps alone.
    EXPECT_TRUE(tag.span.uDomain().isEmpty() && tag.span.vDomain().isEmpty()) << c.what;
    EXPECT_TRUE(tag.uMap.isIdentity() && tag.vMap.isIdentity()) << c.what;
    EXPECT_TRUE(tag.getParamMap().isIdentity()) << c.what;
}

// The plane is a x + b y + c z = d. The fifth parameter is the pointer to the bounding curve, here
// 0 for an unbounded plane; the rest place and size the display symbol.
int plane108(SurfaceFile& f, double a, double b, double c, double d, int transform = 0) {
    return f.entity(108, reals({a, b, c, d}) + ",0,0.,0.,0.,0.", 0, transform);
}

// The origin lies on a coordinate axis, at d divided by the coefficient of largest size: -3,1,0,6
// gives x = 6 / -3 = -2. When two are equal in size the sign matters: 2,2,1,4 takes x and gives
// (2, 0, 0), but -2,2,0,4 takes y and gives (0, 2, 0).
TEST(PlaneReader, CoefficientPlanes) {
    // A normal this close to unit length is not rescaled. As v is n x u, it keeps the length of
    // the normal, hence the expected (0, half, 0), while the origin is d / c = 1 / half.
    const double half = 1.0 + Gk_Def::FuzzReal / 2.0;
    // Makes (0.5, s, 0) a unit normal, since 0.25 + 0.75 = 1. Then (0,1,0) x n is (0, 0, -0.5),
    // exactly at the limit: u becomes (0, 0, -1). The other choice, (1,0,0) x n, would point to
    // +z, so the sign of u shows which was taken.
    const double s = std::sqrt(0.75);
    const PlaneCase cases[] = {
        {"0,0,2,4", [](SurfaceFile& f) { return plane108(f, 0, 0, 2, 4); }, P(0, 0, 2), P(1, 0, 0), P(0, 1, 0)},
        {"0,3,0,6", [](SurfaceFile& f) { return plane108(f, 0, 3, 0, 6); }, P(0, 2, 0), P(0, 0, 1), P(1, 0, 0)},
        {"D = 0", [](SurfaceFile& f) { return plane108(f, 0, 0, 5, 0); }, P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)},
        {"-2,2,0,4", [](SurfaceFile& f) { return plane108(f, -2, 2, 0, 4); }, P(0, 2, 0), P(0, 0, 1),
         P(-2, 2, 0).Normalize().cross(P(0, 0, 1))},
        {"2,2,1,4", [](SurfaceFile& f) { return plane108(f, 2, 2, 1, 4); }, P(2, 0, 0),
         P(1.0 / 3, 0, -2.0 / 3).Normalize(), P(2.0 / 3, 2.0 / 3, 1.0 / 3).cross(P(1.0 / 3, 0, -2.0 / 3).Normalize())},
        {"-3,1,0,6", [](SurfaceFile& f) { return plane108(f, -3, 1, 0, 6); }, P(-2, 0, 0), P(0, 0, 1),
         P(-3, 1, 0).Normalize().cross(P(0, 0, 1))},
        {"normal of length 1 + FuzzReal/2, used as is", [=](SurfaceFile& f) { return plane108(f, 0, 0, half, 1); },
         P(0, 0, 1.0 / half), P(1, 0, 0), P(0, half, 0)},
        {"normal of length 2, normalised", [](SurfaceFile& f) { return plane108(f, 0, 0, 2, 0); }, P(0, 0, 0),
         P(1, 0, 0), P(0, 1, 0)},
        {"|(0,1,0) x n| exactly 0.5 keeps the first choice", [=](SurfaceFile& f) { return plane108(f, 0.5, s, 0, 0); },
         P(0, 0, 0), P(0, 0, -1), P(-s, 0.5, 0)},
    };
    for (const PlaneCase& c : cases) expectPlane(c, 1e-15);
}

TEST(PlaneReader, PlaneSurfaces) {
    const PlaneCase cases[] = {
        {"190 form 0", [](SurfaceFile& f) {
             const int p = f.point(1, 2, 3), n = f.direction(0, 0, 1);
             return f.entity(190, std::to_string(p) + "," + std::to_string(n));
         }, P(1, 2, 3), P(1, 0, 0), P(0, 1, 0)},
        {"190 form 1, reference of length 3", [](SurfaceFile& f) {
             // The reference becomes the kernel's u with its length kept, and v is the normal
             // crossed with it. Length 3 therefore gives (3, 0, 0) and (0, 3, 0), so one parameter
             // step covers three units.
             const int p = f.point(1, 2, 3), n = f.direction(0, 0, 1), r = f.direction(3, 0, 0);
             return f.entity(190, std::to_string(p) + "," + std::to_string(n) + "," + std::to_string(r), 1);
         }, P(1, 2, 3), P(3, 0, 0), P(0, 3, 0)},
        // A reference not perpendicular to the normal is projected, so the
        // plane keeps its normal.
        {"190 form 1, skew reference", [](SurfaceFile& f) {
             // Removing the part along the normal turns (2, 0, 0.5) into (2, 0, 0). The length
             // that is left, 2, is what both u and v carry.
             const int p = f.point(0, 0, 0), n = f.direction(0, 0, 1), r = f.direction(2, 0, 0.5);
             return f.entity(190, std::to_string(p) + "," + std::to_string(n) + "," + std::to_string(r), 1);
         }, P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)},
    };
    for (const PlaneCase& c : cases) expectPlane(c, 1e-15);
}

// The rows of a 124, with the shift in the fourth column: (x, y, z) goes to (5 - y, 6 + x, 7 + z).
// Directions are turned without the shift.
const double kQuarterTurn[3][4] = {{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}};

// The matrix acts on the finished frame. The origin (0, 0, 2) becomes (5, 6, 9) and the location
// (1, 0, 0) becomes (5, 7, 7), while u and v only turn, to (0, 1, 0) and (-1, 0, 0).
TEST(PlaneReader, OwnTransformMovesThePlane) {
    const PlaneCase cases[] = {
        {"108 under a 124", [](SurfaceFile& f) { return plane108(f, 0, 0, 2, 4, f.transform(kQuarterTurn)); },
         P(5, 6, 9), P(0, 1, 0), P(-1, 0, 0)},
        {"190 under a 124", [](SurfaceFile& f) {
             const int p = f.point(1, 0, 0), n = f.direction(0, 0, 1);
             return f.entity(190, std::to_string(p) + "," + std::to_string(n), 0, f.transform(kQuarterTurn));
         }, P(5, 7, 7), P(0, 1, 0), P(-1, 0, 0)},
    };
    for (const PlaneCase& c : cases) expectPlane(c, 1e-12);
}

TEST(PlaneReader, BoundedPlaneUnderATransformHoldsItsCurveOnTheKernelPlane) {
    SurfaceFile f;
    // An arc in z = 0 round (0, 0) whose start and end are both (2, 0), which makes it a full
    // circle of radius 2.
    const int circle = f.entity(100, reals({0, 0, 0, 2, 0, 2, 0}));
    const double tilt[3][4] = {{1, 0, 0, 1}, {0, 0.6, -0.8, 2}, {0, 0.8, 0.6, 3}};
    // Only the plane refers to the matrix; the circle has none of its own. The curve lies on the
    // kernel plane only if the plane's matrix is carried over to it: (2, 0, 0) has to become (3,
    // 2, 3), which lies in the plane through (1, 2, 3).
    const int plane = f.entity(108, reals({0, 0, 1, 0}) + "," + std::to_string(circle) + ",0.,0.,0.,1.", 1,
                               f.transform(tilt));
    iges_surfaceHandle s = f.read(plane);
    ASSERT_TRUE(s && s->checkValidity());
    IGES_SurfaceTag tag(s, false);
    ASSERT_TRUE(tag.isDefined());
    const iges_plane_108* p = dynamic_cast<const iges_plane_108*>(s.get());
    ASSERT_TRUE(p && p->boundingCurve);
    IGES_CurveTag curve(p->boundingCurve, false, false);
    ASSERT_TRUE(curve.gkCurve);
    const Gk_Plane3Def& def = dynamic_cast<const Gk_Plane3*>(tag.gkSurface.get())->definition();
    const Gk_Domain d = curve.getDomain();
    for (int i = 0; i <= 8; ++i) {
        // Nine points, both ends included, spread over the curve's own domain. One point would not
        // do, as the circle left in z = 0 would still cross the tilted plane.
        const KIVOPoint3D q = curve.eval(d.low() + (d.high() - d.low()) * i / 8.0, nullptr);
        EXPECT_NEAR((q - def.origin()).dot(def.normal()), 0.0, 1e-12) << i;
    }
}

// ---- Cylinders, cones, spheres, tori

struct Analytic {
    SurfaceFile file;
    int de = 0;
    iges_surfaceHandle surface;
    IGES_SurfaceTagHandle tag;
    // Needs de to be set first. The tag is built for reading a valid entity only; whether it holds
    // a surface is left to the caller, as some cases expect none.
    void read() {
        surface = file.read(de);
        ASSERT_TRUE(surface && surface->checkValidity());
        tag = new IGES_SurfaceTag(surface, false);
    }
};

std::string ptrs(std::initializer_list<int> des) {
    std::string s;
    for (int d : des) s += (s.empty() ? "" : ",") + std::to_string(d);
    return s;
}

// A 192 (or 194 with `angle`) at `loc` along `axis` with a reference
// direction when `ref` is given.
void cylinder(Analytic& a, const KIVOPoint3D& loc, const KIVOPoint3D& axis, double r, const KIVOPoint3D* ref,
              int transform = 0, const double* angle = nullptr) {
    const int p = a.file.point(loc.x(), loc.y(), loc.z());
    const int n = a.file.direction(axis.x(), axis.y(), axis.z());
    const int d = ref ? a.file.direction(ref->x(), ref->y(), ref->z()) : 0;
    // The order is fixed by the entity: location, axis, radius, then the semi-angle for a 194,
    // then the reference. The reference is present only in form 1, so the form number below has to
    // agree with it.
    std::string params = ptrs({p, n}) + "," + reals({r});
    if (angle) params += "," + reals({*angle});
    if (ref) params += "," + std::to_string(d);
    a.de = a.file.entity(angle ? 194 : 192, params, ref ? 1 : 0, transform);
    a.read();
}

// A cylinder is held as a Gk_Cone3 too, with cosine 1 and sine 0, so this serves kinds 2 and 3. It
// may be called only when the tag has such a surface.
const Gk_Cone3Def& coneOf(const Analytic& a) { return dynamic_cast<const Gk_Cone3*>(a.tag->gkSurface.get())->definition(); }

TEST(AnalyticReaders, CylinderFrames) {
    struct Case {
        KIVOPoint3D axis;
        KIVOPoint3D major, minor;
    };
    // Without a reference the x direction is chosen as for planes and then reversed. For (0, 0.6,
    // 0.8), (0,1,0) x axis normalises to (1, 0, 0), so the major axis is (-2, 0, 0); the minor is
    // 2 (axis x (1,0,0)) = (0, 1.6, -1.2). The last case shows that the length of the axis has no
    // effect.
    const Case cases[] = {
        {P(0, 0, 1), P(-2, 0, 0), P(0, 2, 0)},
        {P(0, 1, 0), P(0, 0, -2), P(2, 0, 0)},
        {P(0, 0.6, 0.8), P(-2, 0, 0), P(0, 1.6, -1.2)},
        {P(0, 0, 5), P(-2, 0, 0), P(0, 2, 0)},
    };
    for (const Case& c : cases) {
        Analytic a;
        cylinder(a, P(0, 0, 0), c.axis, 2.0, nullptr);
        ASSERT_EQ(a.tag->kind, 2);
        const Gk_Cone3Def& def = coneOf(a);
        const std::string what = "axis (" + std::to_string(c.axis.x()) + "," + std::to_string(c.axis.y()) + "," +
                                 std::to_string(c.axis.z()) + ")";
        expectNear(def.base().center(), P(0, 0, 0), 0.0, what);
        expectNear(def.base().majorAxis(), c.major, 1e-15, what + " major");
        expectNear(def.base().minorAxis(), c.minor, 1e-15, what + " minor");
        // Major x minor points against the file's axis, so the kernel's axis is reversed. The
        // parameter map has to make up for this.
        expectNear(def.base().normal(), c.axis.Normalize() * -1.0, 1e-15, what + " kernel axis");
        EXPECT_EQ(def.cosine(), 1.0);
        EXPECT_EQ(def.sine(), 0.0);
        EXPECT_EQ(def.factor(), 1.0);
        // The kernel's u runs along the axis and v round it, the other way about from the file,
        // where u is the angle. The span is in kernel parameters.
        EXPECT_TRUE(sameDomain(a.tag->span.uDomain(), 0.0, 1.0)) << what;
        EXPECT_TRUE(sameDomain(a.tag->span.vDomain(), 0.0, kTwoPi)) << what;
    }
}

// The part of the reference along the axis is dropped and the rest scaled to the radius: (1, 0,
// 0.3) becomes (2, 0, 0). Used as it stands, it would tilt the major axis out of the base plane.
TEST(AnalyticReaders, SkewReferenceDirectionStillGivesACircle) {
    const KIVOPoint3D ref(1, 0, 0.3);
    Analytic a;
    cylinder(a, P(0, 0, 0), P(0, 0, 1), 2.0, &ref);
    const KIVOEllipseDef3D& circle = coneOf(a).base();
    EXPECT_NEAR(circle.majorAxis().Length(), 2.0, 1e-15);
    EXPECT_NEAR(circle.minorAxis().Length(), 2.0, 1e-15);
    EXPECT_NEAR(circle.majorAxis().z(), 0.0, 1e-15);
    expectNear(circle.majorAxis(), P(2, 0, 0), 1e-15, "reference projected");
}

TEST(AnalyticReaders, ConeAngles) {
    struct Case {
        const char* what;
        double angle;
        int sendingSystem;
        bool autocadFlavour;
        double theta;
        bool message;
    };
    const Case cases[] = {
        {"degrees from another system", 30.0, 3, false, 30.0 * kPi / 180.0, false},
        {"radians from system 8", 0.5, 8, false, 0.5, true},
        {"radians under the AutoCAD read flavour", 0.5, 3, true, 0.5, false},
    };
    for (const Case& c : cases) {
        // The read flavour and the sending system are global and both change how the angle is
        // understood, so each case starts from cleared options.
        Gk_OptionDoc::clear();
        if (c.autocadFlavour) IGES_OptionDoc::setReadFlavor(IGES_OptionDoc::FlavorAutoCAD);
        IGES_Def::sending_system_id = c.sendingSystem;
        // The sink is shared by all that runs in the process, so the messages are counted from
        // here instead of from zero.
        const size_t before = IGES_System::Instance.getSink().lines().size();
        Analytic a;
        cylinder(a, P(0, 0, 0), P(0, 0, 1), 2.0, nullptr, 0, &c.angle);
        ASSERT_EQ(a.tag->kind, 3) << c.what;
        // The same kind of number is read in two ways: 30.0 is converted as degrees, while 0.5 is
        // taken as radians unchanged. Only the choice made from the sending system is reported;
        // the one asked for by the flavour is silent.
        EXPECT_NEAR(coneOf(a).cosine(), std::cos(c.theta), 1e-15) << c.what;
        EXPECT_NEAR(coneOf(a).sine(), std::sin(c.theta), 1e-15) << c.what;
        const auto& lines = IGES_System::Instance.getSink().lines();
        ASSERT_EQ(lines.size() - before, c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_EQ(lines.back(), "AutoCAD flavour used to interpret cone (#194) angles in radian. DE: " +
                                        std::to_string(a.de));
        }
    }
    // Put back so that later cones are read in degrees again, as the next test needs for its 45.0.
    IGES_Def::sending_system_id = 0;
    Gk_OptionDoc::clear();
}

TEST(AnalyticReaders, ApexConesAndRightAngles) {
    const double angle = 45.0;
    // A radius of half FuzzReal counts as 0. A base circle of no size can't carry axes, so the
    // base is moved one unit along the slant from the apex: height cos 45° and radius sin 45°,
    // both about 0.7071.
    for (double r : {0.0, Gk_Def::FuzzReal / 2.0}) {
        Analytic a;
        cylinder(a, P(0, 0, 0), P(0, 0, 1), r, nullptr, 0, &angle);
        ASSERT_TRUE(a.tag->isDefined());
        const Gk_Cone3Def& def = coneOf(a);
        const double c = std::cos(kPi / 4.0);
        // The apex is the location.
        expectNear(def.base().center(), P(0, 0, c), 1e-15, "base centre");
        EXPECT_NEAR(def.base().majorRadius(), std::sin(kPi / 4.0), 1e-15);
        expectNear(def.getApex(), P(0, 0, 0), 1e-12, "apex");
        // The file's v = 0 is the apex: the kernel's u of the apex.
        const KIVOPoint2D apex = a.tag->getParamMap()(KIVOPoint2D(1.0, 0.0));
        EXPECT_NEAR(apex.x(), def.apexParameter(), 1e-12);
        // At the apex parameter any kernel angle is the same point. The 0.3 is arbitrary, and the
        // file's v must come back as 0.
        EXPECT_NEAR(a.tag->getParamMap().inverse()(KIVOPoint2D(def.apexParameter(), 0.3)).y(), 0.0, 1e-12);
    }
    // A semi-angle must stay below 90 degrees: the radius grows with tan, which has no value at
    // 90, and at 120 the cosine is negative. Such an entity still reads as valid; only the tag
    // refuses it.
    for (double bad : {90.0, 120.0}) {
        Analytic a;
        cylinder(a, P(0, 0, 0), P(0, 0, 1), 1.0, nullptr, 0, &bad);
        EXPECT_FALSE(a.tag->isDefined()) << bad;
        EXPECT_EQ(a.tag->kind, 0) << bad;
    }
    // Built in memory, with no file text involved. Comparisons with NaN are false, so a range
    // check that only looks for values of 90 and more would let it through.
    IGES_SurfaceTag notFinite(new iges_conesurf_194(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), 1.0,
                                                    std::nan(""), nullptr, iges_xform_124Handle()),
                              false);
    EXPECT_FALSE(notFinite.isDefined());
}

void sphere(Analytic& a, double r, const KIVOPoint3D* axis, const KIVOPoint3D* ref, int transform = 0) {
    const int c = a.file.point(1, 2, 3);
    std::string params = std::to_string(c) + "," + reals({r});
    // The axis is written only together with the reference, so both pointers have to be given or
    // both be null. The centre is fixed at (1, 2, 3).
    if (ref) {
        params += "," + std::to_string(a.file.direction(axis->x(), axis->y(), axis->z()));
        params += "," + std::to_string(a.file.direction(ref->x(), ref->y(), ref->z()));
    }
    a.de = a.file.entity(196, params, ref ? 1 : 0, transform);
    a.read();
}

const Gk_Ellipsoid3Def& ellipsoidOf(const Analytic& a) {
    return dynamic_cast<const Gk_Ellipsoid3*>(a.tag->gkSurface.get())->definition();
}

TEST(AnalyticReaders, Spheres) {
    const KIVOPoint3D z(0, 0, 1), x(1, 0, 0), longZ(0, 0, 2), skewX(1, 0, 0.5);
    struct Case {
        const char* what;
        const KIVOPoint3D* axis;
        const KIVOPoint3D* ref;
    };
    // An axis of length 2 or a reference not perpendicular to it give the
    // same sphere.
    const Case cases[] = {{"form 1", &z, &x}, {"long axis", &longZ, &x}, {"skew reference", &z, &skewX}};
    for (const Case& c : cases) {
        Analytic a;
        sphere(a, 3.0, c.axis, c.ref);
        ASSERT_EQ(a.tag->kind, 4) << c.what;
        // The first axis is the reference made perpendicular, the second is axis x reference and
        // the third the axis, each scaled to the radius 3. The lengths of the file's directions
        // don't count.
        const Gk_Ellipsoid3Def& def = ellipsoidOf(a);
        expectNear(def.center(), P(1, 2, 3), 0.0, c.what);
        expectNear(def.firstAxis(), P(3, 0, 0), 1e-15, std::string(c.what) + " first");
        expectNear(def.secondAxis(), P(0, 3, 0), 1e-15, std::string(c.what) + " second");
        expectNear(def.thirdAxis(), P(0, 0, 3), 1e-15, std::string(c.what) + " third");
        EXPECT_TRUE(sameDomain(a.tag->span.uDomain(), 0.0, kTwoPi)) << c.what;
        EXPECT_TRUE(sameDomain(a.tag->span.vDomain(), -kPi / 2.0, kPi / 2.0)) << c.what;
    }

    // Form 0 names no directions, so the reader picks the frame. The axes may lean from the global
    // ones by up to 0.02, a little over one degree, but must stay perpendicular to each other and
    // of length 3.
    Analytic a;
    sphere(a, 3.0, nullptr, nullptr);
    ASSERT_EQ(a.tag->kind, 4);
    const Gk_Ellipsoid3Def& def = ellipsoidOf(a);
    const KIVOPoint3D axes[3] = {def.firstAxis(), def.secondAxis(), def.thirdAxis()};
    const KIVOPoint3D global[3] = {P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[i].Length(), 3.0, 1e-12) << i;
        EXPECT_LE((axes[i].Normalize() - global[i]).Length(), 0.02) << i;
        EXPECT_NEAR(axes[i].dot(axes[(i + 1) % 3]), 0.0, 1e-12) << i;
    }
    EXPECT_TRUE(sameDomain(a.tag->span.vDomain(), -kPi / 2.0, kPi / 2.0));
}

void torus(Analytic& a, double major, double minor, const KIVOPoint3D* ref, int transform = 0) {
    const int c = a.file.point(0, 0, 0);
    const int n = a.file.direction(0, 0, 1);
    std::string params = ptrs({c, n}) + "," + reals({major, minor});
    if (ref) params += "," + std::to_string(a.file.direction(ref->x(), ref->y(), ref->z()));
    a.de = a.file.entity(198, params, ref ? 1 : 0, transform);
    a.read();
}

TEST(AnalyticReaders, Tori) {
    {
        Analytic a;
        // A negative major radius is accepted: -2 with minor 3 gives a kernel torus of major
        // radius 2 and type 1, where 5 with 1 below gives type 0.
        torus(a, -2.0, 3.0, nullptr);
        ASSERT_EQ(a.tag->kind, 6);
        const Gk_Torus3Def& def = dynamic_cast<const Gk_Torus3*>(a.tag->gkSurface.get())->definition();
        EXPECT_NEAR(def.majorRadius(), 2.0, 1e-15);
        EXPECT_EQ(def.type(), 1);
        EXPECT_TRUE(sameDomain(a.tag->span.uDomain(), 0.0, kTwoPi));
        EXPECT_TRUE(sameDomain(a.tag->span.vDomain(), 0.0, kTwoPi));
    }
    const KIVOPoint3D ref(0, 4, 0);
    Analytic a;
    torus(a, 5.0, 1.0, &ref);
    const Gk_Torus3Def& def = dynamic_cast<const Gk_Torus3*>(a.tag->gkSurface.get())->definition();
    EXPECT_NEAR(def.majorRadius(), 5.0, 1e-15);
    EXPECT_EQ(def.type(), 0);
    // The reference of length 4 gives a unit x axis; unlike the axes of cylinders and spheres it
    // carries no radius.
    expectNear(def.xAxis(), P(0, 1, 0), 1e-15, "major direction");
}

TEST(AnalyticReaders, OwnTransformMovesTheDefinitionNotTheSpan) {
    const KIVOPoint3D x(1, 0, 0), z(0, 0, 1);
    const double angle = 30.0;
    std::vector<std::function<void(Analytic&, int)>> makers = {
        [](Analytic& a, int t) { cylinder(a, P(0, 0, 0), P(0, 0, 1), 2.0, nullptr, t); },
        [&](Analytic& a, int t) { cylinder(a, P(0, 0, 0), P(0, 0, 1), 2.0, nullptr, t, &angle); },
        [&](Analytic& a, int t) { sphere(a, 2.0, &z, &x, t); },
        [](Analytic& a, int t) { torus(a, 5.0, 1.0, nullptr, t); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        Analytic plain, moved;
        makers[i](plain, 0);
        // The matrix is added to the file of the same Analytic that the maker then fills, because
        // an entry number means something only within its own file.
        makers[i](moved, moved.file.transform(kQuarterTurn));
        ASSERT_TRUE(plain.tag->isDefined() && moved.tag->isDefined()) << i;
        EXPECT_EQ(plain.tag->span, moved.tag->span) << i;
        const KIVOMorph3D m = rotationAboutZ(kPi / 2.0, P(5, 6, 7));
        for (double u : {0.0, 0.5, 1.0})
            for (double v : {0.0, 1.0, 4.0}) {
                // These are kernel parameters, used for both tags without a map. A rotation with a
                // shift must leave the parametrisation as it was, so equal parameters give points
                // that differ just by the matrix.
                const KIVOPoint2D uv(u, v);
                expectNear(moved.tag->eval(uv, nullptr), m.Transform(plain.tag->eval(uv, nullptr), false), 1e-12,
                           "maker " + std::to_string(i));
            }
    }
}

// ---- The map from the file's parameters to the kernel's

// The file's point of a 192 or 194 (semi-angle theta in radians), in the
// entity's own space.
KIVOPoint3D fileCone(const KIVOPoint3D& p, const KIVOPoint3D& axis, const KIVOPoint3D& x, double r, double theta,
                     double u, double v) {
    // Only the axis is normalised, so v measures true length even for an axis of length 2; x must
    // already be a unit vector perpendicular to it.
    const KIVOPoint3D a = axis.Normalize();
    const KIVOPoint3D y = a.cross(x);
    // The radius at height v is r + v tan(theta): with r = 2, 20 degrees and v = 5 it is about
    // 3.82. With theta = 0 it stays r, the cylinder.
    return p + (x * std::cos(u) + y * std::sin(u)) * (r + v * std::tan(theta)) + a * v;
}

KIVOPoint3D moved(const iges_surfaceHandle& s, const KIVOPoint3D& p) {
    iges_xform_124Handle xform = s->get_xform();
    if (!xform) return p;
    // apply changes the point in place, so the work is done on a copy. An entity without a matrix
    // returns the point unchanged.
    iges_genpoint3 g(p.x(), p.y(), p.z());
    g.apply(*xform);
    return KIVOPoint3D(g.x(), g.y(), g.z());
}

// Every point of the 10 x 10 grid over u in [0, 2π], v in [v0, v1] of the
// file's surface `S` is the kernel surface's point at getParamMap()(u, v),
// and the inverse map takes the kernel parameters back.
void expectMapped(const IGES_SurfaceTag& tag, const std::function<KIVOPoint3D(double, double)>& S, double v0, double v1,
                  const std::string& what) {
    ASSERT_TRUE(tag.isDefined()) << what;
    const Gk_BiLinMap map = tag.getParamMap();
    const Gk_BiLinMap back = map.inverse();
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Dividing by 9 puts both ends on the grid. At i = 9 the inverse has to return 2π and
            // not 0, so the map may not wrap the angle.
            const double u = kTwoPi * i / 9.0, v = v0 + (v1 - v0) * j / 9.0;
            const KIVOPoint2D k = map(KIVOPoint2D(u, v));
            expectNear(tag.eval(k, nullptr), S(u, v), 1e-9, what + " at " + std::to_string(u) + "," + std::to_string(v));
            const KIVOPoint2D f = back(k);
            EXPECT_NEAR(f.x(), u, 1e-12) << what;
            EXPECT_NEAR(f.y(), v, 1e-12) << what;
        }
}

// A turn about y with cosine 0.6 and sine 0.8, plus a shift. kMirror sends z to 4 - z; its
// determinant is -1, which is why it is used with form 1. kDouble scales by 2 about the origin.
const double kRotation[3][4] = {{0.6, 0, 0.8, 1}, {0, 1, 0, -2}, {-0.8, 0, 0.6, 3}};
const double kMirror[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 4}};
const double kDouble[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};

TEST(ParamMap, CylindersAndConesOfForm1) {
    const KIVOPoint3D loc(1, 2, 3), axis(0, 0, 2), ref(0, 1, 0);
    struct Case {
        const char* what;
        const double (*rows)[3][4];
        int form;
        double r;
        bool cone;
    };
    const Case cases[] = {
        {"cylinder", nullptr, 0, 2.0, false},
        {"cylinder, rotated", &kRotation, 0, 2.0, false},
        {"cylinder, mirrored", &kMirror, 1, 2.0, false},
        {"cylinder, scaled", &kDouble, 0, 2.0, false},
        {"cone", nullptr, 0, 2.0, true},
        {"cone, rotated", &kRotation, 0, 2.0, true},
        {"cone, mirrored", &kMirror, 1, 2.0, true},
        {"cone, scaled", &kDouble, 0, 2.0, true},
        {"apex cone", nullptr, 0, 0.0, true},
    };
    const double angle = 20.0;
    for (const Case& c : cases) {
        Analytic a;
        int t = 0;
        // The entry number must stay 0 for the cases without a matrix, as 0 means that the entity
        // has none.
        if (c.rows) t = a.file.transform(*c.rows, c.form);
        cylinder(a, loc, axis, c.r, &ref, t, c.cone ? &angle : nullptr);
        const double theta = c.cone ? angle * kPi / 180.0 : 0.0;
        const iges_surfaceHandle s = a.surface;
        // The expected point is computed from the file's own definition and then moved by the
        // entity's matrix, without use of the kernel. With kDouble, one step of v therefore covers
        // two units.
        expectMapped(*a.tag, [&](double u, double v) { return moved(s, fileCone(loc, axis, ref, c.r, theta, u, v)); },
                     0.0, 5.0, c.what);
    }
}

TEST(ParamMap, OffsetOfACylinder) {
    const KIVOPoint3D loc(0, 0, 0), axis(0, 0, 1), ref(1, 0, 0);
    Analytic a;
    const int p = a.file.point(0, 0, 0), n = a.file.direction(0, 0, 1), d = a.file.direction(1, 0, 0);
    const int base = a.file.entity(192, ptrs({p, n}) + ",2.," + std::to_string(d), 1);
    // A zero normal, the distance 1 and the base's entry number. The offset goes outward from the
    // cylinder, so radius 2 becomes 3.
    a.de = a.file.entity(140, reals({0, 0, 0, 1}) + "," + std::to_string(base));
    a.read();
    ASSERT_EQ(a.tag->kind, 8);
    EXPECT_TRUE(sameDomain(a.tag->span.uDomain(), 0.0, 1.0));
    EXPECT_TRUE(sameDomain(a.tag->span.vDomain(), 0.0, kTwoPi));
    IGES_SurfaceTag baseTag(a.file.read(base), false);
    // An offset surface has the parameters of its base, so both tags must give the same map. It
    // holds v along the axis, hence kernel spans like a cylinder's.
    EXPECT_EQ(a.tag->getParamMap(), baseTag.getParamMap());
    expectMapped(*a.tag, [&](double u, double v) {
        const KIVOPoint3D on = fileCone(loc, axis, ref, 2.0, 0.0, u, v);
        return on + P(on.x(), on.y(), 0).Normalize();
    }, 0.0, 5.0, "offset");
    for (double v : {0.0, 2.0, 5.0}) {
        const KIVOPoint3D q = a.tag->eval(a.tag->getParamMap()(KIVOPoint2D(1.0, v)), nullptr);
        EXPECT_NEAR(std::hypot(q.x(), q.y()), 3.0, 1e-12);
    }
}

TEST(ParamMap, SpheresAndToriOfForm1) {
    const KIVOPoint3D axis(0, 0, 1), ref(1, 0, 0);
    {
        Analytic a;
        sphere(a, 3.0, &axis, &ref);
        // C + R cos v (cos u D + sin u (A x D)) + R sin v A.
        expectMapped(*a.tag, [&](double u, double v) {
            return P(1, 2, 3) + (ref * std::cos(u) + axis.cross(ref) * std::sin(u)) * (3.0 * std::cos(v)) +
                   axis * (3.0 * std::sin(v));
        }, -kPi / 2.0, kPi / 2.0, "sphere");
    }
    auto fileTorus = [&](double u, double v) {
        return (ref * std::cos(u) + axis.cross(ref) * std::sin(u)) * (5.0 + std::cos(v)) + axis * std::sin(v);
    };
    {
        Analytic a;
        torus(a, 5.0, 1.0, &ref);
        expectMapped(*a.tag, fileTorus, 0.0, kTwoPi, "torus");
        EXPECT_TRUE(a.tag->getParamMap().isIdentity());
    }
    {
        // A mirror turns the kernel torus's u round; the map turns with it.
        Analytic a;
        torus(a, 5.0, 1.0, &ref, a.file.transform(kMirror, 1));
        const iges_surfaceHandle s = a.surface;
        expectMapped(*a.tag, [&](double u, double v) { return moved(s, fileTorus(u, v)); }, 0.0, kTwoPi,
                     "mirrored torus");
        // The tag's own apply of a mirror turns it back.
        const KIVOMorph3D flip(KIVOAffine3D(P(1, 0, 0), P(0, -1, 0), P(0, 0, 1)), KIVOPoint3D(), 1.0);
        // This counts on the reading state: apply then leaves the entity's matrix alone, so
        // moved() still gives the first mirror and the lambda adds the flip once.
        a.tag->apply(flip);
        expectMapped(*a.tag, [&](double u, double v) { return flip.Transform(moved(s, fileTorus(u, v)), false); }, 0.0,
                     kTwoPi, "mirrored twice");
        // Negating y after negating z amounts to a half turn about x, which is no mirror any more.
        // The map's u must run forward again, so 1 comes back as 1.
        EXPECT_NEAR(a.tag->getParamMap()(KIVOPoint2D(1.0, 2.0)).x(), 1.0, 1e-12);
    }
}

TEST(OffsetReader, BaseMovedFirstThenTheOffset) {
    const KIVOPoint3D ref(1, 0, 0);
    Analytic a;
    const int p = a.file.point(0, 0, 0), n = a.file.direction(0, 0, 1), d = a.file.direction(1, 0, 0);
    const double shift[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const int base = a.file.entity(192, ptrs({p, n}) + ",2.," + std::to_string(d), 1, a.file.transform(shift));
    a.de = a.file.entity(140, reals({0, 0, 0, 1}) + "," + std::to_string(base), 0, a.file.transform(kQuarterTurn));
    a.read();
    ASSERT_EQ(a.tag->kind, 8);
    const iges_surfaceHandle offset = a.surface;
    const iges_surfaceHandle cyl = a.file.read(base);
    // The order matters because each step has its own matrix. For u = v = 0 the base point (2, 0,
    // 0) is shifted to (7, 0, 0), offset to (8, 0, 0) and turned to (5, 14, 7). The normal may be
    // taken from the unmoved point, as a shift turns no directions.
    expectMapped(*a.tag, [&](double u, double v) {
        const KIVOPoint3D on = fileCone(P(0, 0, 0), P(0, 0, 1), ref, 2.0, 0.0, u, v);
        const KIVOPoint3D out = moved(cyl, on) + P(on.x(), on.y(), 0).Normalize();
        return moved(offset, out);
    }, 0.0, 5.0, "offset of a moved base, moved");
}

TEST(OffsetReader, NoBaseSurfaceNoOffset) {
    // A cylinder of radius 0 is nowhere regular: no base surface.
    Analytic a;
    const int p = a.file.point(0, 0, 0), n = a.file.direction(0, 0, 1);
    const int base = a.file.entity(192, ptrs({p, n}) + ",0.");
    a.de = a.file.entity(140, reals({0, 0, 0, 1}) + "," + std::to_string(base));
    // read() also checks that the 140 itself is valid, so the missing base shows only in the tag:
    // it stays undefined with kind 0 instead of holding an offset of nothing.
    a.read();
    IGES_SurfaceTag baseTag(a.file.read(base), false);
    EXPECT_FALSE(baseTag.isDefined());
    EXPECT_FALSE(a.tag->isDefined());
    EXPECT_EQ(a.tag->kind, 0);
}

}  // namespace
