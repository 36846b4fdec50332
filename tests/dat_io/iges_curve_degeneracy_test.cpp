// Curve degeneracy: each type by its own measure.
#include <gtest/gtest.h>

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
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

}  // namespace
