// The sheet seeder: the pieces of each Jordan curve by the trim-curve
// preference, the closing segments of parameter loops, the trimmed and the
// bounded surface of a region (outer and inner boundaries, PREF, the
// composites kept or dropped, the failures), the region box, and the
// seeded surfaces written and read back as faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_options.h"
#include "region_fakes.h"
#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "tplgy/trim_support.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_nativeenvelope.h"
#include "vandu_tplgy/iges_sheetseeder.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using namespace region_test;
using N = KIVOOptionName;

// Options are set through static calls, so they outlast the test that sets them. Tests that depend
// on an option therefore begin with Gk_OptionDoc::clear(), and the tables clear again for each row
// so that one row's settings don't reach the next.
void setInt(const char* name, int value) { Gk_OptionDoc::addOption(name, value); }
void setBool(const char* name, bool value) { Gk_OptionDoc::addOption(name, value); }
void setPref(int pref) { setInt(N::Vandu_WriteTrimCurvePreference, pref); }

// A new composite has no members, and seedJordon appends to it. That differs from an empty handle,
// which tells the seeder not to write that kind of piece.
iges_compcur_102Handle composite() { return iges_compcur_102Handle(new iges_compcur_102()); }

// An empty handle counts as not a B-spline, so a piece that was not written fails an EXPECT_TRUE
// here instead of being dereferenced.
bool isBSpline(const iges_curveHandle& c) { return c && c->entity_id() == 126; }

// ---- Boundary curves of one Jordan curve ----

struct PieceCase {
    const char* what;
    int pref;
    Kinds kinds;
    // Members expected in the two composites after a single seedJordon call, so 1 and 0 means the
    // model-space piece was written and the parameter piece was left out.
    int modelPieces, paramPieces;
};

// One Jordan curve is seeded into two fresh composites for each row, and the member counts show
// which kind the preference chose. Preferences 3 and 4 each favour one kind but fall back to the
// other when the curve lacks the favoured one; 2 and 5 write both.
TEST(SeedJordon, PiecesByTrimCurvePreference) {
    const PieceCase cases[] = {
        {"3, both curves: model only", 3, Both, 1, 0},
        {"3, parameter curve only: parameter", 3, ParamOnly, 0, 1},
        {"4, both curves: parameter only", 4, Both, 0, 1},
        {"4, model curve only: model", 4, ModelOnly, 1, 0},
        {"2, both curves: both", 2, Both, 1, 1},
        {"5, both curves: both", 5, Both, 1, 1},
        {"0, model curve only: model", 0, ModelOnly, 1, 0},
    };
    for (const PieceCase& c : cases) {
        Gk_OptionDoc::clear();
        setPref(c.pref);
        IGES_SheetBody seeder;
        iges_compcur_102Handle model = composite(), param = composite();
        // The final argument marks the last curve of its loop. With a single curve the loop ends
        // right here, so it is true.
        seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0), c.kinds), model, param, Gk_BiLinMap(),
                          true);
        EXPECT_EQ(model->getNumCurves(), c.modelPieces) << c.what;
        EXPECT_EQ(param->getNumCurves(), c.paramPieces) << c.what;
    }
}

TEST(SeedJordon, AnEmptyCompositeHandleMeansThatKindIsNotWanted) {
    Gk_OptionDoc::clear();
    IGES_SheetBody seeder;
    iges_compcur_102Handle model = composite();
    // Only the model composite is passed, so the curve's parameter side is ignored and the call
    // succeeds with the one model piece.
    EXPECT_TRUE(seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0)), model, iges_compcur_102Handle(),
                                  Gk_BiLinMap(), true));
    EXPECT_EQ(model->getNumCurves(), 1);
    // The curve has a parameter side only and no parameter composite is offered, so no piece can
    // be written and the call returns false. The model composite passed in is the one that already
    // holds a member from the call above.
    EXPECT_FALSE(seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0), ParamOnly), model,
                                   iges_compcur_102Handle(), Gk_BiLinMap(), true));
}

// The fallback of preference 4 depends on what the parameter side yields and not on whether its
// handle is set: here the 2D curve handle is filled, yet it produces no piece, and the model piece
// is written in its place.
TEST(SeedJordon, Preference4WritesTheModelPieceWhenTheParameterPieceGivesNothing) {
    Gk_OptionDoc::clear();
    setPref(4);
    // An undefined 2D B-spline: the parameter-curve writer is never called.
    const KIVOCurve2DHandle undefined(new KIVOCurve2D(
        KIVOBaseCurve2DHandle(new KIVOBSCurve2D(KIVOBSCurveDef2D(KIVOBSpline2D()))), Gk_LinMap(1.0, 0.0)));
    // The 3D side is a complete line over 0 to 1, so it can stand in when the 2D side gives
    // nothing.
    const Gk_JordonHandle j(new Gk_Jordon(line3(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0)), dom(0, 1),
                                          KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0), Gk_Surface3Handle(), undefined,
                                          nullptr));
    IGES_SheetBody seeder;
    iges_compcur_102Handle model = composite(), param = composite();
    seeder.seedJordon(j, model, param, Gk_BiLinMap(), true);
    EXPECT_EQ(param->getNumCurves(), 0);
    ASSERT_EQ(model->getNumCurves(), 1);
    // Entity 110 is the IGES line: with no spline option set, the straight edge keeps its own
    // entity type.
    EXPECT_EQ(model->getCurve(0)->entity_id(), 110);
}

