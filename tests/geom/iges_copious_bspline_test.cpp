// Copious data of the path forms as degree 1 B-spline curves, and the curve
// tag that reads them so.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "curvetag_support.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_system.h"

using namespace curvetag_test;
using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// Turns copious data into degree 1 B-spline curves and checks the knots, points, flags and
// directory values that result. The data comes either from a composed file, which supplies a
// directory entry and matrix, or from points built in memory. The helpers below cast the resulting
// handle to the B-spline type and copy its arrays into vectors for comparison. That cast is
// unchecked, so the tests first assert that a curve was made.
const iges_bsplinecrv_126& as126(const iges_curveHandle& c) { return static_cast<const iges_bsplinecrv_126&>(*c); }

std::vector<double> knotsOf(const iges_bsplinecrv_126& b) {
    // getKnots returns a new array that the caller must free; the holder does so after the vector
    // has copied it.
    const std::unique_ptr<double[]> k(b.getKnots());
    return std::vector<double>(k.get(), k.get() + b.getNoKnots());
}

std::vector<iges_genpoint3> pointsOf(const iges_bsplinecrv_126& b) {
    const std::unique_ptr<iges_genpoint3[]> p(b.getCtrlPoint());
    return std::vector<iges_genpoint3>(p.get(), p.get() + b.getNoCtrlPts());
}

iges_curveHandle path3d(const std::vector<iges_genpoint3>& pts) {
    KIVODynamicArray<iges_genpoint3Handle> points;
    for (const iges_genpoint3& p : pts) points.Add(iges_genpoint3Handle(new iges_genpoint3(p)));
    return iges_curveHandle(new iges_copsdata_106_form12(static_cast<int>(pts.size()), points, iges_xform_124Handle()));
}

TEST(CopiousBSpline, PlanarPathAtItsDepth) {
    IgesComposer c;
    // The leading 1 marks coordinate pairs with a common depth: 3 points, z = 5, then (0,0), (1,0)
    // and (1,1).
    ComposedEntity e = vandu_test::composedEntity(106, "1,3,5.,0.,0.,1.,0.,1.,1.", "00000000", 11);
    e.level = 7;
    e.color = 3;
    // An identity rotation with the translation (1, 2, 3), which makes a missed or doubled
    // transform easy to see.
    const int matrix = c.add(124, "1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.");
    e.transform = matrix;
    const int de = c.addEntity(e);
    ComposedFile f(c);
    const iges_curveHandle copious = new_iges_copsdata_106(de, f.scan);
    ASSERT_TRUE(copious);
    const iges_curveHandle s = IGES_GeomUtil::make_bscurve_from_copious(copious.get());
    ASSERT_TRUE(s);
    const iges_bsplinecrv_126& b = as126(s);
    EXPECT_EQ(b.getDegree(), 1);
    EXPECT_EQ(b.getIndex(), 3);
    EXPECT_EQ(b.isPlanar(), 0);
    EXPECT_EQ(b.isClosed(), 0);
    EXPECT_EQ(b.isRational(), 0);
    EXPECT_EQ(b.isPeriodic(), 0);
    // Each segment takes one unit of parameter, so three points give the domain 0 to 2, with the
    // end knots doubled for degree 1.
    EXPECT_EQ(knotsOf(b), (std::vector<double>{0, 0, 1, 2, 2}));
    // The points carry the depth but not the matrix, which stays attached to the curve.
    EXPECT_EQ(pointsOf(b), (std::vector<iges_genpoint3>{iges_genpoint3(0, 0, 5), iges_genpoint3(1, 0, 5),
                                                        iges_genpoint3(1, 1, 5)}));
    EXPECT_EQ(b.getStartParam(), 0.0);
    EXPECT_EQ(b.getEndParam(), 2.0);
    // The source's entry: its number, level, colour and matrix.
    EXPECT_EQ(b.DE_line(), de);
    EXPECT_EQ(b.level(), 7);
    EXPECT_EQ(b.color(), 3);
    // Comparing pointers shows that the curve shares the source's matrix object and holds no copy.
    EXPECT_EQ(b.get_xform().get(), copious->get_xform().get());

    // The tag of the copious data has the domain and kind of the B-spline.
    IGES_CurveTag t(copious, false, false);
    const IGES_CurveTag direct(s, false, false);
    ASSERT_TRUE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 3);
    EXPECT_EQ(t.getDomain(), direct.getDomain());
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 2.0, Gk_Def::FuzzKnot));
    // The tag does apply the matrix: the end point (1, 1, 5) plus (1, 2, 3) gives (2, 3, 8).
    EXPECT_LT(distance(t.eval(2.0, nullptr), KIVOPoint3D(2, 3, 8)), 1e-12);
}

TEST(CopiousBSpline, PointsThatRepeatOrReturn) {
    const iges_genpoint3 A(1, 1, 1), B(2, 1, 1), C(2, 2, 1), D(1, 2, 1);
    struct Case {
        const char* name;
        std::vector<iges_genpoint3> in;
        std::vector<iges_genpoint3> out;  // empty: no curve
        int closed;
    };
    // Half of FuzzPos away from A, so it counts as the same point and is dropped when it follows
    // A.
    const iges_genpoint3 nearA(1 + 0.5 * Gk_Def::FuzzPos, 1, 1);
    // A return to the start closes the curve only when enough distinct points remain: A B A loses
    // its last point and stays open, while A B C D A keeps all five.
    const Case cases[] = {
        {"a repeated point", {A, nearA, B}, {A, B}, 0},
        {"out and back", {A, B, A}, {A, B}, 0},
        {"a closed polygon", {A, B, C, D, A}, {A, B, C, D, A}, 1},
        {"a single point", {A}, {}, 0},
        {"coincident points", {A, nearA, A}, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each case so that the count below covers this conversion alone; even a path
        // that yields no curve must log nothing.
        IGES_System::Instance.getSink().clearLines();
        const iges_curveHandle copious = path3d(k.in);
        const iges_curveHandle s = IGES_GeomUtil::make_bscurve_from_copious(copious.get());
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
        if (k.out.empty()) {
            EXPECT_FALSE(s);
            continue;
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(pointsOf(as126(s)), k.out);
        EXPECT_EQ(as126(s).isClosed(), k.closed);
        EXPECT_EQ(as126(s).isPeriodic(), k.closed);
        // Degree 1 needs two more knots than points, so the closed polygon of 5 points has 7.
        EXPECT_EQ(as126(s).getNoKnots(), static_cast<int>(k.out.size()) + 2);
    }
    EXPECT_FALSE(IGES_GeomUtil::make_bscurve_from_copious(nullptr));
}

TEST(CopiousBSpline, WitnessLinesAreNoPath) {
    IgesComposer c;
    const int de = c.add(106, "1,3,0.,0.,0.,1.,0.,2.,0.", 40);
    ComposedFile f(c);
    const iges_curveHandle witness = new_iges_copsdata_106(de, f.scan);
    ASSERT_TRUE(witness);
    // Clearing the log after the entity is read ensures that the last line comes from the
    // conversion, which does report an unsupported form.
    IGES_System::Instance.getSink().clearLines();
    EXPECT_FALSE(IGES_GeomUtil::make_bscurve_from_copious(witness.get()));
    EXPECT_EQ(IGES_System::Instance.getSink().lastLine(),
              "Unsupported Form, #106:DE " + std::to_string(de) + ", Form: 40");
}

}  // namespace
