// Copious data and parametric splines as composites, the point test of
// copious data, and copies of the curve entities.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_io/iges_conversions.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_geomutil.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// The entity of `type` and `form` read alone from a composed file (kept
// alive with it).
struct Read {
    // The file is composed and scanned in the initializer list, so the scan is ready when the body
    // reads DE 1, the one entity in it. Type 106 goes through its own factory function, which
    // yields the copious entity itself.
    Read(int type, const std::string& params, int form = 0, int level = 0, int color = 0, const std::string& label = "")
        : file(compose(type, params, form, level, color, label)) {
        entity = type == 106 ? iges_entityHandle(new_iges_copsdata_106(1, file.scan).get())
                             : get_new_iges_entity(1, file.scan);
    }
    // Static because it runs in the initializer list, before the members exist; it works from its
    // arguments alone.
    static IgesComposer compose(int type, const std::string& params, int form, int level, int color,
                                const std::string& label) {
        IgesComposer c;
        ComposedEntity e;
        e.type = type;
        e.params = params;
        e.form = form;
        e.level = level;
        e.color = color;
        e.label = label;
        c.addEntity(e);
        return c;
    }
    iges_curveHandle curve() const { return kivoHandleCast<iges_curve>(entity); }
    // Must stay a member for as long as the entity is used, as the entity was read from its scan.
    vandu_test::ComposedFile file;
    iges_entityHandle entity;
};

// Views a conversion result as a composite; the null result of a refused conversion stays null,
// which the tests check for.
iges_compcur_102Handle asComposite(const iges_curveHandle& c) { return kivoHandleCast<iges_compcur_102>(c); }

TEST(CopiousConversions, PiecesOfTheCopiousPoints) {
    struct Case {
        int form;
        const char* params;
        int pieces;
        double lastZ;
    };
    // The parameters begin with the kind of tuple and the number of points: 1 is x, y pairs after
    // a common z, 2 is x, y, z, and 3 adds a vector to each point. In the first row two of the
    // three points coincide, so one piece is left. The form 11 row has z 5 and three different
    // points, which gives two pieces ending at z 5. Forms 40 and 20 give nothing although their
    // points differ.
    const Case cases[] = {
        {12, "2,3,0.,0.,0.,0.,0.,0.,1.,0.,0.", 1, 0.0},
        {12, "2,3,1.,1.,1.,1.,1.,1.,1.,1.,1.", 0, 0.0},
        {2, "2,2,0.,0.,0.,0.,0.,3.", 1, 3.0},
        {13, "3,2,0.,0.,0.,0.,0.,1.,0.,0.,2.,0.,0.,1.", 1, 2.0},
        {11, "1,3,5.,0.,0.,1.,0.,1.,1.", 2, 5.0},
        {63, "1,2,0.,0.,0.,0.,0.", 0, 0.0},
        {1, "1,1,0.,4.,4.", 0, 0.0},
        {40, "1,3,0.,0.,0.,1.,0.,2.,0.", 0, 0.0},
        {20, "1,2,0.,0.,0.,1.,0.", 0, 0.0},
    };
    for (const Case& k : cases) {
        Read r(106, k.params, k.form);
        ASSERT_TRUE(r.curve()) << k.params;
        // Both conversions must keep and drop the same pieces; they differ just in the type of the
        // pieces, 110 or 126.
        for (bool lines : {true, false}) {
            iges_curveHandle out = lines ? IGES_GeomUtil::make_composite_lines_from_copious(r.curve())
                                         : IGES_GeomUtil::make_composite_splines_from_copious(r.curve());
            if (k.pieces == 0) {
                EXPECT_FALSE(out) << k.params;
                continue;
            }
            iges_compcur_102Handle comp = asComposite(out);
            ASSERT_TRUE(comp) << k.params;
            ASSERT_EQ(comp->getNumCurves(), k.pieces) << k.params;
            EXPECT_EQ(comp->getCurve(0)->entity_id(), lines ? 110 : 126) << k.params;
            EXPECT_DOUBLE_EQ(comp->getEndPoint().z(), k.lastZ) << k.params;
            if (!lines) {
                // A piece as a spline is a straight segment: degree 1 and two poles need 2 + 1 + 1
                // = 4 knots, over the range 0 to 1.
                iges_bsplinecrv_126Handle s = kivoHandleCast<iges_bsplinecrv_126>(comp->getCurve(0));
                EXPECT_EQ(s->getDegree(), 1);
                EXPECT_EQ(s->getNoKnots(), 4);
                EXPECT_EQ(s->getStartParam(), 0.0);
                EXPECT_EQ(s->getEndParam(), 1.0);
            }
        }
    }
    EXPECT_FALSE(IGES_GeomUtil::make_composite_lines_from_copious(iges_curveHandle()));
}

