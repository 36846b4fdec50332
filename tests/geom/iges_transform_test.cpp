// Transformation matrices as kernel motions and back: every motion must
// move a point where the entity model's own matrix puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curvetag_support.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_geomutil.h"

using namespace curvetag_test;

namespace {

// Each row holds three entries of the linear part and then the translation. The scale is kept
// apart, so the same motion can be given with its factor in the rows or beside them.
struct Matrix {
    const char* name;
    double rows[3][4];
    double scale;
};

// A line carrying the matrix as its own transform.
iges_entityHandle lineWith(const Matrix& m) {
    iges_xform_124* xform = new iges_xform_124(m.rows);
    // The scale is set on the entity and not multiplied into the rows, so the conversion has to
    // pick it up from there.
    xform->setScale(m.scale);
    return iges_entityHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), xform));
}

void expectAffine(const KIVOAffine3D& got, const double (*rows)[4], double factor = 1.0) {
    // Only the 3 × 3 part is compared; the translation in column 3 is left to the caller.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.GetElement(i, j), rows[i][j] * factor, 1e-12) << i << j;
}

TEST(IgesTransform, WithoutAMatrixTheMorphStaysAsItWas) {
    const iges_entityHandle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    // The translation starts at a value no default would have, so a morph reset to the identity
    // would be noticed. A line without a matrix and an empty handle must both return false and
    // leave it alone; the planar overload follows the same rule.
    KIVOMorph3D m(KIVOPoint3D(7, 8, 9));
    EXPECT_FALSE(IGES_GeomUtil::getIGESTransform(line, m));
    EXPECT_EQ(m.translation(), KIVOPoint3D(7, 8, 9));
    EXPECT_FALSE(IGES_GeomUtil::getIGESTransform(iges_entityHandle(), m));
    KIVOMorph2D planar(KIVOPoint2D(1, 2));
    EXPECT_FALSE(IGES_GeomUtil::getIGESTransform(line, planar));
    EXPECT_EQ(planar.translation(), KIVOPoint2D(1, 2));
}

// Rotations, mirrors, a determinant-1 shear and uniform scalings: the morph
// holds what the table says and moves points as the matrix does.
TEST(IgesTransform, MorphsMovePointsAsTheMatrixDoes) {
    const double c = std::cos(0.4), s = std::sin(0.4);
    // The cases mix determinants of either sign with factors held in the rows or in the separate
    // scale. The second row is a cyclic swap of the axes with scale 3 beside it; "scaled mirror"
    // has determinant -8, a mirror and a factor of 2 together.
    const std::vector<Matrix> matrices = {
        {"rotation", {{c, -s, 0, 1}, {s, c, 0, 2}, {0, 0, 1, 3}}, 1.0},
        {"rotation with its own scale", {{0, 0, 1, 1}, {1, 0, 0, 0}, {0, 1, 0, -1}}, 3.0},
        {"mirror", {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 5}}, 1.0},
        {"turned mirror", {{c, s, 0, 0}, {s, -c, 0, 1}, {0, 0, 1, 0}}, 1.0},
        {"twice the identity", {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}, 1.0},
        {"scaled rotation", {{0.5 * c, -0.5 * s, 0, 4}, {0.5 * s, 0.5 * c, 0, 0}, {0, 0, 0.5, 0}}, 1.0},
        {"scaled mirror", {{-2, 0, 0, 1}, {0, 2, 0, 1}, {0, 0, 2, 1}}, 1.0},
    };
    const KIVOPoint3D samples[] = {KIVOPoint3D(1, 2, 3), KIVOPoint3D(-4, 0.5, 2), KIVOPoint3D(0, 0, 0)};
    for (const Matrix& k : matrices) {
        SCOPED_TRACE(k.name);
        KIVOMorph3D m;
        const iges_entityHandle line = lineWith(k);
        ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(line, m));
        // The entity's own matrix is the reference, so the test holds however the morph splits its
        // linear part and its scale. The origin among the samples checks the translation by
        // itself.
        const iges_xform_124& xform = *line->get_xform();
        for (const KIVOPoint3D& p : samples) EXPECT_LT(distance(m.Transform(p), moved(p, xform)), 1e-12);
        // The translation is taken straight from column 3, exactly and without the scale.
        EXPECT_EQ(m.translation(), KIVOPoint3D(k.rows[0][3], k.rows[1][3], k.rows[2][3]));
    }
}

