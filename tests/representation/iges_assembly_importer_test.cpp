// The assembly importer of the writing side, driven by the framework's
// old-style importer over fake assembly trees: the subfigure definitions
// and instances it builds in an IGES document, and what it keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "representation/brep_creator_run.h"
#include "representation/read_tree.h"
#include "support/assembly_fakes.h"
#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_representation/iges_assembly_exporter.h"
#include "kivo/document/kivo_converter.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_representation/iges_assembly_importer.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using assembly_fakes::Definition;
using assembly_fakes::Tree;

// A writer IGES document filled from a fake document of a tree.
struct AssemblyRun {
    AssemblyRun() : target(new IGES_DocumentTag(false, true)), source(new assembly_fakes::Document({}, &tree)) {
        vandu_test::startCreatorTest();
        // Solids as solids: the default writes them as faces.
        IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::SolidAsSolid);
    }
    IGES_DocumentTag& document() { return static_cast<IGES_DocumentTag&>(*target.get()); }
    // Makes the importer through the document, hands it the user's write
    // options and imports the tree.
    KIVRResult import(const KIVOOptions& userOptions = KIVOOptions()) {
        KIVOImportRepresentation* made = nullptr;
        EXPECT_EQ(document().GetBrelvinImportRep(KIVORepType("OldAssembly"), made), 0);
        importer.reset(dynamic_cast<KIVOIgesAssemblyImporter*>(made));
        EXPECT_NE(importer, nullptr);
        assembly_fakes::OldExporter exporter(tree, source.get());
        if (!importer) return KIVR_UNSUPPORTED;
        importer->SetUserOptions(userOptions);
        EXPECT_EQ(importer->ProcessUserOptions(), 0);
        return importer->DoImport(&exporter);
    }
    // An inch source written into a millimetre document through the
    // converter, then post-processed as the writing road does before the
    // save.
    KIVRResult importInchIntoMillimetres(const KIVOOptions& userOptions = KIVOOptions()) {
        source->SetUnit(Gk_Unit("IN", 25.4));
        EXPECT_EQ(document().SetUnit(Gk_Unit("MM", 1.0)), 0);
        KIVOConverter converter;
        converter.SetInputDocument(source.get());
        document().SetTranslationContext(&converter);
        KIVRResult result = import(userOptions);
        if (result == KIVR_SUCCESS) result = document().DoPostProcess();
        document().SetTranslationContext(nullptr);
        return result;
    }
    // The instances of an assembly's definition, in member order.
    static std::vector<iges_subfiginst_408Handle> instances(const IGES_AssemblyTag& assembly) {
        std::vector<iges_subfiginst_408Handle> out;
        for (const iges_entityHandle& member : assembly.definition->members)
            out.push_back(kivoHandleCast<iges_subfiginst_408>(member));
        return out;
    }
    IGES_AssemblyTag& created(int i) { return *importer->createdAssemblies()[i]; }

    brep_fakes::Model model;
    Tree tree;
    KIVODocumentRef target, source;
    std::unique_ptr<KIVOIgesAssemblyImporter> importer;
};

const KIVOMorph3D kMoved(KIVOAffine3D(), KIVOPoint3D(10, 0, 0));

// A root assembly placing one part of these bodies twice: at the origin and
// moved.
void placePartTwice(Tree& tree, const std::vector<brep_fakes::Body*>& bodies) {
    Definition* top = tree.assembly("top");
    Definition* part = tree.part("part", bodies);
    tree.place(nullptr, top);
    tree.place(top, part);
    tree.place(top, part, kMoved);
}

