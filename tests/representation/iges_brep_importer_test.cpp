// The B-rep importer of the writing side over fake source bodies: which
// solids it keeps, how it refuses or rewrites the others, the phases it
// closes on every way out, and what the document makes of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kivo/document/kivo_brep_views.h"
#include "representation/brep_creator_run.h"
#include "support/sink_lines.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_assembly_importer.h"
#include "vandu_representation/iges_brep_importer.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

using vandu_test::SourceExporter;

// ImportTrim recorded, so the fall-back of a solid that is not closed can
// be seen without writing faces.
class RecordingImporter : public KIVOIgesBRepImporter {
public:
    using KIVOIgesBRepImporter::KIVOIgesBRepImporter;
    static constexpr KIVRResult kTrimAnswer = 0x1234;
    int trimCalls = 0;
    bool trimSawTopologyView = false;
    KIVRResult ImportTrim(KIVOBRepExporter* exporter, void*, Gk_ImportContext*, bool) override {
        ++trimCalls;
        trimSawTopologyView = dynamic_cast<KIVOTopologyAsTrim*>(exporter) != nullptr;
        return kTrimAnswer;
    }
};

// An importer on a writer IGES document, a source document and exporter,
// and the import context between them, with the engine started and the
// phases and the sink cleared.
struct ImportRun {
    ImportRun()
        : target(new IGES_DocumentTag(false, true)),
          source(new brep_fakes::TypedDocument("FakeSource")),
          context(target.get(), source.get()) {
        vandu_test::startCreatorTest();
        IGES_OptionDoc::ImportPhase.observable()->reset();
        IGES_OptionDoc::ImportSurfacePhase.observable()->reset();
        IGES_System::Instance.getSink().clearLines();
        IGES_Def::current_status = 0;
    }
    SourceExporter& exporterOf(brep_fakes::Body* b) {
        exporter.reset(new SourceExporter({b}, source.get()));
        return *exporter;
    }
    IGES_DocumentTag& document() { return static_cast<IGES_DocumentTag&>(*target.get()); }
    // A body of one lump whose shell is a single square face: none of its
    // four edges has a partner.
    brep_fakes::Body* singleFaceSolid() {
        std::vector<brep_fakes::Edge*> edges;
        brep_fakes::Face* f =
            model.face({model.vertex(0, 0, 0), model.vertex(1, 0, 0), model.vertex(1, 1, 0), model.vertex(0, 1, 0)},
                       edges);
        brep_fakes::Body* b = model.body();
        b->lumps.push_back(model.lump(model.shell({f})));
        b->edges = edges;
        return b;
    }
    Gk_ObsWraper callback(const char* kind) const {
        return Gk_ImportMachine::fetchCallbackForEntity(kind, target->GetDocumentType(), "FakeSource", false);
    }
    static bool phaseOver() { return IGES_OptionDoc::ImportPhase.observable()->isOver(); }
    static bool surfacePhaseOver() { return IGES_OptionDoc::ImportSurfacePhase.observable()->isOver(); }
    static int sinkLinesWith(const std::string& text) { return vandu_test::sinkLinesContaining(text); }

    brep_fakes::Model model;
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    std::unique_ptr<SourceExporter> exporter;
};

TEST(IgesBRepImporter, ClosedBoxIsKeptWithBothPhasesClosed) {
    ImportRun run;
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* cube = run.model.cube();
    EXPECT_EQ(importer.ImportTopology(&run.exporterOf(cube), cube, &run.context), 0);
    ASSERT_EQ(importer.GetNumberOfBodies(), 1);
    const IGES_BodyTag* body = static_cast<IGES_BodyTag*>(importer.GetBodyAt(0));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsTopologyBody());
    EXPECT_EQ(body->getNumberOfFaces(), 6);
    EXPECT_TRUE(run.phaseOver());
    EXPECT_TRUE(run.surfacePhaseOver());
    EXPECT_EQ(IGES_Def::current_status, 1);
    EXPECT_EQ(iges_options::iw_cmsbo, 1);
}

