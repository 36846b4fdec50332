// The solid body creator filling an IGES document: the body the document
// saves reads back as the solid made, and the colour definitions shared
// across translations are written into every file that points to them.
#include <gtest/gtest.h>

#include <string>

#include "representation/brep_creator_run.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_lumptag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

using vandu_test::CreatorRun;

// The creator's body added to a writer document, saved and read back.
struct SavedRun {
    SavedRun() : document(new IGES_DocumentTag(false, true)), run(document) { vandu_test::fixWriteClock(); }
    ~SavedRun() { IGES_ShellTag::emptyLookups(); }

    // Saves the document to `name` and reads the file's roots back.
    KIVODynamicArray<iges_entityHandle> saveAndRead(const char* name) {
        path = dir.file(name);
        EXPECT_TRUE(document->appendSolid(run.body));
        document->SetSaveName(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native);
        EXPECT_EQ(document->DoSave(), 0);
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        EXPECT_EQ(api_iges_read(path.c_str(), 1, count, roots), 1);
        return roots;
    }

    IGES_DocumentTag* document;
    CreatorRun run;
    vandu_test::TempDir dir;
    std::string path;
};

TEST(BRepCreatorDocument, SavedCubeReadsBackAsAClosedSolid) {
    SavedRun saved;
    brep_fakes::Body* cube = saved.run.model.cube();
    ASSERT_TRUE(saved.run.seed(cube));
    // The callbacks are fetched under the IGES document's type.
    EXPECT_EQ(saved.run.callback("TplgyBody").observable()->targetOf(cube), saved.run.body.get());
    EXPECT_STREQ(saved.document->GetDocumentType(), "Vandu");

    const KIVODynamicArray<iges_entityHandle> roots = saved.saveAndRead("cube.igs");
    ASSERT_EQ(roots.Count(), 1);
    ASSERT_EQ(roots[0]->entity_id(), 186);
    IGES_BodyTagHandle body(new IGES_BodyTag(roots[0]));
    EXPECT_TRUE(body->IsTopologyBody());
    EXPECT_FALSE(body->isTopolBad());
    EXPECT_EQ(body->getNumberOfLumps(), 1);
    EXPECT_EQ(body->getLumpAt(0)->getNumberOfShells(), 1);
    EXPECT_EQ(body->getNumberOfFaces(), 6);
    EXPECT_EQ(body->getNumberOfEdges(), 12);
    const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(roots[0]);
    const iges_508_dataHandle entry = solid->shell->faces[0]->face->loops[0]->get_entry(0);
    EXPECT_EQ(entry->edge_list->count(), 12);
    EXPECT_EQ(entry->edge_list->get_edge(1)->start_list->count(), 8);
}

// Two translations in one process, each saved to its own file: the shared
// "Grey" definition is written into both, and each file's colour pointers
// name it.
TEST(BRepCreatorDocument, EachFileHoldsTheColourDefinitionsItsEntitiesName) {
    const char* names[2] = {"first.igs", "second.igs"};
    iges_color_314Handle shared;
    for (const char* name : names) {
        SavedRun saved;
        IGES_OptionDoc::setOptTransferAttribToIges(true);
        brep_fakes::Body* cube = saved.run.model.cube();
        saved.run.attributes[cube].color = KIVORGBColor(0.5f, 0.5f, 0.5f);
        saved.run.attributes[cube->lumps[0]->shells[0]->faces[0]].color = KIVORGBColor(0.3f, 0.4f, 0.5f);
        ASSERT_TRUE(saved.run.seed(cube));
        const iges_color_314Handle grey = saved.run.solid(0)->get_colorEnt();
        ASSERT_TRUE(grey);
        if (!shared) shared = grey;
        EXPECT_EQ(grey, shared) << name;

        const KIVODynamicArray<iges_entityHandle> roots = saved.saveAndRead(name);
        ASSERT_EQ(roots.Count(), 1) << name;
        const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(roots[0]);
        ASSERT_TRUE(solid);
        ASSERT_TRUE(solid->get_colorEnt()) << name;
        EXPECT_STREQ(solid->get_colorEnt()->get_color_name(), "Grey") << name;
        int mixed = 0, grey_faces = 0;
        for (const iges_514_dataHandle& entry : solid->shell->faces) {
            const iges_color_314Handle colour = entry->face->get_colorEnt();
            ASSERT_TRUE(colour) << name;
            EXPECT_EQ(entry->face->color(), iges_entity_attribs::IGES_RGB_COLOR);
            const std::string text = colour->get_color_name();
            mixed += text == "MixedColor";
            grey_faces += text == "Grey";
        }
        EXPECT_EQ(mixed, 1) << name;
        EXPECT_EQ(grey_faces, 5) << name;
    }
}

}  // namespace
