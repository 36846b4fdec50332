/*
 * Checks 3x3 and 2x2 matrices and the morphs built on them, which take a point p to scale * A * p
 * + translation. Products apply their argument first, at both levels, and an object that cannot be
 * inverted returns the identity as its inverse. The two constant matrices serve throughout because
 * they do not commute and have determinants of opposite sign, so a wrong order or a wrong
 * orientation changes the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_affine.h"
#include "kivo/base/kivo_morph.h"

namespace {

void expectNear(const KIVOPoint3D& a, const KIVOPoint3D& b, double tol = 1e-12) {
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

// The three points are the rows. This is a quarter turn about z that takes (1, 0, 0) to (0, 1, 0).
const KIVOAffine3D kRotZ(KIVOPoint3D(0, -1, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1));
const KIVOAffine3D kMirrorX(KIVOPoint3D(-1, 0, 0), KIVOPoint3D(0, 1, 0), KIVOPoint3D(0, 0, 1));

TEST(Affine, RowsColumnsAndDeterminant) {
    KIVOAffine3D a(KIVOPoint3D(1, 2, 3), KIVOPoint3D(0, 1, 4), KIVOPoint3D(5, 6, 0));
    EXPECT_EQ(a.GetElement(0, 1), 2);
    EXPECT_EQ(a.GetRow(2), KIVOPoint3D(5, 6, 0));
    EXPECT_EQ(a.GetColumn(2), KIVOPoint3D(3, 4, 0));
    // Expanded along the first row: 1 * (0 - 24) - 2 * (0 - 20) + 3 * (0 - 5) = 1.
    EXPECT_DOUBLE_EQ(a.Determinant(), 1.0);
    // The same matrix given column by column, so swapped rows and columns would make the two
    // differ.
    KIVOAffine3D b;
    b.SetColumn(0, KIVOPoint3D(1, 0, 5));
    b.SetColumn(1, KIVOPoint3D(2, 1, 6));
    b.SetColumn(2, KIVOPoint3D(3, 4, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(KIVOAffine3D::fromColumns(a.GetColumn(0), a.GetColumn(1), a.GetColumn(2)), a);
    EXPECT_TRUE(a.multiply(a.inverse()).isIdentity(1e-12));
    EXPECT_TRUE(a.inverse().multiply(a).isIdentity(1e-12));
    EXPECT_EQ(a.transpose().GetRow(0), a.GetColumn(0));
    EXPECT_DOUBLE_EQ(kMirrorX.Determinant(), -1.0);
}

TEST(Affine, MultiplyAppliesArgumentFirst) {
    KIVOPoint3D p(1, 2, 3);
    // The point (1, 2, 3) is mirrored to (-1, 2, 3) and turned to (-2, -1, 3). The other order, on
    // the next line, ends at (2, 1, 3).
    expectNear(kRotZ.multiply(kMirrorX).Transform(p), kRotZ.Transform(kMirrorX.Transform(p)));
    expectNear(kMirrorX.multiply(kRotZ).Transform(p), kMirrorX.Transform(kRotZ.Transform(p)));
}

TEST(Affine, SingularInverseIsIdentity) {
    // The second row is twice the first, so the determinant is 0. The tolerance 0.0 below asks for
    // an exact identity.
    KIVOAffine3D s(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 4, 6), KIVOPoint3D(0, 0, 1));
    EXPECT_FALSE(s.isInvertible());
    EXPECT_TRUE(s.inverse().isIdentity(0.0));
    // A small but regular matrix is invertible.
    EXPECT_TRUE(KIVOAffine3D::scaling(1e-6).isInvertible());
    // Singular as well: 1 * 4 - 2 * 2 = 0.
    KIVOAffine2D s2(1, 2, 2, 4);
    EXPECT_FALSE(s2.isInvertible());
    EXPECT_TRUE(s2.inverse().isIdentity(0.0));
}

TEST(Morph, MapsPointsToScaleTimesAffinePlusTranslation) {
    struct Row { KIVOMorph3D m; KIVOPoint3D p, expected; };
    const Row rows[] = {
        {KIVOMorph3D(), KIVOPoint3D(1, 2, 3), KIVOPoint3D(1, 2, 3)},
        {KIVOMorph3D(KIVOPoint3D(1, 2, 3)), KIVOPoint3D(1, 1, 1), KIVOPoint3D(2, 3, 4)},
        {KIVOMorph3D(2.0), KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 4, 6)},
        // The translation is not scaled: 2·(1,1,1) + (1,2,3).
        {KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(1, 2, 3), 2.0), KIVOPoint3D(1, 1, 1), KIVOPoint3D(3, 4, 5)},
        {KIVOMorph3D(kRotZ, KIVOPoint3D(0, 0, 1), 1.0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 1)},
        {KIVOMorph3D(kMirrorX, KIVOPoint3D(5, 0, 0), 3.0), KIVOPoint3D(1, 2, 0), KIVOPoint3D(2, 6, 0)},
    };
    // Each row is run through both forms: the morph's Transform returns the image, while the
    // point's own changes the point, hence the copy. The mirror row gives 3 * (-1, 2, 0) + (5, 0,
    // 0) = (2, 6, 0).
    for (const Row& r : rows) {
        expectNear(r.m.Transform(r.p), r.expected);
        KIVOPoint3D q = r.p;
        q.Transform(r.m, false);
        expectNear(q, r.expected);
    }
    // Vectors take no translation.
    KIVOMorph3D m(kRotZ, KIVOPoint3D(7, 8, 9), 2.0);
    // The flag true means a vector: the turn and the scale give 2 * (0, 1, 0), and (7, 8, 9) is
    // left out.
    expectNear(m.Transform(KIVOPoint3D(1, 0, 0), true), KIVOPoint3D(0, 2, 0));
    KIVOPoint3D v(1, 0, 0);
    v.Transform(m, true);
    expectNear(v, KIVOPoint3D(0, 2, 0));
}

TEST(Morph, MultiplyAppliesArgumentFirst) {
    KIVOMorph3D translate(KIVOPoint3D(1, 0, 0));
    KIVOMorph3D scale(2.0);
    KIVOPoint3D x(1, 1, 1);
    expectNear(translate.multiply(scale).Transform(x), KIVOPoint3D(3, 2, 2));  // scale, then translate
    expectNear(scale.multiply(translate).Transform(x), KIVOPoint3D(4, 2, 2));  // translate, then scale
    KIVOMorph3D a(kRotZ, KIVOPoint3D(1, 2, 3), 2.0);
    KIVOMorph3D b(kMirrorX, KIVOPoint3D(-1, 0, 4), 0.5);
    KIVOMorph3D ab = a.multiply(b);
    // The scales multiply, 2 * 0.5 = 1. The translation of b goes through the whole of a: (-1, 0,
    // 4) turns to (0, -1, 4), doubles to (0, -2, 8) and moves to (1, 0, 11).
    EXPECT_DOUBLE_EQ(ab.scaleFactor(), 1.0);
    expectNear(ab.translation(), a.Transform(b.translation()));
    for (const KIVOPoint3D& p : {KIVOPoint3D(1, 2, 3), KIVOPoint3D(-4, 0, 2)})
        expectNear(ab.Transform(p), a.Transform(b.Transform(p)));
}

TEST(Morph, InverseAfterMorphIsIdentity) {
    const KIVOMorph3D ms[] = {KIVOMorph3D(kRotZ, KIVOPoint3D(1, 2, 3), 2.0),
                              KIVOMorph3D(kMirrorX, KIVOPoint3D(-1, 0, 4), 0.5),
                              KIVOMorph3D(KIVOPoint3D(3, 3, 3))};
    for (const KIVOMorph3D& m : ms) {
        EXPECT_TRUE(m.isInvertible());
        // An inverse has to work from both sides, which catches a translation inverted without
        // regard to the matrix and the scale.
        EXPECT_TRUE(m.inverse().multiply(m).isIdentity());
        EXPECT_TRUE(m.multiply(m.inverse()).isIdentity());
    }
    // Two equal rows make the matrix singular. The inverse is then the identity as a whole,
    // without any translation.
    KIVOMorph3D singular(KIVOAffine3D(KIVOPoint3D(1, 0, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1)),
                         KIVOPoint3D(1, 2, 3), 1.0);
    EXPECT_FALSE(singular.isInvertible());
    EXPECT_TRUE(singular.inverse().isIdentity());
    // The matrix is fine here; the zero scale alone makes the morph impossible to undo.
    EXPECT_FALSE(KIVOMorph3D(0.0).isInvertible());
}

TEST(Morph, IdentityMirrorAndScale) {
    EXPECT_TRUE(KIVOMorph3D().isIdentity());
    // Half the tolerance passes and twice the tolerance fails, for the translation here and for
    // the scale below.
    EXPECT_TRUE(KIVOMorph3D(KIVOPoint3D(0.5 * Gk_Def::FuzzReal, 0, 0)).isIdentity());
    EXPECT_FALSE(KIVOMorph3D(KIVOPoint3D(2 * Gk_Def::FuzzReal, 0, 0)).isIdentity());
    EXPECT_FALSE(KIVOMorph3D(1.0 + 2 * Gk_Def::FuzzReal).isIdentity());
    EXPECT_TRUE(KIVOMorph3D(kMirrorX, KIVOPoint3D(), 1.0).isMirror());
    // Scaling by -1 does reverse orientation in space, but isMirror looks at the matrix alone, so
    // a caller who needs the full orientation must also consider the sign of the scale.
    EXPECT_FALSE(KIVOMorph3D(kRotZ, KIVOPoint3D(), -1.0).isMirror());  // a negative scale is not det A
    KIVOMorph3D m(KIVOAffine3D(), KIVOPoint3D(1, 2, 3), 1.0);
    // Changing the scale leaves the translation as it was, since the scale does not apply to it.
    m.setScale(2.0);
    EXPECT_EQ(m.translation(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(m.scaleFactor(), 2.0);
}

TEST(Morph, PlanarMorph) {
    // The four numbers are the matrix row by row. It turns (1, 0) to (0, 1), the scale makes that
    // (0, 2), and adding (5, 6) gives (5, 8).
    KIVOMorph2D m(KIVOAffine2D(0, -1, 1, 0), KIVOPoint2D(5, 6), 2.0);
    KIVOPoint2D p = m.Transform(KIVOPoint2D(1, 0));
    EXPECT_DOUBLE_EQ(p.x(), 5);
    EXPECT_DOUBLE_EQ(p.y(), 8);
    KIVOPoint2D back = m.inverse().Transform(p);
    EXPECT_NEAR(back.x(), 1, 1e-12);
    EXPECT_NEAR(back.y(), 0, 1e-12);
    EXPECT_TRUE(m.inverse().multiply(m).isIdentity());
    EXPECT_TRUE(KIVOMorph2D(KIVOAffine2D(-1, 0, 0, 1), KIVOPoint2D(), 1).isMirror());
}

}  // namespace
