// The document's three assembly maps and their emptying.
#include <gtest/gtest.h>

#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

void expectEmpty(const char* when) {
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::assemMap.SlotCount(), 17) << when;
    EXPECT_EQ(IGES_DocumentTag::aMap.SlotCount(), 17) << when;
    EXPECT_EQ(IGES_DocumentTag::instMap.SlotCount(), 17) << when;
}

// A definition node over a new 308.
IGES_AssemblyTagHandle definitionNode() {
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    node->definition = new iges_subfigdef_308();
    return node;
}

// An instance of `definition` made a sub-reference of `parent`.
IGES_InstanceTagHandle placeIn(const IGES_AssemblyTagHandle& parent, const IGES_AssemblyTagHandle& definition) {
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(definition->definition, 0.0, 0.0, 0.0, 1.0));
    IGES_InstanceTagHandle instance(new IGES_InstanceTag(definition, entity, IGES_AssemblyTagHandle()));
    parent->addSubReferences(instance);
    return instance;
}

TEST(AssemblyMaps, MadeEmptyWithSeventeenSlots) {
    expectEmpty("at load");
    EXPECT_EQ(IGES_DocumentTag::assemMap.LoadFactor(), 0.75);
    EXPECT_EQ(IGES_DocumentTag::aMap.LoadFactor(), 0.75);
    EXPECT_EQ(IGES_DocumentTag::instMap.LoadFactor(), 0.75);
    IGES_DocumentTag::cleanAssemblyMaps();  // on empty maps: nothing changes
    expectEmpty("after emptying empty maps");
}

TEST(AssemblyMaps, CleaningReleasesEveryCachedNodeAndEmptiesTheMaps) {
    // part <- assembly <- top: the part and the assembly are cached, the top
    // collects the assembly's root instance; a document's list still holds
    // the part.
    IGES_AssemblyTagHandle part = definitionNode(), assembly = definitionNode();
    IGES_AssemblyTagHandle top(new IGES_AssemblyTag);
    IGES_InstanceTagHandle partUse = placeIn(assembly, part);
    IGES_InstanceTagHandle root = placeIn(top, assembly);
    IGES_BodyTagHandle body(new IGES_BodyTag);
    IGES_InstanceTagHandle placement(new IGES_InstanceTag(body, part, KIVOMorph3D()));
    part->placements.Add(placement);
    KIVODynamicArray<IGES_AssemblyTagHandle> documentList{part};

    IGES_DocumentTag::assemMap.Add(part->definition, part);
    IGES_DocumentTag::assemMap.Add(assembly->definition, assembly);
    IGES_DocumentTag::aMap.Add(assembly->definition, top);
    IGES_DocumentTag::instMap.Add(body, iges_subfigdef_308Handle(new iges_subfigdef_308()));
    IGES_DocumentTag::cleanAssemblyMaps();
    expectEmpty("after emptying");

    for (const IGES_AssemblyTagHandle& node : {part, assembly}) EXPECT_FALSE(node->definition);
    for (const IGES_InstanceTagHandle& instance : {partUse, root, placement}) {
        EXPECT_FALSE(instance->getDefinition());
        EXPECT_FALSE(instance->getParent());
        EXPECT_FALSE(instance->getBody());
        EXPECT_FALSE(instance->getSubFigInst());
    }
    // The lists stay; nothing leads back to a node any more, so the handles
    // of this test are the last ones.
    EXPECT_EQ(part->GetNumberOfComponents(), 1);
    EXPECT_EQ(part->GetReferenceCount(), 2);  // `part` and the document's list
    EXPECT_EQ(assembly->GetReferenceCount(), 1);
    EXPECT_TRUE(top->find(root));  // the top assembly is not released
    top->release();
}

TEST(AssemblyMaps, DefinitionsWithEqualContentsAreDifferentKeys) {
    iges_subfigdef_308Handle first(new iges_subfigdef_308()), second(new iges_subfigdef_308());
    IGES_AssemblyTagHandle a(new IGES_AssemblyTag), b(new IGES_AssemblyTag);
    IGES_DocumentTag::assemMap.Add(first, a);
    EXPECT_FALSE(IGES_DocumentTag::assemMap.Contains(second));
    IGES_DocumentTag::assemMap.Add(second, b);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 2);
    IGES_AssemblyTagHandle found;
    ASSERT_TRUE(IGES_DocumentTag::assemMap.Find(first, found));
    EXPECT_EQ(found, a);
    ASSERT_TRUE(IGES_DocumentTag::assemMap.Find(second, found));
    EXPECT_EQ(found, b);
    // Entering a key again replaces its value.
    IGES_DocumentTag::assemMap.Add(first, b);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 2);
    IGES_DocumentTag::cleanAssemblyMaps();
    expectEmpty("after emptying");
}

}  // namespace