// A 2D line or ellipse as the parameter-space curve is written as its piece
// (a planar 126 through the face's map, at the curve's points over the
// Jordan curve's domain), so preference 4 writes it in place of the
// model-space piece and preference 2 writes both.
TEST(SeedJordon, A2DLineOrEllipseIsWrittenAsTheParameterPiece) {
    struct Case {
        const char* what;
        int pref;
        bool ellipse;
        int modelPieces;
    };
    const Case cases[] = {
        {"line, preference 4", 4, false, 0},
        {"ellipse, preference 4", 4, true, 0},
        {"line, preference 2", 2, false, 1},
        {"ellipse, preference 2", 2, true, 1},
    };
    // The two directions get different maps, neither of them the identity, so a piece written
    // without the map or with the directions mixed up would miss the points compared below.
    const Gk_BiLinMap map(Gk_LinMapExt(Gk_LinMap(0.25, 0.5), true), Gk_LinMapExt(Gk_LinMap(0.5, 0.0), false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gk_OptionDoc::clear();
        setPref(c.pref);
        // The assert count is kept statically, so it is cleared for each row; the zero expected
        // after seeding then speaks for this row alone.
        Gk_ErrMgr::clearAsserts();
        // The ellipse runs over half a turn. At parameter pi the unit circle is at (-1, 0), which
        // is the end point b given below. The line starts at (1, 0) with direction (1, 1) and
        // reaches (2, 1) at parameter 1.
        const Gk_Domain d = c.ellipse ? dom(0, Gk_Def::KIVOPI) : dom(0, 1);
        const KIVOPoint3D a(1, 0, 0), b = c.ellipse ? KIVOPoint3D(-1, 0, 0) : KIVOPoint3D(2, 1, 0);
        // The circle of radius 1 about the origin of z = 0, or the line from a to b.
        const KIVOCurve3DHandle curve(new KIVOCurve3D(
            c.ellipse ? KIVOBaseCurve3DHandle(new KIVOEllipse3D(KIVOPoint3D(0, 0, 0), a, KIVOPoint3D(0, 1, 0)))
                      : KIVOBaseCurve3DHandle(new KIVOLine3D(a, b - a)),
            Gk_LinMap(1.0, 0.0)));
        // The 2D curve has the same x and y as the 3D one at equal parameters, so both sides
        // describe one edge and the preference alone decides which pieces appear.
        const KIVOCurve2DHandle pcurve(new KIVOCurve2D(
            c.ellipse ? KIVOBaseCurve2DHandle(new KIVOEllipse2D(KIVOPoint2D(0, 0), KIVOPoint2D(1, 0), KIVOPoint2D(0, 1)))
                      : KIVOBaseCurve2DHandle(new KIVOLine2D(KIVOPoint2D(1, 0), KIVOPoint2D(1, 1))),
            Gk_LinMap(1.0, 0.0)));
        const Gk_JordonHandle j(new Gk_Jordon(curve, d, a, b, Gk_Surface3Handle(), pcurve, nullptr));
        IGES_SheetBody seeder;
        iges_compcur_102Handle model = composite(), param = composite();
        seeder.seedJordon(j, model, param, map, true);
        EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
        EXPECT_EQ(model->getNumCurves(), c.modelPieces);
        // One parameter piece is due in all four rows; only the number of model pieces differs
        // between preference 4 and preference 2.
        ASSERT_EQ(param->getNumCurves(), 1);
        const iges_curveHandle piece = param->getCurve(0);
        ASSERT_TRUE(isBSpline(piece));
        EXPECT_EQ(dynamic_cast<const iges_bsplinecrv_126&>(*piece).isPlanar(), 1);
        // The piece must keep the domain of the Jordan curve, 0 to 1 for the line and 0 to pi for
        // the ellipse, and not be rescaled to a unit range. The sampling below relies on this, as
        // it uses the domain's parameters on the written curve.
        EXPECT_EQ(piece->getStartParam(), d.low());
        EXPECT_EQ(piece->getEndParam(), d.high());
        IGES_PCurveTag tag(piece);
        ASSERT_TRUE(tag.getGkCurve());
        // Nine samples, both ends included. For the ellipse they are pi/8 apart, so the middle
        // one, i = 4, is taken at pi/2.
        for (int i = 0; i <= 8; ++i) {
            const double t = d.low() + d.length() * i / 8.0;
            const KIVOPoint2D got = tag.eval(t, nullptr);
            // An ellipse's rational arcs meet its points at other parameters
            // than the angle: its ends at the domain's ends, the rest on it.
            if (!c.ellipse || i == 0 || i == 8) {
                EXPECT_LT((got - map.apply(pcurve->eval(t, nullptr))).Length(), 1e-12) << t;
            }
            // The written point is carried back through the inverse map, inverted onto the
            // original 2D curve and evaluated there again. The distance left over is how far the
            // point lies off that curve, so this holds for the ellipse too, where the parameters
            // don't correspond.
            const KIVOPoint2D uv = map.inverse().apply(got);
            EXPECT_LT((pcurve->eval(pcurve->invert(uv, nullptr), nullptr) - uv).Length(), 1e-12) << t;
        }
    }
}

// Each of the two flags is set alone, after a clear, to show that either one is enough to turn a
// straight edge into a 126.
TEST(SeedJordon, ASplineFlagWritesAStraightEdgeAsABSpline) {
    for (const char* flag : {N::Vandu_Write_Curves_Splines, N::Vandu_Write_Curves_SplineBody}) {
        Gk_OptionDoc::clear();
        setBool(flag, true);
        IGES_SheetBody seeder;
        iges_compcur_102Handle model = composite();
        seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0)), model, iges_compcur_102Handle(),
                          Gk_BiLinMap(), true);
        ASSERT_EQ(model->getNumCurves(), 1) << flag;
        EXPECT_TRUE(isBSpline(model->getCurve(0))) << flag;
        // The conversion to a spline must keep the ends of the edge: (0, 0, 0) and (2, 0, 0), just
        // as the line would have them.
        EXPECT_EQ(model->getCurve(0)->getStartPoint(), iges_genpoint3(0, 0, 0)) << flag;
        EXPECT_EQ(model->getCurve(0)->getEndPoint(), iges_genpoint3(2, 0, 0)) << flag;
    }
    // The same edge with both flags gone is the counter-check: it goes out as a 110 again, so the
    // splines above came from the flags.
    Gk_OptionDoc::clear();
    IGES_SheetBody seeder;
    iges_compcur_102Handle model = composite();
    seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0)), model, iges_compcur_102Handle(),
                      Gk_BiLinMap(), true);
    EXPECT_EQ(model->getCurve(0)->entity_id(), 110);
}

TEST(SeedJordon, TheExtraElementOptionOtherThan3SwitchesSplinesOn) {
    struct Case {
        const char* what;
        bool present;
        int value;
        bool splines;
    } cases[] = {{"absent", false, 0, false}, {"3", true, 3, false}, {"2", true, 2, true}};
    for (const Case& c : cases) {
        Gk_OptionDoc::clear();
        // The spline option is written as false on purpose. When the row with value 2 then reads
        // back true, that can only come from the extra option, and the other two rows show that
        // absent and 3 leave the false alone.
        setBool(N::Vandu_Write_Curves_Splines, false);
        // This switch is a static outside the option document, so clear() is not relied on to
        // reset it. It is set to 0 before each row and once more after the loop, which keeps a
        // row's outcome from reaching the next row or a later test.
        iges_options::iw_Curve_as_NURBs = 0;
        if (c.present) setInt(N::Vandu_WriteTrimCurvePreference_XBelm, c.value);
        IGES_SheetBody seeder;
        iges_compcur_102Handle model = composite();
        seeder.seedJordon(jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0)), model, iges_compcur_102Handle(),
                          Gk_BiLinMap(), true);
        bool on = false;
        // The option is read after seeding and compared with the kind of curve written, so the
        // setting and its effect are checked together.
        IGES_OptionDoc::getOptWriteCurvesAsSplines(on);
        EXPECT_EQ(on, c.splines) << c.what;
        EXPECT_EQ(isBSpline(model->getCurve(0)), c.splines) << c.what;
    }
    iges_options::iw_Curve_as_NURBs = 0;
}

// Three Jordan curves of a triangle in the parameter plane; the second
// starts `gap` away from the end of the first, the third ends `gap` away
// from the start of the first.
int closedMembers(double gap) {
    // The three calls share one seeder and one composite, since a gap is found between a curve and
    // the one seeded before it. The empty model handle keeps model pieces out, so the returned
    // count is the three pieces plus the closing segments.
    IGES_SheetBody seeder;
    iges_compcur_102Handle param = composite();
    const KIVOPoint3D a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    seeder.seedJordon(jordon(a, b), iges_compcur_102Handle(), param, Gk_BiLinMap(), false);
    seeder.seedJordon(jordon(b + KIVOPoint3D(gap, 0, 0), c), iges_compcur_102Handle(), param, Gk_BiLinMap(), false);
    // True on the third curve ends the loop, and its end is then compared with the start of the
    // first curve. Passing false here would leave the second gap open.
    seeder.seedJordon(jordon(c, a + KIVOPoint3D(0, gap, 0)), iges_compcur_102Handle(), param, Gk_BiLinMap(), true);
    return param->getNumCurves();
}

TEST(Close2DParametricLoop, GapsAndTheLoopEndAreClosedWhenAsked) {
    Gk_OptionDoc::clear();
    setBool(N::Vandu_CloseParametricLoop, true);
    // Three pieces and two segments: one from (1, 0) to (1.01, 0) between the first two curves and
    // one from (0, 0.01) to (0, 0) at the end. The second and third curves meet exactly at (0, 1),
    // so nothing is added there.
    EXPECT_EQ(closedMembers(0.01), 5);
    // A gap of 5e-7 falls within the seeder's tolerance and gets no segment, while 0.01 lies
    // beyond it. Without this tolerance, rounding in the parameter curves would add tiny segments.
    EXPECT_EQ(closedMembers(5e-7), 3);
    EXPECT_EQ(closedMembers(0.0), 3);
    // With the option off, even the 0.01 gaps stay open and the three pieces stand alone.
    setBool(N::Vandu_CloseParametricLoop, false);
    EXPECT_EQ(closedMembers(0.01), 3);
}