// A solid with edges of one coedge only: rewritten as faces when face
// output is on, refused with a line on the sink when it is off; either way
// the solid is not kept and not counted.
TEST(IgesBRepImporter, SolidWithoutPartnersIsRewrittenOrRefused) {
    for (const bool faces : {true, false}) {
        SCOPED_TRACE(faces ? "face output on" : "face output off");
        ImportRun run;
        IGES_OptionDoc::setImportFacesForWrite(faces);
        RecordingImporter importer(&run.document());
        brep_fakes::Body* single = run.singleFaceSolid();
        const int tried = iges_options::iw_nmsbo, made = iges_options::iw_cmsbo;

        const KIVRResult result = importer.ImportTopology(&run.exporterOf(single), single, &run.context);

        EXPECT_EQ(importer.GetNumberOfBodies(), 0);
        EXPECT_EQ(iges_options::iw_nmsbo, tried);
        EXPECT_EQ(iges_options::iw_cmsbo, made);
        EXPECT_TRUE(run.phaseOver());
        EXPECT_TRUE(run.surfacePhaseOver());
        if (faces) {
            EXPECT_EQ(result, RecordingImporter::kTrimAnswer);
            EXPECT_EQ(importer.trimCalls, 1);
            EXPECT_TRUE(importer.trimSawTopologyView);
            EXPECT_EQ(run.sinkLinesWith("not written"), 0);
        } else {
            EXPECT_EQ(result, 0x1000001);
            EXPECT_EQ(importer.trimCalls, 0);
            EXPECT_EQ(run.sinkLinesWith("Solid body 1 not written"), 1);
        }
    }
}

// A source solid whose new 186 would fail the reader's own check (two
// coedges of one edge run the same way) is not written as a solid, which
// would read back as a sheet: it goes out as faces, or is refused when face
// output is off, and the sink says why either way.
TEST(IgesBRepImporter, SolidFailingTheReadersCheckIsRewrittenOrRefusedAndSaysWhy) {
    const bool faceOutput = IGES_OptionDoc::getImportFacesForWrite();
    for (const bool faces : {true, false}) {
        SCOPED_TRACE(faces ? "face output on" : "face output off");
        ImportRun run;
        IGES_OptionDoc::setImportFacesForWrite(faces);
        RecordingImporter importer(&run.document());
        brep_fakes::Body* cube = run.model.cube();
        brep_fakes::Coedge* c = cube->lumps[0]->shells[0]->faces[0]->loops[0]->coedges[0];
        c->sense = c->partner->sense;
        const int made = iges_options::iw_cmsbo;
        const std::string why = "the two coedges of an edge run the same way";
        const int rewritten = run.sinkLinesWith("Solid body 1 written as trimmed faces: " + why);
        const int refused = run.sinkLinesWith("Solid body 1 not written: " + why + " and face output is off");

        const KIVRResult result = importer.ImportTopology(&run.exporterOf(cube), cube, &run.context);

        EXPECT_EQ(importer.GetNumberOfBodies(), 0);
        EXPECT_EQ(iges_options::iw_cmsbo, made);
        EXPECT_EQ(result, faces ? RecordingImporter::kTrimAnswer : KIVRResult(0x1000001));
        EXPECT_EQ(importer.trimCalls, faces ? 1 : 0);
        EXPECT_EQ(run.sinkLinesWith("Solid body 1 written as trimmed faces: " + why) - rewritten, faces ? 1 : 0);
        EXPECT_EQ(run.sinkLinesWith("Solid body 1 not written: " + why + " and face output is off") - refused,
                  faces ? 0 : 1);
    }
    IGES_OptionDoc::setImportFacesForWrite(faceOutput);
}

TEST(IgesBRepImporter, NothingMadeFromTheSourceIsNoSuccess) {
    ImportRun run;
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* cube = run.model.cube();
    // No exporter: the creator makes nothing.
    EXPECT_EQ(importer.ImportTopology(nullptr, cube, &run.context), 0x1000001);
    // A body without lumps.
    brep_fakes::Body* empty = run.model.body();
    EXPECT_EQ(importer.ImportTopology(&run.exporterOf(empty), empty, &run.context), 0x1000001);
    EXPECT_EQ(importer.GetNumberOfBodies(), 0);
    EXPECT_TRUE(run.phaseOver());
}

TEST(IgesBRepImporter, TrimAndWireAnswers) {
    ImportRun run;
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* sheet = run.model.sheet();
    SourceExporter& exporter = run.exporterOf(sheet);

    IGES_OptionDoc::setImportFacesForWrite(false);
    EXPECT_EQ(importer.ImportTrim(&exporter, sheet, &run.context, false), 0);
    EXPECT_EQ(IGES_Def::current_status, 0);  // nothing done at all
    IGES_OptionDoc::setImportFacesForWrite(true);
    EXPECT_EQ(importer.ImportTrim(nullptr, sheet, &run.context, false), 0x1000001);
    EXPECT_EQ(importer.ImportTrim(&exporter, sheet, nullptr, false), 0x1000001);

    // A body with neither wire edges nor free vertices: nothing made, the
    // phase it opened closed.
    brep_fakes::Body* empty = run.model.body();
    EXPECT_EQ(importer.ImportWire(&run.exporterOf(empty), empty, &run.context), 0);
    EXPECT_TRUE(run.phaseOver());
    IGES_OptionDoc::ImportPhase.observable()->reset();
    EXPECT_EQ(importer.ImportWire(nullptr, empty, &run.context), 0x1000001);
    EXPECT_TRUE(run.phaseOver());
    EXPECT_EQ(IGES_Def::current_status, 1);
    EXPECT_EQ(importer.GetNumberOfBodies(), 0);
}