TEST(CopiousConversions, EveryPieceCarriesTheCopiousAttributes) {
    // Three points make two pieces. The arguments after the form 12 are level 6, colour 3, which
    // reads back as green, and a label that comes back set right in eight columns.
    Read r(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", 12, 6, 3, "PATH");
    iges_compcur_102Handle comp = asComposite(IGES_GeomUtil::make_composite_lines_from_copious(r.curve()));
    ASSERT_TRUE(comp);
    // Index -1 stands for the composite itself, so that it passes through the same checks as its
    // pieces.
    for (int i = -1; i < comp->getNumCurves(); ++i) {
        iges_curve* piece = i < 0 ? comp.get() : comp->getCurve(i).get();
        EXPECT_EQ(piece->DE_line(), 1) << i;
        EXPECT_EQ(piece->level(), 6) << i;
        EXPECT_EQ(piece->color(), iges_entity_attribs::IGES_GREEN) << i;
        EXPECT_STREQ(piece->name(), "    PATH") << i;
        EXPECT_TRUE(piece->checkValidity()) << i;
    }
}

TEST(CopiousConversions, PiecesAreDependentAndTheCompositeAloneCarriesTheTransform) {
    IgesComposer c;
    // Added first, so the matrix is in the file before the entity that refers to it. The returned
    // number is the DE that the transform field takes.
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    ComposedEntity e = vandu_test::composedEntity(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", "00000000", 12);
    e.transform = shift;
    const int de = c.addEntity(e);
    vandu_test::ComposedFile f(c);
    iges_curveHandle copious = kivoHandleCast<iges_curve>(iges_entityHandle(new_iges_copsdata_106(de, f.scan).get()));
    ASSERT_TRUE(copious);
    for (bool lines : {true, false}) {
        iges_compcur_102Handle comp = asComposite(lines ? IGES_GeomUtil::make_composite_lines_from_copious(copious)
                                                        : IGES_GeomUtil::make_composite_splines_from_copious(copious));
        ASSERT_TRUE(comp);
        EXPECT_TRUE(comp->independent());
        // The shift must sit on the composite and not on the pieces as well: applied at both
        // levels it would move the path by 20 instead of 10.
        EXPECT_TRUE(comp->get_xform());
        for (int i = 0; i < comp->getNumCurves(); ++i) {
            // A piece that stayed independent would count as a root of its own beside the
            // composite that contains it.
            EXPECT_TRUE(comp->getCurve(i)->physically_dependent()) << i;
            EXPECT_FALSE(comp->getCurve(i)->isa_root()) << i;
            EXPECT_FALSE(comp->getCurve(i)->get_xform()) << i;
        }
    }
    // Chords of a parametric spline follow the same rule of dependence, although they come from
    // another conversion.
    Read spline(112, "3,1,3,2,0.,1.,3.,0.,1.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,1.,1.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.");
    iges_compcur_102Handle chords = asComposite(IGES_GeomUtil::make_composite_lines_from_parSpline112(spline.entity));
    ASSERT_TRUE(chords);
    for (int i = 0; i < chords->getNumCurves(); ++i) EXPECT_TRUE(chords->getCurve(i)->physically_dependent()) << i;
}

TEST(CopiousConversions, ConsecutiveLinesDoNotShareTheirPoints) {
    Read r(106, "2,3,1.,0.,0.,2.,0.,0.,2.,1.,0.", 12);
    iges_compcur_102Handle comp = asComposite(IGES_GeomUtil::make_composite_lines_from_copious(r.curve()));
    ASSERT_TRUE(comp);
    iges_xform_124 doubling;
    // Scaling by 2 takes the corner (2,0,0) to (4,0,0). Reaching it through both lines would give
    // (8,0,0).
    doubling.setScale(2.0);
    comp->apply(doubling);
    // The shared corner would be scaled twice.
    EXPECT_EQ(comp->getCurve(0)->getEndPoint(), iges_genpoint3(4, 0, 0));
    EXPECT_EQ(comp->getCurve(1)->getStartPoint(), iges_genpoint3(4, 0, 0));
    // The copious entity's own points stay.
    iges_copsdata_106_form12Handle copious = kivoHandleCast<iges_copsdata_106_form12>(r.curve());
    EXPECT_EQ(*copious->getPoint(1), iges_genpoint3(2, 0, 0));
}

TEST(CopiousConversions, ParametricSplineChords) {
    struct Case {
        const char* params;
        int chords;
    };
    // After type, continuity, dimension and segment count come the break points, then twelve
    // coefficients for each segment, four each for x, y and z. In the second row x = t, y = t over
    // a length of 1, from (0,0,0) to (1,1,0), then x = 1 + t, y = 1 over a length of 2, to
    // (3,1,0): two chords. The constant row stays at (3,4,5) and gives none.
    const Case cases[] = {
        // One cubic segment x = t over [0, 1].
        {"3,1,3,1,0.,1.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.", 1},
        // Two segments of length 1 and 2.
        {"3,1,3,2,0.,1.,3.,0.,1.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,1.,1.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.", 2},
        // Equal break points: the segments read as their first points.
        {"3,1,3,2,2.,2.,2.,0.,1.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,1.,1.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.", 0},
        // A segment that stays at one point.
        {"1,1,3,1,0.,1.,3.,0.,0.,0.,4.,0.,0.,0.,5.,0.,0.,0.", 0},
        {"3,1,3,0,0.", 0},
    };
    for (const Case& k : cases) {
        Read r(112, k.params, 0, 9);
        ASSERT_TRUE(r.entity) << k.params;
        iges_compcur_102Handle comp = asComposite(IGES_GeomUtil::make_composite_lines_from_parSpline112(r.entity));
        // Without a chord of some length there is no composite at all, rather than an empty one.
        if (k.chords == 0) {
            EXPECT_FALSE(comp) << k.params;
            continue;
        }
        ASSERT_TRUE(comp) << k.params;
        ASSERT_EQ(comp->getNumCurves(), k.chords) << k.params;
        // The level 9 goes to the composite, unlike copious data, where the pieces receive the
        // attributes too.
        EXPECT_EQ(comp->level(), 9) << k.params;
        EXPECT_EQ(comp->getCurve(0)->level(), 0) << k.params;  // the chords carry nothing of the spline
        EXPECT_EQ(comp->getCurve(0)->DE_line(), 0) << k.params;
    }
    EXPECT_FALSE(IGES_GeomUtil::make_composite_lines_from_parSpline112(iges_entityHandle()));
}

// Copious data passes when two neighbouring points lie farther apart than FuzzPos; forms 20 and 40
// fail however far apart their points are.
TEST(CopiousConversions, PointTestOfCopiousData) {
    struct Case {
        int form;
        std::string params;
        bool valid;
    };
    const double f = Gk_Def::FuzzPos;
    // Writes a distance as a plain decimal for the parameter text. Twelve decimals keep fractions
    // of the tolerance, such as half of it, from being rounded away.
    auto num = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.12f", v);
        return std::string(text);
    };
    // The form 1 row has steps of 0.9 of the tolerance. Its ends are 1.8 apart, yet it fails, so
    // it is neighbours that are compared and not the ends. The form 63 row returns to its start
    // and passes, because its steps have length 1.
    const Case cases[] = {
        {12, "2,1,0.,0.,0.", false},
        {12, "2,3,0.,0.,0.,0.,0.,0.," + num(2 * f) + ",0.,0.", true},
        {12, "2,3,0.,0.,0.,0.,0.,0.," + num(0.5 * f) + ",0.,0.", false},
        {11, "1,3,0.,0.,0.,0.,0.,5.,0.", true},
        {11, "1,3,0.,0.,0.,0.,0.,0.,0.", false},
        {1, "1,3,0.,0.,0.," + num(0.9 * f) + ",0.," + num(1.8 * f) + ",0.", false},
        {63, "1,3,0.,0.,0.,1.,0.,0.,0.", true},
        {20, "1,2,0.,0.,0.,5.,0.", false},
        {40, "1,3,0.,0.,0.,5.,0.,9.,9.", false},
    };
    for (const Case& k : cases) {
        Read r(106, k.params, k.form);
        ASSERT_TRUE(r.entity) << k.params;
        EXPECT_EQ(IGES_GeomUtil::isCopiousValid(r.entity), k.valid) << k.form << " " << k.params;
    }
}

TEST(CopyCurveByType, DistinctObjectsWithEqualData) {
    // The coefficients of x² + y² - 1 = 0, a circle of radius 1, placed at z 2.
    const double conicCoefficients[6] = {1, 0, 1, 0, 0, -1};
    iges_conicarc_104Handle conic(new iges_conicarc_104(conicCoefficients, 2.0, iges_xform_124Handle()));
    iges_curveHandle conicCopy = copy_curve(conic);
    ASSERT_TRUE(conicCopy);
    EXPECT_NE(conicCopy.get(), conic.get());
    EXPECT_EQ(conicCopy->entity_id(), 104);
    EXPECT_DOUBLE_EQ(kivoHandleCast<iges_conicarc_104>(conicCopy)->zt(), 2.0);

    // Centre (0,0), start (1,0) and end (0,1) in the plane z 3, so the end point of the copy in
    // space is (0,1,3).
    iges_arc_100Handle arc(new iges_arc_100(iges_genpoint2(0, 0), iges_genpoint2(1, 0), iges_genpoint2(0, 1), 3.0,
                                            iges_xform_124Handle()));
    iges_curveHandle arcCopy = copy_curve(arc);
    ASSERT_TRUE(arcCopy);
    EXPECT_NE(arcCopy.get(), arc.get());
    EXPECT_EQ(arcCopy->getEndPoint(), iges_genpoint3(0, 1, 3));

    Read path(106, "2,2,0.,0.,0.,1.,2.,3.", 2);
    iges_copsdata_106_form12Handle source = kivoHandleCast<iges_copsdata_106_form12>(path.curve());
    iges_copsdata_106_form12Handle copied = kivoHandleCast<iges_copsdata_106_form12>(copy_curve(source));
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, source);
    // Unlike the members of a copied composite, the points are shared, so a change made to one of
    // them through the copy also shows in the source.
    EXPECT_EQ(copied->getPoint(1), source->getPoint(1));  // the same point objects
    EXPECT_EQ(copied->form(), 2);  // kept, so the copy writes as a valid 106
    EXPECT_EQ(copied->DE_line(), 0);

    // One point with its vector. The copy is of the class for plain points, so code that expects
    // form 13 must not rely on it after copying.
    Read vectors(106, "3,1,0.,0.,0.,0.,0.,1.", 13);
    iges_curveHandle flattened = copy_curve(vectors.curve());
    ASSERT_TRUE(flattened);
    EXPECT_FALSE(dynamic_cast<iges_copsdata_106_form3_13*>(flattened.get()));
    EXPECT_TRUE(dynamic_cast<iges_copsdata_106_form12*>(flattened.get()));

    Read planar(106, "1,2,5.,0.,0.,1.,0.", 11);
    iges_curveHandle planarCopy = copy_curve(planar.curve());
    ASSERT_TRUE(kivoHandleCast<iges_copsdata_106_form11_63>(planarCopy));
    // The common z of 5 has to come along with the x, y pairs; the second point is therefore
    // (1,0,5).
    EXPECT_EQ(planarCopy->getEndPoint(), iges_genpoint3(1, 0, 5));

    Read spline(112, "3,1,3,1,0.,1.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.");
    EXPECT_TRUE(kivoHandleCast<iges_parsplcrv_112>(copy_curve(spline.curve())));
    // A degree 1 spline with knots 0, 0, 1, 1, two weights of 1 and the poles (0,0,0) and (1,0,0).
    Read bspline(126, "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.");
    ASSERT_TRUE(bspline.curve());
    iges_curveHandle bsplineCopy = copy_curve(bspline.curve());
    ASSERT_TRUE(kivoHandleCast<iges_bsplinecrv_126>(bsplineCopy));
    EXPECT_NE(bsplineCopy.get(), bspline.curve().get());
}

}  // namespace

