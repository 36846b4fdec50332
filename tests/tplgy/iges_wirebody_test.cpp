// The wire body: edges of curves, composites, curves on surfaces and linear
// parametric splines, dot vertices of points, the vertex list of the edges
// and the transform of the whole body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_curve.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_wirebody.h"

namespace {

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

// The tests watch this shared sink by difference: they take lineCount() before a body is made and
// compare it afterwards, so lines written earlier by other tests do not matter.
KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

// The DE number of the refused entity follows directly after the blank, so a test can compare the
// whole last line of the sink with this text plus the number.
const char* const kRefused = "Entity failed to get converted. DE: ";

// Wire bodies made in a test, unhooked at its end, with the shell's lookups
// empty before and after.
class Bodies {
public:
    Bodies() { IGES_ShellTag::emptyLookups(); }
    ~Bodies() {
        // The loop runs before the member vector is destroyed, so each body is unhooked while its
        // handle still keeps it alive. The lookups are emptied only after that.
        for (const Iges_WireBodyHandle& b : m_bodies) b->unHook();
        IGES_ShellTag::emptyLookups();
    }
    // A copy would hold the same handles and unhook the same bodies a second time, so copying is
    // ruled out.
    Bodies(const Bodies&) = delete;
    Bodies& operator=(const Bodies&) = delete;
    // The reference stays good when a later call makes the vector grow: growth relocates the
    // handles, not the bodies they point to. Tests rely on this when they hold two bodies at once.
    // It ends with the Bodies object.
    Iges_WireBody& make(const iges_entityHandle& e) {
        m_bodies.push_back(Iges_WireBodyHandle(new Iges_WireBody(e)));
        return *m_bodies.back();
    }

private:
    std::vector<Iges_WireBodyHandle> m_bodies;
};

// A composed file and its entities through the factory.
struct File {
    explicit File(const IgesComposer& c) : file(c) {}
    // Several tests ask for the same DE more than once and expect the same entity object back,
    // either by comparing pointers or by reading changes that a wire body made to it.
    iges_entityHandle operator[](int de) { return get_new_iges_entity(de, file.scan); }
    vandu_test::ComposedFile file;
};

KIVOPoint3D at(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

// An empty edge handle or an edge without an entity gives 0, which is no type the tests expect. A
// missing edge then shows up as a failed comparison and not as a null access.
int typeOf(const IGES_EdgeTagHandle& e) {
    const iges_entityHandle entity = e ? e->getIGESEntity() : iges_entityHandle();
    return entity ? entity->entity_id() : 0;
}

// The parameters of a line in the plane z = 0. std::to_string writes six decimals, so an offset as
// small as 5e-7 cannot go through here and has to be written out as text.
std::string line(double x1, double y1, double x2, double y2) {
    auto r = [](double v) { return std::to_string(v); };
    return r(x1) + "," + r(y1) + ",0.," + r(x2) + "," + r(y2) + ",0.";
}

// The count comes first, then the DE numbers, as a composite curve wants them: {3, 5} gives
// "2,3,5".
std::string pointers(std::initializer_list<int> des) {
    std::string s = std::to_string(des.size());
    for (int de : des) s += "," + std::to_string(de);
    return s;
}

// A four-pole cubic B-spline over [0, 1] through the given control points.
std::string fourPoles(const std::vector<KIVOPoint3D>& p) {
    // After the six leading integers come eight knots, four 0 and four 1, and then four weights of
    // 1. The weights being equal, the curve is a plain cubic Bezier that starts at the first pole
    // and ends at the last.
    std::string s = "3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.";
    for (const KIVOPoint3D& q : p) s += "," + std::to_string(q.x()) + "," + std::to_string(q.y()) + "," + std::to_string(q.z());
    // The parameter range 0 to 1 and the plane normal (0, 0, 1) close the record.
    return s + ",0.,1.,0.,0.,1.";
}

// The edge's curve at a parameter of its domain, 0 the low end, 1 the high.
KIVOPoint3D curveAt(const IGES_EdgeTagHandle& e, double s) {
    // The parameter is scaled into the edge's own domain, so callers need not know it: on a domain
    // [2, 6], s = 0.5 evaluates at 4.
    const Gk_Domain d = e->getDomain();
    return e->wrappedCurve()->eval(d.low() + s * (d.high() - d.low()), nullptr);
}

// Three rows of four values, the last of each row being the translation. The rotation is the
// identity, so (1, 2, 3) goes to (11, 2, 3).
const char* const kShift10 = "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.";

// ---- Edges from curves ----

TEST(WireBody, NestedCompositeGivesItsCurvesInOrderAndOneEntity) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0), 0, "00010000");
    // Centre (1, 1), start (1, 0), end (2, 1): a quarter circle that begins where the first line
    // ends and ends where the second begins. The vertex checks below need these exact meetings.
    const int arc = c.add(100, "0.,1.,1.,1.,0.,2.,1.", 0, "00010000");
    const int b = c.add(110, line(2, 1, 2, 3), 0, "00010000");
    const int inner = c.add(102, pointers({a, arc}), 0, "00010000");
    const int outer = c.add(102, pointers({inner, b}));
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[outer]);
    // The inner composite is opened in place, so its line and arc come before the outer member b.
    // Neither composite gives an edge of its own.
    ASSERT_EQ(w.getNumberOfWireEdges(), 3);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(0)), 110);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(1)), 100);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(2)), 110);
    ASSERT_EQ(w.getNumEnt(), 1);
    EXPECT_EQ(w.getEntities()[0]->DE_line(), outer);
    // The chain shares its vertices: line, arc and line meet end to end.
    EXPECT_EQ(w.getWireEdgeAt(0)->getEndVertex(), w.getWireEdgeAt(1)->getStartVertex());
    EXPECT_EQ(w.getWireEdgeAt(1)->getEndVertex(), w.getWireEdgeAt(2)->getStartVertex());
    // Three edges have six ends; the two joints are shared, which leaves 6 - 2 = 4 vertices.
    EXPECT_EQ(w.GetNumberOfWireVertices(), 4);
}

