// Free surfaces cut into pieces by the document before they become bodies:
// ruled surfaces and tabulated cylinders over composite curves, and surfaces
// of revolution whose generatrix meets the axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

constexpr double kPi = Gk_Def::KIVOPI;
constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

// Joins the values with commas at 17 significant digits, enough for a double to read back as the
// same double. The exact comparisons of angles and parameters further down depend on that.
std::string reals(const std::vector<double>& values) {
    std::string s;
    char buffer[40];
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        s += (s.empty() ? "" : ",") + std::string(buffer);
        // A value printed without a point or an exponent gets a trailing point, so that it is
        // written as a real and not an integer: 2 gives "2.", while 0.5 and 1e-09 stay as printed.
        if (std::string(buffer).find_first_of(".eE") == std::string::npos) s += ".";
    }
    return s;
}

std::string de(int n) { return std::to_string(n); }

// A composed file, read entity by entity, and a reader document; the shell
// builder's lookups are emptied at the end.
struct Scene {
    // The lookups are static and outlive a scene, so they are emptied here too, in case an earlier
    // test left entries behind.
    Scene() { IGES_ShellTag::emptyLookups(); }
    // The bodies are released while doc still holds them: this block runs before the members are
    // destroyed, and they then go in reverse order, doc first and the composer last.
    ~Scene() {
        for (const IGES_BodyTagHandle& body : doc.getSolids()) body->release();
        IGES_ShellTag::emptyLookups();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The number returned, as from the other adders, is what later entities write as a pointer to
    // this one and what entity() takes after read().
    int line(double x0, double y0, double z0, double x1, double y1, double z1) {
        return c.add(110, reals({x0, y0, z0, x1, y1, z1}));
    }
    // A degree-1 B-spline through the points over the knots (K + 3 of
    // them), planar and polynomial, over the knots' inner range.
    int polyline(const std::vector<std::vector<double>>& points, const std::vector<double>& knots, bool closed) {
        const int k = static_cast<int>(points.size()) - 1;
        std::vector<double> p(knots);
        for (size_t i = 0; i < points.size(); ++i) p.push_back(1.0);
        for (const auto& q : points) p.insert(p.end(), q.begin(), q.end());
        // The record ends with the parameter range and the unit normal. The normal is fixed at +y,
        // so the points passed in have to lie in a plane of constant y.
        p.insert(p.end(), {knots[1], knots[knots.size() - 2], 0.0, 1.0, 0.0});
        return c.add(126, std::to_string(k) + ",1,1," + (closed ? "1" : "0") + ",1,0," + reals(p));
    }
    int revolution(int axis, int generatrix, double sa, double ta) {
        return c.add(120, de(axis) + "," + de(generatrix) + "," + reals({sa, ta}));
    }
    // Has to run before entity(), which dereferences file, null until then. The tests add their
    // entities first.
    void read() { file = std::make_unique<vandu_test::ComposedFile>(c); }
    iges_entityHandle entity(int n) { return get_new_iges_entity(n, file->scan); }

    vandu_test::IgesComposer c;
    std::unique_ptr<vandu_test::ComposedFile> file;
    IGES_DocumentTag doc{true, false};
};

// The u and v ranges of a face's boundary in its surface's parameters.
struct Range {
    // The range starts inverted so that the first point sets both ends. A face without coedges
    // leaves it inverted, which fails the comparisons made on it.
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
};
// Takes the end points of the coedges and nothing between them. That gives the full extent of a
// piece bounded by lines of constant u or v; a curved edge could reach beyond it.
Range boundary(const IGES_FaceTagHandle& face) {
    Range r;
    for (const IGES_LoopTagHandle& loop : face->getLoops())
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
            for (const KIVOPoint2D& p : {coedge->getStartPoint(), coedge->getEndPoint()}) {
                r.u0 = std::min(r.u0, p[0]);
                r.u1 = std::max(r.u1, p[0]);
                r.v0 = std::min(r.v0, p[1]);
                r.v1 = std::max(r.v1, p[1]);
            }
    return r;
}

// The document holds one sheet body of `faces` faces, each naming `entity`
// over a surface tag of that entity.
void expectOneBodyOfFaces(const IGES_DocumentTag& doc, const iges_entityHandle& entity, int faces, int kind) {
    ASSERT_EQ(doc.GetNumberOfSolids(), 1);
    const IGES_BodyTag* body = doc.GetSolidAt(0);
    ASSERT_TRUE(body->IsSheetBody());
    ASSERT_EQ(body->getNumberOfTrimFaces(), faces);
    for (const IGES_FaceTagHandle& face : body->getTrimFaces()) {
        EXPECT_EQ(face->getIGESEntity(), entity);
        ASSERT_TRUE(face->getSurface());
        EXPECT_EQ(face->getSurface()->getIGESEntity(), entity);
        EXPECT_EQ(face->getSurface()->kind, kind);
    }
}

// Neither rail is a composite curve, so there is no joint to cut at. The call returns false,
// leaves done false and adds no body.
TEST(FreeSurfacePieces, RuledSurfaceOfTwoLinesIsNotSplit) {
    Scene s;
    const int a = s.line(0, 0, 0, 1, 0, 0), b = s.line(0, 1, 0, 1, 1, 0);
    const int ruled = s.c.add(118, de(a) + "," + de(b) + ",0,0");
    s.read();
    bool done = false;
    EXPECT_FALSE(s.doc.preprocessFreeSurfaces(s.entity(ruled), done));
    EXPECT_FALSE(done);
    EXPECT_EQ(s.doc.GetNumberOfSolids(), 0);
}

// The four lines close a unit square, swept from z = 0 to z = 2. Each member gives a face, and the
// four faces share one body rather than making four.
TEST(FreeSurfacePieces, TabulatedCylinderOverFourMembersGivesOneBodyOfFourFaces) {
    Scene s;
    const int m1 = s.line(0, 0, 0, 1, 0, 0), m2 = s.line(1, 0, 0, 1, 1, 0), m3 = s.line(1, 1, 0, 0, 1, 0),
              m4 = s.line(0, 1, 0, 0, 0, 0);
    const int directrix = s.c.add(102, vandu_test::pointerList({m1, m2, m3, m4}));
    const int cylinder = s.c.add(122, de(directrix) + ",0.,0.,2.");
    s.read();
    const iges_entityHandle entity = s.entity(cylinder);
    bool done = false;
    EXPECT_TRUE(s.doc.preprocessFreeSurfaces(entity, done));
    EXPECT_TRUE(done);
    expectOneBodyOfFaces(s.doc, entity, 4, 9);
}

// One composite rail is enough for a split, even when the other side is a single point: two
// members give two triangular pieces that meet at the apex (1, 0, 3).
TEST(FreeSurfacePieces, RuledSurfaceOfACompositeAndAPointIsSplit) {
    Scene s;
    const int m1 = s.line(0, 0, 0, 1, 0, 0), m2 = s.line(1, 0, 0, 2, 1, 0);
    const int rail = s.c.add(102, vandu_test::pointerList({m1, m2}));
    const int apex = s.c.add(116, "1.,0.,3.,0");
    const int ruled = s.c.add(118, de(rail) + "," + de(apex) + ",0,0");
    s.read();
    const iges_entityHandle entity = s.entity(ruled);
    bool done = false;
    EXPECT_TRUE(s.doc.preprocessFreeSurfaces(entity, done));
    EXPECT_TRUE(done);
    expectOneBodyOfFaces(s.doc, entity, 2, 10);
}

TEST(FreeSurfacePieces, OtherTypesAndEmptyHandles) {
    Scene s;
    // A bilinear patch over the unit square in z = 0, with u and v from 0 to 1. The status marks
    // it as dependent on the trimmed surface that uses it.
    const int plane = s.c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,"
                                   "1.,1.,0.,0.,1.,0.,1.",
                              0, "00010000");
    const int loop = s.c.add(102, vandu_test::pointerList({s.line(0, 0, 0, 1, 0, 0), s.line(1, 0, 0, 1, 1, 0),
                                                           s.line(1, 1, 0, 0, 0, 0)}));
    // The curve on surface gives no parameter-space curve (the second 0) and prefers the
    // model-space loop (the 2).
    const int onSurface = s.c.add(142, "0," + de(plane) + ",0," + de(loop) + ",2", 0, "00010000");
    const int trimmed = s.c.add(144, de(plane) + ",1,0," + de(onSurface));
    s.read();
    const iges_entityHandle entity = s.entity(trimmed);
    ASSERT_EQ(entity->entity_id(), 144);
    bool done = false;
    EXPECT_FALSE(s.doc.preprocessFreeSurfaces(entity, done));
    EXPECT_FALSE(done);
    // For this type a done flag that is already true is kept and makes the call return true,
    // though the same entity was declined just above.
    done = true;
    EXPECT_TRUE(s.doc.preprocessFreeSurfaces(entity, done));
    EXPECT_TRUE(done);
    done = false;
    // An empty handle also returns true but leaves done false, so the return value alone does not
    // tell that pieces were built.
    EXPECT_TRUE(s.doc.preprocessFreeSurfaces(iges_entityHandle(), done));
    EXPECT_FALSE(done);
    // Called directly, the two splitters follow the same pattern: true for an empty handle, false
    // for an entity of another type.
    EXPECT_TRUE(s.doc.splitRuledWithCompstCrvs(iges_entityHandle()));
    EXPECT_TRUE(s.doc.splitSweepsWithCompstCrvs(iges_entityHandle()));
    EXPECT_FALSE(s.doc.splitRuledWithCompstCrvs(entity));
    EXPECT_FALSE(s.doc.splitSweepsWithCompstCrvs(entity));
    EXPECT_EQ(s.doc.GetNumberOfSolids(), 0);
}

