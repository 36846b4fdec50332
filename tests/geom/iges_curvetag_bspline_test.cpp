// B-spline curves 126 as kernel curves: weights, clamping, the closed flag,
// the periodic layout, the domain, the transform, reversal; the tag's knot
// insertion; closure and degeneracy of the built curve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "curvetag_support.h"
#include "spline_support.h"
#include "support/sink_lines.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_splineutil.h"
#include "vandu_engine/iges_system.h"

using namespace curvetag_test;
using namespace spline_test;
using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// Writes IGES entities into a composed file, or makes them in memory, builds curve tags on them
// and compares the kernel curve in the tag with a reference spline, a second tag or plain numbers.
// The usual path is params126 for the record, IgesComposer::add for its DE number, Tagged to
// compose and scan the file, and at() for the tag. The message sink, the reading or writing status
// and the unit id are global, so tests clear the sink before counting lines and put status and
// unit back afterwards.
constexpr double kPi = Gk_Def::KIVOPI;

// The points climb an elliptic helix with radii 3 and 2, 0.7 radians and 0.1 in z per step. No two
// coincide, so a curve on them is open unless a test copies a point.
std::vector<P4> arcPoints(int n) {
    std::vector<P4> pts;
    for (int i = 0; i < n; ++i) pts.push_back({std::cos(i * 0.7) * 3, std::sin(i * 0.7) * 2, 0.1 * i});
    return pts;
}

// The tag's curve is the spline over the tag's domain.
void expectFollows(const IGES_CurveTag& t, const KIVOBSpline3D& s) {
    // The domain comes from the tag, because the knots of an unclamped reference reach beyond the
    // part where both curves can be compared. The loop's 51 samples include both ends.
    const Gk_Domain d = t.getDomain();
    for (int i = 0; i <= 50; ++i) {
        const double u = d.start() + d.length() * i / 50.0;
        EXPECT_LT(distance(t.eval(u, nullptr), s.eval(u)), 1e-10) << u;
    }
}

// Owns the composed file, so the scan that at() hands to tagOn lives as long as the test's
// fixture. All entities must be added to the composer before this is constructed.
struct Tagged {
    explicit Tagged(const IgesComposer& c) : file(c) {}
    KIVOSequenceBaseCurveHandle at(int DE) { return tagOn(DE, file.scan); }
    ComposedFile file;
};

TEST(CurveTagBSpline, WeightsBelowTheToleranceBecomeOneAndPolynomialCurvesIgnoreThem) {
    const std::vector<P4> pts = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    IgesComposer c;
    // The four integers of params126 are degree, closed, polynomial and periodic. Here the
    // polynomial flag is 0, so weights count: 0 and -2 are replaced by 1, while 3 is kept.
    const int rational = c.add(126, params126(2, 0, 0, 0, {0, 0, 0, 1, 1, 1}, {0.0, -2.0, 3.0}, pts, 0, 1));
    // With the polynomial flag at 1 even the usable weights 5 and 7 must come out as 1.
    const int polynomial = c.add(126, params126(2, 0, 1, 0, {0, 0, 0, 1, 1, 1}, {5.0, 7.0, 0.0}, pts, 0, 1));
    Tagged f(c);
    const KIVOSequenceBaseCurveHandle r = f.at(rational), p = f.at(polynomial);
    ASSERT_TRUE(tag(r).gkCurve);
    EXPECT_EQ(tag(r).curveKind, 3);
    const KIVOBSpline3D& sr = splineOf(tag(r)).spline();
    EXPECT_EQ(sr.controlPoint(0).GetWeight(), 1.0);
    EXPECT_EQ(sr.controlPoint(1).GetWeight(), 1.0);
    EXPECT_EQ(sr.controlPoint(2).GetWeight(), 3.0);
    const KIVOBSpline3D& sp = splineOf(tag(p)).spline();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sp.controlPoint(i).GetWeight(), 1.0);
}