// A single face given as a solid, with face output on: the solid is
// dropped and the source written as one sheet body, its face linked to the
// source body and given the body's colour.
TEST(IgesBRepImporter, SingleFaceSolidBecomesOneSheetBody) {
    ImportRun run;
    IGES_OptionDoc::setImportFacesForWrite(true);
    IGES_OptionDoc::setOptTransferAttribToIges(true);
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* single = run.singleFaceSolid();
    SourceExporter& exporter = run.exporterOf(single);
    exporter.own[single].color = KIVORGBColor(1.0f, 0.0f, 0.0f);
    const int solidsMade = iges_options::iw_cmsbo, facesMade = iges_options::iw_cface;

    EXPECT_EQ(importer.ImportTopology(&exporter, single, &run.context), 0);
    IGES_OptionDoc::setOptTransferAttribToIges(false);

    ASSERT_EQ(importer.GetNumberOfBodies(), 1);
    const IGES_BodyTag* body = static_cast<IGES_BodyTag*>(importer.GetBodyAt(0));
    EXPECT_TRUE(body->IsSheetBody());
    EXPECT_FALSE(body->IsTopologyBody());
    const KIVODynamicArray<IGES_FaceTagHandle> faces = body->getTrimFaces();
    ASSERT_EQ(faces.Count(), 1);
    EXPECT_EQ(faces[0]->getIGESEntity()->entity_id(), 144);
    EXPECT_EQ(faces[0]->getIGESEntity()->color(), iges_entity_attribs::IGES_RED);
    EXPECT_EQ(iges_options::iw_cmsbo, solidsMade);
    EXPECT_EQ(iges_options::iw_cface, facesMade + 1);
    const Gk_Observable& links = *run.callback("TplgyTrimBody").observable();
    ASSERT_EQ(links.targetsOf(single).size(), 1u);
    EXPECT_EQ(links.targetOf(single), static_cast<const void*>(faces[0].get()));
    EXPECT_TRUE(run.phaseOver());
    EXPECT_TRUE(run.surfacePhaseOver());
}

// A sheet body straight to ImportTrim gives one sheet body; one of which no
// face can be written is no success and keeps nothing.
TEST(IgesBRepImporter, SheetBodyThroughImportTrim) {
    ImportRun run;
    IGES_OptionDoc::setImportFacesForWrite(true);
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* sheet = run.model.sheet();
    EXPECT_EQ(importer.ImportTrim(&run.exporterOf(sheet), sheet, &run.context, false), 0);
    ASSERT_EQ(importer.GetNumberOfBodies(), 1);
    EXPECT_EQ(static_cast<IGES_BodyTag*>(importer.GetBodyAt(0))->getTrimFaces().Count(), 1);
    EXPECT_EQ(IGES_Def::current_status, 1);

    brep_fakes::Body* bare = run.model.sheet();
    bare->trimFaces[0]->surface = Gk_Surface3Handle();
    IGES_OptionDoc::ImportPhase.observable()->reset();
    IGES_OptionDoc::ImportSurfacePhase.observable()->reset();
    EXPECT_EQ(importer.ImportTrim(&run.exporterOf(bare), bare, &run.context, false), 0x1000001);
    EXPECT_EQ(importer.GetNumberOfBodies(), 1);
    EXPECT_EQ(run.sinkLinesWith("Trim face create failed"), 1);
    EXPECT_TRUE(run.phaseOver());
    EXPECT_TRUE(run.surfacePhaseOver());
}