TEST(WireBody, CopiousMemberWithoutTwoPointsIsPassedOverSilently) {
    // Read from a file such data never reaches a composite; made in memory
    // it does.
    const KIVODynamicArray<iges_genpoint3Handle> same{new iges_genpoint3(1, 0, 0), new iges_genpoint3(1, 0, 0)};
    iges_compcur_102Handle composite(new iges_compcur_102());
    composite->addCurve(iges_curveHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr)));
    composite->addCurve(iges_curveHandle(new iges_copsdata_106_form12(2, same, iges_xform_124Handle())));
    composite->addCurve(iges_curveHandle(new iges_line_110(iges_genpoint3(1, 0, 0), iges_genpoint3(1, 1, 0), nullptr)));
    Bodies bodies;
    const long lines = sink().lineCount();
    Iges_WireBody& w = bodies.make(iges_entityHandle(composite.get()));
    ASSERT_EQ(w.getNumberOfWireEdges(), 2);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(0)), 110);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(1)), 110);
    EXPECT_EQ(w.getNumEnt(), 1);
    // An unchanged line count shows that the member was dropped without a message, unlike an
    // entity refused as a whole, which is named by its DE number.
    EXPECT_EQ(sink().lineCount(), lines);
}

TEST(WireBody, VerticesAreSharedWithinOneEntityOnly) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0));
    // The second line starts 5e-7 from where the first ends.
    const int b = c.add(110, "1.0000005,0.,0.,1.,1.,0.");
    const int comp = c.add(102, pointers({a, b}));
    File f(c);
    Bodies bodies;
    Iges_WireBody& joined = bodies.make(f[comp]);
    ASSERT_EQ(joined.getNumberOfWireEdges(), 2);
    EXPECT_EQ(joined.getWireEdgeAt(0)->getEndVertex(), joined.getWireEdgeAt(1)->getStartVertex());
    Iges_WireBody& apart = bodies.make(f[a]);
    // Matching of end points is confined to the entity being added. The same two lines that shared
    // a vertex as members of the composite keep two here, so the count is 4 and not 3.
    apart.addWire(f[b]);
    ASSERT_EQ(apart.getNumberOfWireEdges(), 2);
    EXPECT_NE(apart.getWireEdgeAt(0)->getEndVertex(), apart.getWireEdgeAt(1)->getStartVertex());
    EXPECT_EQ(apart.getNumEnt(), 2);
    EXPECT_EQ(apart.GetNumberOfWireVertices(), 4);
}

TEST(WireBody, CurveOnSurfaceGivesTheEdgeOfItsModelSpaceCurve) {
    IgesComposer c;
    const int plane = c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.", 0, "00010000");
    const int model = c.add(110, line(0, 0, 2, 0), 0, "00010000");
    // The second value is the surface and the fourth the model-space curve; the 0 between them
    // says that there is no parameter-space curve.
    const std::string params = "1," + std::to_string(plane) + ",0," + std::to_string(model) + ",2";
    const int onSurface = c.add(142, params);
    // The transform of a 142 places its model-space curve.
    const int shift = c.add(124, kShift10);
    ComposedEntity moved = vandu_test::composedEntity(142, params);
    moved.transform = shift;
    const int placed = c.addEntity(moved);
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[onSurface]);
    ASSERT_EQ(w.getNumberOfWireEdges(), 1);
    EXPECT_EQ(w.getWireEdgeAt(0)->getEndVertex()->getPoint(), at(2, 0, 0));
    ASSERT_EQ(w.getNumEnt(), 1);
    EXPECT_EQ(w.getEntities()[0]->entity_id(), 110);
    EXPECT_EQ(w.getEntities()[0]->DE_line(), model);
    Iges_WireBody& m = bodies.make(f[placed]);
    ASSERT_EQ(m.getNumberOfWireEdges(), 1);
    // The line runs from x = 0 to x = 2 and the 142 moves it by 10. Start vertex and curve are
    // checked separately, since a transform applied to only one of them would pull the edge apart.
    EXPECT_EQ(m.getWireEdgeAt(0)->getStartVertex()->getPoint(), at(10, 0, 0));
    EXPECT_EQ(curveAt(m.getWireEdgeAt(0), 1.0), at(12, 0, 0));
}

