// The assembly importer of the writing side, driven by the framework's
// old-style importer over fake assembly trees: the subfigure definitions
// and instances it builds in an IGES document, and what it keeps.
#include <gtest/gtest.h>

#include <vector>

#include "representation/brep_creator_run.h"
#include "support/assembly_fakes.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_representation/iges_assembly_importer.h"
#include "vandu_representation/iges_option_doc.h"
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
    // Makes the importer through the document and imports the tree.
    KIVRResult import() {
        KIVOImportRepresentation* made = nullptr;
        EXPECT_EQ(document().GetBrelvinImportRep(KIVORepType("OldAssembly"), made), 0);
        importer.reset(dynamic_cast<KIVOIgesAssemblyImporter*>(made));
        EXPECT_NE(importer, nullptr);
        assembly_fakes::OldExporter exporter(tree, source.get());
        if (!importer) return KIVR_UNSUPPORTED;
        return importer->DoImport(&exporter);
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

TEST(IgesAssemblyImporter, PartOfTwoBodiesPlacedTwice) {
    AssemblyRun run;
    Definition* top = run.tree.assembly("top");
    Definition* part = run.tree.part("part", {run.model.cube(), run.model.cube()});
    run.tree.place(nullptr, top);
    run.tree.place(top, part);
    run.tree.place(top, part, kMoved);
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
    EXPECT_EQ(parts.Count(), 0);
    EXPECT_EQ(importer.importedBodies().Count(), 0);

    // With one, the part's body is made and kept past the scratch document.
    Gk_ImportContext context(run.target.get(), run.source.get());
    EXPECT_EQ(importer.ImportSelection(&exporter, &context, parts), 0);
    ASSERT_EQ(parts.Count(), 1);
    EXPECT_EQ(parts[0], importer.importedBodies()[0].get());
    EXPECT_EQ(importer.importedBodies()[0]->getNumberOfFaces(), 6);
}

}  // namespace