// An open quadratic on the uniform knots 0 ... n + 2: clamped at 2 and n,
// the same curve over [2, n].
TEST(CurveTagBSpline, OpenUnclampedCurveIsClampedAndCutToItsKnotDomain) {
    const int n = 5;
    std::vector<double> knots;
    // A spline of degree p on n points needs n + p + 1 knots: 5 + 2 + 1 = 8, the values 0 to 7.
    for (int i = 0; i <= n + 2; ++i) knots.push_back(i);
    const std::vector<P4> pts = arcPoints(n);
    IgesComposer c;
    const int de = c.add(126, params126(2, 0, 0, 0, knots, std::vector<double>(n, 1.0), pts, 2, n));
    Tagged f(c);
    const KIVOSequenceBaseCurveHandle h = f.at(de);
    IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve);
    // The kernel's list leaves out one outer knot at each end. Clamped in IGES form this would be
    // 2, 2, 2, 3, 4, 5, 5, 5; the kernel holds six of these, n + p - 1.
    EXPECT_EQ(knotsOf(splineOf(t).spline()), (std::vector<double>{2, 2, 3, 4, 5, 5}));
    EXPECT_EQ(t.getDomain(), Gk_Domain(2.0, 5.0, Gk_Def::FuzzKnot));
    // The reference keeps the unclamped knots, so agreement shows that clamping changed the
    // control points without moving the curve.
    expectFollows(t, spline(2, knots, pts));
}

// The tag's knot insertion on the full IGES list and the spline's on the
// kernel's list give the same points.
TEST(CurveTagBSpline, AddKnotInBothNumberings) {
    const std::vector<double> full = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    const std::vector<P4> pts = arcPoints(5);
    const KIVOBSpline3D s = spline(3, full, pts);
    // The tag has no entity behind it; it serves here just to call addKnot, which works on the
    // polygon and partition passed in.
    IGES_CurveTag t(iges_curveHandle(), false, false);
    Gk_Partition part(3, full.data(), static_cast<int>(full.size()), false);
    KIVOPolygonWeight3D poly = s.controlPoints();
    const int b = part.bsearch(1.0);
    // The last argument is the multiplicity to reach, not the number of knots to add. The knot 1
    // already occurs once, so nothing is inserted and the polygon keeps its five points.
    EXPECT_FALSE(t.addKnot(poly, part, b, 1));
    ASSERT_EQ(poly.size(), 5);
    EXPECT_FALSE(t.addKnot(poly, part, 7, 2));  // no such break
    // Going from multiplicity 1 to 2 inserts one knot and one point: 6 points of degree 3 need 6 +
    // 3 + 1 = 10 knots. Both poly and part are changed in place and must stay in step.
    EXPECT_TRUE(t.addKnot(poly, part, b, 2));
    ASSERT_EQ(poly.size(), 6);
    EXPECT_EQ(part.multiplicity(b), 2);
    EXPECT_EQ(part.n_knots(), 10);

    // The same insertion on the kernel's shorter knot list. The break is searched again in that
    // partition instead of reusing b, which belongs to the full list.
    IGES_BSpline3D kernel(s);
    EXPECT_FALSE(kernel.addKnot(kernel.knots().bsearch(1.0), 1));
    EXPECT_TRUE(kernel.addKnot(kernel.knots().bsearch(1.0), 2));
    ASSERT_EQ(kernel.size(), poly.size());
    for (int i = 0; i < poly.size(); ++i)
        EXPECT_LT((kernel.controlPoint(i).GetCoords() - poly[i].GetCoords()).Length(), 1e-12) << i;
    // Inserting a knot must not alter the shape, so the spline rebuilt from the changed partition
    // and polygon is compared with the untouched s over its whole span.
    expectSameCurve(KIVOBSpline3D(part, poly, false), s, 0.0, 2.0);
}

// Counts whole lines that equal the text, so a message with another DE number does not match.
int messagesOf(const std::string& text) { return vandu_test::sinkLinesEqualTo(text); }