TEST(WireBody, CurveOnSurfaceWithoutModelSpaceCurveAddsNothingAndIsNamed) {
    IgesComposer c;
    const int uv = c.add(110, line(0, 0, 1, 1), 0, "00010000");
    // Here the third value is set and the fourth is 0: a parameter-space curve without a
    // model-space one.
    const int onSurface = c.add(142, "1,0," + std::to_string(uv) + ",0,1");
    File f(c);
    // The entity itself must count as valid, so that the refusal below comes from the missing
    // model-space curve and not from a bad record.
    ASSERT_TRUE(f[onSurface]->checkValidity());
    Bodies bodies;
    const long lines = sink().lineCount();
    Iges_WireBody& w = bodies.make(f[onSurface]);
    EXPECT_EQ(w.getNumberOfWireEdges(), 0);
    EXPECT_EQ(w.getNumEnt(), 0);
    EXPECT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), kRefused + std::to_string(onSurface));
}

TEST(WireBody, PointIsADotVertexAtItsPlaceInModelSpace) {
    IgesComposer c;
    const int shift = c.add(124, kShift10);
    ComposedEntity moved = vandu_test::composedEntity(116, "1.,2.,3.");
    moved.transform = shift;
    const int p = c.addEntity(moved);
    const int q = c.add(116, "1.,2.,3.");
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[p]);
    w.addWire(f[q]);
    ASSERT_EQ(w.getNumberOfDotVertices(), 2);
    EXPECT_EQ(w.getDotVertexAt(0)->getPoint(), at(11, 2, 3));
    EXPECT_EQ(w.getDotVertexAt(1)->getPoint(), at(1, 2, 3));
    EXPECT_EQ(w.getNumberOfWireEdges(), 0);
    EXPECT_EQ(w.getNumEnt(), 2);
    EXPECT_EQ(w.GetNumberOfWireVertices(), 0);
    // Dot vertices are kept apart from the vertex list, which is filled from the edges alone. With
    // no edges the list is empty and index 0 is already out of range.
    EXPECT_EQ(w.GetWireVertexAt(0), nullptr);
}

TEST(WireBody, LinearParametricSplineGivesOneEdgePerSegmentWithLength) {
    // Three linear segments: (0,0,0)-(1,0,0), a point at (1,0,0), (1,0,0)-(1,2,0).
    const std::string segments =
        "0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,"
        "1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,"
        "1.,0.,0.,0.,0.,2.,0.,0.,0.,0.,0.,0.,";
    // The closing values of the record are x = 1, y = 2 and z = 0, each followed by three zeros.
    // They agree with the end of the third segment.
    const std::string tail = "1.,0.,0.,0.,2.,0.,0.,0.,0.,0.,0.,0.";
    IgesComposer c;
    // The break points 0, 1, 2, 3 give every segment a parameter length of 1, so an end point is
    // the constant plus the linear coefficient: in the third segment y = 0 + 2 * 1 = 2.
    const int spline = c.add(112, "1,1,3,3,0.,1.,2.,3.," + segments + tail);
    const int shift = c.add(124, kShift10);
    ComposedEntity moved = vandu_test::composedEntity(112, "1,1,3,3,0.,1.,2.,3.," + segments + tail);
    moved.transform = shift;
    const int placed = c.addEntity(moved);
    File f(c);
    Bodies bodies;
    const long lines = sink().lineCount();
    Iges_WireBody& w = bodies.make(f[spline]);
    // The middle segment has no length and is passed over, leaving two of the three. The edges on
    // either side of the gap still share the vertex at (1, 0, 0), as checked below.
    ASSERT_EQ(w.getNumberOfWireEdges(), 2);
    EXPECT_EQ(typeOf(w.getWireEdgeAt(0)), 110);
    EXPECT_EQ(w.getWireEdgeAt(0)->getStartVertex()->getPoint(), at(0, 0, 0));
    EXPECT_EQ(w.getWireEdgeAt(1)->getEndVertex()->getPoint(), at(1, 2, 0));
    EXPECT_EQ(w.getWireEdgeAt(0)->getEndVertex(), w.getWireEdgeAt(1)->getStartVertex());
    ASSERT_EQ(w.getNumEnt(), 1);
    EXPECT_EQ(w.getEntities()[0]->DE_line(), spline);
    // The chords stand where the spline's transform puts it.
    Iges_WireBody& m = bodies.make(f[placed]);
    ASSERT_EQ(m.getNumberOfWireEdges(), 2);
    EXPECT_EQ(m.getWireEdgeAt(0)->getStartVertex()->getPoint(), at(10, 0, 0));
    EXPECT_EQ(m.getWireEdgeAt(1)->getEndVertex()->getPoint(), at(11, 2, 0));
    EXPECT_EQ(sink().lineCount(), lines);
}