TEST(Close2DParametricLoop, TheMembersRunPieceGapPiecePieceLoop) {
    Gk_OptionDoc::clear();
    setBool(N::Vandu_CloseParametricLoop, true);
    IGES_SheetBody seeder;
    iges_compcur_102Handle param = composite();
    const KIVOPoint3D a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    seeder.seedJordon(jordon(a, b), iges_compcur_102Handle(), param, Gk_BiLinMap(), false);
    seeder.seedJordon(jordon(b + KIVOPoint3D(0.01, 0, 0), c), iges_compcur_102Handle(), param, Gk_BiLinMap(), false);
    seeder.seedJordon(jordon(c, KIVOPoint3D(0, 0.01, 0)), iges_compcur_102Handle(), param, Gk_BiLinMap(), true);
    // Members 0, 2 and 3 are the seeded pieces. Member 1 is the gap segment, placed before the
    // piece that revealed the gap, and member 4 closes the loop. The order matters because the
    // composite is followed from member to member.
    ASSERT_EQ(param->getNumCurves(), 5);
    EXPECT_EQ(param->getCurve(1)->getStartPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(param->getCurve(1)->getEndPoint(), iges_genpoint3(1.01, 0, 0));
    // The closing segment runs from the end of the last piece back to the start of the first, so
    // the composite ends where it began.
    EXPECT_EQ(param->getCurve(4)->getStartPoint(), iges_genpoint3(0, 0.01, 0));
    EXPECT_EQ(param->getCurve(4)->getEndPoint(), iges_genpoint3(0, 0, 0));
}

TEST(Close2DParametricLoop, ASingleClosedPieceGetsNoSegment) {
    Gk_OptionDoc::clear();
    setBool(N::Vandu_CloseParametricLoop, true);
    // A degree 1 spline through (0, 0), (1, 0) and (0, 0). Three poles and degree 1 need 3 + 1 + 1
    // = 5 knots, and the doubled end knots make the curve start and end on its end poles, which
    // are the same point.
    const double knots[] = {0.0, 0.0, 0.5, 1.0, 1.0};
    KIVOPolygonWeight2D poles;
    for (const KIVOPoint2D& p : {KIVOPoint2D(0, 0), KIVOPoint2D(1, 0), KIVOPoint2D(0, 0)})
        poles.append(KIVOWeightPoint2D(p, 1.0, true));
    const KIVOCurve2DHandle closed(new KIVOCurve2D(
        KIVOBaseCurve2DHandle(new KIVOBSCurve2D(KIVOBSCurveDef2D(KIVOBSpline2D(Gk_Partition(1, knots, 5, false),
                                                                              poles, false)))),
        Gk_LinMap(1.0, 0.0)));
    // There is no 3D curve and the two 3D end points are left at their default, so the piece and
    // the test for a gap have only the 2D curve to work from.
    const Gk_JordonHandle j(new Gk_Jordon(KIVOCurve3DHandle(), dom(0, 1), KIVOPoint3D(), KIVOPoint3D(),
                                          Gk_Surface3Handle(), closed, nullptr));
    IGES_SheetBody seeder;
    iges_compcur_102Handle param = composite();
    seeder.seedJordon(j, iges_compcur_102Handle(), param, Gk_BiLinMap(), true);
    // The end of the piece already meets its own start, so the loop end adds nothing, although the
    // option is on and this is the last curve.
    EXPECT_EQ(param->getNumCurves(), 1);
}

TEST(Close2DParametricLoop, TheSegmentIsADegree1BSplineOverTheUnitRange) {
    IGES_SheetBody seeder;
    iges_compcur_102Handle param = composite();
    // The z values 7 and -3 are there to be discarded: a parameter-space segment lies in z = 0, as
    // the control points checked below show.
    iges_genpoint3 from(0.2, 0.5, 7.0), to(0.8, 0.5, -3.0);
    EXPECT_TRUE(seeder.Close2DParametricLoop(param, from, to));
    ASSERT_EQ(param->getNumCurves(), 1);
    const iges_bsplinecrv_126* s = dynamic_cast<const iges_bsplinecrv_126*>(param->getCurve(0).get());
    ASSERT_NE(s, nullptr);
    // The accessor returns the number of control points, which is one more than the upper index
    // stored in the entity: two points, so 1.
    EXPECT_EQ(s->getNoCtrlPts() - 1, 1);  // K
    EXPECT_EQ(s->getDegree(), 1);         // M
    EXPECT_EQ(s->isPlanar(), 1);
    EXPECT_EQ(s->isClosed(), 0);
    // In IGES this property of a 126 is 1 for a polynomial curve and 0 for a rational one, so 1
    // agrees with the two equal weights checked below.
    EXPECT_EQ(s->isRational(), 1);
    EXPECT_EQ(s->isPeriodic(), 0);
    // The test takes ownership of both arrays through unique_ptr<double[]>, so they are freed with
    // delete[] even if an ASSERT leaves the test early.
    std::unique_ptr<double[]> knots(s->getKnots()), weights(s->getWeights());
    // Two control points and degree 1 give 2 + 1 + 1 = 4 knots. With 0, 0, 1, 1 the segment is a
    // straight run from the first point to the second over the range 0 to 1.
    ASSERT_EQ(s->getNoKnots(), 4);
    EXPECT_EQ(knots[0], 0.0);
    EXPECT_EQ(knots[1], 0.0);
    EXPECT_EQ(knots[2], 1.0);
    EXPECT_EQ(knots[3], 1.0);
    EXPECT_EQ(weights[0], 1.0);
    EXPECT_EQ(weights[1], 1.0);
    EXPECT_EQ(*s->GetControlPointAt(0), iges_genpoint3(0.2, 0.5, 0.0));
    EXPECT_EQ(*s->GetControlPointAt(1), iges_genpoint3(0.8, 0.5, 0.0));
    EXPECT_EQ(s->getStartParam(), 0.0);
    EXPECT_EQ(s->getEndParam(), 1.0);
    EXPECT_EQ(s->getNormal(), iges_genpoint3(0, 0, 1));
}

// ---- Trimmed surfaces ----

IGES_SheetBody& seedTrim(IGES_SheetBody& seeder, const Gk_RegionHandle& r, bool expected = true) {
    // This is an EXPECT, so a wrong result is recorded and the caller goes on. Tests that then
    // read the trimmed surface through its handle depend on the seeding having produced it.
    EXPECT_EQ(seeder.seedTrimBody(r), expected);
    return seeder;
}

TEST(SeedTrimBody, WithoutOuterContoursTheLastBecomesTheOuterBoundary) {
    Gk_OptionDoc::clear();
    IGES_SheetBody s;
    // None of the squares reports itself as outer, so the choice falls to position: the 4 by 4
    // square comes last and becomes the outer boundary. The two small squares become inner
    // boundaries in the order in which they were given.
    seedTrim(s, region({square(1, 1, 1.5, 1.5, false), square(2, 2, 2.5, 2.5, false), square(0, 0, 4, 4, false)}));
    const iges_trimsurf_144Handle& t = s.trimSurface();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->N1, 1);
    EXPECT_EQ(t->N2, 2);
    ASSERT_TRUE(t->outer);
    EXPECT_EQ(t->outer->C->getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(t->inners[0]->C->getStartPoint(), iges_genpoint3(1, 1, 0));
    EXPECT_EQ(t->inners[1]->C->getStartPoint(), iges_genpoint3(2, 2, 0));
    EXPECT_TRUE(t->checkValidity());
    EXPECT_TRUE(t->surface);
    // The boundaries refer to the very surface of the 144 and not to copies of it; the comparison
    // is between handles.
    EXPECT_EQ(t->outer->surface, t->surface);
    EXPECT_EQ(t->inners[1]->surface, t->surface);
    EXPECT_EQ(t->outer->CRTN, 1);
    EXPECT_TRUE(t->outer->checkValidity());
}

TEST(SeedTrimBody, OfTwoOuterContoursTheFirstValidOneIsTheOuterBoundary) {
    Gk_OptionDoc::clear();
    // The first reports outer but is one line: its 142 is not valid.
    const Gk_ContourHandle oneLine = contourOf({jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(4, 0, 0))}, true);
    IGES_SheetBody s;
    // The one-line contour is tried first and rejected, the 4 by 4 square is then taken, and the
    // last square becomes an inner boundary even though it also reports outer, since the outer
    // place is already filled.
    seedTrim(s, region({oneLine, square(0, 0, 4, 4, true), square(1, 1, 2, 2, true)}));
    const iges_trimsurf_144Handle& t = s.trimSurface();
    EXPECT_EQ(t->outer->C->getStartPoint(), iges_genpoint3(0, 0, 0));
    // The rejected line starts at (0, 0, 0) like the big square, so the start point above can't
    // tell them apart. This count does: had the line been taken as outer, both squares would have
    // been left over as inner boundaries.
    ASSERT_EQ(t->N2, 1);
    EXPECT_EQ(t->inners[0]->C->getStartPoint(), iges_genpoint3(1, 1, 0));
}

