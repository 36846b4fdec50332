// The wire body creator: the copious form of lines, the curve form (one
// curve, one composite of chained curves, separate curves when solids are
// written as wires or the curves do not meet), failed edges on the sink, the
// phase, the stage and the counters; the bodies written and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "representation/brep_creator_run.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_representation/iges_wire_creator.h"

namespace {

using brep_fakes::Edge;
using vandu_test::AttributeSource;
using vandu_test::SourceExporter;
using vandu_test::TypedDocument;

// One run of the creator over a model built by the test. A test sets the options after
// constructing the run, calls seed once, then compares the body, the sink, the phase and the
// counters with what it expects. The options are global, so constructing another run also switches
// them off for the earlier one.
struct WireRun {
    WireRun() : target(new IGES_DocumentTag(false, true)), source(new TypedDocument("FakeSource")),
                context(target.get(), source.get()) {
        vandu_test::startCreatorTest();
        // The failure counts are taken over the sink's kept lines, so lines from an earlier run
        // would be counted as well.
        IGES_System::Instance.getSink().clearLines();
        iges_options::set_iw_wire_as_copious(0);
        iges_options::set_iw_Solid_as_Wires(0);
    }
    // Puts the options back even when an assertion leaves the test early.
    ~WireRun() {
        iges_options::set_iw_wire_as_copious(0);
        iges_options::set_iw_Solid_as_Wires(0);
    }
    Edge* line(double x0, double y0, double x1, double y1) {
        // No vertex is passed from one edge to the next, so edges in these tests meet by having
        // equal coordinates.
        return model.line(model.vertex(x0, y0, 0), model.vertex(x1, y1, 0));
    }
    // The quarter arc of the unit circle about (cx, 0) from (cx + 1, 0).
    Edge* arc(double cx) {
        Edge* e = model.line(model.vertex(cx + 1, 0, 0), model.vertex(cx, 1, 0));
        e->curve = KIVOCurve3DHandle(new KIVOCurve3D(
            KIVOBaseCurve3DHandle(new KIVOEllipse3D(KIVOPoint3D(cx, 0, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0))),
            Gk_LinMap()));
        // The curve runs from angle 0 to a quarter turn, which matches the two vertices: with cx =
        // 0 it goes from (1, 0) to (0, 1).
        e->domain = Gk_Domain(0.0, Gk_Def::KIVOPI / 2);
        return e;
    }
    Edge* noCurve() {
        Edge* e = line(9, 9, 10, 10);
        // The edge keeps its vertices but has an empty curve handle, so making a curve from it
        // fails. Its far-off corners would be noticed if they found their way into a result.
        e->curve = KIVOCurve3DHandle();
        return e;
    }
    // Wraps the edges in a body, builds an exporter over it and runs the creator on the same
    // edges. Returns the creator's own answer and leaves its body in the run.
    bool seed(const std::vector<Edge*>& edges) {
        brep_fakes::Body* b = model.body();
        b->wireEdges = edges;
        exporter.reset(new SourceExporter({b}, source.get()));
        exporter->attributes = &attributes;
        // The counters are static and keep growing over the process, so they are noted just before
        // the creator works and tests check the difference.
        ncurve = iges_options::iw_ncurve;
        ccurve = iges_options::iw_ccurve;
        KIVOIgesWireCreator creator(exporter.get(), &context);
        KIVODynamicArray<void*> list;
        for (Edge* e : edges) list.Add(e);
        const bool result = creator.seed(list);
        // The handle is stored in the run because the creator is a local and ends with this call.
        body = creator.getBody();
        return result;
    }
    int sinkCount(const std::string& text) const { return vandu_test::sinkLinesEqualTo(text); }
    std::vector<long> done() const {
        return IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase.observable()->valuesOf(Gk_ProgressStep::Done);
    }
    int entityType(int i) const { return body->getEnt()[i]->entity_id(); }