TEST(WireBody, FourPoleSplineWithTwoDeadEndLegsHasItsInnerPolesMoved) {
    struct Case {
        std::vector<KIVOPoint3D> poles;
        // Only the first case has both end legs of zero length, poles 0 and 1 together and poles 2
        // and 3 together. With one such leg, or none, the poles must stay as they were.
        bool moved;
    } cases[] = {
        {{at(0, 0, 0), at(0, 0, 0), at(3, 0, 0), at(3, 0, 0)}, true},
        {{at(0, 0, 0), at(0, 0, 0), at(2, 1, 0), at(3, 0, 0)}, false},
        {{at(0, 0, 0), at(1, 1, 0), at(2, 1, 0), at(3, 0, 0)}, false},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(126, fourPoles(k.poles));
        File f(c);
        Bodies bodies;
        Iges_WireBody& w = bodies.make(f[de]);
        ASSERT_EQ(w.getNumberOfWireEdges(), 1);
        // The poles are read back from the entity after the body was made, because the move is
        // done on the entity itself and not only on the kernel curve.
        const iges_bsplinecrv_126Handle s = kivoHandleCast<iges_bsplinecrv_126>(f[de]);
        const double d = k.moved ? Gk_Def::FuzzPos : 0.0;
        for (int i = 0; i < 4; ++i) {
            const double shift = i == 1 || i == 2 ? d : 0.0;
            const iges_genpoint3 p = *s->GetControlPointAt(i);
            // The shift goes to x, y and z alike. In the first case, with d for FuzzPos, pole 1
            // goes from (0, 0, 0) to (d, d, d) and pole 2 from (3, 0, 0) to (3 + d, d, d). The
            // given poles have z = 0, so the shift alone is the expected z.
            EXPECT_EQ(p, iges_genpoint3(k.poles[i].x() + shift, k.poles[i].y() + shift, shift)) << i;
        }
        // The ends stay where the file puts them.
        EXPECT_EQ(w.getWireEdgeAt(0)->getStartVertex()->getPoint(), k.poles[0]);
        EXPECT_EQ(w.getWireEdgeAt(0)->getEndVertex()->getPoint(), k.poles[3]);
    }
}

TEST(WireBody, DegeneracyOptionFixesTheFirstEntityOnly) {
    // Degree 1 over three poles, the first two at one place.
    const std::string params = "2,1,0,0,1,0,0.,0.,1.,2.,2.,1.,1.,1.,0.,0.,0.,0.,0.,0.,1.,0.,0.,0.,2.";
    IgesComposer c;
    const int first = c.add(126, params);
    // The same parameters under a second DE: whatever differs between the two edges comes from the
    // order in which they enter the body, not from the data.
    const int later = c.add(126, params);
    File f(c);
    // Looks at the kernel curve behind the edge, not at the IGES entity. The cast is unchecked and
    // holds because both edges come from B-splines.
    auto pole1 = [](const IGES_EdgeTagHandle& e) {
        const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(e->getCurve());
        return static_cast<const KIVOBSCurve3D&>(*tag->gkCurve->getBase()).spline().controlPoint(1).GetCoords();
    };
    IGES_OptionDoc::initialize();
    // Both passes use the same file. The pass with the option off comes second and must find the
    // pole at 0 again, so a fix made in the first pass may not carry over.
    for (bool on : {true, false}) {
        IGES_OptionDoc::setFixCurveDegeneracy(on);
        Bodies bodies;
        Iges_WireBody& w = bodies.make(f[first]);
        w.addWire(f[later]);
        ASSERT_EQ(w.getNumberOfWireEdges(), 2);
        EXPECT_EQ(pole1(w.getWireEdgeAt(0)).x() > 0.0, on);
        EXPECT_EQ(pole1(w.getWireEdgeAt(1)).x(), 0.0);
    }
    // The option is global and outlives the test, so it is left switched off for the tests that
    // follow.
    IGES_OptionDoc::setFixCurveDegeneracy(false);
}

