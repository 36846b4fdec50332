// The sheet body creator: one face entity per region (144, or 143 by the
// sheet type), the bounded plane, the bare surface of an unbounded face (a
// planar one keeps its boundary), a rejected region on the sink, the stage,
// events, phase and counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "representation/brep_creator_run.h"
#include "support/sink_lines.h"
#include "tplgy/region_fakes.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_sheet_creator.h"

namespace {

using namespace region_test;

// Answers unbounded for the faces listed.
class Attributes : public vandu_test::AttributeSource {
public:
    // Keyed by the address that faceId returns. A test fills the set before seed, since the
    // creator asks during the seeding.
    std::set<const void*> unbounded;
    // Answers success for an unlisted element too, with the flag false, so such a face counts as
    // bounded rather than as a failed query.
    KIVRResult GetSurfaceUnboundedness(void* element, bool& flag) override {
        flag = unbounded.count(element) > 0;
        return KIVR_SUCCESS;
    }
};

// The option setters and sink are shared by the whole process, so a run puts the sheet options at
// their defaults on construction and again on destruction. A test therefore sets its own options
// after constructing the run, or the constructor would overwrite them.
struct SheetRun {
    SheetRun() : target(new IGES_DocumentTag(false, true)), source(new vandu_test::TypedDocument("FakeSource")),
                 context(target.get(), source.get()) {
        vandu_test::startCreatorTest();
        // Lines left by an earlier run would otherwise be included in what sinkCount returns.
        IGES_System::Instance.getSink().clearLines();
        IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsTrimmed);
        IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(false);
    }
    ~SheetRun() {
        IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsTrimmed);
        IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(false);
    }
    // A region of the plane z = 0 (or of `surface`), standing for source
    // face `face`.
    Gk_RegionHandle face(int id, const std::vector<Gk_ContourHandle>& contours,
                         const Gk_Surface3Handle& surface = plane(),
                         const Gk_Span& span = Gk_Span(dom(0, 4), dom(0, 4))) {
        Gk_RegionHandle r = region(contours, surface, span);
        // The progenitor id is the address of the slot in faces, the same one faceId gives. That
        // is how the unbounded set, the layers and the callback links are matched to this region;
        // id must stay within 0 to 7.
        r->setProgenitorId(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(&faces[id])));
        return r;
    }
    void* faceId(int id) { return &faces[id]; }
    // Runs one creator over the regions and keeps its body after the creator is gone. The body is
    // taken whatever the result, so a test can also inspect it after a false return.
    bool seed(const std::vector<Gk_RegionHandle>& regions) {
        exporter.reset(new vandu_test::SourceExporter({}, source.get()));
        exporter->attributes = &attributes;
        // The counters are globals that keep growing, so their values just before the seeding are
        // stored and the tests compare differences.
        nface = iges_options::iw_nface;
        cface = iges_options::iw_cface;
        KIVOIgesSheetCreator creator(exporter.get(), &context);
        const bool result = creator.seed(Gk_EnvelopeHandle(new Envelope(regions)));
        body = creator.getBody();
        return result;
    }
    int type(int i) const { return body->getEnt()[i]->entity_id(); }
    int sinkCount(const char* text) const { return vandu_test::sinkLinesEqualTo(text); }

    // Only the addresses of these slots matter; their values are never read.
    int faces[8] = {};
    Attributes attributes;
    // Declared before context because members are built in declaration order and context takes
    // pointers to both documents.
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    std::unique_ptr<vandu_test::SourceExporter> exporter;
    IGES_BodyTagHandle body;
    int nface = 0, cface = 0;
};