    brep_fakes::Model model;
    AttributeSource attributes;
    // Declared before the context and the exporter, which are built on raw pointers to these
    // documents; members are destroyed in reverse order, so the users go first.
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    std::unique_ptr<SourceExporter> exporter;
    IGES_BodyTagHandle body;
    int ncurve = 0, ccurve = 0;
};

TEST(WireCreator, AStraightEdgeWithCopiousWiresIsAPolylineOfTwoPoints) {
    WireRun run;
    iges_options::set_iw_wire_as_copious(1);
    ASSERT_TRUE(run.seed({run.line(0, 0, 2, 0)}));
    ASSERT_EQ(run.body->getEnt().Count(), 1);
    // The count check above does not stop the test; this one does, before the first entity is
    // fetched.
    ASSERT_GE(run.body->getEnt().Count(), 1);
    const auto copious = kivoHandleCast<iges_copsdata_106_form12>(run.body->getEnt()[0]);
    ASSERT_TRUE(copious);
    EXPECT_EQ(copious->form(), 12);
    EXPECT_EQ(copious->getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(copious->getEndPoint(), iges_genpoint3(2, 0, 0));
    EXPECT_EQ(iges_options::iw_ncurve, run.ncurve + 1);
    // Both counters rise by one for a single polyline.
    EXPECT_EQ(iges_options::iw_ccurve, run.ccurve + 1);
}

TEST(WireCreator, ThePolylinePassesOverAnEdgeWithoutCurve) {
    WireRun run;
    iges_options::set_iw_wire_as_copious(1);
    ASSERT_TRUE(run.seed({run.line(0, 0, 1, 0), run.line(1, 0, 1, 1), run.noCurve()}));
    ASSERT_GE(run.body->getEnt().Count(), 1);
    const auto copious = kivoHandleCast<iges_copsdata_106_form12>(run.body->getEnt()[0]);
    ASSERT_TRUE(copious);
    // The polyline ends at (1, 1), not at (10, 10), the last vertex of the edge without a curve.
    EXPECT_EQ(copious->getEndPoint(), iges_genpoint3(1, 1, 0)) << "the end of the last curve made";
}

// The copious option is on, yet one edge that is not straight turns the whole wire to the curve
// form. The line ends at (1, 0), where the arc starts, so the two chain into one composite.
TEST(WireCreator, AnArcAmongTheEdgesGivesTheCurveForm) {
    WireRun run;
    iges_options::set_iw_wire_as_copious(1);
    ASSERT_TRUE(run.seed({run.line(-1, 0, 1, 0), run.arc(0)}));
    ASSERT_EQ(run.body->getEnt().Count(), 1);
    EXPECT_EQ(run.entityType(0), 102);
    EXPECT_EQ(run.body->getNumberOfWireEdges(), 2);
    EXPECT_EQ(iges_options::iw_ccurve, run.ccurve + 1);
}

// The failed edge lies between two lines that meet at (1, 0), so leaving it out still gives a
// chain of two.
TEST(WireCreator, AMiddleEdgeWithoutCurveFailsOnceInTheComposite) {
    WireRun run;
    ASSERT_TRUE(run.seed({run.line(0, 0, 1, 0), run.noCurve(), run.line(1, 0, 1, 1)}));
    EXPECT_EQ(run.sinkCount("Edge creation failed"), 1);
    EXPECT_EQ(run.sinkCount("Wire create failed"), 0);
    EXPECT_EQ(run.body->getNumberOfWireEdges(), 2);
    // Progress is reported by position in the list: edges 1 and 3 are done, and the failed second
    // edge reports no step.
    EXPECT_EQ(run.done(), (std::vector<long>{1, 3}));
    EXPECT_EQ(iges_options::iw_ncurve, run.ncurve + 1);
    // The composite counts once, not once for each of its two curves.
    EXPECT_EQ(iges_options::iw_ccurve, run.ccurve + 1);
}

TEST(WireCreator, SolidsAsWiresGiveSeparateCurves) {
    WireRun run;
    iges_options::set_iw_Solid_as_Wires(1);
    ASSERT_TRUE(run.seed({run.line(0, 0, 1, 0), run.noCurve(), run.line(1, 0, 1, 1)}));
    // In this mode the failed edge is reported with the other message, and the two good lines stay
    // apart although they meet at (1, 0).
    EXPECT_EQ(run.sinkCount("Wire create failed"), 1);
    ASSERT_EQ(run.body->getEnt().Count(), 2);
    EXPECT_EQ(run.entityType(0), 110);
    EXPECT_EQ(run.entityType(1), 110);
    EXPECT_EQ(iges_options::iw_ncurve, run.ncurve + 1);
    EXPECT_EQ(iges_options::iw_ccurve, run.ccurve + 2) << "one per curve added";
}

TEST(WireCreator, EdgesThatDoNotMeetAreSeparateCurves) {
    WireRun run;
    ASSERT_TRUE(run.seed({run.line(0, 0, 1, 0), run.line(5, 5, 6, 5)}));
    ASSERT_EQ(run.body->getEnt().Count(), 2);
    EXPECT_EQ(iges_options::iw_ccurve, run.ccurve + 2);
    WireRun reversed;
    // Both lines end at (1, 0), but the second starts at (2, 0). Chaining needs the end of one
    // curve at the start of the next, and the creator does not turn an edge round to get it.
    ASSERT_TRUE(reversed.seed({reversed.line(0, 0, 1, 0), reversed.line(2, 0, 1, 0)}));
    EXPECT_EQ(reversed.body->getEnt().Count(), 2);
}

TEST(WireCreator, NothingMadeIsFalse) {
    WireRun run;
    EXPECT_FALSE(run.seed({run.noCurve(), run.noCurve()}));
    EXPECT_TRUE(run.body->isEmpty());
    // Each failed edge puts its own line on the sink, even when nothing at all is made.
    EXPECT_EQ(run.sinkCount("Edge creation failed"), 2);
    WireRun copious;
    iges_options::set_iw_wire_as_copious(1);
    EXPECT_FALSE(copious.seed({}));
    EXPECT_TRUE(copious.body->isEmpty());
    // Constructing this run switches the copious option off again, so the empty list now goes
    // through the curve form.
    WireRun none;
    EXPECT_FALSE(none.seed({}));
    const Gk_Observable& phase = *IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase.observable();
    // The values pile up over the runs, so the last one belongs to the empty list: the phase gets
    // a maximum of 0 and is still closed.
    EXPECT_EQ(phase.valuesOf(Gk_ProgressStep::Max).back(), 0);
    EXPECT_TRUE(phase.isOver());
    const vandu_test::StageLog log = vandu_test::stageLog("WireEdge");
    ASSERT_FALSE(log.firings.empty());
    EXPECT_EQ(log.firings.back().count, 0);
    // The stage is also finished for an empty list, with a count of 0.
    EXPECT_TRUE(log.firings.back().finished);
}

TEST(WireCreator, TheEdgeCallbackLinksEverySourceEdge) {
    WireRun run;
    Edge* a = run.line(0, 0, 1, 0);
    Edge* b = run.arc(0);
    // The arc starts at (1, 0), where the line ends.
    ASSERT_TRUE(run.seed({a, b}));
    // The callback is looked up by entity name and by the two document types, so the source name
    // must equal the one given to the run's source document.
    const Gk_Observable& links =
        *Gk_ImportMachine::fetchCallbackForEntity("Edge", run.target->GetDocumentType(), "FakeSource", false)
             .observable();
    EXPECT_EQ(links.targetsOf(a).size(), 1u);
    // Each source edge has exactly one target, also when the edges are joined into one wire.
    EXPECT_EQ(links.targetsOf(b).size(), 1u);
}

// The body's entities written as roots and read back: the types of every
// entity of the file, in file order.
std::string writtenTypes(const IGES_BodyTagHandle& body) {
    // The status is 1 only while the file is written and goes back to 0 before the bytes are
    // scanned.
    IGES_Def::current_status = 1;
    KIVODynamicArray<iges_entityHandle> roots;
    for (const iges_entityHandle& e : body->getEnt()) {
        e->set_root(1);
        roots.Add(e);
    }
    const std::string bytes = vandu_test::writtenFile(roots);
    IGES_Def::current_status = 0;
    vandu_test::ScannedFile file(bytes);
    // A text no caller expects, so a file that cannot be scanned fails the comparison instead of
    // passing as empty.
    if (file.check() != 1) return "unreadable";
    std::string types;
    // Each number is followed by a space, so a search for "110 " matches the end of an entry; a
    // file of one polyline gives exactly "106 ".
    vandu_test::forEachEntry(*file, [&](int, int type) { types += std::to_string(type) + " "; });
    return types;
}

TEST(WireCreator, TheBodiesWriteAndReadBack) {
    WireRun copious;
    iges_options::set_iw_wire_as_copious(1);
    ASSERT_TRUE(copious.seed({copious.line(0, 0, 1, 0), copious.line(1, 0, 1, 1)}));
    EXPECT_EQ(writtenTypes(copious.body), "106 ");
    // This constructor resets the copious option, which is why the first body is written before
    // it.
    WireRun curves;
    ASSERT_TRUE(curves.seed({curves.line(-1, 0, 1, 0), curves.arc(0)}));
    const std::string types = writtenTypes(curves.body);
    EXPECT_NE(types.find("110 "), std::string::npos) << types;
    EXPECT_NE(types.find("100 "), std::string::npos) << types;
    EXPECT_NE(types.find("102 "), std::string::npos) << types;
}

}  // namespace