TEST(SeedTrimBody, AnOuterContourThatYieldsNoBoundaryFailsTheRegion) {
    Gk_OptionDoc::clear();
    const Gk_ContourHandle oneLine = contourOf({jordon(KIVOPoint3D(0, 0, 0), KIVOPoint3D(4, 0, 0))}, true);
    IGES_SheetBody s;
    // A contour reports outer here, so the rule that the last contour takes over doesn't apply.
    // The only outer candidate gives no valid boundary, and the region is refused instead of the
    // hole being promoted.
    seedTrim(s, region({oneLine, square(1, 1, 2, 2, false)}), false);
    EXPECT_FALSE(s.trimSurface());
}

struct PrefCase {
    const char* what;
    Gk_Surface3Handle surface;
    Kinds kinds;
    // The trim preference chooses between model and parameter pieces. The 2D preference is a
    // separate option and matters in the plane rows, where it decides whether the parameter
    // composite is kept beside the model one.
    int trimPref, pref2d;
    bool splines;
    bool hasB, hasC;
    // The preference expected in the written 142. It is not a copy of the trim preference: 5
    // becomes 3, and 3 and 4 become 2 and 1 because one composite is left.
    int PREF;
};

TEST(SeedTrimBody, CompositesKeptAndPreferenceWritten) {
    const Gk_Surface3Handle p = plane(), b = bsplinePatch();
    // On a plane that has both kinds, the parameter composite is dropped unless the 2D preference
    // is 1 or surfaces go out as splines. A B-spline surface keeps both without either option.
    // When a contour has one kind only, that kind stays whatever the surface is, as the first two
    // rows show.
    const PrefCase cases[] = {
        {"model only", p, ModelOnly, 2, 0, false, false, true, 2},
        {"parameter only", p, ParamOnly, 2, 0, false, true, false, 1},
        {"plane, both, 2D preference 0", p, Both, 2, 0, false, false, true, 2},
        {"plane, both, 2D preference 1", p, Both, 2, 1, false, true, true, 2},
        {"plane, both, surfaces as splines", p, Both, 0, 0, true, true, true, 0},
        {"B-spline, both, preference 2", b, Both, 2, 0, false, true, true, 2},
        {"B-spline, both, preference 5", b, Both, 5, 0, false, true, true, 3},
        {"B-spline, both, preference 1", b, Both, 1, 0, false, true, true, 1},
        {"B-spline, both, preference 3", b, Both, 3, 0, false, false, true, 2},
        {"B-spline, both, preference 4", b, Both, 4, 0, false, true, false, 1},
    };
    for (const PrefCase& c : cases) {
        Gk_OptionDoc::clear();
        setPref(c.trimPref);
        setInt(N::Vandu_WriteTrim2DCurvePreference, c.pref2d);
        setBool("/Vandu/Write/Splines", c.splines);
        IGES_SheetBody s;
        // The unit square fills the given span exactly, so the surface is written over the
        // region's own range and no extent has to be worked out from the boundary.
        seedTrim(s, region({square(0, 0, 1, 1, true, c.kinds)}, c.surface, Gk_Span(dom(0, 1), dom(0, 1))));
        ASSERT_TRUE(s.trimSurface()) << c.what;
        const iges_crvparsurf_142Handle& o = s.trimSurface()->outer;
        ASSERT_TRUE(o) << c.what;
        EXPECT_EQ(bool(o->B), c.hasB) << c.what;
        EXPECT_EQ(bool(o->C), c.hasC) << c.what;
        EXPECT_EQ(o->PREF, c.PREF) << c.what;
        if (o->B) {
            const iges_compcur_102* b2 = dynamic_cast<const iges_compcur_102*>(o->B.get());
            ASSERT_NE(b2, nullptr) << c.what;
            // Entity use 5 is the IGES mark for geometry in a surface's 2D parameter space. Both
            // the composite and its members must carry it, or a reader could take them for curves
            // in model space.
            EXPECT_EQ(b2->entity_use(), 5) << c.what;
            EXPECT_EQ(b2->getCurve(0)->entity_use(), 5) << c.what;
        }
    }
}

TEST(SeedTrimBody, WithNoWriteOptionPresentPlanesKeepModelCurvesAndSplinesBoth) {
    // Nothing is set after the clear, so this pins the defaults. Both regions have the same
    // boundary, which leaves the kind of surface as the reason for the difference.
    Gk_OptionDoc::clear();
    IGES_SheetBody onPlane, onPatch;
    seedTrim(onPlane, region({square(0, 0, 1, 1, true)}));
    seedTrim(onPatch, region({square(0, 0, 1, 1, true)}, bsplinePatch(), Gk_Span(dom(0, 1), dom(0, 1))));
    EXPECT_FALSE(onPlane.trimSurface()->outer->B);
    EXPECT_TRUE(onPlane.trimSurface()->outer->C);
    EXPECT_EQ(onPlane.trimSurface()->outer->PREF, 2);
    EXPECT_TRUE(onPatch.trimSurface()->outer->B);
    EXPECT_TRUE(onPatch.trimSurface()->outer->C);
    // Even with both composites written, the default names the model-space one as preferred, the
    // same value as on the plane.
    EXPECT_EQ(onPatch.trimSurface()->outer->PREF, 2);
}

TEST(SeedTrimBody, Preference4WithMixedPiecesWritesEveryModelPieceWithPreference2) {
    Gk_OptionDoc::clear();
    setPref(4);
    IGES_SheetBody s;
    // The last list gives the kinds side by side: the second side has no parameter curve. A
    // parameter composite would hold three of the four sides and leave the boundary open.
    seedTrim(s, region({square(0, 0, 1, 1, true, Both, {Both, ModelOnly, Both, Both})}, bsplinePatch(),
                       Gk_Span(dom(0, 1), dom(0, 1))));
    const iges_crvparsurf_142Handle& o = s.trimSurface()->outer;
    EXPECT_FALSE(o->B);
    ASSERT_TRUE(o->C);
    EXPECT_EQ(o->PREF, 2);
    // All four sides have a model curve, so the whole contour switches to model space. Falling
    // back for the second side alone would split the boundary over two incomplete composites.
    EXPECT_EQ(dynamic_cast<const iges_compcur_102*>(o->C.get())->getNumCurves(), 4);
}