TEST(CurveTagBSpline, WrongClosedFlagIsReportedWhileReadingAndTheGeometryWins) {
    std::vector<P4> open = arcPoints(6), closed = arcPoints(6);
    // The knots below are clamped, so the curve starts and ends on its outer control points;
    // making these equal closes it.
    closed.back() = closed.front();
    const std::vector<double> knots = {0, 0, 0, 1, 2, 3, 4, 4, 4};
    const std::vector<double> w(6, 1.0);
    IgesComposer c;
    const int saysClosed = c.add(126, params126(2, 1, 1, 0, knots, w, open, 0, 4));
    const int saysOpen = c.add(126, params126(2, 0, 1, 0, knots, w, closed, 0, 4));
    // First and last point coincide and the closed flag is set, yet three points are too few for a
    // closed quadratic.
    const int three = c.add(126, params126(2, 1, 1, 0, {0, 0, 0, 1, 1, 1}, {1, 1, 1},
                                           {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 0, 1));
    Tagged f(c);

    IGES_Def::current_status = 0;
    // Clearing after the file is scanned leaves just the lines produced by making the three tags.
    IGES_System::Instance.getSink().clearLines();
    const KIVOSequenceBaseCurveHandle a = f.at(saysClosed), b = f.at(saysOpen), q = f.at(three);
    EXPECT_EQ(messagesOf("Incorrect closed flag for bspline in input file. DE: " + std::to_string(saysClosed)), 1);
    EXPECT_EQ(messagesOf("Incorrect closed flag for bspline in input file. DE: " + std::to_string(saysOpen)), 1);
    // Two lines in total, one for each wrong flag, so the three-point curve is turned open without
    // a message.
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 2);
    // The kernel spline's periodic state follows the points and not the flag: open points give
    // false despite flag 1, closed points true despite flag 0.
    EXPECT_FALSE(splineOf(tag(a)).spline().isPeriodic());
    EXPECT_TRUE(splineOf(tag(b)).spline().isPeriodic());
    // A quadratic of three points is never closed.
    EXPECT_FALSE(splineOf(tag(q)).spline().isPeriodic());

    // While writing the flags stand as read and nothing is said.
    IGES_Def::current_status = 1;
    IGES_System::Instance.getSink().clearLines();
    // The same entity as for a, whose points are open. Under the writing status its flag 1 is
    // believed, so the result changes from false to true.
    const KIVOSequenceBaseCurveHandle a1(new IGES_CurveTag(tag(a).igesCurve, false, false));
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    EXPECT_TRUE(splineOf(tag(a1)).spline().isPeriodic());
    // The status is global; left at 1 it would change how later tags judge the flag.
    IGES_Def::current_status = 0;

    // A curve made in memory keeps its flags silently.
    iges_point3_array points;
    for (const P4& p : open) points.Add(p.x, p.y, p.z);
    KIVODynamicArray<double> knotArray, weightArray;
    for (double k : knots) knotArray.Add(k);
    for (double x : w) weightArray.Add(x);
    // The fourth argument is the closed flag, set here although the open points end apart. The
    // status is back to reading, so the silence comes from the curve's not having been read from a
    // file.
    const iges_curveHandle memory(new iges_bsplinecrv_126(6, 2, 0, 1, 1, 0, knotArray, weightArray, points,
                                                          iges_genpoint3(0, 0, 1), iges_xform_124Handle()));
    IGES_CurveTag m(memory, false, false);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    ASSERT_TRUE(m.gkCurve);
    EXPECT_TRUE(splineOf(m).spline().isPeriodic());
}

