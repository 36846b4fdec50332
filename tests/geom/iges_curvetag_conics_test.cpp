// Lines, arcs and conics as kernel curves: one composed file holds every
// case three times, plain, under a rotation with a translation and under a
// form-1 mirror; the moved tags must be the plain ones moved by the matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "curvetag_support.h"
#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_engine/iges_system.h"

using namespace curvetag_test;
using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// Runs a table of lines, arcs and conics through the curve tag and checks the kernel curve, its
// domain and the messages. The table is written into one composed file once per variant; the plain
// pass checks each case in detail and keeps its tags, and the later passes compare their tags with
// those at the same index, moved by the variant's matrix. The plain variant must therefore come
// first, and the order of the cases must stay fixed. A separate test turns an arc and an ellipse
// by their entity's reverse and compares points.
constexpr double kPi = Gk_Def::KIVOPI;
constexpr double kTol = 1e-9;

// One entity with the results expected of its tag. The code, kind and two flags are checked under
// each variant, while check runs on the plain one, since its numbers hold for unmoved coordinates.
struct Case {
    const char* name;
    int type;
    const char* params;
    int code;           // igesTypeId
    bool hasCurve;      // a kernel curve is built
    // Independent of hasCurve. The imaginary ellipse has a curve but is not valid. The parabola
    // whose start is off the conic stays valid without a curve: x^2 - y at (-1, 1.2) gives -0.2
    // instead of 0.
    bool valid;
    int kind;
    std::function<void(IGES_CurveTag&, int DE)> check;  // on the plain tag
    // Changes the curve read before the tag is made (null: nothing).
    std::function<void(iges_curve&)> prepare = nullptr;
};

// The cast is unchecked, so the tag must hold a curve whose base is an ellipse; kind 2 also covers
// circular arcs.
const KIVOEllipseDef3D& ellipseOf(IGES_CurveTag& t) {
    return static_cast<const KIVOEllipse3D&>(*t.gkCurve->getBase()).definition();
}

void expectPoint(const KIVOPoint3D& got, double x, double y, double z, const char* what) {
    EXPECT_NEAR(got.x(), x, kTol) << what;
    EXPECT_NEAR(got.y(), y, kTol) << what;
    EXPECT_NEAR(got.z(), z, kTol) << what;
}

// Every sample of the tag's curve satisfies the conic of the case.
void expectOnConic(IGES_CurveTag& t, const double* k, double zt) {
    const Gk_Domain d = t.getDomain();
    for (int i = 0; i <= 20; ++i) {
        const KIVOPoint3D p = t.eval(d.start() + (d.end() - d.start()) * i / 20.0, nullptr);
        // k holds the six coefficients in the order of the 104 record: x^2, xy, y^2, x, y and the
        // constant. For y = x^2 that is 1, 0, 0, 0, -1, 0, and the point (1, 1) gives 1 - 1 = 0.
        const double q = k[0] * p.x() * p.x() + k[1] * p.x() * p.y() + k[2] * p.y() * p.y() + k[3] * p.x() +
                         k[4] * p.y() + k[5];
        EXPECT_NEAR(q, 0.0, 1e-9) << i;
        EXPECT_NEAR(p.z(), zt, kTol);
    }
}

