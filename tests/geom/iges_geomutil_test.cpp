/*
 * Checks what getCorrectAffine makes of a 3x3 matrix and which scale it reports. A matrix with
 * determinant 1 has to come back exactly as it was, while mirrors, scalings and skewed columns
 * have to come back with unit, perpendicular columns and the sign of their determinant. The tests
 * build their matrices with rows, and expectNear takes over from exact comparison where
 * normalising may round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// Arguments are read as the matrix is written on paper, so the columns are (a00, a10, a20) and so
// on.
KIVOAffine3D rows(double a00, double a01, double a02, double a10, double a11, double a12, double a20, double a21,
                  double a22) {
    return KIVOAffine3D(KIVOPoint3D(a00, a01, a02), KIVOPoint3D(a10, a11, a12), KIVOPoint3D(a20, a21, a22));
}

void expectNear(const KIVOAffine3D& got, const KIVOAffine3D& want) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.GetElement(i, j), want.GetElement(i, j), 1e-12) << i << "," << j;
}

TEST(CorrectAffine, ProperRotationAndShearWithUnitDeterminantStayAsTheyAre) {
    short form = 1;
    const double c = std::cos(0.3), s = std::sin(0.3);
    KIVOAffine3D rotation = rows(c, -s, 0, s, c, 0, 0, 0, 1);
    EXPECT_EQ(IGES_GeomUtil::getCorrectAffine(rotation, form), rotation);
    // The columns (1,0,0) and (0.5,1,0) are neither perpendicular nor both of unit length, yet the
    // determinant is 1. That alone keeps the matrix from being rebuilt.
    KIVOAffine3D shear = rows(1, 0.5, 0, 0, 1, 0, 0, 0, 1);
    EXPECT_EQ(IGES_GeomUtil::getCorrectAffine(shear, form), shear);
    EXPECT_EQ(form, 1);
}

TEST(CorrectAffine, ReflectionKeepsItsHandednessWithUnitColumns) {
    short form = 1;
    KIVOAffine3D mirror = rows(1, 0, 0, 0, 1, 0, 0, 0, -1);
    expectNear(IGES_GeomUtil::getCorrectAffine(mirror, form), mirror);
    short other = 0;
    expectNear(IGES_GeomUtil::getCorrectAffine(mirror, other), mirror);  // the form plays no part
}

TEST(CorrectAffine, UniformScalingGivesTheOrthonormalPartAndItsScale) {
    short form = 1;
    double scale = 0.0;
    expectNear(IGES_GeomUtil::getCorrectAffine(KIVOAffine3D::scaling(2.0), form, scale), KIVOAffine3D());
    // The determinant is 8, and its cube root is the common scale.
    EXPECT_NEAR(scale, 2.0, 1e-15);
    // A scaled mirror (determinant -8) keeps its mirror.
    expectNear(IGES_GeomUtil::getCorrectAffine(rows(2, 0, 0, 0, 2, 0, 0, 0, -2), form, scale),
               rows(1, 0, 0, 0, 1, 0, 0, 0, -1));
    EXPECT_NEAR(scale, 2.0, 1e-15);
    // A matrix that scales unevenly and mirrors stays a mirror, unscaled.
    const KIVOAffine3D uneven = IGES_GeomUtil::getCorrectAffine(rows(1, 0, 0, 0, 2, 0, 0, 0, -4), form, scale);
    expectNear(uneven, rows(1, 0, 0, 0, 1, 0, 0, 0, -1));
    // The determinant is 1 * 2 * -4 = -8, the same as for the scaled mirror above, so the
    // determinant alone cannot show that a scale is uniform. The variable still held 2.0 from the
    // call before, which proves that the scale is written in this case too.
    EXPECT_EQ(scale, 1.0);
}

TEST(CorrectAffine, ColumnsThatAreNotPerpendicularAreRebuilt) {
    short form = 1;
    // Columns (1,0,0), (1,1,0)/sqrt2 after normalising, (0,0,2): det 2.
    KIVOAffine3D a = rows(1, 1, 0, 0, 1, 0, 0, 0, 2);
    KIVOAffine3D r = IGES_GeomUtil::getCorrectAffine(a, form);
    KIVOPoint3D c0 = r.GetColumn(0), c1 = r.GetColumn(1), c2 = r.GetColumn(2);
    // An orthonormal result: the rebuilt columns are normalised after the
    // cross products (they would otherwise have the length sin 45 degrees).
    EXPECT_NEAR(c0.Length(), 1.0, 1e-12);
    EXPECT_NEAR(c0.dot(c1), 0.0, 1e-12);
    EXPECT_NEAR(c0.dot(c2), 0.0, 1e-12);
    EXPECT_NEAR(c1.dot(c2), 0.0, 1e-12);
    EXPECT_NEAR(c1.Length(), 1.0, 1e-12);
    EXPECT_NEAR(c2.Length(), 1.0, 1e-12);
    // The input has a positive determinant, so the rebuilt columns must be right-handed: +1, not
    // -1.
    EXPECT_NEAR(r.Determinant(), 1.0, 1e-12);
}

}  // namespace