// A face read with parameter-space boundaries only, under the default
// preference for model-space pieces: its contour goes out in parameter
// space, whole, where no piece was written before and the face was lost.
TEST(SeedTrimBody, Preference3WritesAParameterSpaceContourWhereModelPiecesAreMissing) {
    struct Case {
        const char* what;
        // One entry per side of the square, in the order of its curves.
        std::vector<Kinds> sides;
    } cases[] = {
        {"every side in parameter space only", {ParamOnly, ParamOnly, ParamOnly, ParamOnly}},
        {"one side in parameter space only", {Both, ParamOnly, Both, Both}},
    };
    for (const Case& c : cases) {
        // The rows run on both kinds of surface because a plane normally drops parameter
        // composites. Here that must not happen, as it would leave the face without a boundary.
        for (const Gk_Surface3Handle& surface : {plane(), bsplinePatch()}) {
            Gk_OptionDoc::clear();
            setPref(3);
            IGES_SheetBody s;
            ASSERT_TRUE(s.seedTrimBody(region({square(0, 0, 1, 1, true, Both, c.sides)}, surface,
                                              Gk_Span(dom(0, 1), dom(0, 1)))))
                << c.what;
            const iges_crvparsurf_142Handle& o = s.trimSurface()->outer;
            ASSERT_TRUE(o) << c.what;
            EXPECT_FALSE(o->C) << c.what;
            ASSERT_TRUE(o->B) << c.what;
            EXPECT_EQ(o->PREF, 1) << c.what;
            // Four members mean the contour is complete. In the second row three sides do have
            // model curves, but these are given up as well, since a model composite would lack the
            // second side.
            EXPECT_EQ(dynamic_cast<const iges_compcur_102*>(o->B.get())->getNumCurves(), 4) << c.what;
        }
    }
    // With sides of one kind only on both hands no composite of either kind
    // is whole: the contour goes out in model space, as before.
    Gk_OptionDoc::clear();
    setPref(3);
    IGES_SheetBody s;
    ASSERT_TRUE(s.seedTrimBody(region({square(0, 0, 1, 1, true, Both, {ModelOnly, ParamOnly, Both, Both})},
                                      bsplinePatch(), Gk_Span(dom(0, 1), dom(0, 1)))));
    const iges_crvparsurf_142Handle& o = s.trimSurface()->outer;
    EXPECT_FALSE(o->B);
    ASSERT_TRUE(o->C);
    EXPECT_EQ(o->PREF, 2);
    // The second side has no model curve, so three of the four are written. The parameter
    // composite would have been one short too, because of the first side, so model space is kept.
    EXPECT_EQ(dynamic_cast<const iges_compcur_102*>(o->C.get())->getNumCurves(), 3);
}

TEST(SeedTrimBody, ContoursOfOneOrTwoLinesArePassedOver) {
    Gk_OptionDoc::clear();
    const KIVOPoint3D a(1, 1, 0), b(2, 1, 0);
    for (int lines : {1, 2}) {
        std::vector<Gk_JordonHandle> js = {jordon(a, b)};
        // The second line runs back from b to a, which makes the contour closed but without any
        // area. Being closed is therefore not enough to count as a hole.
        if (lines == 2) js.push_back(jordon(b, a));
        IGES_SheetBody s;
        seedTrim(s, region({square(0, 0, 4, 4, true), contourOf(js)}));
        EXPECT_EQ(s.trimSurface()->N2, 0) << lines;
        IGES_SheetBody bounded;
        EXPECT_TRUE(bounded.seedBoundedBody(region({square(0, 0, 4, 4, true), contourOf(js)})));
        // A bounded surface keeps these contours: the square and the short one make two
        // boundaries. Passing over contours of one or two lines belongs to trimmed surfaces alone.
        EXPECT_EQ(bounded.boundedSurface()->N, 2) << lines;
    }
}

TEST(SeedTrimBody, FailuresAndWhatTheHandleHolds) {
    Gk_OptionDoc::clear();
    // A Jordan curve with neither a 3D nor a 2D curve, so no piece can be made from it under any
    // preference.
    const Gk_JordonHandle empty(new Gk_Jordon(KIVOCurve3DHandle(), dom(0, 1), KIVOPoint3D(), KIVOPoint3D(),
                                              Gk_Surface3Handle(), KIVOCurve2DHandle(), nullptr));
    struct Case {
        const char* what;
        Gk_RegionHandle region;
        // Whether the seeder still holds a 144 after failing. The handle is set in some failures
        // and empty in others, so success has to be read from the return value and not from the
        // handle.
        bool handleKept;
    } cases[] = {
        {"no contours", region({}), false},
        {"nothing yielded", region({contourOf({empty, empty}, true)}), false},
        {"no surface", region({square(0, 0, 1, 1, true)}, Gk_Surface3Handle()), true},
        {"degenerate span", region({square(0, 0, 1, 1, true)}, plane(), Gk_Span(dom(0, 1), dom(2, 2))), true},
    };
    for (const Case& c : cases) {
        IGES_SheetBody s;
        EXPECT_FALSE(s.seedTrimBody(c.region)) << c.what;
        EXPECT_EQ(bool(s.trimSurface()), c.handleKept) << c.what;
        if (s.trimSurface()) {
            // Where the handle is kept, the entity is incomplete: the failure came before any
            // inner boundary was added.
            EXPECT_EQ(s.trimSurface()->N2, 0) << c.what;
        }
    }
}

// The start points of the composite's members in x and y.
std::vector<KIVOPoint2D> memberStarts(const iges_curveHandle& curve) {
    std::vector<KIVOPoint2D> out;
    // A curve that is not a composite, or an empty handle, gives an empty list. The callers check
    // the size before they use the points, so such a case fails the test without a bad access.
    if (const iges_compcur_102* c = dynamic_cast<const iges_compcur_102*>(curve.get()))
        for (int i = 0; i < c->getNumCurves(); ++i)
            out.emplace_back(c->getCurve(i)->getStartPoint().x(), c->getCurve(i)->getStartPoint().y());
    return out;
}

TEST(SeedTrimBody, ADirectionWithoutSpanTakesTheBoundarysExtentOnTheSurface) {
    // Two ways for a direction to have no usable range: a domain that holds nothing and one marked
    // unbounded. Both must lead to the boundary's own extent, and the last two rows mix them with
    // a given range and with each other.
    const Gk_Domain empty, unbounded(Gk_Domain::Unbounded, 0.0, 0.0, Gk_Def::FuzzKnot);
    struct Case {
        const char* what;
        Gk_Span span;
    } cases[] = {
        {"no span", Gk_Span(empty, empty)},
        {"unbounded", Gk_Span(unbounded, unbounded)},
        {"u from the region, v from the boundary", Gk_Span(dom(0, 4), empty)},
        {"u from the boundary, v unbounded", Gk_Span(empty, unbounded)},
    };
    for (const Case& c : cases) {
        Gk_OptionDoc::clear();
        // Parameter-space boundaries kept, so that they show the span the
        // surface was written over: its parameters run over the unit square.
        setInt(N::Vandu_WriteTrim2DCurvePreference, 1);
        IGES_SheetBody s;
        // The outer square runs from 0 to 4 both ways, so that extent becomes the parameter range.
        // Coordinate 4 maps to 1, and the hole from 1 to 2 maps to 0.25 to 0.5.
        ASSERT_TRUE(s.seedTrimBody(region({square(0, 0, 4, 4, true), square(1, 1, 2, 2, false)}, plane(), c.span)))
            << c.what;
        const iges_trimsurf_144Handle& t = s.trimSurface();
        EXPECT_TRUE(t->surface) << c.what;
        ASSERT_TRUE(t->outer && t->outer->B) << c.what;
        ASSERT_EQ(t->N2, 1) << c.what;
        const std::vector<KIVOPoint2D> outer = memberStarts(t->outer->B), hole = memberStarts(t->inners[0]->B);
        ASSERT_EQ(outer.size(), 4u) << c.what;
        ASSERT_EQ(hole.size(), 4u) << c.what;
        // The limits start at the wrong ends, low at 1 and high at 0, so they reach 0 and 1 only
        // if some corner really lies there.
        double lowU = 1.0, highU = 0.0, lowV = 1.0, highV = 0.0;
        for (const KIVOPoint2D& p : outer) {
            lowU = std::min(lowU, p.x()), highU = std::max(highU, p.x());
            lowV = std::min(lowV, p.y()), highV = std::max(highV, p.y());
        }
        EXPECT_NEAR(lowU, 0.0, 1e-9) << c.what;
        EXPECT_NEAR(highU, 1.0, 1e-9) << c.what;
        EXPECT_NEAR(lowV, 0.0, 1e-9) << c.what;
        EXPECT_NEAR(highV, 1.0, 1e-9) << c.what;
        for (const KIVOPoint2D& p : hole) {
            // The hole's corners are expected at 0.25 and 0.5. The wider range, equal on both
            // sides of the middle, also admits 0.5 to 0.75, so the check doesn't depend on which
            // way the surface's parameters run.
            EXPECT_TRUE(p.x() > 0.2 && p.x() < 0.8 && p.y() > 0.2 && p.y() < 0.8) << c.what;
        }
    }
}