TEST(SheetCreator, TwoRegionsGiveTwoTrimmedOrTwoBoundedSurfaces) {
    for (bool bounded : {false, true}) {
        SheetRun run;
        if (bounded) IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsBounded);
        ASSERT_TRUE(run.seed({run.face(0, {square(0, 0, 1, 1, true)}), run.face(1, {square(2, 0, 3, 1, true)})}));
        ASSERT_EQ(run.body->getEnt().Count(), 2) << bounded;
        EXPECT_EQ(run.type(0), bounded ? 143 : 144);
        EXPECT_EQ(run.type(1), bounded ? 143 : 144);
        EXPECT_EQ(iges_options::iw_nface, run.nface + 2);
        EXPECT_EQ(iges_options::iw_cface, run.cface + 2);
        // The stage numbers the regions from 1, in the order of the envelope.
        EXPECT_EQ(vandu_test::stageLog("TrimFace").numbers, (std::vector<long>{1, 2}));
        // The callback is looked up under the target's document type and "FakeSource", the name
        // the source document was constructed with.
        const Gk_Observable& links =
            *Gk_ImportMachine::fetchCallbackForEntity("TrimFace", run.target->GetDocumentType(), "FakeSource", false)
                 .observable();
        EXPECT_EQ(links.targetsOf(run.faceId(0)).size(), 1u);
    }
}

TEST(SheetCreator, AnEnvelopeWithoutRegionsFiresAnEmptyStage) {
    SheetRun run;
    // With no region to convert seed answers false, yet the stage still fires its start, with a
    // count of 0, and its finish, and the phase ends.
    EXPECT_FALSE(run.seed({}));
    EXPECT_TRUE(run.body->isEmpty());
    const vandu_test::StageLog log = vandu_test::stageLog("TrimFace");
    ASSERT_EQ(log.firings.size(), 2u);
    EXPECT_EQ(log.firings[0].count, 0);
    EXPECT_TRUE(log.firings[1].finished);
    EXPECT_TRUE(IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase.observable()->isOver());
}

TEST(SheetCreator, ARejectedRegionIsReportedAndLeavesItsNumberUndone) {
    SheetRun run;
    // The middle region has no contour and is the one rejected. The result is still true because
    // the other two give entities.
    ASSERT_TRUE(run.seed({run.face(0, {square(0, 0, 1, 1, true)}), run.face(1, {}),
                          run.face(2, {square(2, 0, 3, 1, true)})}));
    EXPECT_EQ(run.body->getEnt().Count(), 2);
    // iw_nface counts the regions tried and iw_cface the entities made: three regions with one
    // rejected add 3 and 2.
    EXPECT_EQ(iges_options::iw_nface, run.nface + 3);
    EXPECT_EQ(iges_options::iw_cface, run.cface + 2);
    EXPECT_EQ(run.sinkCount("Trim face create failed"), 1);
    // The numbers are positions in the envelope, not a count of successes, so the third region
    // keeps 3 and the 2 is left out.
    EXPECT_EQ(vandu_test::stageLog("TrimFace").numbers, (std::vector<long>{1, 3}));
    EXPECT_EQ(IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase.observable()->valuesOf(Gk_ProgressStep::Done),
              (std::vector<long>{1, 3}));
}

TEST(SheetCreator, PlanarSheetsWithoutHolesBecomeBoundedPlanes) {
    SheetRun run;
    IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(true);
    ASSERT_TRUE(run.seed({run.face(0, {square(0, 0, 4, 4, true)}),
                          run.face(1, {square(0, 0, 4, 4, true), square(1, 1, 2, 2, false)})}));
    ASSERT_EQ(run.body->getEnt().Count(), 2);
    const iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(run.body->getEnt()[0]);
    // The cast gives a null handle for an entity of another type, so this stops the test before
    // the dereferences below.
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->form(), 1);
    EXPECT_TRUE(plane->boundingCurve);
    EXPECT_EQ(run.type(1), 144) << "a face with a hole stays";

    // Constructing a second run while the first is alive resets the shared options, which is why
    // the bounded plane option is set again here.
    SheetRun bounded;
    IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(true);
    IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsBounded);
    ASSERT_TRUE(bounded.seed({bounded.face(0, {square(0, 0, 4, 4, true)}),
                              bounded.face(1, {square(0, 0, 4, 4, true), square(1, 1, 2, 2, false)})}));
    // For a planar face without a hole the bounded plane option takes precedence over the sheet
    // type, which alone would give 143.
    EXPECT_EQ(bounded.type(0), 108);
    EXPECT_EQ(bounded.type(1), 143) << "two boundaries stay";
}