TEST(WireBody, IndicesOutsideTheArraysGiveEmptyHandles) {
    IgesComposer c;
    const int l = c.add(110, line(0, 0, 1, 0));
    const int p = c.add(116, "1.,2.,3.");
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[l]);
    w.addWire(f[p]);
    // The body holds one edge and one dot vertex, so -1 and 1 are the nearest indices outside both
    // arrays.
    for (int i : {-1, 1}) {
        EXPECT_FALSE(w.getWireEdgeAt(i)) << i;
        EXPECT_FALSE(w.getDotVertexAt(i)) << i;
    }
    EXPECT_TRUE(w.getWireEdgeAt(0));
    EXPECT_TRUE(w.getDotVertexAt(0));
    // Information counts from 1.
    EXPECT_EQ(w.getIGESInfo(1).get(), f[l].get());
    EXPECT_FALSE(w.getIGESInfo(0));
    // The body has two entities but one edge. Number 2 is empty because the information follows
    // the edges, and the dot vertex is not counted.
    EXPECT_FALSE(w.getIGESInfo(2));
}

TEST(WireBody, CurveWithoutKernelCurveIsNamedAndLeftOut) {
    IgesComposer c;
    // A centre line gives no B-spline, so no kernel curve.
    const int centre = c.add(106, "1,2,0.,0.,0.,1.,1.", 20);
    const int l = c.add(110, line(0, 0, 1, 0));
    File f(c);
    Bodies bodies;
    const long lines = sink().lineCount();
    Iges_WireBody& w = bodies.make(f[centre]);
    EXPECT_EQ(w.getNumberOfWireEdges(), 0);
    EXPECT_EQ(w.getNumEnt(), 0);
    // The conversion names the form, the wire body the entity.
    EXPECT_EQ(sink().lineCount(), lines + 2);
    EXPECT_EQ(sink().lastLine(), kRefused + std::to_string(centre));
    // A refused entity does not spoil the body: a curve added afterwards still gives its edge.
    w.addWire(f[l]);
    EXPECT_EQ(w.getNumberOfWireEdges(), 1);
}

TEST(WireBody, FreeCopiousDataUnderATranslationIsPlacedOnce) {
    IgesComposer c;
    const int shift = c.add(124, kShift10);
    // Three points, (0, 0, 0), (1, 0, 0) and (1, 1, 0), joined by two segments. On reading they
    // come back as a composite curve with two members, as the cast below demands.
    ComposedEntity e = vandu_test::composedEntity(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", "00000000", 12);
    e.transform = shift;
    c.addEntity(e);
    vandu_test::TempDir dir;
    const std::string path = dir.file("in.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(path.c_str(), 1, count, roots), 1);
    ASSERT_EQ(roots.Count(), 1);
    const iges_compcur_102Handle composite = kivoHandleCast<iges_compcur_102>(roots[0]);
    ASSERT_TRUE(composite);
    ASSERT_TRUE(composite->get_xform());
    Bodies bodies;
    Iges_WireBody& w = bodies.make(roots[0]);
    ASSERT_EQ(w.getNumberOfWireEdges(), 2);
    ASSERT_EQ(w.GetNumberOfWireVertices(), 3);
    // The first point stands at x = 10. Placing both the pieces and the composite would give 20,
    // placing neither would give 0.
    EXPECT_EQ(w.GetWireVertexAt(0)->getPoint(), at(10, 0, 0));
    EXPECT_EQ(w.GetWireVertexAt(1)->getPoint(), at(11, 0, 0));
    EXPECT_EQ(w.GetWireVertexAt(2)->getPoint(), at(11, 1, 0));
    EXPECT_EQ(curveAt(w.getWireEdgeAt(1), 1.0), at(11, 1, 0));
    // The entities keep what the file says: the composite its transform,
    // the pieces their points.
    EXPECT_EQ(composite->getCurve(0)->getStartPoint(), iges_genpoint3(0, 0, 0));
}

// ---- The vertex list ----

TEST(WireVertexList, OpenChainListsItsVerticesInOrderOnce) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0));
    const int b = c.add(110, line(1, 0, 1, 1));
    const int d = c.add(110, line(1, 1, 0, 1));
    const int comp = c.add(102, pointers({a, b, d}));
    const int later = c.add(110, line(5, 5, 6, 6));
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[comp]);
    // This first call builds the vertex list. Three edges in an open chain have 3 + 1 = 4
    // vertices.
    ASSERT_EQ(w.GetNumberOfWireVertices(), 4);
    const KIVOPoint3D expected[] = {at(0, 0, 0), at(1, 0, 0), at(1, 1, 0), at(0, 1, 0)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.GetWireVertexAt(i)->getPoint(), expected[i]) << i;
    // The list holds plain pointers to the vertices that the edges own, not copies, so moving an
    // edge's vertex is seen through the list.
    EXPECT_EQ(w.GetWireVertexAt(0), w.getWireEdgeAt(0)->getStartVertex().get());
    EXPECT_EQ(w.GetWireVertexAt(4), nullptr);
    EXPECT_EQ(w.GetWireVertexAt(-1), nullptr);
    // Built once: a curve added afterwards leaves the list as it was.
    w.addWire(f[later]);
    EXPECT_EQ(w.getNumberOfWireEdges(), 4);
    EXPECT_EQ(w.GetNumberOfWireVertices(), 4);
    // A repeated fill returns the size of the list that is already there. The added line would
    // have brought two more vertices.
    EXPECT_EQ(w.FillWireVertexList(), 4);
}