TEST(SeedTrimBody, ABoundaryWithoutExtentOnTheSurfaceStaysRefused) {
    Gk_OptionDoc::clear();
    // Out and back along one line: no width in v.
    const KIVOPoint3D a(0, 0, 0), b(4, 0, 0);
    IGES_SheetBody s;
    // With no span given, the extent has to come from the boundary, which covers 0 to 4 one way
    // and has zero width the other. No surface can be written over such a range, so the region is
    // refused.
    EXPECT_FALSE(s.seedTrimBody(region({contourOf({jordon(a, b), jordon(b, a)}, true)}, plane(), Gk_Span())));
    ASSERT_TRUE(s.trimSurface()) << "refused at the span, before any contour";
    EXPECT_FALSE(s.trimSurface()->outer);
    IGES_SheetBody none;
    // Without contours there is nothing to take an extent from. The handle is set afterwards,
    // unlike in the failure table above, where a region without contours but with its default span
    // leaves it empty: the span is dealt with first.
    EXPECT_FALSE(none.seedTrimBody(region({}, plane(), Gk_Span())));
    EXPECT_TRUE(none.trimSurface());
}

// ---- Bounded surfaces ----

TEST(SeedBoundedBody, OneBoundaryPerContourInOrderWhateverIsOuterSays) {
    Gk_OptionDoc::clear();
    IGES_SheetBody s;
    // The outer square stands in the middle, and a later one also reports outer. A bounded surface
    // has no special outer boundary, so neither the flags nor the sizes may change the order.
    EXPECT_TRUE(s.seedBoundedBody(region({square(1, 1, 2, 2, false), square(0, 0, 4, 4, true),
                                          square(2.5, 2.5, 3, 3, true)})));
    const iges_bddsurf_143Handle& b = s.boundedSurface();
    ASSERT_EQ(b->N, 3);
    ASSERT_EQ(b->boundaries.Count(), 3);
    // Each square starts at its lower corner with equal x and y, so one number per contour
    // identifies it and shows that the order was kept.
    const double starts[] = {1, 0, 2.5};
    for (int i = 0; i < 3; ++i) {
        const iges_boundary_141Handle& one = b->boundaries[i];
        EXPECT_EQ(one->TYPE, 0);
        EXPECT_EQ(one->PREF, 1);
        EXPECT_EQ(one->surface, b->surface);
        ASSERT_EQ(one->N, 1);
        EXPECT_EQ(one->records[0]->sense, 1);
        EXPECT_EQ(one->records[0]->K, 0);
        EXPECT_EQ(one->records[0]->model_curve->getStartPoint(), iges_genpoint3(starts[i], starts[i], 0)) << i;
        EXPECT_TRUE(one->checkValidity());
    }
    EXPECT_EQ(b->TYPE, 0);
    EXPECT_TRUE(b->checkValidity());
}

TEST(SeedBoundedBody, Preference4KeepsEveryModelPiece) {
    Gk_OptionDoc::clear();
    setPref(4);
    IGES_SheetBody s;
    // For a trimmed surface preference 4 would choose parameter pieces. Here the model curves are
    // what the boundary is made of, so all four sides must still be written.
    EXPECT_TRUE(s.seedBoundedBody(region({square(0, 0, 4, 4, true)})));
    const iges_curveHandle c = s.boundedSurface()->boundaries[0]->records[0]->model_curve;
    EXPECT_EQ(dynamic_cast<const iges_compcur_102*>(c.get())->getNumCurves(), 4);
}

TEST(SeedBoundedBody, Failures) {
    Gk_OptionDoc::clear();
    IGES_SheetBody none, nothing, noSurface;
    EXPECT_FALSE(none.seedBoundedBody(region({})));
    EXPECT_FALSE(none.boundedSurface());
    // The square has parameter curves only, and a seeded bounded surface takes its boundary from
    // model curves, so no contour yields anything and no entity is left behind.
    EXPECT_FALSE(nothing.seedBoundedBody(region({square(0, 0, 1, 1, true, ParamOnly)})));
    EXPECT_FALSE(nothing.boundedSurface());
    EXPECT_FALSE(noSurface.seedBoundedBody(region({square(0, 0, 1, 1, true)}, Gk_Surface3Handle())));
    // The boundaries were made before the surface turned out to be missing, so the handle stays
    // set although the call failed, just as with a trimmed surface.
    EXPECT_TRUE(noSurface.boundedSurface());
}

// ---- The region box ----