// Three chained lines: one wire body linked to the source body by its
// callback and given the body's colour.
TEST(IgesBRepImporter, WireBodyThroughTheWireCreator) {
    ImportRun run;
    IGES_OptionDoc::setOptTransferAttribToIges(true);
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* wire = run.model.wire();
    SourceExporter& exporter = run.exporterOf(wire);
    exporter.own[wire].color = KIVORGBColor(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(importer.ImportWire(&exporter, wire, &run.context), 0);
    IGES_OptionDoc::setOptTransferAttribToIges(false);

    ASSERT_EQ(importer.GetNumberOfBodies(), 1);
    IGES_BodyTag* body = static_cast<IGES_BodyTag*>(importer.GetBodyAt(0));
    EXPECT_TRUE(body->IsWireBody());
    ASSERT_EQ(body->getEnt().Count(), 1);
    EXPECT_EQ(body->getEnt()[0]->entity_id(), 102);
    EXPECT_EQ(body->getEnt()[0]->color(), iges_entity_attribs::IGES_BLUE);
    const Gk_Observable& links = *run.callback("WireBody").observable();
    ASSERT_EQ(links.targetsOf(wire).size(), 1u);
    EXPECT_EQ(links.targetOf(wire), static_cast<const void*>(body));
    EXPECT_TRUE(run.phaseOver());
}

// Wire edges without curves write nothing: no success, no body kept.
TEST(IgesBRepImporter, WireOfNoWritableCurveIsNoSuccess) {
    ImportRun run;
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* wire = run.model.wire();
    for (brep_fakes::Edge* edge : wire->wireEdges) edge->curve = KIVOCurve3DHandle();
    EXPECT_EQ(importer.ImportWire(&run.exporterOf(wire), wire, &run.context), 0x1000001);
    EXPECT_EQ(importer.GetNumberOfBodies(), 0);
    EXPECT_TRUE(run.phaseOver());
}

// One free vertex beside three curves: a point body only, the curves not
// collected (no wire stage, no curve counted).
TEST(IgesBRepImporter, FreeVertexAndThreeCurvesGoToThePointCreatorOnly) {
    ImportRun run;
    iges_options::set_iw_write_FreePoint(1);
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* mixed = run.model.wire();
    mixed->freeVertices = {run.model.vertex(4, 5, 6)};
    const int curves = iges_options::iw_ncurve, points = iges_options::iw_cpt;

    EXPECT_EQ(importer.ImportWire(&run.exporterOf(mixed), mixed, &run.context), 0);

    ASSERT_EQ(importer.GetNumberOfBodies(), 1);
    IGES_BodyTag* body = static_cast<IGES_BodyTag*>(importer.GetBodyAt(0));
    EXPECT_TRUE(body->IsVertexBody());
    EXPECT_EQ(body->getNumberOfDotVertices(), 1);
    EXPECT_EQ(body->getNumberOfWireEdges(), 0);
    ASSERT_EQ(body->getEnt().Count(), 1);
    EXPECT_EQ(body->getEnt()[0]->entity_id(), 116);
    EXPECT_EQ(iges_options::iw_cpt, points + 1);
    EXPECT_EQ(iges_options::iw_ncurve, curves);
    EXPECT_TRUE(vandu_test::stageLog("WireEdge").firings.empty());
    EXPECT_TRUE(run.phaseOver());

    // Free points not written: nothing kept, and no failure.
    iges_options::set_iw_write_FreePoint(0);
    KIVOIgesBRepImporter off(&run.document());
    EXPECT_EQ(off.ImportWire(run.exporter.get(), mixed, &run.context), 0);
    EXPECT_EQ(off.GetNumberOfBodies(), 0);
}

TEST(IgesBRepImporter, BodiesOutOfRangeAndNullArguments) {
    ImportRun run;
    KIVOIgesBRepImporter importer(&run.document());
    brep_fakes::Body* cube = run.model.cube();
    ASSERT_EQ(importer.ImportTopology(&run.exporterOf(cube), cube, &run.context), 0);
    EXPECT_EQ(importer.GetBodyAt(-1), nullptr);
    EXPECT_EQ(importer.GetBodyAt(importer.GetNumberOfBodies()), nullptr);
    EXPECT_EQ(importer.DoImport(nullptr), 0x1000002);
    EXPECT_EQ(importer.ImportSolid(run.exporter.get(), cube, nullptr), 0x1000001);
}

// The whole road: the document makes the importer, the import writes the
// cube and the document takes the body.
TEST(IgesBRepImporter, DocumentImportsAndTakesTheBody) {
    ImportRun run;
    IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::SolidAsSolid);
    brep_fakes::Body* cube = run.model.cube();
    KIVOImportRepresentation* made = nullptr;
    ASSERT_EQ(run.document().GetBrelvinImportRep(KIVORepType("BRep"), made), 0);
    std::unique_ptr<KIVOImportRepresentation> importer(made);
    ASSERT_NE(dynamic_cast<KIVOIgesBRepImporter*>(importer.get()), nullptr);
    EXPECT_EQ(importer->DoImport(&run.exporterOf(cube)), 0);
    ASSERT_EQ(run.document().GetNumberOfSolids(), 1);
    EXPECT_EQ(run.document().GetSolidAt(0), static_cast<KIVOIgesBRepImporter*>(importer.get())->GetBodyAt(0));

    ASSERT_EQ(run.document().GetBrelvinImportRep(KIVORepType("OldAssembly"), made), 0);
    std::unique_ptr<KIVOImportRepresentation> assemblies(made);
    EXPECT_NE(dynamic_cast<KIVOIgesAssemblyImporter*>(assemblies.get()), nullptr);
}

}  // namespace