// IGES periodic data: the last p points repeat the first p over uniform
// knots; the tag's curve is the same data read open over its domain.
TEST(CurveTagBSpline, WrappedPeriodicLayoutEvaluatesLikeTheOpenReading) {
    // Five distinct points and the first two again make seven, which with degree 2 need the ten
    // knots 0 to 9. The domain runs from knot 2 to knot 7, five spans for five distinct points.
    std::vector<P4> pts = arcPoints(5);
    pts.push_back(pts[0]);
    pts.push_back(pts[1]);
    std::vector<double> knots;
    for (int i = 0; i < 10; ++i) knots.push_back(i);
    IgesComposer c;
    const int de = c.add(126, params126(2, 1, 1, 1, knots, std::vector<double>(7, 1.0), pts, 2, 7));
    Tagged f(c);
    IGES_System::Instance.getSink().clearLines();
    const KIVOSequenceBaseCurveHandle h = f.at(de);
    IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve);
    // The closed flag is right here although the first and last control points differ: the last
    // one repeats pts[1], not pts[0]. Comparing the outer points alone would wrongly report it.
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    EXPECT_EQ(t.getDomain(), Gk_Domain(2.0, 7.0, Gk_Def::FuzzKnot));
    expectFollows(t, spline(2, knots, pts));
}

TEST(CurveTagBSpline, DegenerateKnotsGiveNoCurve) {
    IgesComposer c;
    // Two points of degree 1 with the right number of knots, but all four are equal, so there is
    // no span to build a curve on.
    const int equal = c.add(126, params126(1, 0, 1, 0, {0, 0, 0, 0}, {1, 1}, {{0, 0, 0}, {1, 0, 0}}, 0, 1));
    Tagged f(c);
    const iges_curveHandle curve = get_new_iges_curve(equal, f.file.scan);
    ASSERT_TRUE(curve);
    IGES_CurveTag t(curve, false, false);
    EXPECT_FALSE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 0);
    // The domain can still be asked for without a curve and has the numbers of the entity's range,
    // 0 to 1.
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));

    // A curve in memory whose counts do not agree with its lists.
    const iges_point3_array points{iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0)};
    const KIVODynamicArray<double> w{1.0, 1.0};
    // Two points of degree 1 need 2 + 1 + 1 = 4 knots. The lists hold 5, 1 and 3, and each must
    // end without a curve.
    for (const KIVODynamicArray<double>& knots : {KIVODynamicArray<double>{0, 0, 1, 1, 1}, KIVODynamicArray<double>{0},
                                                  KIVODynamicArray<double>{0, 0, 1}}) {
        IGES_CurveTag m(iges_curveHandle(new iges_bsplinecrv_126(2, 1, 0, 0, 1, 0, knots, w, points,
                                                                  iges_genpoint3(0, 0, 1), iges_xform_124Handle())),
                        false, false);
        EXPECT_FALSE(m.gkCurve);
    }
}

TEST(CurveTagBSpline, DomainFromTheRangeAndTheKnots) {
    const std::vector<P4> pts = arcPoints(4);
    const std::vector<double> knots = {0, 0, 0, 0, 2, 2, 2, 2};
    const std::vector<double> w(4, 1.0);
    IgesComposer c;
    // The knots span 0 to 2, so the wider range -1 to 3 is cut back to them.
    const int covering = c.add(126, params126(3, 0, 1, 0, knots, w, pts, -1, 3));
    // A range within the knots is kept as given and narrows the domain to 0.5 to 1.5.
    const int inside = c.add(126, params126(3, 0, 1, 0, knots, w, pts, 0.5, 1.5));
    // A range of no length cannot be a domain; the tag falls back to that of its spline.
    const int point = c.add(126, params126(3, 0, 1, 0, knots, w, pts, 1, 1));
    Tagged f(c);
    const KIVOSequenceBaseCurveHandle a = f.at(covering), b = f.at(inside), d = f.at(point);
    EXPECT_EQ(tag(a).getDomain(), Gk_Domain(0.0, 2.0, Gk_Def::FuzzKnot));
    EXPECT_EQ(tag(b).getDomain(), Gk_Domain(0.5, 1.5, Gk_Def::FuzzKnot));
    EXPECT_EQ(tag(d).getDomain(), splineOf(tag(d)).spline().domain());
}