TEST(IgesAssemblyImporter, PartOfTwoBodiesPlacedTwice) {
    AssemblyRun run;
    placePartTwice(run.tree, {run.model.cube(), run.model.cube()});
    ASSERT_EQ(run.import(), 0);

    // Two bodies imported once each, one assembly built and listed.
    ASSERT_EQ(run.importer->importedBodies().Count(), 2);
    ASSERT_EQ(run.importer->createdAssemblies().Count(), 1);
    ASSERT_EQ(run.document().GetAssemblies().Count(), 1);
    const IGES_AssemblyTag& assembly = run.created(0);
    EXPECT_EQ(assembly.definition->depth, 1);
    EXPECT_FALSE(assembly.definition->get_xform());

    // (placement 1, body 1), (1, 2), (2, 1), (2, 2), over two definitions.
    const std::vector<iges_subfiginst_408Handle> placed = AssemblyRun::instances(assembly);
    ASSERT_EQ(placed.size(), 4u);
    for (const iges_subfiginst_408Handle& p : placed) ASSERT_TRUE(p);
    EXPECT_EQ(placed[0]->definition, placed[2]->definition);
    EXPECT_EQ(placed[1]->definition, placed[3]->definition);
    EXPECT_NE(placed[0]->definition, placed[1]->definition);
    for (int b = 0; b < 2; ++b) {
        const iges_subfigdef_308Handle definition = placed[b]->definition;
        EXPECT_EQ(definition->depth, 0);
        ASSERT_EQ(definition->members.Count(), 1);
        EXPECT_EQ(definition->members[0], run.importer->importedBodies()[b]->getEnt()[0]);
    }
    // The identity placement has no matrix; each moved instance its own.
    EXPECT_FALSE(placed[0]->get_xform());
    EXPECT_FALSE(placed[1]->get_xform());
    ASSERT_TRUE(placed[2]->get_xform());
    ASSERT_TRUE(placed[3]->get_xform());
    EXPECT_NE(placed[2]->get_xform(), placed[3]->get_xform());
}

// A sub-assembly placed twice is built once and instanced twice.
TEST(IgesAssemblyImporter, SubAssemblyPlacedTwice) {
    AssemblyRun run;
    Definition* top = run.tree.assembly("top");
    Definition* sub = run.tree.assembly("sub");
    Definition* part = run.tree.part("part", {run.model.cube()});
    run.tree.place(nullptr, top);
    run.tree.place(top, sub);
    run.tree.place(top, sub, kMoved);
    run.tree.place(sub, part);
    ASSERT_EQ(run.import(), 0);

    ASSERT_EQ(run.importer->createdAssemblies().Count(), 2);
    const IGES_AssemblyTag& built = run.created(0);
    const IGES_AssemblyTag& root = run.created(1);
    const std::vector<iges_subfiginst_408Handle> placed = AssemblyRun::instances(root);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->definition, built.definition);
    EXPECT_EQ(placed[1]->definition, built.definition);
    EXPECT_FALSE(placed[0]->get_xform());
    EXPECT_TRUE(placed[1]->get_xform());
    ASSERT_EQ(run.document().GetAssemblies().Count(), 1);
    EXPECT_EQ(run.document().GetAssemblies()[0].get(), &root);
}

TEST(IgesAssemblyImporter, EmptyAssemblyIsAnEmptyDefinition) {
    AssemblyRun run;
    run.tree.place(nullptr, run.tree.assembly("empty"));
    ASSERT_EQ(run.import(), 0);
    ASSERT_EQ(run.importer->createdAssemblies().Count(), 1);
    EXPECT_EQ(run.created(0).definition->depth, 1);
    EXPECT_EQ(run.created(0).definition->members.Count(), 0);
    EXPECT_EQ(run.document().GetAssemblies().Count(), 1);
}

TEST(IgesAssemblyImporter, CleanupAndMissingDocument) {
    AssemblyRun run;
    Definition* top = run.tree.assembly("top");
    run.tree.place(nullptr, top);
    run.tree.place(top, run.tree.part("part", {run.model.cube()}));
    ASSERT_EQ(run.import(), 0);
    KIVODynamicArray<void*> parts;
    ASSERT_GE(run.importer->importedBodies().Count(), 1);
    parts.Add(run.importer->importedBodies()[0].get());
    EXPECT_EQ(run.importer->Cleanup(parts), 0);
    EXPECT_EQ(parts.Count(), 1);
    EXPECT_EQ(run.importer->importedBodies().Count(), 1);
    EXPECT_EQ(run.importer->createdAssemblies().Count(), 1);

    KIVOIgesAssemblyImporter orphan(nullptr);
    EXPECT_EQ(orphan.AddAssembly(&run.created(0)), 0x1000001);
    EXPECT_EQ(orphan.DoImport(nullptr), 0x1000002);
}