// The table is built once and handed out by reference, so an index means the same case in each
// pass of the test.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"line", 110, "0.,0.,0.,2.,0.,0.", 1, true, true, 1,
         [](IGES_CurveTag& t, int) {
             EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
             expectPoint(t.eval(0.5, nullptr), 1.0, 0.0, 0.0, "middle");
         }},
        // A file cannot hold a line of no length (the reader refuses it);
        // one read and then given its start as its end can be handed over.
        {"degenerate line", 110, "1.,2.,3.,4.,5.,6.", 1, true, true, 1,
         [](IGES_CurveTag& t, int DE) {
             const auto& line = static_cast<const KIVOLine3D&>(*t.gkCurve->getBase()).definition();
             // Equal ends give no direction, so the tag is expected to fall back to the unit x
             // vector and to report the line by its DE number.
             expectPoint(line.direction(), 1.0, 0.0, 0.0, "direction");
             bool reported = false;
             for (const std::string& l : IGES_System::Instance.getSink().lines())
                 reported |= l == "Degenerate 3D line. DE: " + std::to_string(DE);
             EXPECT_TRUE(reported);
         },
         [](iges_curve& c) { c.setEndPoint(c.getStartPoint()); }},
        {"full circle", 100, "2.,1.,1.,3.,1.,3.,1.", 2, true, true, 2,
         [](IGES_CurveTag& t, int) {
             // Height 2, centre (1, 1), and (3, 1) as both start and end. Equal ends mean a whole
             // turn, not an arc of no length.
             const Gk_Domain d = t.getDomain();
             EXPECT_NEAR(d.end() - d.start(), 2.0 * kPi, kTol);
             expectPoint(t.eval(d.start(), nullptr), 3.0, 1.0, 2.0, "start");
         }},
        {"quarter arc", 100, "0.,0.,0.,1.,0.,0.,1.", 2, true, true, 2,
         [](IGES_CurveTag& t, int) {
             const Gk_Domain d = t.getDomain();
             EXPECT_NEAR(d.start(), 0.0, kTol);
             EXPECT_NEAR(d.end() - d.start(), kPi / 2.0, kTol);
             expectPoint(t.eval(d.end(), nullptr), 0.0, 1.0, 0.0, "end");
         }},
        {"quarter arc reversed", 100, "0.,0.,0.,0.,1.,1.,0.", 2, true, true, 2,
         [](IGES_CurveTag& t, int) {
             // Arcs run counterclockwise, so exchanging the ends of the quarter arc does not
             // retrace it: from (0, 1) to (1, 0) takes the other three quarters.
             const Gk_Domain d = t.getDomain();
             EXPECT_NEAR(d.end() - d.start(), 1.5 * kPi, kTol);
             expectPoint(t.eval(d.end(), nullptr), 1.0, 0.0, 0.0, "end");
         }},
        {"ellipse x^2/4 + y^2 = 1", 104, "1.,0.,4.,0.,0.,-4.,0.,2.,0.,0.,1.", 3, true, true, 2,
         [](IGES_CurveTag& t, int) {
             // The record reads x^2 + 4y^2 - 4 = 0, with half axes 2 and 1. From (2, 0) to (0, 1)
             // is a quarter of the turn.
             const KIVOEllipseDef3D& e = ellipseOf(t);
             expectPoint(e.majorAxis(), 2.0, 0.0, 0.0, "major");
             expectPoint(e.minorAxis(), 0.0, 1.0, 0.0, "minor");
             EXPECT_NEAR(t.getDomain().end() - t.getDomain().start(), kPi / 2.0, kTol);
         }},
        {"ellipse about (3, 0)", 104, "4.,0.,1.,-24.,0.,32.,1.5,4.,0.,3.,2.", 3, true, true, 2,
         [](IGES_CurveTag& t, int) {
             // Completing the square in 4x^2 - 24x + y^2 + 32 = 0 gives (x - 3)^2 + y^2/4 = 1:
             // centre (3, 0) and the longer half axis along y. The minor axis is the major one's
             // direction turned a quarter counterclockwise, hence -x.
             const KIVOEllipseDef3D& e = ellipseOf(t);
             expectPoint(e.center(), 3.0, 0.0, 1.5, "centre");
             expectPoint(e.majorAxis(), 0.0, 2.0, 0.0, "major");
             expectPoint(e.minorAxis(), -1.0, 0.0, 0.0, "minor");
             expectPoint(t.eval(t.getDomain().start(), nullptr), 4.0, 0.0, 1.5, "start");
             expectPoint(t.eval(t.getDomain().end(), nullptr), 3.0, 2.0, 1.5, "end");
         }},
        {"rotated ellipse", 104, "1.,1.,1.,0.,0.,-3.,0.5,1.,1.,-1.,2.", 3, true, true, 2,
         [](IGES_CurveTag& t, int) {
             // Both ends satisfy x^2 + xy + y^2 = 3: 1 + 1 + 1 for (1, 1) and 1 - 2 + 4 for (-1,
             // 2). The xy term tilts the axes, so points are checked here instead of axis vectors.
             expectPoint(t.eval(t.getDomain().start(), nullptr), 1.0, 1.0, 0.5, "start");
             expectPoint(t.eval(t.getDomain().end(), nullptr), -1.0, 2.0, 0.5, "end");
             const double k[6] = {1, 1, 1, 0, 0, -3};
             expectOnConic(t, k, 0.5);
         }},
        // The reader refuses these conics with A and C positive; with both
        // negative it lets them through to the tag.
        {"imaginary ellipse", 104, "-1.,0.,-1.,0.,0.,-1.,0.,1.,0.,0.,1.", 3, true, false, 2,
         [](IGES_CurveTag&, int) {
             // The equation amounts to x^2 + y^2 = -1, which no real point satisfies. A curve is
             // built all the same; the valid flag and the warning tell that it is not usable.
             EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Warning: degenerate or bad ellipse data");
         }},
        {"single point", 104, "-1.,0.,-1.,0.,0.,0.,0.,0.,0.,0.,0.", 3, true, false, 2,
         [](IGES_CurveTag&, int) {
             // Here the equation is x^2 + y^2 = 0, met by the origin alone, and it ends in the
             // same warning.
             EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Warning: degenerate or bad ellipse data");
         }},
        // (x + y)^2 = y from (0, 0) to (0, 1): a parabola.
        {"B^2 = 4AC", 104, "1.,2.,1.,0.,-1.,0.,0.,0.,0.,0.,1.", 4, true, true, 3,
         [](IGES_CurveTag& t, int) {
             // B^2 - 4AC is 4 - 4 = 0 even with an xy term, so the type code must be the
             // parabola's 4 and the curve a spline of kind 3.
             const double k[6] = {1, 2, 1, 0, -1, 0};
             expectOnConic(t, k, 0.0);
         }},
        {"parabola y = x^2", 104, "1.,0.,0.,0.,-1.,0.,0.,-1.,1.,1.,1.", 4, true, true, 3,
         [](IGES_CurveTag& t, int) {
             const Gk_Domain d = t.getDomain();
             expectPoint(t.eval(d.start(), nullptr), -1.0, 1.0, 0.0, "start");
             expectPoint(t.eval(d.end(), nullptr), 1.0, 1.0, 0.0, "end");
             KIVOCurveDerivatives3D d0(1), d1(1);
             t.eval(d.start(), &d0);
             t.eval(d.end(), &d1);
             // The slope of y = x^2 is 2x, so the tangents are along (1, -2) at x = -1 and (1, 2)
             // at x = 1. A dot product of 1 between unit vectors also fixes the direction of
             // travel, while speed is left open.
             EXPECT_NEAR(d0.derivative(1).Normalize().dot(KIVOPoint3D(1.0, -2.0, 0.0).Normalize()), 1.0, 1e-9);
             EXPECT_NEAR(d1.derivative(1).Normalize().dot(KIVOPoint3D(1.0, 2.0, 0.0).Normalize()), 1.0, 1e-9);
             // The vertex is inverted and evaluated again, so the test depends on the point and
             // not on which parameter it has.
             EXPECT_NEAR(distance(t.eval(t.invert(KIVOPoint3D(0, 0, 0), nullptr), nullptr), KIVOPoint3D(0, 0, 0)),
                         0.0, 1e-9);
             const double k[6] = {1, 0, 0, 0, -1, 0};
             expectOnConic(t, k, 0.0);
         }},
        {"start off the conic", 104, "1.,0.,0.,0.,-1.,0.,0.,-1.,1.2,1.,1.", 4, false, true, 0,
         [](IGES_CurveTag&, int) { EXPECT_EQ(Gk_ErrMgr::assertCount(), 0); }},
    };
    return table;
}