TEST(SheetSeederBox, TheFirstCurveReplacesTheBoxAndSamplesExtendIt) {
    const KIVOPoint3D a(5, 5, 5), b(10, 5, 5), m(7, 5, 5);
    IGES_SheetBody s;
    // The box starts at the origin, away from the curves. If the first curve merely extended it,
    // the low corner would stay at (0, 0, 0); the expected (5, 5, 5) shows that the old content
    // was replaced.
    KIVOBox3D box(KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 0));
    EXPECT_TRUE(s.getBox(region({contourOf({jordon(a, b), jordon(m, b)})}), box));
    EXPECT_EQ(box.low(), a);
    EXPECT_EQ(box.high(), b);

    KIVOBox3D kept(KIVOPoint3D(1, 2, 3), KIVOPoint3D(4, 5, 6));
    // With no 3D curve there is nothing to measure. The call still returns true and leaves the box
    // as it came, so a caller can't tell from the result that the box was filled.
    EXPECT_TRUE(s.getBox(region({square(0, 0, 1, 1, true, ParamOnly)}), kept));
    EXPECT_EQ(kept.low(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(kept.high(), KIVOPoint3D(4, 5, 6));
}

// ---- Written and read back ----

// The entity written as the only root of a file and read back.
struct ReadBack {
    explicit ReadBack(const iges_entityHandle& entity) {
        // The status is global. It is 1 while the entity is marked as root and written, and goes
        // back to 0 before the bytes are scanned, so reading doesn't run in the writing state.
        IGES_Def::current_status = 1;
        entity->set_root(1);
        KIVODynamicArray<iges_entityHandle> roots;
        roots.Add(entity);
        const std::string bytes = vandu_test::writtenFile(roots);
        IGES_Def::current_status = 0;
        file = std::make_unique<vandu_test::ScannedFile>(bytes);
        // A file that fails its check leaves the read-back handle empty. A constructor can't
        // return a result, so the tests must assert on the handle before using it.
        if (file->check() != 1) return;
        // A directory entry takes two lines, so entity numbers are odd: 1, 3, 5 and so on. The
        // search stops at the first entity of the same type as the one written, which suits files
        // with a single entity of that type.
        for (int d = 1; d < 400 && !back; d += 2)
            if (get_entity_id(d, **file) == entity->entity_id()) back = get_new_iges_entity(d, **file);
    }
    // Declared before the entity handle, so it is destroyed after it: the scan outlives the handle
    // that was read from it.
    std::unique_ptr<vandu_test::ScannedFile> file;
    iges_entityHandle back;
};

// The composite's members start at these points, in order.
void expectStarts(const iges_curveHandle& curve, const std::vector<iges_genpoint3>& starts, const char* what) {
    const iges_compcur_102* c = dynamic_cast<const iges_compcur_102*>(curve.get());
    ASSERT_NE(c, nullptr) << what;
    // The sizes must agree before the loop indexes the expected points. An ASSERT in a helper
    // leaves the helper only, so the calling test goes on with its later checks.
    ASSERT_EQ(c->getNumCurves(), static_cast<int>(starts.size())) << what;
    for (int i = 0; i < c->getNumCurves(); ++i)
        EXPECT_EQ(c->getCurve(i)->getStartPoint(), starts[static_cast<size_t>(i)]) << what << " member " << i;
}

using trim_test::dist;
using trim_test::isRing;

// One loop of a read-back face: a ring whose coedges start at `starts` in
// order, each running from its start to its end vertex, its edge curve lying
// on the face's surface, and its parameter curve, where it has one, carried
// by the surface onto the vertices.
void expectLoop(const IGES_FaceTagHandle& face, const IGES_LoopTagHandle& loop,
                const std::vector<iges_genpoint3>& starts, const char* what) {
    constexpr double kTol = 1e-6;
    ASSERT_TRUE(loop) << what;
    EXPECT_TRUE(isRing(loop)) << what;
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
    ASSERT_EQ(coedges.Count(), static_cast<int>(starts.size())) << what;
    const Gk_Surface3Handle surface = face->wrappedSurface();
    ASSERT_TRUE(surface) << what;
    for (int i = 0; i < coedges.Count(); ++i) {
        SCOPED_TRACE(std::string(what) + " coedge " + std::to_string(i));
        const IGES_CoedgeTagHandle& c = coedges[i];
        ASSERT_TRUE(c->getEdge());
        ASSERT_TRUE(c->startVertex() && c->endVertex());
        const iges_genpoint3& want = starts[static_cast<size_t>(i)];
        const KIVOPoint3D start = c->startVertex()->getPoint(), end = c->endVertex()->getPoint();
        EXPECT_LT(dist(start, KIVOPoint3D(want.x(), want.y(), want.z())), kTol);
        // Each end must meet the start of the next coedge. For the last coedge the next one is the
        // first again, so the closing corner is checked as well.
        EXPECT_LT(dist(end, c->getNext()->startVertex()->getPoint()), kTol);
        const KIVOCurve3DHandle curve = c->getEdge()->wrappedCurve();
        ASSERT_TRUE(curve);
        const Gk_Domain d = c->getEdge()->getDomain();
        EXPECT_GT(d.length(), 0.0);
        for (int k = 0; k <= 8; ++k) {
            const KIVOPoint3D p = curve->eval(d.low() + k * d.length() / 8.0, nullptr);
            // Inverting a point onto the surface and evaluating there gives its counterpart on the
            // surface, so the distance measures how far the edge curve leaves it. Nine samples
            // also catch a curve that touches the surface at its ends alone.
            EXPECT_LT(dist(surface->eval(surface->invert(p, nullptr), nullptr), p), kTol) << "sample " << k;
        }
        // Boundaries written in model space alone may come back without parameter curves, so this
        // part is conditional. Where there is one, its end points are parameter pairs, and the
        // surface must carry them onto the two vertices.
        if (c->getPCurve()) {
            EXPECT_LT(dist(surface->eval(c->getStartPoint(), nullptr), start), kTol);
            EXPECT_LT(dist(surface->eval(c->getEndPoint(), nullptr), end), kTol);
        }
    }
}

const std::vector<iges_genpoint3> kOuter = {iges_genpoint3(0, 0, 0), iges_genpoint3(4, 0, 0), iges_genpoint3(4, 4, 0),
                                            iges_genpoint3(0, 4, 0)};
// The hole runs the same way round as the outer square. The points are compared in order, so a
// loop reversed on writing or reading would fail.
const std::vector<iges_genpoint3> kHole = {iges_genpoint3(1, 1, 0), iges_genpoint3(2, 1, 0), iges_genpoint3(2, 2, 0),
                                           iges_genpoint3(1, 2, 0)};

// The read-back entity is a sheet body's one valid face with two loops, the
// outer square then the hole (the first the face's outer loop when
// `firstOuter`, neither otherwise).
void expectSheetFace(const iges_entityHandle& back, bool firstOuter) {
    IGES_BodyTagHandle body(new IGES_BodyTag(back));
    ASSERT_EQ(body->getNumberOfTrimFaces(), 1);
    const IGES_FaceTagHandle face = body->getTrimFaceAt(0);
    EXPECT_TRUE(face->isValidFace());
    ASSERT_EQ(face->getNumberOfLoops(), 2);
    EXPECT_EQ(face->getLoopAt(0)->isOuterLoop(), firstOuter);
    EXPECT_FALSE(face->getLoopAt(1)->isOuterLoop());
    expectLoop(face, face->getLoopAt(0), kOuter, "outer");
    expectLoop(face, face->getLoopAt(1), kHole, "hole");
    // The loops and coedges are reached through the body's tree, so the body is released after
    // both loops have been checked.
    body->release();
}

TEST(SheetSeederReadBack, ASeededTrimmedSurfaceReadsBackWithItsBoundaries) {
    Gk_OptionDoc::clear();
    IGES_SheetBody s;
    ASSERT_TRUE(s.seedTrimBody(region({square(0, 0, 4, 4, true), square(1, 1, 2, 2, false)})));
    ReadBack r(iges_entityHandle(s.trimSurface().get()));
    const iges_trimsurf_144Handle t = kivoHandleCast<iges_trimsurf_144>(r.back);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->checkValidity());
    EXPECT_TRUE(t->surface);
    EXPECT_EQ(t->N1, 1);
    ASSERT_TRUE(t->outer);
    ASSERT_EQ(t->N2, 1);
    // The region lies on a plane and no option is set, so the default keeps the model curves
    // alone, and that preference must survive the file.
    EXPECT_EQ(t->outer->PREF, 2);
    expectStarts(t->outer->C, kOuter, "outer");
    expectStarts(t->inners[0]->C, kHole, "hole");
    // The outer boundary and the hole, each a ring of four coedges on the
    // plane.
    expectSheetFace(r.back, true);
}

TEST(SheetSeederReadBack, ASeededBoundedSurfaceReadsBackWithItsBoundaries) {
    Gk_OptionDoc::clear();
    IGES_SheetBody s;
    ASSERT_TRUE(s.seedBoundedBody(region({square(0, 0, 4, 4, true), square(1, 1, 2, 2, false)})));
    ReadBack r(iges_entityHandle(s.boundedSurface().get()));
    const iges_bddsurf_143Handle b = kivoHandleCast<iges_bddsurf_143>(r.back);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->checkValidity());
    EXPECT_TRUE(b->surface);
    ASSERT_EQ(b->N, 2);
    // The records are indexed just below, so the counts are asserted first; a boundary read back
    // without a record stops the test here.
    ASSERT_TRUE(b->boundaries.Count() == 2 && b->boundaries[0]->records.Count() >= 1 && b->boundaries[1]->records.Count() >= 1);
    expectStarts(b->boundaries[0]->records[0]->model_curve, kOuter, "outer");
    expectStarts(b->boundaries[1]->records[0]->model_curve, kHole, "hole");
    // A bounded surface names no outer boundary: neither loop is outer.
    expectSheetFace(r.back, false);
}

TEST(SheetSeederReadBack, ThePlaneFacesOfASolidGoOutAsTrimmedSheetsWithTheirLoops) {
    Gk_OptionDoc::clear();
    // The six faces lie on planes 190, which give no span: each takes the
    // extent of its boundary.
    const vandu_test::CubeFile cube(vandu_test::closedCubeOptions());
    const vandu_test::ComposedFile file(cube.c);
    const IGES_BodyTagHandle solid(new IGES_BodyTag(get_new_iges_entity(cube.solid, file.scan)));
    const KIVODynamicArray<IGES_FaceTagHandle> faces = solid->getFaces();
    // The regions are taken to be in the order of the solid's faces: the loop below compares
    // region f with face f.
    const KIVODynamicArray<Gk_RegionHandle> regions = solid->getEnvelope()->getRegionList();
    ASSERT_EQ(regions.Count(), 6);
    for (int f = 0; f < regions.Count(); ++f) {
        SCOPED_TRACE("face " + std::to_string(f));
        // This confirms the precondition of the test: the region has no range of its own, so
        // seeding succeeds only by way of the boundary's extent.
        EXPECT_TRUE(regions[f]->getSpan().isDegenerate());
        std::vector<iges_genpoint3> corners;
        // The expected corners come from the solid's own loop, so the sheet must keep both the
        // starting corner and the direction of the original face.
        for (const IGES_CoedgeTagHandle& c : faces[f]->getLoopAt(0)->getCoedges()) {
            const KIVOPoint3D p = c->startVertex()->getPoint();
            corners.emplace_back(p.x(), p.y(), p.z());
        }
        IGES_SheetBody s;
        ASSERT_TRUE(s.seedTrimBody(regions[f]));
        ReadBack r(iges_entityHandle(s.trimSurface().get()));
        ASSERT_TRUE(kivoHandleCast<iges_trimsurf_144>(r.back));
        IGES_BodyTagHandle sheet(new IGES_BodyTag(r.back));
        ASSERT_EQ(sheet->getNumberOfTrimFaces(), 1);
        const IGES_FaceTagHandle face = sheet->getTrimFaceAt(0);
        EXPECT_TRUE(face->isValidFace());
        ASSERT_EQ(face->getNumberOfLoops(), 1);
        EXPECT_TRUE(face->getLoopAt(0)->isOuterLoop());
        expectLoop(face, face->getLoopAt(0), corners, "outer");
        sheet->release();
    }
    // The solid is released after the loop, since each round still reads its corners and its
    // region from it.
    solid->release();
}

