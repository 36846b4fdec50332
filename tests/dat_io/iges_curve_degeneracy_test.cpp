// Curve degeneracy: each type by its own measure.
#include <gtest/gtest.h>

#include <vector>

#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

iges_curveHandle line(double x0, double y0, double z0, double x1, double y1, double z1) {
    return iges_curveHandle(new iges_line_110(iges_genpoint3(x0, y0, z0), iges_genpoint3(x1, y1, z1), nullptr));
}

TEST(CurveDegeneracy, LinesComponentByComponent) {
    struct Case {
        double dx, dy, dz;
        int degenerate;
    };
    const Case cases[] = {
        {0.0005, 0.0005, 0.0005, 1},
        {0.001, 0.001, 0.001, 1},  // within means at most
        {0.002, 0.0, 0.0, 0},
        {0.0, 0.0, -0.002, 0},
        {0.0009, -0.0009, 0.0, 1},  // the distance would be above the tolerance
    };
    for (const Case& k : cases)
        EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(line(0, 0, 0, k.dx, k.dy, k.dz), 0.001), k.degenerate)
            << k.dx << " " << k.dy << " " << k.dz;
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(iges_curveHandle(), 0.001), 1);
}

TEST(CurveDegeneracy, CompositesLoseTheirDegenerateMembers) {
    IGES_Def::geomtolerance = 0.001;
    iges_compcur_102Handle comp(new iges_compcur_102());
    comp->addCurve(line(0, 0, 0, 0.0005, 0, 0));
    comp->addCurve(line(0, 0, 0, 0.0001, 0, 0));
    iges_curveHandle good = line(0, 0, 0, 1, 0, 0);
    comp->addCurve(good);
    comp->addCurve(line(1, 0, 0, 1, 0.0002, 0));
    // The members are measured with the file's tolerance, not the argument.
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(comp, 5.0), 0);
    ASSERT_EQ(comp->getNumCurves(), 1);
    EXPECT_EQ(comp->getCurve(0), good);

    iges_compcur_102Handle allBad(new iges_compcur_102());
    allBad->addCurve(line(0, 0, 0, 0.0005, 0, 0));
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(allBad, 0.001), 1);
    EXPECT_EQ(allBad->getNumCurves(), 0);
    iges_compcur_102Handle empty(new iges_compcur_102());
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(empty, 0.001), 1);

    iges_compcur_102Handle nested(new iges_compcur_102());
    iges_compcur_102Handle inner(new iges_compcur_102());
    inner->addCurve(line(0, 0, 0, 0.0005, 0, 0));
    nested->addCurve(inner);
    nested->addCurve(line(0, 0, 0, 2, 0, 0));
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(nested, 0.001), 0);
    EXPECT_EQ(nested->getNumCurves(), 1);
}

TEST(CurveDegeneracy, CompositeKeepsTheOrderOfTheMembersLeft) {
    // Degenerate members spread through a long chain (as a copious polyline
    // of tiny steps gives): the others stay, in their order.
    IGES_Def::geomtolerance = 0.001;
    iges_compcur_102Handle comp(new iges_compcur_102());
    std::vector<iges_curveHandle> kept;
    for (int i = 0; i < 3000; ++i) {
        const double x = i;
        if (i % 3 == 1) {
            comp->addCurve(line(x, 0, 0, x + 0.0005, 0, 0));
            continue;
        }
        kept.push_back(line(x, 0, 0, x + 1, 0, 0));
        comp->addCurve(kept.back());
    }
    comp->addCurve(line(3000, 0, 0, 3000, 0.0002, 0));
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(comp, 0.001), 0);
    ASSERT_EQ(comp->getNumCurves(), static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(comp->getCurve(static_cast<int>(i)), kept[i]) << i;
    EXPECT_FALSE(comp->getCurve(comp->getNumCurves()));
}

}  // namespace

namespace {

TEST(CurveDegeneracy, EachTypeByItsOwnMeasure) {
    struct Case {
        int type, form;
        const char* params;
        int degenerate;
    };
    const Case cases[] = {
        // B-splines: consecutive control points near (two within tol, one within 10 tol).
        {126, 0, "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.005,0.0001,0.0001,0.,1.", 1},
        {126, 0, "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.005,0.005,0.,0.,1.", 0},
        // Copious data: in the plane each point against its predecessor ...
        {106, 11, "1,4,0.,0.,0.,0.0009,0.,0.0018,0.,0.0027,0.", 1},
        // ... in space each against the first.
        {106, 12, "2,4,0.,0.,0.,0.0009,0.,0.,0.0018,0.,0.,0.0027,0.,0.", 0},
        {106, 12, "2,3,0.,0.,0.,0.0009,0.,0.,0.0005,0.0005,0.", 1},
        {106, 40, "1,3,0.,0.,0.,5.,0.,9.,9.", 1},
        {106, 20, "1,2,0.,0.,0.,0.,0.", 0},
        // Arcs: an end at the centre, or no length.
        {100, 0, "0.,0.,0.,0.0005,0.,0.,1.", 1},
        {100, 0, "0.,0.,0.,1.,0.,0.,1.", 0},
        // Never degenerate.
        {104, 0, "1.,0.,1.,0.,0.,-1.,0.,1.,0.,1.,0.", 0},
        {112, 0, "1,1,3,1,0.,1.,3.,0.,0.,0.,4.,0.,0.,0.,5.,0.,0.,0.", 0},
    };
    for (const Case& k : cases) {
        vandu_test::IgesComposer c;
        c.add(k.type, k.params, k.form);
        vandu_test::ComposedFile f(c);
        // Copious data as read (the entity factory would make it lines).
        iges_curveHandle curve = k.type == 106 ? new_iges_copsdata_106(1, f.scan)
                                               : kivoHandleCast<iges_curve>(get_new_iges_entity(1, f.scan));
        ASSERT_TRUE(curve) << k.params;
        EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(curve, 0.001), k.degenerate) << k.type << " " << k.params;
    }
}

TEST(CurveDegeneracy, OffsetCurvesNever) {
    vandu_test::IgesComposer c;
    c.add(110, "0.,0.,0.,0.0001,0.,0.");
    const int de = c.add(130, "1,1,0,0,0,2.5");
    vandu_test::ComposedFile f(c);
    EXPECT_EQ(IGES_GeomUtil::isCurveDegenerate(get_new_iges_curve(de, f.scan), 0.001), 0);
}

}  // namespace