// The rows of the three variants; the first is no matrix at all.
struct Variant {
    const char* name;
    // The matrix entity's form number: 1 goes with the mirror, whose determinant is -1, and 0 with
    // the rotations.
    int form;
    // The first three columns turn the point and the fourth shifts it, as moved() applies them
    // through iges_xform_124.
    double rows[3][4];
};

std::vector<Variant> variants() {
    const double c = std::cos(0.3), s = std::sin(0.3);
    // A quarter turn taking x to y, y to z and z to x after a turn of 0.3
    // about z: a rotation that moves every axis.
    return {
        {"plain", 0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
        {"rotated", 0, {{0, 0, 1, 1.5}, {c, -s, 0, -2}, {s, c, 0, 3}}},
        {"mirrored", 1, {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 5}}},
    };
}

TEST(CurveTagConics, EveryCaseAsItIsUnderARotationAndUnderAMirror) {
    IgesComposer composer;
    const std::vector<Variant> vs = variants();
    // DE numbers by variant and then by case, in the order of cases().
    std::vector<std::vector<int>> des(vs.size());
    for (size_t v = 0; v < vs.size(); ++v) {
        // 0 stands for no matrix, so the plain entities are read without a transform. For the
        // others the matrix is added first, because its DE number goes into each entity.
        int matrix = 0;
        if (v > 0) {
            ComposedEntity m = vandu_test::composedEntity(124, matrixParams(vs[v].rows), "00000000", vs[v].form);
            matrix = composer.addEntity(m);
        }
        for (const Case& k : cases()) {
            ComposedEntity e = vandu_test::composedEntity(k.type, k.params);
            e.transform = matrix;
            des[v].push_back(composer.addEntity(e));
        }
    }
    // Composed once all variants are added; the DE numbers kept in des are looked up in this one
    // scan.
    vandu_test::ComposedFile file(composer);

    std::vector<KIVOSequenceBaseCurveHandle> plain;
    for (size_t v = 0; v < vs.size(); ++v) {
        const iges_xform_124 xform(vs[v].rows);
        for (size_t i = 0; i < cases().size(); ++i) {
            const Case& k = cases()[i];
            SCOPED_TRACE(std::string(k.name) + ", " + vs[v].name);
            // Asserts and sink lines are global. Clearing them for each case ties the assert count
            // and the last line seen by a check to that case alone.
            Gk_ErrMgr::clearAsserts();
            IGES_System::Instance.getSink().clearLines();
            // The change must come before tagOn and reaches the tag through the scan: the curve
            // altered here has to be the one the tag is then made on.
            if (k.prepare) k.prepare(*get_new_iges_curve(des[v][i], file.scan));
            const KIVOSequenceBaseCurveHandle h = tagOn(des[v][i], file.scan);
            IGES_CurveTag& t = tag(h);
            EXPECT_EQ(t.igesTypeId(), k.code);
            EXPECT_EQ(static_cast<bool>(t.gkCurve), k.hasCurve);
            EXPECT_EQ(t.valid, k.valid);
            EXPECT_EQ(t.curveKind, k.kind);
            if (v == 0) {
                k.check(t, des[v][i]);
                // Cases without a curve are stored too, so that plain[i] stays the partner of case
                // i.
                plain.push_back(h);
                continue;
            }
            IGES_CurveTag& p = tag(plain[i]);
            // A transform moves points, not parameters. Equal domains, even under the mirror, let
            // both tags be evaluated at the same u below.
            EXPECT_EQ(t.getDomain(), p.getDomain());
            // There is nothing to evaluate without a curve, and the points of an invalid conic
            // mean nothing.
            if (!k.hasCurve || !k.valid) continue;
            const Gk_Domain d = p.getDomain();
            for (int j = 0; j <= 10; ++j) {
                const double u = d.start() + (d.end() - d.start()) * j / 10.0;
                EXPECT_LT(distance(t.eval(u, nullptr), moved(p.eval(u, nullptr), xform)), kTol) << u;
            }
        }
    }
}

