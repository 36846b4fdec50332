// The point and sheet body creators filling an IGES document: the body the
// document saves loads back, through a reader document by the reading
// side's own road, as the points and faces made.
#include <gtest/gtest.h>

#include <string>

#include "kivo/host/kivo_census.h"
#include "representation/brep_creator_run.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "tplgy/region_fakes.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_acorn_creator.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_sheet_creator.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

// A writer document the creators fill from a fake source, its body saved
// and loaded again.
struct SavedBody {
    SavedBody() : document(new IGES_DocumentTag(false, true)), target(document),
                  source(new vandu_test::TypedDocument("FakeSource")), context(target.get(), source.get()) {
        vandu_test::startCreatorTest();
        vandu_test::fixWriteClock();
    }
    ~SavedBody() { IGES_ShellTag::emptyLookups(); }

    // The census of the bodies that the file saved with `body` loads into.
    KIVOBRepCensus saveAndLoad(const IGES_BodyTagHandle& body, const char* name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(document->appendSolid(body));
        document->SetSaveName(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native);
        EXPECT_EQ(document->DoSave(), 0);
        IGES_DocumentTag reader(true, false);
        KIVOIgesBRepExporter exporter(&reader);
        EXPECT_EQ(reader.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), KIVR_SUCCESS);
        EXPECT_EQ(exporter.DoPreProcess(), KIVR_SUCCESS);
        const KIVOBRepCensus census = kivoTakeBRepCensus(exporter);
        for (const IGES_BodyTagHandle& b : reader.getSolids()) b->release();
        return census;
    }

    IGES_DocumentTag* document;
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    vandu_test::TempDir dir;
};

TEST(BodyCreatorsDocument, FreePointsLoadBackAsPoints) {
    SavedBody saved;
    brep_fakes::Model model;
    brep_fakes::Body* b = model.body();
    b->freeVertices = {model.vertex(1, 2, 3), model.vertex(4, 5, 6), model.vertex(7, 8, 9)};
    iges_options::set_iw_write_FreePoint(1);
    vandu_test::SourceExporter exporter({b}, saved.source.get());
    KIVOIgesAcornCreator creator(&exporter, &saved.context);
    creator.seed(b);
    ASSERT_EQ(creator.getBody()->getNumEnt(), 3);

    // Free points are read only when asked for.
    iges_options::set_ir_read_FreePoint(1);
    const KIVOBRepCensus census = saved.saveAndLoad(creator.getBody(), "points.igs");
    iges_options::set_ir_read_FreePoint(0);
    // One body of each root point.
    EXPECT_EQ(census.bodies, 3);
    EXPECT_EQ(census.vertexBodies, 3);
    EXPECT_EQ(census.freeVertices, 3);
    EXPECT_EQ(census.faces + census.trimFaces + census.wireEdges, 0);
    EXPECT_EQ(census.box.low(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(census.box.high(), KIVOPoint3D(7, 8, 9));
}

// Two squares of z = 0, the second with a hole, as trimmed or as bounded
// surfaces.
TEST(BodyCreatorsDocument, SheetsLoadBackWithTheirFacesAndLoops) {
    using namespace region_test;
    for (bool bounded : {false, true}) {
        SCOPED_TRACE(bounded ? "bounded" : "trimmed");
        SavedBody saved;
        IGES_OptionDoc::setExportSheetType(bounded ? IGES_OptionDoc::SheetAsBounded : IGES_OptionDoc::SheetAsTrimmed);
        vandu_test::SourceExporter exporter({}, saved.source.get());
        KIVOIgesSheetCreator creator(&exporter, &saved.context);
        const bool seeded = creator.seed(Gk_EnvelopeHandle(new Envelope(std::vector<Gk_RegionHandle>{
            region({square(0, 0, 1, 1, true)}), region({square(2, 0, 4, 2, true), square(2.5, 0.5, 3, 1, false)})})));
        IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::SheetAsTrimmed);
        ASSERT_TRUE(seeded);

        const KIVOBRepCensus census = saved.saveAndLoad(creator.getBody(), "sheet.igs");
        // One body of each root face.
        EXPECT_EQ(census.bodies, 2);
        EXPECT_EQ(census.sheetBodies, 2);
        EXPECT_EQ(census.trimFaces, 2);
        EXPECT_EQ(census.trimLoops, 3);
        EXPECT_EQ(census.box.low(), KIVOPoint3D(0, 0, 0));
        EXPECT_EQ(census.box.high(), KIVOPoint3D(4, 2, 0));
    }
}

// Answers unbounded for every face.
class AllUnbounded : public vandu_test::AttributeSource {
public:
    KIVRResult GetSurfaceUnboundedness(void*, bool& flag) override {
        flag = true;
        return KIVR_SUCCESS;
    }
};

// A face on a plane 108 its source calls unbounded still loads back as a
// face with its loop, written as a trimmed surface or as a bounded plane.
TEST(BodyCreatorsDocument, AnUnboundedFaceOnAPlaneLoadsBackAsAFace) {
    using namespace region_test;
    for (bool boundedPlanes : {false, true}) {
        SCOPED_TRACE(boundedPlanes ? "bounded plane" : "trimmed");
        SavedBody saved;
        IGES_OptionDoc::setOptWritePlaneAsSweep(false);
        IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(boundedPlanes);
        AllUnbounded unbounded;
        vandu_test::SourceExporter exporter({}, saved.source.get());
        exporter.attributes = &unbounded;
        KIVOIgesSheetCreator creator(&exporter, &saved.context);
        const bool seeded = creator.seed(
            Gk_EnvelopeHandle(new Envelope(std::vector<Gk_RegionHandle>{region({square(0, 0, 3, 2, true)})})));
        IGES_OptionDoc::setOptWritePlaneAsSweep(true);
        IGES_OptionDoc::setOptWritePlanarSheetAsBoundedPlane(false);
        ASSERT_TRUE(seeded);

        const KIVOBRepCensus census = saved.saveAndLoad(creator.getBody(), "unbounded.igs");
        EXPECT_EQ(census.sheetBodies, 1);
        EXPECT_EQ(census.faces + census.trimFaces, 1);
        EXPECT_EQ(census.box.low(), KIVOPoint3D(0, 0, 0));
        EXPECT_EQ(census.box.high(), KIVOPoint3D(3, 2, 0));
    }
}

}  // namespace