// ---- Surfaces of revolution

TEST(SpunPieces, LinesConicsAndArcsThatDoNotMeetTheAxisInsideAreLeftWhole) {
    struct Case {
        const char* what;
        int type;
        std::string params;
        int form;
        std::vector<double> axis;
    };
    const Case cases[] = {
        {"line", 110, reals({1, 0, 0, 1, 0, 1}), 0, {0, 0, 0, 0, 0, 1}},
        {"conic", 104, reals({1, 0, 4, 0, 0, -4, 0, 2, 0, -2, 0}), 1, {-3, 0, 0, 3, 0, 0}},
        // The arc's plane z = 0 does not hold the z axis.
        {"arc off the axis plane", 100, reals({0, 3, 0, 4, 0, 3, 0}), 0, {0, 0, 0, 0, 0, 1}},
        // A half circle from (1, 0) to (-1, 0) about the x axis: a sphere.
        {"half circle", 100, reals({0, 0, 0, 1, 0, -1, 0}), 0, {-2, 0, 0, 2, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s;
        const int g = s.c.add(k.type, k.params, k.form);
        const int axis = s.line(k.axis[0], k.axis[1], k.axis[2], k.axis[3], k.axis[4], k.axis[5]);
        const int spun = s.revolution(axis, g, 0.0, kTwoPi);
        s.read();
        const iges_entityHandle entity = s.entity(spun);
        iges_revsurf_120& surface = static_cast<iges_revsurf_120&>(*entity);
        const double start = surface.generatrix->getStartParam(), end = surface.generatrix->getEndParam();
        // Starts true to show that the call clears it for a surface of revolution, unlike the
        // trimmed surface in the test above.
        bool done = true;
        EXPECT_FALSE(s.doc.preprocessFreeSurfaces(entity, done));
        EXPECT_FALSE(done);
        EXPECT_EQ(s.doc.GetNumberOfSolids(), 0);
        EXPECT_EQ(surface.generatrix->getStartParam(), start);
        EXPECT_EQ(surface.generatrix->getEndParam(), end);
        EXPECT_EQ(surface.terminateAngle, kTwoPi);
    }
}

TEST(SpunPieces, ArcCrossingTheAxisInsideGivesTwoFacesAndKeepsItsAngles) {
    // The unit circle about the line y = 0.5: crossings at π/6 and 5π/6.
    Scene s;
    // Start and end are both (1, 0), which makes the arc a full circle. Two cuts divide a closed
    // circle into two arcs, not three, hence the two faces expected.
    const int arc = s.c.add(100, reals({0, 0, 0, 1, 0, 1, 0}));
    const int axis = s.line(-2, 0.5, 0, 2, 0.5, 0);
    const int spun = s.revolution(axis, arc, 0.0, kTwoPi);
    s.read();
    const iges_entityHandle entity = s.entity(spun);
    const iges_arc_100& g = static_cast<const iges_arc_100&>(*static_cast<iges_revsurf_120&>(*entity).generatrix);
    // Taken before the split and compared exactly after it: the faces go on naming this entity, so
    // its generatrix has to come out as it was read.
    const double start = g.getStartParam(), end = g.getEndParam();
    const double sx = g.start().x(), sy = g.start().y();
    EXPECT_TRUE(s.doc.splitSpunWithIntxtingAxisDirectrix(entity));
    expectOneBodyOfFaces(s.doc, entity, 2, 7);
    EXPECT_EQ(g.getStartParam(), start);
    EXPECT_EQ(g.getEndParam(), end);
    EXPECT_EQ(g.start().x(), sx);
    EXPECT_EQ(g.start().y(), sy);
}

TEST(SpunPieces, ClosedSplineMissingTheAxisIsCutAtItsMiddle) {
    Scene s;
    // The x values run from 2 to 3, so the profile stays clear of the z axis. The five points lie
    // at parameters 2 to 6, and the middle, 4, falls on the corner (3, 0, 1.5).
    const int g = s.polyline({{2, 0, 0}, {3, 0, 0.5}, {3, 0, 1.5}, {2, 0, 1}, {2, 0, 0}}, {2, 2, 3, 4, 5, 6, 6}, true);
    const int axis = s.line(0, 0, 0, 0, 0, 1);
    const int spun = s.revolution(axis, g, 0.0, kTwoPi);
    s.read();
    const iges_entityHandle entity = s.entity(spun);
    iges_revsurf_120& surface = static_cast<iges_revsurf_120&>(*entity);
    bool done = false;
    EXPECT_TRUE(s.doc.preprocessFreeSurfaces(entity, done));
    EXPECT_TRUE(done);
    expectOneBodyOfFaces(s.doc, entity, 2, 7);
    // In these boundaries u is the profile's parameter and v the angle of turn. The faces come in
    // the order of the profile, so the first ends at 4 where the second begins.
    const Range first = boundary(s.doc.GetSolidAt(0)->getTrimFaces()[0]);
    const Range second = boundary(s.doc.GetSolidAt(0)->getTrimFaces()[1]);
    EXPECT_NEAR(first.u0, 2.0, 1e-9);
    EXPECT_NEAR(first.u1, 4.0, 1e-9);
    EXPECT_NEAR(second.u0, 4.0, 1e-9);
    EXPECT_NEAR(second.u1, 6.0, 1e-9);
    // The generatrix is the file's again.
    EXPECT_EQ(surface.generatrix->getStartParam(), 2.0);
    EXPECT_EQ(surface.generatrix->getEndParam(), 6.0);
}

// As clear of the axis as the closed profile above, but open: without a crossing it is not cut at
// its middle.
TEST(SpunPieces, OpenSplineMissingTheAxisIsLeftWhole) {
    Scene s;
    const int g = s.polyline({{2, 0, 0}, {3, 0, 0.5}, {3, 0, 1.5}}, {0, 0, 1, 2, 2}, false);
    const int axis = s.line(0, 0, 0, 0, 0, 1);
    const int spun = s.revolution(axis, g, 0.0, kTwoPi);
    s.read();
    EXPECT_FALSE(s.doc.splitSpunWithIntxtingAxisDirectrix(s.entity(spun)));
    EXPECT_EQ(s.doc.GetNumberOfSolids(), 0);
}

TEST(SpunPieces, SplineCrossingTheAxisOnceGivesTwoFaces) {
    Scene s;
    // x runs as 1 - 2t, so the line meets the z axis at t = 0.5, at the point (0, 0, 0.5). Both
    // pieces are cut there, and the first is checked to keep the full turn.
    const int g = s.polyline({{1, 0, 0}, {-1, 0, 1}}, {0, 0, 1, 1}, false);
    const int axis = s.line(0, 0, 0, 0, 0, 1);
    const int spun = s.revolution(axis, g, 0.0, kTwoPi);
    s.read();
    const iges_entityHandle entity = s.entity(spun);
    EXPECT_TRUE(s.doc.splitSpunWithIntxtingAxisDirectrix(entity));
    expectOneBodyOfFaces(s.doc, entity, 2, 7);
    const Range first = boundary(s.doc.GetSolidAt(0)->getTrimFaces()[0]);
    const Range second = boundary(s.doc.GetSolidAt(0)->getTrimFaces()[1]);
    EXPECT_NEAR(first.u1, 0.5, 1e-9);
    EXPECT_NEAR(second.u0, 0.5, 1e-9);
    EXPECT_NEAR(first.v1, kTwoPi, 1e-9);
}

TEST(SpunPieces, AProfileThatMeetsTheAxisTwiceAtOnePointTurnsHalfAFullTurn) {
    // Both end legs pass through the origin: the first and last crossings
    // are one point.
    struct Case {
        double sa, ta, built;
    };
    // The end angle is halved for the full turn alone: 0 to 2π is built to π. A quarter turn from
    // 0, and a turn from π/4 to 2π, which sweeps 7π/4, keep their end angles.
    const Case cases[] = {{0.0, kTwoPi, kPi}, {0.0, kPi / 2.0, kPi / 2.0}, {kPi / 4.0, kTwoPi, kTwoPi}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sa);
        SCOPED_TRACE(k.ta);
        Scene s;
        // The first leg passes the origin at parameter 0.5 and the last at 3.5. The two legs
        // between stay at x = -1 or less, away from the axis.
        const int g = s.polyline({{1, 0, -1}, {-1, 0, 1}, {-2, 0, 0}, {-1, 0, -1}, {1, 0, 1}}, {0, 0, 1, 2, 3, 4, 4},
                                 false);
        const int axis = s.line(0, 0, 0, 0, 0, 1);
        const int spun = s.revolution(axis, g, k.sa, k.ta);
        s.read();
        const iges_entityHandle entity = s.entity(spun);
        EXPECT_TRUE(s.doc.splitSpunWithIntxtingAxisDirectrix(entity));
        // The origin inverts to one profile parameter: two pieces.
        expectOneBodyOfFaces(s.doc, entity, 2, 7);
        for (const IGES_FaceTagHandle& face : s.doc.GetSolidAt(0)->getTrimFaces()) {
            const Range r = boundary(face);
            EXPECT_NEAR(r.v0, k.sa, 1e-9);
            EXPECT_NEAR(r.v1, k.built, 1e-9);
        }
        // The shorter turn belongs to the faces alone. The entity keeps the angles of the file,
        // even where the faces stop at π.
        const iges_revsurf_120& surface = static_cast<const iges_revsurf_120&>(*entity);
        EXPECT_EQ(surface.terminateAngle, k.ta);
        EXPECT_EQ(surface.startAngle, k.sa);
    }
}

}  // namespace