// An arc and an elliptic conic turned by their entity's reverse: the same
// points, from the old end to the old start.
TEST(CurveTagConics, EntitiesTurnedByTheirReverseRunTheOtherWay) {
    IgesComposer composer;
    // A quarter arc of radius 2 at height 1, from (2, 0) to (0, 2).
    const int arc = composer.add(100, "1.,0.,0.,2.,0.,0.,2.");
    const int conic = composer.add(104, "4.,0.,1.,-24.,0.,32.,1.5,4.,0.,3.,2.");
    vandu_test::ComposedFile file(composer);
    for (int DE : {arc, conic}) {
        SCOPED_TRACE(DE);
        const KIVOSequenceBaseCurveHandle before = tagOn(DE, file.scan);
        const iges_curveHandle read = get_new_iges_curve(DE, file.scan);
        ASSERT_TRUE(read);
        // Reversing a copy leaves the entity behind the tag before in its old direction.
        const iges_curveHandle turned = read->make_copy();
        turned->reverse();
        const KIVOSequenceBaseCurveHandle after(new IGES_CurveTag(turned, false, false));
        IGES_CurveTag &b = tag(before), &a = tag(after);
        ASSERT_TRUE(a.gkCurve);
        EXPECT_LT(distance(a.eval(a.getDomain().start(), nullptr), b.eval(b.getDomain().end(), nullptr)), kTol);
        EXPECT_LT(distance(a.eval(a.getDomain().end(), nullptr), b.eval(b.getDomain().start(), nullptr)), kTol);
        const Gk_Domain d = a.getDomain();
        for (int j = 0; j <= 10; ++j) {
            // The two parameters are not assumed to be linked by a formula. Each point of the
            // turned curve is inverted on the old one and must evaluate back to itself there.
            const KIVOPoint3D q = a.eval(d.start() + (d.end() - d.start()) * j / 10.0, nullptr);
            const double u = b.invert(q, nullptr);
            EXPECT_LT(distance(b.eval(u, nullptr), q), kTol) << j;
            // An inverted angle may lie one turn below the domain, as -pi/2 does for 3pi/2, so u +
            // 2 pi is accepted too. Without this test a point on the wrong part of the ellipse
            // would pass.
            EXPECT_TRUE(b.getDomain().isContained(u) || b.getDomain().isContained(u + 2.0 * kPi)) << u;
        }
    }
}

}  // namespace