TEST(CurveTagBSpline, OwnTransformMovesTheDefinition) {
    const std::vector<P4> pts = arcPoints(4);
    const std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
    // A quarter turn about z followed by a shift of (1, 2, 3): the first control point (3, 0, 0)
    // goes to (1, 5, 3).
    const double rows[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    IgesComposer c;
    const int plain = c.add(126, params126(3, 0, 1, 0, knots, std::vector<double>(4, 1.0), pts, 0, 1));
    const int matrix = c.add(124, matrixParams(rows));
    ComposedEntity e = vandu_test::composedEntity(126, params126(3, 0, 1, 0, knots, std::vector<double>(4, 1.0), pts, 0, 1));
    // The entity refers to the matrix by its DE number, so the matrix has to be added first.
    e.transform = matrix;
    const int moved_ = c.addEntity(e);
    Tagged f(c);
    const KIVOSequenceBaseCurveHandle a = f.at(plain), b = f.at(moved_);
    const iges_xform_124 xform(rows);
    for (int i = 0; i <= 10; ++i)
        EXPECT_LT(distance(tag(b).eval(i / 10.0, nullptr), moved(tag(a).eval(i / 10.0, nullptr), xform)), 1e-12);
}

TEST(CurveTagBSpline, EntityTurnedByItsReverseRunsFromTheOldEnd) {
    const std::vector<P4> pts = arcPoints(5);
    IgesComposer c;
    // Weights and inner knots are uneven: 1 and 2.5 on 0 to 3 mirror to 2 and 0.5. A reversal that
    // turned the points but not the weights or knots would show.
    const int de = c.add(126, params126(2, 0, 0, 0, {0, 0, 0, 1, 2.5, 3, 3, 3}, {1, 2, 1, 0.5, 1}, pts, 0, 3));
    Tagged f(c);
    const KIVOSequenceBaseCurveHandle before = f.at(de);
    // The reversal works on a copy, so the curve behind the tag before keeps its direction.
    const iges_curveHandle turned = get_new_iges_curve(de, f.file.scan)->make_copy();
    turned->reverse();
    IGES_CurveTag after(turned, false, false);
    ASSERT_TRUE(after.gkCurve);
    // Reversal maps u to -u, so 0 to 3 becomes -3 to 0, and the new start at -3 is the old end at
    // 3.
    EXPECT_EQ(after.getDomain(), Gk_Domain(-3.0, 0.0, Gk_Def::FuzzKnot));
    for (int i = 0; i <= 20; ++i) {
        const double u = 3.0 * i / 20.0;
        EXPECT_LT(distance(after.eval(-u, nullptr), tag(before).eval(u, nullptr)), 1e-10) << u;
    }
}

// ---- Closure and degeneracy ----

TEST(CurveTagClosure, EnsureClosedAndIsClosed) {
    IgesComposer c;
    const int quarter = c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    const int circle = c.add(100, "0.,0.,0.,1.,0.,1.,0.");
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int clamped = c.add(126, params126(1, 0, 1, 0, {0, 0, 1, 1}, {1, 1}, {{0, 0, 0}, {3, 4, 0}}, 0, 1));
    Tagged f(c);
    double gap = 0.0;
    const KIVOSequenceBaseCurveHandle q = f.at(quarter), o = f.at(circle), l = f.at(line), s = f.at(clamped);
    EXPECT_TRUE(tag(q).isClosed() == false);
    // The gap is the distance between the ends before closing, here from (1, 0) to (0, 1). An arc
    // is closed by widening its domain to the full turn.
    EXPECT_TRUE(tag(q).ensureClosed(0.0, gap));
    EXPECT_NEAR(gap, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(tag(q).getDomain().start(), 0.0, 1e-12);
    EXPECT_NEAR(tag(q).getDomain().end(), 2.0 * kPi, 1e-12);
    EXPECT_TRUE(tag(q).isClosed());

    // A circle is closed already, so its domain must come back unchanged.
    const Gk_Domain full = tag(o).getDomain();
    EXPECT_TRUE(tag(o).ensureClosed(0.0, gap));
    EXPECT_NEAR(gap, 0.0, Gk_Def::FuzzReal);
    EXPECT_EQ(tag(o).getDomain(), full);
    EXPECT_TRUE(tag(o).isClosed());

    // A true result does not mean that the curve is closed: a line returns true with gap -1 and
    // stays open.
    EXPECT_TRUE(tag(l).ensureClosed(0.0, gap));
    EXPECT_EQ(gap, -1.0);
    EXPECT_FALSE(tag(l).isClosed());

    EXPECT_TRUE(tag(s).ensureClosed(0.0, gap));
    // The ends (0, 0) and (3, 4) are 5 apart. The clamped spline has its gap measured but is not
    // closed by the call.
    EXPECT_NEAR(gap, 5.0, 1e-12);
    EXPECT_FALSE(tag(s).isClosed());

    // An unclamped B-spline whose ends are apart.
    const KIVOBSpline3D unclamped = spline(2, {0, 1, 2, 3, 4, 5, 6}, arcPoints(4));
    // Seven single knots for four points of degree 2, so the curve does not begin or end on its
    // outer control points. The call then fails with gap -1.
    IGES_CurveTag u(KIVOCurve3DHandle(new KIVOCurve3D(
                        KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(unclamped))), Gk_LinMap())),
                    unclamped.domain());
    // The tag is made from a ready kernel curve, and the test sets the kind for a spline itself.
    u.curveKind = 3;
    EXPECT_FALSE(u.ensureClosed(0.0, gap));
    EXPECT_EQ(gap, -1.0);
    // One without points.
    IGES_CurveTag none(KIVOCurve3DHandle(new KIVOCurve3D(
                           KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D())), Gk_LinMap())),
                       Gk_Domain(0, 1));
    none.curveKind = 3;
    EXPECT_FALSE(none.ensureClosed(0.0, gap));
    EXPECT_EQ(gap, -1.0);
}