// A plane face bounded by 2D lines with a circular hole (a 2D ellipse),
// seeded under preference 4: every boundary goes out in parameter space
// alone, and reads back as the face with its square and its hole.
TEST(SheetSeederReadBack, LinesAndACircleInParameterSpaceReadBackAsTheFacesLoops) {
    Gk_OptionDoc::clear();
    setPref(4);
    Gk_ErrMgr::clearAsserts();
    std::vector<Gk_JordonHandle> sides;
    for (size_t i = 0; i < kOuter.size(); ++i) {
        // The remainder closes the square: the last side runs from corner 3, (0, 4), to corner (3
        // + 1) % 4 = 0, which is (0, 0).
        const iges_genpoint3 &p = kOuter[i], &q = kOuter[(i + 1) % kOuter.size()];
        const KIVOPoint3D a(p.x(), p.y(), 0), b(q.x(), q.y(), 0);
        const KIVOCurve2DHandle pcurve(new KIVOCurve2D(
            KIVOBaseCurve2DHandle(new KIVOLine2D(KIVOPoint2D(a.x(), a.y()), KIVOPoint2D(b.x() - a.x(), b.y() - a.y()))),
            Gk_LinMap(1.0, 0.0)));
        sides.push_back(Gk_JordonHandle(new Gk_Jordon(line3(a, b), dom(0, 1), a, b, Gk_Surface3Handle(), pcurve, nullptr)));
    }
    // The circle of radius 1 about (2, 2), once round from (3, 2).
    const KIVOPoint3D start(3, 2, 0);
    const KIVOCurve3DHandle circle(new KIVOCurve3D(
        KIVOBaseCurve3DHandle(new KIVOEllipse3D(KIVOPoint3D(2, 2, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0))),
        Gk_LinMap(1.0, 0.0)));
    const KIVOCurve2DHandle pcircle(new KIVOCurve2D(
        KIVOBaseCurve2DHandle(new KIVOEllipse2D(KIVOPoint2D(2, 2), KIVOPoint2D(1, 0), KIVOPoint2D(0, 1))),
        Gk_LinMap(1.0, 0.0)));
    // A full turn, so start and end are the same point and the hole is one curve. A contour of one
    // straight line is passed over as a hole, but this closed one must be kept.
    const Gk_JordonHandle hole(
        new Gk_Jordon(circle, dom(0, 2 * Gk_Def::KIVOPI), start, start, Gk_Surface3Handle(), pcircle, nullptr));
    IGES_SheetBody s;
    ASSERT_TRUE(s.seedTrimBody(region({contourOf(sides, true), contourOf({hole})})));
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    ReadBack r(iges_entityHandle(s.trimSurface().get()));
    const iges_trimsurf_144Handle t = kivoHandleCast<iges_trimsurf_144>(r.back);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->checkValidity());
    ASSERT_TRUE(t->outer);
    ASSERT_EQ(t->N2, 1);
    for (const iges_crvparsurf_142Handle& boundary : {t->outer, t->inners[0]}) {
        // All sides and the circle have a parameter curve, so preference 4 finds both contours
        // complete and needs no fallback to model space, even on a plane.
        EXPECT_EQ(boundary->PREF, 1);
        EXPECT_TRUE(boundary->B);
        EXPECT_FALSE(boundary->C);
    }
    const iges_compcur_102* outer = dynamic_cast<const iges_compcur_102*>(t->outer->B.get());
    const iges_compcur_102* inner = dynamic_cast<const iges_compcur_102*>(t->inners[0]->B.get());
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->getNumCurves(), 4);
    // The circle stays one member: it is not split into arcs as separate curves, and no closing
    // segment is added.
    ASSERT_EQ(inner->getNumCurves(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(isBSpline(outer->getCurve(i))) << i;
    EXPECT_TRUE(isBSpline(inner->getCurve(0)));

    IGES_BodyTagHandle body(new IGES_BodyTag(r.back));
    ASSERT_EQ(body->getNumberOfTrimFaces(), 1);
    const IGES_FaceTagHandle face = body->getTrimFaceAt(0);
    EXPECT_TRUE(face->isValidFace());
    ASSERT_EQ(face->getNumberOfLoops(), 2);
    EXPECT_TRUE(face->getLoopAt(0)->isOuterLoop());
    // Boundaries in parameter space alone give edges by their vertices; the
    // parameter curves carry the face's shape.
    const Gk_Surface3Handle surface = face->wrappedSurface();
    ASSERT_TRUE(surface);
    const std::vector<iges_genpoint3> holeStart = {iges_genpoint3(3, 2, 0)};
    for (int l = 0; l < 2; ++l) {
        const std::vector<iges_genpoint3>& starts = l == 0 ? kOuter : holeStart;
        const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = face->getLoopAt(l)->getCoedges();
        EXPECT_TRUE(isRing(face->getLoopAt(l))) << l;
        ASSERT_EQ(coedges.Count(), static_cast<int>(starts.size())) << l;
        for (int i = 0; i < coedges.Count(); ++i) {
            SCOPED_TRACE("loop " + std::to_string(l) + " coedge " + std::to_string(i));
            const IGES_CoedgeTagHandle& c = coedges[i];
            ASSERT_TRUE(c->getPCurve() && c->startVertex() && c->endVertex());
            const iges_genpoint3& want = starts[static_cast<size_t>(i)];
            const KIVOPoint3D start = c->startVertex()->getPoint(), end = c->endVertex()->getPoint();
            // The vertices have no model curves to come from here, so their position rests on the
            // parameter curves and the surface. The points must still come out at the original
            // corners.
            EXPECT_LT(dist(start, KIVOPoint3D(want.x(), want.y(), want.z())), 1e-9);
            EXPECT_LT(dist(surface->eval(c->getStartPoint(), nullptr), start), 1e-9);
            EXPECT_LT(dist(surface->eval(c->getEndPoint(), nullptr), end), 1e-9);
            // Along the curve: the square's side, or the circle.
            const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(c->getPCurve());
            ASSERT_NE(pcurve, nullptr);
            const Gk_Domain d = pcurve->getDomain();
            // The neighbouring corner is needed for the square's sides, where the samples must lie
            // between two corners. The hole has a single coedge and is measured from its centre
            // instead.
            const KIVOPoint3D next = l == 0 ? c->getNext()->startVertex()->getPoint() : start;
            for (int k = 0; k <= 8; ++k) {
                const KIVOPoint3D p = surface->eval(pcurve->eval(d.low() + k * d.length() / 8.0, nullptr), nullptr);
                EXPECT_NEAR(p.z(), 0.0, 1e-9) << k;
                if (l == 1) {
                    EXPECT_NEAR(dist(p, KIVOPoint3D(2, 2, 0)), 1.0, 1e-9) << k;
                } else {
                    // The two distances add up to the side's length only for a point on the side.
                    // On the side from (0, 0) to (4, 0), the point (1, 0) gives 1 + 3 = 4, while
                    // (1, 1) would give about 1.41 + 3.16 = 4.58.
                    EXPECT_NEAR(dist(start, p) + dist(p, next), dist(start, next), 1e-9) << k;
                }
            }
        }
    }
    body->release();
}

}  // namespace