TEST(SheetCreator, AnUnboundedFaceGivesItsBareSurface) {
    SheetRun run;
    run.attributes.unbounded.insert(run.faceId(0));
    // The patch is not planar and has its own span of 0 to 1 in both directions, so the face can
    // go out as surface 128 without a trimming entity around it.
    ASSERT_TRUE(run.seed({run.face(0, {square(0, 0, 1, 1, true)}, bsplinePatch(), Gk_Span(dom(0, 1), dom(0, 1))),
                          run.face(1, {square(0, 0, 4, 4, true)})}));
    ASSERT_EQ(run.body->getEnt().Count(), 2);
    EXPECT_EQ(run.type(0), 128) << "the bare surface";
    EXPECT_EQ(run.type(1), 144);
}

// A plane 108 has no extent of its own: an unbounded face on one keeps its
// boundary, as a trimmed surface on the plane, or as a bounded plane with
// that option.
TEST(SheetCreator, AnUnboundedFaceOnAPlaneKeepsItsBoundary) {
    for (bool boundedPlanes : {false, true}) {
        SCOPED_TRACE(boundedPlanes);
        SheetRun run;
        IGES_OptionDoc::setOptWritePlaneAsSweep(false);
        IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(boundedPlanes);
        run.attributes.unbounded.insert(run.faceId(0));
        const bool seeded =
            run.seed({run.face(0, {square(0, 0, 4, 4, true)}), run.face(1, {square(0, 0, 4, 4, true)})});
        // Restored before the assertion, because a failed ASSERT leaves the test at once and the
        // destructor of SheetRun does not reset this option.
        IGES_OptionDoc::setOptWritePlaneAsSweep(true);
        ASSERT_TRUE(seeded);
        EXPECT_EQ(run.sinkCount("Trim face create failed"), 0);
        EXPECT_EQ(iges_options::iw_cface, run.cface + 2);
        const KIVODynamicArray<iges_entityHandle> made = run.body->getEnt();
        ASSERT_EQ(made.Count(), 2) << "both faces are kept by the body";
        for (int i = 0; i < 2; ++i) {
            if (!boundedPlanes) {
                const iges_trimsurf_144Handle trimmed = kivoHandleCast<iges_trimsurf_144>(made[i]);
                ASSERT_TRUE(trimmed);
                EXPECT_TRUE(kivoHandleCast<iges_plane_108>(trimmed->surface));
                continue;
            }
            const iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(made[i]);
            ASSERT_TRUE(plane);
            EXPECT_EQ(plane->form(), 1);
            EXPECT_TRUE(plane->boundingCurve);
        }
    }
}

// The level is asked once per face: by transferAttributes when layers are
// not transferred, by transferLayer alone when they are (the flag passed to
// transferAttributes is the layer option itself).
TEST(SheetCreator, TheLayerOptionIsTheLayerFlagOfTheAttributeTransfer) {
    for (bool layer : {false, true}) {
        SCOPED_TRACE(layer);
        SheetRun run;
        // Attribute transfer is on in both passes, so the only difference between them is the
        // layer option.
        IGES_OptionDoc::setOptTransferAttribToIges(true);
        IGES_OptionDoc::setOptTransferLayer(layer);
        // Two different layers, so that levels swapped between the faces would show.
        run.attributes[run.faceId(0)].layer = 6;
        run.attributes[run.faceId(1)].layer = 9;
        const bool seeded =
            run.seed({run.face(0, {square(0, 0, 1, 1, true)}), run.face(1, {square(2, 0, 3, 1, true)})});
        IGES_OptionDoc::setOptTransferAttribToIges(false);
        IGES_OptionDoc::setOptTransferLayer(false);
        ASSERT_TRUE(seeded);
        ASSERT_EQ(run.body->getEnt().Count(), 2);
        // Two faces give two queries in either pass; if both routes asked for the level, the count
        // would be 4.
        EXPECT_EQ(run.attributes.layerQueries, 2);
        EXPECT_EQ(run.body->getEnt()[0]->level(), 6);
        EXPECT_EQ(run.body->getEnt()[1]->level(), 9);
    }
}

}  // namespace