TEST(CurveTagClosure, FixCurveDegeneracySpreadsByTheFilesUnit) {
    const std::vector<double> knots = {0, 0, 1, 2, 2};
    // The first two points coincide, so with degree 1 the curve stands still over the knot span 0
    // to 1.
    const std::vector<P4> pts = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    IgesComposer c;
    const int de = c.add(126, params126(1, 0, 1, 0, knots, {1, 1, 1}, pts, 0, 2));
    Tagged f(c);
    struct Case {
        int unit;
        double distance;
    };
    // Both distances are 1e-8 metres: 1e-5 in millimetres for unit 2, and 1e-8 / 0.0254, about
    // 3.94e-7, in inches for unit 1.
    for (const Case& k : {Case{2, 1e-5}, Case{1, 1e-8 / 0.0254}}) {
        iges_options::ir_unit_id = k.unit;
        const KIVOSequenceBaseCurveHandle h = f.at(de);
        IGES_CurveTag& t = tag(h);
        ASSERT_TRUE(t.gkCurve);
        const Gk_Domain d = t.getDomain();
        // Kept for comparing addresses: the repair must put another curve object into the tag,
        // with domain and kind as before.
        const KIVOCurve3DHandle old = t.gkCurve;
        t.fixCurvedegeneracy();
        EXPECT_NE(t.gkCurve.get(), old.get());
        EXPECT_EQ(t.getDomain(), d);
        EXPECT_EQ(t.curveKind, 3);
        // The second point moves off the first along x, towards the third at (1, 0, 0), by exactly
        // the distance for the unit.
        EXPECT_NEAR(splineOf(t).spline().controlPoint(1).GetCoords().x(), k.distance, 1e-18);
    }
    // The unit id is global, so the loop's last value must not reach later tests.
    iges_options::ir_unit_id = 2;
}

}  // namespace