TEST(WireVertexList, ClosedCircleHasOneVertex) {
    IgesComposer c;
    // Start and end are both (1, 0) around the centre (0, 0), which makes the arc a full circle.
    // Its edge begins and ends at one vertex, listed once.
    const int circle = c.add(100, "0.,0.,0.,1.,0.,1.,0.");
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[circle]);
    ASSERT_EQ(w.getNumberOfWireEdges(), 1);
    EXPECT_EQ(w.GetNumberOfWireVertices(), 1);
    EXPECT_EQ(w.GetWireVertexAt(0)->getPoint(), at(1, 0, 0));
}

TEST(WireVertexList, EdgeWithoutVerticesAddsNoEntry) {
    // A composite member whose kernel curve cannot be built still gives an
    // edge; it has no vertices, and the list holds no null for it.
    iges_compcur_102Handle composite(new iges_compcur_102());
    composite->addCurve(iges_curveHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr)));
    // Degree 1 over two poles needs four knots, 2 + 1 + 1; with only two of them no kernel curve
    // can be made.
    const KIVODynamicArray<double> knots{0.0, 1.0};
    const KIVODynamicArray<double> weights{1.0, 1.0};
    const iges_point3_array poles{iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0)};
    composite->addCurve(iges_curveHandle(new iges_bsplinecrv_126(1, 1, 0, 0, 1, 0, knots, weights, poles,
                                                                 iges_genpoint3(0, 0, 1), iges_xform_124Handle())));
    Bodies bodies;
    Iges_WireBody& w = bodies.make(iges_entityHandle(composite.get()));
    ASSERT_EQ(w.getNumberOfWireEdges(), 2);
    ASSERT_FALSE(w.getWireEdgeAt(1)->getStartVertex());
    EXPECT_EQ(w.GetNumberOfWireVertices(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(w.GetWireVertexAt(i), nullptr);
    // The transform has to pass over the edge without vertices and still move the line: its end
    // goes from (1, 0, 0) to (2, 0, 0).
    w.apply(KIVOMorph3D(2.0));
    EXPECT_EQ(w.GetWireVertexAt(1)->getPoint(), at(2, 0, 0));
}

// ---- Transforms ----

TEST(WireBodyTransform, SharedVertexMovesOnce) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0));
    const int b = c.add(110, line(1, 0, 1, 1));
    const int comp = c.add(102, pointers({a, b}));
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[comp]);
    ASSERT_EQ(w.GetNumberOfWireVertices(), 3);
    IGES_VertexTag* shared = w.GetWireVertexAt(1);
    w.apply(KIVOMorph3D(2.0));
    // Both edges refer to this vertex. Moved once, x goes from 1 to 2; moved once for each edge it
    // would be 4.
    EXPECT_EQ(shared->getPoint(), at(2, 0, 0));
    EXPECT_EQ(w.GetWireVertexAt(1), shared);
    EXPECT_EQ(w.GetWireVertexAt(2)->getPoint(), at(2, 2, 0));
    // The curve must be scaled along with the vertices, or the edge would no longer end at its end
    // vertex.
    EXPECT_EQ(curveAt(w.getWireEdgeAt(1), 1.0), at(2, 2, 0));
}

TEST(WireBodyTransform, DotVerticesMoveOnceEach) {
    IgesComposer c;
    const int p = c.add(116, "1.,2.,3.");
    const int q = c.add(116, "-1.,0.,0.");
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[p]);
    w.addWire(f[q]);
    w.apply(KIVOMorph3D(KIVOPoint3D(0, 0, 5)));
    EXPECT_EQ(w.getDotVertexAt(0)->getPoint(), at(1, 2, 8));
    EXPECT_EQ(w.getDotVertexAt(1)->getPoint(), at(-1, 0, 5));
}