namespace {

// The point where the composite's first piece starts, in model space.
iges_genpoint3 modelStart(const iges_entityHandle& root) {
    iges_compcur_102Handle comp = kivoHandleCast<iges_compcur_102>(root);
    // Stands for "no composite or no pieces". It cannot be mistaken for the expected (10,0,0), so
    // the comparison in the test fails without a crash.
    if (!comp || comp->getNumCurves() == 0) return iges_genpoint3(-1, -1, -1);
    iges_genpoint3 p = comp->getCurve(0)->getStartPoint();
    // The transform of the piece comes first and that of the composite second, as the piece lies
    // inside it. Reversing them would give another point as soon as one of them rotates or scales.
    if (iges_xform_124Handle own = comp->getCurve(0)->get_xform()) p.apply(*own);
    if (iges_xform_124Handle own = comp->get_xform()) p.apply(*own);
    return p;
}

// Reads copious data, writes what was read and reads that again. The path must stay one root at
// each step and keep its place.
TEST(CopiousConversions, ACopiedCompositeOfCopiousDataReadsBackAsOneRootInPlace) {
    IgesComposer c;
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    ComposedEntity e = vandu_test::composedEntity(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", "00000000", 12);
    e.transform = shift;
    c.addEntity(e);
    vandu_test::TempDir dir;
    const std::string in = dir.file("in.igs"), out = dir.file("out.igs");
    ASSERT_TRUE(vandu_test::writeFile(in, c.build()));
    KIVODynamicArray<iges_entityHandle> roots, back;
    int count = 0, written = 0;
    ASSERT_EQ(api_iges_read(in.c_str(), 1, count, roots), 1);
    // One root although the composite has two lines: the dependent pieces are not listed beside
    // it.
    ASSERT_EQ(roots.Count(), 1);
    // The path starts at (0,0,0) and the shift is 10 in x. A lost transform would give 0 here, and
    // one applied twice would give 20.
    EXPECT_EQ(modelStart(roots[0]), iges_genpoint3(10, 0, 0));
    ASSERT_EQ(api_iges_write(out.c_str(), roots, written, 0), 1);
    ASSERT_EQ(api_iges_read(out.c_str(), 1, count, back), 1);
    ASSERT_EQ(back.Count(), 1);
    // The file written now holds a composite curve, so the entity comes back as 102 and not as the
    // 106 of the first file.
    EXPECT_EQ(back[0]->entity_id(), 102);
    EXPECT_EQ(modelStart(back[0]), iges_genpoint3(10, 0, 0));
}

}  // namespace