// Without a context nothing is imported; the answer is that of making the
// scratch document's importer.
TEST(IgesAssemblyImporter, SelectionWithoutContextImportsNothing) {
    AssemblyRun run;
    KIVOIgesAssemblyImporter importer(&run.document());
    brep_fakes::Body* cube = run.model.cube();
    brep_fakes::Exporter exporter({cube}, run.source.get());
    KIVODynamicArray<void*> parts;
    EXPECT_EQ(importer.ImportSelection(&exporter, nullptr, parts), 0);
    ASSERT_EQ(parts.Count(), 0);
    ASSERT_EQ(importer.importedBodies().Count(), 0);

    // With one, the part's body is made and kept past the scratch document.
    Gk_ImportContext context(run.target.get(), run.source.get());
    EXPECT_EQ(importer.ImportSelection(&exporter, &context, parts), 0);
    ASSERT_EQ(parts.Count(), 1);
    EXPECT_EQ(parts[0], importer.importedBodies()[0].get());
    EXPECT_EQ(importer.importedBodies()[0]->getNumberOfFaces(), 6);
}

// IGES to IGES: a closed cube in a part placed twice at the roots of a
// read document goes through the old-style exporter of the reading side
// and this importer into a writer document, which saves it.
TEST(IgesAssemblyImporter, ReadAssemblyIsWrittenAgain) {
    vandu_test::startCreatorTest();
    IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::SolidAsSolid);
    vandu_test::CubeFile::Options closed;
    closed.closed = true;
    vandu_test::CubeFile cube(closed);
    const int part = cube.c.add(308, "0," + vandu_test::hollerith("PART") + "," + vandu_test::pointerList({cube.solid}),
                                0, "00010000");
    const int first = cube.c.add(408, std::to_string(part) + ",0.,0.,0.,1.");
    const int second = cube.c.add(408, std::to_string(part) + ",10.,0.,0.,1.");
    vandu_test::ComposedFile composed(cube.c);

    KIVODocumentRef sourceRef(new IGES_DocumentTag(true, false));
    IGES_DocumentTag& source = static_cast<IGES_DocumentTag&>(*sourceRef.get());
    vandu_test::ReadTree tree(source);
    for (int de : {first, second}) tree.file(iges_subfiginst_408Handle(new iges_subfiginst_408(de, composed.scan)));
    tree.list();

    KIVODocumentRef targetRef(new IGES_DocumentTag(false, true));
    IGES_DocumentTag& target = static_cast<IGES_DocumentTag&>(*targetRef.get());
    KIVOImportRepresentation* made = nullptr;
    ASSERT_EQ(target.GetBrelvinImportRep(KIVORepType("OldAssembly"), made), 0);
    std::unique_ptr<KIVOImportRepresentation> importer(made);
    KIVOIgesAssemblyExporter exporter(&source);
    ASSERT_EQ(importer->DoImport(&exporter), 0);
    const KIVOIgesAssemblyImporter& assemblies = static_cast<KIVOIgesAssemblyImporter&>(*importer);
    // One body for the part used twice; the part's node and the root.
    EXPECT_EQ(assemblies.importedBodies().Count(), 1);
    EXPECT_EQ(assemblies.createdAssemblies().Count(), 2);
    // Post-processing readies the roots for writing, as the writing road
    // runs it before the save.
    ASSERT_EQ(target.DoPostProcess(), 0);
    ASSERT_EQ(target.GetAssemblies().Count(), 1);

    vandu_test::TempDir dir;
    const std::string path = dir.file("assembly.igs");
    target.SetSaveName(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native);
    ASSERT_EQ(target.DoSave(), 0);
    std::ifstream in(path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    vandu_test::ScannedFile back(bytes.str());
    ASSERT_EQ(back.check(), 1);
    std::map<int, int> types;
    vandu_test::forEachEntry(*back, [&](int, int type) { ++types[type]; });
    // The cube once, in one part definition; the part's node with its one
    // instance of it; the root with the part's node placed twice, the moved
    // placement with the one 124; the root's own instance at the origin.
    EXPECT_EQ(types[186], 1);
    EXPECT_EQ(types[308], 3);
    EXPECT_EQ(types[408], 4);
    EXPECT_EQ(types[124], 1);
}