// A dot vertex holds a copy of its point: while IGES is read the point entity
// stays as the file has it; while it is written the entity is what goes out,
// so it moves with the body.
TEST(WireBodyTransform, PointEntitiesMoveOnlyWhileWriting) {
    for (const int status : {0, 1}) {
        SCOPED_TRACE(status == 1 ? "writing" : "reading");
        // The status is global and is read when the body is transformed, so it is set before the
        // body is made and put back to 0 after the loop.
        IGES_Def::current_status = status;
        const iges_point_116Handle point(new iges_point_116(iges_genpoint3(1, 2, 3), iges_xform_124Handle()));
        point->setValidity(true);
        Bodies bodies;
        Iges_WireBody& w = bodies.make(iges_entityHandle(point.get()));
        w.apply(KIVOMorph3D(2.0));
        EXPECT_EQ(w.getDotVertexAt(0)->getPoint(), at(2, 4, 6));
        EXPECT_EQ(point->getPoint(), status == 1 ? iges_genpoint3(2, 4, 6) : iges_genpoint3(1, 2, 3));
    }
    IGES_Def::current_status = 0;
}

TEST(WireBodyTransform, AMotionAndItsInverseRestoreEverything) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0));
    const int arc = c.add(100, "0.,1.,1.,1.,0.,2.,1.");
    const int comp = c.add(102, pointers({a, arc}));
    const int p = c.add(116, "1.,2.,3.");
    File f(c);
    Bodies bodies;
    Iges_WireBody& w = bodies.make(f[comp]);
    w.addWire(f[p]);
    // Collects the places in a fixed order: three wire vertices, the dot vertex, then the middles
    // of the two edges, six in all. The lists taken before and after can therefore be compared
    // index by index.
    auto places = [&] {
        std::vector<KIVOPoint3D> out;
        for (int i = 0; i < w.GetNumberOfWireVertices(); ++i) out.push_back(w.GetWireVertexAt(i)->getPoint());
        out.push_back(w.getDotVertexAt(0)->getPoint());
        for (const IGES_EdgeTagHandle& e : w.getWireEdges()) out.push_back(curveAt(e, 0.5));
        return out;
    };
    const std::vector<KIVOPoint3D> before = places();
    // A quarter turn about z, a translation and a scale of 2.5. Mixing them shows up an inverse
    // that undoes the parts in the wrong order.
    const KIVOMorph3D m(KIVOAffine3D(KIVOPoint3D(0, 1, 0), KIVOPoint3D(-1, 0, 0), KIVOPoint3D(0, 0, 1)),
                        KIVOPoint3D(3, -2, 7), 2.5);
    w.apply(m);
    const std::vector<KIVOPoint3D> moved = places();
    ASSERT_EQ(moved.size(), before.size());
    ASSERT_EQ(moved.size(), before.size());
    // The first vertex is the origin, which rotation and scale leave in place, so this checks that
    // the translation had an effect. Without it, a transform that did nothing would pass the test.
    EXPECT_GT((moved[0] - before[0]).Length(), 1.0);
    w.apply(m.inverse());
    const std::vector<KIVOPoint3D> after = places();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT((after[i] - before[i]).Length(), 1e-12) << i;
}

// ---- In a body tag ----

TEST(WireBodyTag, CurvesAndPointsMakeTheWireKind) {
    IgesComposer c;
    const int a = c.add(110, line(0, 0, 1, 0));
    const int b = c.add(110, line(1, 0, 1, 1));
    const int comp = c.add(102, pointers({a, b}));
    const int p = c.add(116, "4.,-2.,3.");
    // Despite its name this is the DE of a transform matrix, not of a plane.
    const int plane = c.add(124, kShift10);
    File f(c);
    IGES_BodyTagHandle body(new IGES_BodyTag(f[comp]));
    EXPECT_TRUE(body->IsWireBody());
    EXPECT_FALSE(body->IsVertexBody());
    // While the body counts as a wire it returns itself here. Once it holds a dot vertex the
    // result is null, though the edges are still there.
    EXPECT_EQ(body->fetchWire(), body.get());
    EXPECT_EQ(body->getIgesEntType(), 2);
    EXPECT_FALSE(body->isEmpty());
    EXPECT_EQ(body->getNumberOfWireEdges(), 2);
    EXPECT_EQ(body->GetNumberOfWireVertices(), 3);
    EXPECT_EQ(body->GetWireVertexAt(1), body->getWireEdgeAt(1)->getStartVertex().get());
    EXPECT_EQ(body->getIGESEntity(), f[comp]);
    // Information numbers start at 1 and edge indices at 0, so number 2 belongs to edge 1.
    EXPECT_EQ(body->getIGESInfo(2), body->getWireEdgeAt(1)->getIGESInfo());
    EXPECT_FALSE(body->getIGESInfo(3));
    // A point makes the wire a vertex body, edges and all; a transform
    // matrix is of no kind.
    body->addEnt(f[p]);
    body->addEnt(f[plane]);
    EXPECT_FALSE(body->IsWireBody());
    EXPECT_TRUE(body->IsVertexBody());
    EXPECT_EQ(body->fetchWire(), nullptr);
    EXPECT_EQ(body->getNumberOfDotVertices(), 1);
    // The composite and the point. The matrix was not taken in.
    EXPECT_EQ(body->getNumEnt(), 2);
    ASSERT_EQ(body->getEnt().Count(), 2);
    EXPECT_EQ(body->getEnt()[1], f[p]);
    // The box takes the edge vertices and the dot vertex.
    KIVOBox3D box(KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 0));
    body->GetBoundingBox(box);
    EXPECT_EQ(box.low(), at(0, -2, 0));
    EXPECT_EQ(box.high(), at(4, 1, 3));
    body->apply(KIVOMorph3D(2.0));
    EXPECT_EQ(body->GetWireVertexAt(1)->getPoint(), at(2, 0, 0));
    EXPECT_EQ(body->getDotVertexAt(0)->getPoint(), at(8, -4, 6));
}