TEST(IgesTransform, ProperRotationAndShearAreTakenAsTheyAre) {
    const double c = std::cos(0.4), s = std::sin(0.4);
    const Matrix rotation{"rotation", {{c, -s, 0, 1}, {s, c, 0, 2}, {0, 0, 1, 3}}, 1.5};
    KIVOMorph3D m;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(lineWith(rotation), m));
    expectAffine(m.affine(), rotation.rows);
    // The factor goes to the morph's scale and the rows stay a pure rotation, so it is not applied
    // twice.
    EXPECT_EQ(m.scaleFactor(), 1.5);
    // The shear is not orthogonal but has determinant 1. It must come through entry by entry, not
    // replaced by a nearby rotation.
    const Matrix shear{"shear", {{1, 0.5, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, 1.0};
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(lineWith(shear), m));
    expectAffine(m.affine(), shear.rows);
}

TEST(IgesTransform, MirrorOfForm1StaysAMirror) {
    const Matrix mirror{"mirror", {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 5}}, 1.0};
    KIVOMorph3D m;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(lineWith(mirror), m));
    // The negative determinant has to survive in the affine part; losing the sign would turn the
    // reflection into a rotation.
    expectAffine(m.affine(), mirror.rows);
    EXPECT_TRUE(m.isMirror());
}

TEST(IgesTransform, TwiceTheIdentityIsTheIdentityWithScale2) {
    // The factor stands in the rows and the entity's scale is 1. The determinant is 8 = 2³, so 2
    // moves to the morph's scale and the identity remains.
    const Matrix twice{"2 I", {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}}, 1.0};
    KIVOMorph3D m;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(lineWith(twice), m));
    EXPECT_TRUE(m.affine().isIdentity(1e-15));
    EXPECT_NEAR(m.scaleFactor(), 2.0, 1e-15);
}

TEST(IgesTransform, PlanarMorphTakesTheUpperPartUnrepaired) {
    // The planar morph takes the upper left 2 × 2 block and the first two translations; the third
    // row with its 7 is dropped.
    const Matrix m{"planar", {{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}}, 1.0};
    KIVOMorph2D planar;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(lineWith(m), planar));
    EXPECT_EQ(planar.affine(), KIVOAffine2D(0, -1, 1, 0));
    EXPECT_EQ(planar.translation(), KIVOPoint2D(5, 6));
    EXPECT_EQ(planar.scaleFactor(), 1.0);
}

TEST(IgesTransform, MotionAsANewMatrixAndBack) {
    const KIVOMorph3D motion(KIVOAffine3D(), KIVOPoint3D(1, 2, 3), 2.0);
    const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(motion);
    ASSERT_TRUE(xform);
    // Each call makes a new matrix. The first one is still held while the second exists, so equal
    // addresses could only mean a shared entity.
    EXPECT_NE(IGES_GeomUtil::getIGES_GK_Transform(motion).get(), xform.get());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(xform->getElement(i, j), i == j ? 1.0 : 0.0);
        // Column 3 holds the translation 1, 2, 3, which is i + 1 for row i.
        EXPECT_EQ(xform->getElement(i, 3), i + 1.0);
    }
    EXPECT_EQ(xform->getScale(), 2.0);
    // The line is given a copy, because the handle still holds the original matrix.
    const iges_entityHandle line(
        new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), new iges_xform_124(*xform)));
    KIVOMorph3D back;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(line, back));
    EXPECT_EQ(back.translation(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(back.scaleFactor(), 2.0);
}

// The writer puts a matrix's scale into its rows; read back, the motion
// keeps the scale.
TEST(IgesTransform, ScaledMatrixWrittenReadsBackScaled) {
    const double c = std::cos(0.4), s = std::sin(0.4);
    const Matrix k{"scaled", {{c, -s, 0, 1}, {s, c, 0, 2}, {0, 0, 1, 3}}, 2.5};
    const iges_entityHandle line = lineWith(k);
    KIVOMorph3D before;
    // The motion is taken before writing, so that it can serve as the reference for the one read
    // back.
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(line, before));
    KIVODynamicArray<iges_entityHandle> roots;
    roots.Add(line);
    // The status is shared static state, set for the writing alone and put back before the file is
    // scanned.
    IGES_Def::current_status = 1;
    const std::string bytes = vandu_test::writtenFile(roots);
    IGES_Def::current_status = 0;
    vandu_test::ScannedFile back(bytes);
    ASSERT_EQ(back.check(), 1);
    const iges_curveHandle read = get_new_iges_curve(3, *back);
    ASSERT_TRUE(read);
    KIVOMorph3D after;
    ASSERT_TRUE(IGES_GeomUtil::getIGESTransform(iges_entityHandle(read.get()), after));
    // With the scale multiplied into the rows, their determinant is 2.5³ = 15.625, and the factor
    // has to be recovered from them. The tolerance is wider than elsewhere because the numbers
    // have passed through text.
    EXPECT_NEAR(after.scaleFactor(), 2.5, 1e-9);
    for (const KIVOPoint3D& p : {KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 3, -1)})
        EXPECT_LT(distance(after.Transform(p), before.Transform(p)), 1e-9);
}

}  // namespace