// An inch part placed twice, written into a millimetre document: the
// part's body is made in the source's unit (the part context moves
// nothing) and post-processing scales it once, however often it is placed.
TEST(IgesAssemblyImporter, InchPartIsScaledOnceIntoMillimetres) {
    AssemblyRun run;
    brep_fakes::Body* cube = run.model.cube();
    placePartTwice(run.tree, {cube});
    ASSERT_EQ(run.importInchIntoMillimetres(), 0);

    ASSERT_EQ(run.importer->importedBodies().Count(), 1);
    // The points of the solid's vertex list, as they will be written.
    const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(run.importer->importedBodies()[0]->getEnt()[0]);
    ASSERT_TRUE(solid);
    const iges_vertlist_502Handle vertices =
        solid->shell->faces[0]->face->loops[0]->get_entry(0)->edge_list->get_edge(1)->start_list;
    ASSERT_EQ(vertices->count(), 8);
    double highest = 0.0;
    for (int k = 1; k <= vertices->count(); ++k) highest = std::max(highest, vertices->get_vertex(k)->x());
    EXPECT_NEAR(highest, 25.4, 1e-9);
}

// The same with a part of one free point, written with free points on: the
// point is made where the vertex is (the part context moves nothing) and
// post-processing puts it at 25.4 times its place, once, however often the
// part is placed.
TEST(IgesAssemblyImporter, InchPointIsScaledOnceIntoMillimetres) {
    AssemblyRun run;
    brep_fakes::Body* point = run.model.body();
    point->freeVertices = {run.model.vertex(1, 2, 3)};
    placePartTwice(run.tree, {point});
    KIVOOptions options;
    options.AddOption(KIVOOptionName::TranslateFreePoints, true);
    ASSERT_EQ(run.importInchIntoMillimetres(options), 0);

    ASSERT_EQ(run.importer->importedBodies().Count(), 1);
    const IGES_BodyTagHandle& body = run.importer->importedBodies()[0];
    ASSERT_TRUE(body->IsVertexBody());
    ASSERT_EQ(body->getEnt().Count(), 1);
    const iges_point_116Handle written = kivoHandleCast<iges_point_116>(body->getEnt()[0]);
    ASSERT_TRUE(written);
    const iges_genpoint3 at = written->getPoint();
    EXPECT_NEAR(at.x(), 25.4, 1e-9);
    EXPECT_NEAR(at.y(), 50.8, 1e-9);
    EXPECT_NEAR(at.z(), 76.2, 1e-9);
}

// The same with a part of one face written as a trimmed surface: the
// boundary that goes out is at 25.4 times its place, once.
TEST(IgesAssemblyImporter, InchFaceIsScaledOnceIntoMillimetres) {
    AssemblyRun run;
    brep_fakes::Body* sheet = run.model.sheet();  // the square (0, 0, 5) .. (2, 2, 5)
    placePartTwice(run.tree, {sheet});
    ASSERT_EQ(run.importInchIntoMillimetres(), 0);

    ASSERT_EQ(run.importer->importedBodies().Count(), 1);
    const IGES_BodyTagHandle& body = run.importer->importedBodies()[0];
    ASSERT_EQ(body->getEnt().Count(), 1);
    const iges_trimsurf_144Handle face = kivoHandleCast<iges_trimsurf_144>(body->getEnt()[0]);
    ASSERT_TRUE(face);
    ASSERT_TRUE(face->outer);
    ASSERT_TRUE(face->outer->C);
    // The outer boundary: a composite of the square's four sides.
    const iges_compcur_102Handle boundary = kivoHandleCast<iges_compcur_102>(face->outer->C);
    ASSERT_TRUE(boundary);
    ASSERT_EQ(boundary->getNumCurves(), 4);
    double highest = 0.0, depth = 0.0;
    for (int i = 0; i < boundary->getNumCurves(); ++i) {
        const iges_genpoint3 p = boundary->getCurve(i)->getStartPoint();
        highest = std::max({highest, p.x(), p.y()});
        depth = p.z();
    }
    EXPECT_NEAR(highest, 50.8, 1e-9);
    EXPECT_NEAR(depth, 127.0, 1e-9);
    // Its surface went with it: the plane z = 127, as a tabulated cylinder
    // (a line swept to a point) spanning the boundary.
    const iges_tabcyl_122Handle surface = kivoHandleCast<iges_tabcyl_122>(face->surface);
    ASSERT_TRUE(surface);
    ASSERT_TRUE(surface->directrix);
    double widest = 0.0;
    for (const iges_genpoint3& p :
         {surface->directrix->getStartPoint(), surface->directrix->getEndPoint(), surface->terminatePoint}) {
        EXPECT_NEAR(p.z(), 127.0, 1e-9);
        widest = std::max({widest, p.x(), p.y()});
    }
    EXPECT_NEAR(widest, 50.8, 1e-9);
}

}  // namespace