TEST(WireBodyTag, AWireThatKeptNothingIsEmpty) {
    IgesComposer c;
    const int uv = c.add(110, line(0, 0, 1, 1), 0, "00010000");
    const int onSurface = c.add(142, "1,0," + std::to_string(uv) + ",0,1");
    File f(c);
    IGES_BodyTagHandle body(new IGES_BodyTag(f[onSurface]));
    // The kind is set by the type of the entity handed in, not by what came of it: a body can be a
    // wire and empty at once.
    EXPECT_TRUE(body->IsWireBody());
    EXPECT_TRUE(body->isEmpty());
    EXPECT_EQ(body->getIgesEntType(), 2);
    EXPECT_FALSE(body->getIGESEntity());
}

// ---- The corpus ----

Iges_WireBodyHandle wireOf(const iges_entityHandle& e) {
    return Iges_WireBodyHandle(new Iges_WireBody(e));
}

TEST(WireBodyCorpus, FreePointsAndSplinesOfF112x) {
    iges_options::ir_read_FreePoint = 1;
    const std::string path = vandu_test::corpusDir() + "/files/bench__f112x.igs";
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    int points = 0, edges = 0, splines = 0;
    for (const iges_entityHandle& root : roots) {
        // Every root starts with empty lookups and its body is unhooked before the next one is
        // made, so no root can find vertices or edges left by another.
        IGES_ShellTag::emptyLookups();
        Iges_WireBodyHandle w = wireOf(root);
        points += w->getNumberOfDotVertices();
        if (root->entity_id() == 112) {
            ++splines;
            EXPECT_GT(w->getNumberOfWireEdges(), 0);
        }
        edges += w->getNumberOfWireEdges();
        w->unHook();
    }
    IGES_ShellTag::emptyLookups();
    EXPECT_EQ(points, 15);
    EXPECT_EQ(splines, 2);
    EXPECT_GT(edges, 0);
}

TEST(WireBodyCorpus, EveryCurveRootGivesAnEdge) {
    // Roots of curve types that give no edge, by file and DE number: none
    // in this corpus.
    const std::vector<std::string> expected = {};
    std::vector<std::string> without;
    int curves = 0, sampleCurves = 0;
    ASSERT_TRUE(vandu_test::corpusPresent());
    for (const std::string& name : vandu_test::corpusFiles()) {
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        // A file that the reader does not accept is left out and not counted as a failure. The
        // totals checked at the end make sure that this has not emptied the test.
        if (api_iges_read(path.c_str(), 0, count, roots) != 1) continue;
        for (const iges_entityHandle& root : roots) {
            const int type = root->entity_id();
            // The type 142 is asked for by itself, next to the curve types, because it gives an
            // edge through its model-space curve.
            if (!IGES_GeomUtil::isACurve(type) && type != 142) continue;
            ++curves;
            if (name == "igesio__sample_curves.igs") ++sampleCurves;
            IGES_BodyTagHandle body(new IGES_BodyTag(root));
            if (body->getNumberOfWireEdges() == 0) without.push_back(name + " " + std::to_string(root->DE_line()));
            // Listed and moved without harm: an edge has at most two vertices.
            EXPECT_LE(body->GetNumberOfWireVertices(), 2 * body->getNumberOfWireEdges());
            body->apply(KIVOMorph3D(2.0));
        }
    }
    IGES_ShellTag::emptyLookups();
    EXPECT_GT(curves, 0);
    // Without this and the check above, a corpus in which no curve was reached would leave the
    // list empty and pass.
    EXPECT_GT(sampleCurves, 0);
    EXPECT_EQ(without, expected);

}

}  // namespace
