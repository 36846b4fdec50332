// Assemblies for writing: the 308/408/124 structure that createAssembly
// makes of the framework's description, the part definitions shared through
// instMap, and what a saved assembly reads back as.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document_support.h"
#include "support/iges_composer.h"
#include "support/test_env.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_instancetag.h"

namespace {

using document_test::Cubes;
using Bodies = KIVODynamicArray<IGES_BodyTagHandle>;
using Morphs = KIVODynamicArray<KIVOMorph3D>;

const KIVOMorph3D kShift(KIVOAffine3D(), KIVOPoint3D(10.0, -2.0, 3.5));

iges_subfiginst_408Handle placementAt(const IGES_AssemblyTagHandle& tag, int i) {
    return kivoHandleCast<iges_subfiginst_408>(tag->definition->members[i]);
}

// The 408 is at the origin with scale 1 and instances `definition`.
void expectPlacementOf(const iges_subfiginst_408Handle& p, const iges_subfigdef_308Handle& definition) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->definition, definition);
    EXPECT_EQ(p->X, 0.0);
    EXPECT_EQ(p->Y, 0.0);
    EXPECT_EQ(p->Z, 0.0);
    EXPECT_EQ(p->S, 1.0);
}

void expectShift(const iges_xform_124Handle& m) {
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getElement(0, 3), 10.0);
    EXPECT_EQ(m->getElement(1, 3), -2.0);
    EXPECT_EQ(m->getElement(2, 3), 3.5);
    EXPECT_EQ(m->getElement(0, 0), 1.0);
    EXPECT_EQ(m->getElement(1, 1), 1.0);
}

class AssemblyForWriting : public ::testing::Test {
protected:
    void TearDown() override { IGES_Def::current_status = 0; }
    IGES_AssemblyTagHandle make(const Morphs& morphs, const KIVODynamicArray<Bodies>& bodies,
                                const Morphs& subMorphs = Morphs(),
                                const KIVODynamicArray<IGES_AssemblyTagHandle>& subs = {}) {
        return doc.createAssembly(KIVOMorph3D(), morphs, bodies, subMorphs, subs);
    }

    Cubes cubes;
    IGES_DocumentTag doc{false, true};
};

TEST_F(AssemblyForWriting, NothingPlacedGivesAnEmptyDefinitionOfDepthOne) {
    const IGES_AssemblyTagHandle tag = make({}, {});
    ASSERT_TRUE(tag);
    ASSERT_TRUE(tag->definition);
    EXPECT_EQ(tag->definition->depth, 1);
    EXPECT_STREQ(tag->definition->name.c_str(), "DEFAULT");
    EXPECT_TRUE(tag->definition->checkValidity());
    EXPECT_EQ(tag->definition->N, 0);
    EXPECT_EQ(tag->definition->members.Count(), 0);
    EXPECT_FALSE(tag->definition->get_xform());
    EXPECT_EQ(tag->GetNumberOfComponents(), 0);
    // A component without bodies places nothing either.
    const IGES_AssemblyTagHandle none = make({kShift}, {Bodies()});
    EXPECT_EQ(none->definition->N, 0);
}

TEST_F(AssemblyForWriting, TwoBodiesOfOneComponentEachWithAMatrixOfItsOwn) {
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid), b = cubes.body(cubes.second);
    const IGES_AssemblyTagHandle tag = make({kShift}, {Bodies{a, b}});
    ASSERT_EQ(tag->definition->N, 2);
    ASSERT_EQ(tag->definition->members.Count(), 2);
    iges_subfigdef_308Handle partA, partB;
    ASSERT_TRUE(IGES_DocumentTag::instMap.Find(a, partA));
    ASSERT_TRUE(IGES_DocumentTag::instMap.Find(b, partB));
    EXPECT_NE(partA, partB);
    for (const iges_subfigdef_308Handle& part : {partA, partB}) {
        EXPECT_EQ(part->depth, 0);
        EXPECT_STREQ(part->name.c_str(), "DEFAULT");
        EXPECT_TRUE(part->checkValidity());
        EXPECT_EQ(part->N, 1);
    }
    EXPECT_EQ(partA->members[0], a->getEnt()[0]);
    EXPECT_EQ(partB->members[0], b->getEnt()[0]);
    expectPlacementOf(placementAt(tag, 0), partA);
    expectPlacementOf(placementAt(tag, 1), partB);
    expectShift(placementAt(tag, 0)->get_xform());
    expectShift(placementAt(tag, 1)->get_xform());
    EXPECT_NE(placementAt(tag, 0)->get_xform(), placementAt(tag, 1)->get_xform());
    // The node's components come from the members: one sub-reference per
    // 408, whose node places the body given, not a copy of it.
    ASSERT_EQ(tag->GetSubReferences().Count(), 2);
    const IGES_AssemblyTagHandle nodeA = tag->GetSubReferences()[0]->getDefinition();
    ASSERT_TRUE(nodeA);
    EXPECT_EQ(nodeA->definition, partA);
    ASSERT_EQ(nodeA->GetPlacements().Count(), 1);
    EXPECT_EQ(nodeA->GetPlacements()[0]->getBody(), a);
    EXPECT_TRUE(nodeA->GetPlacements()[0]->getMorph().isIdentity());
    EXPECT_EQ(tag->GetSubReferences()[1]->getDefinition()->GetPlacements()[0]->getBody(), b);
    KIVODynamicArray<IGES_BodyTagHandle> reached;
    tag->fetchReferredBodies(reached);
    EXPECT_EQ(reached.Count(), 2);
}

TEST_F(AssemblyForWriting, ABodyPlacedTwiceHasOnePartDefinition) {
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid);
    const IGES_AssemblyTagHandle sub = make({KIVOMorph3D(), kShift}, {Bodies{a}, Bodies{a}});
    ASSERT_EQ(sub->definition->N, 2);
    iges_subfigdef_308Handle part;
    ASSERT_TRUE(IGES_DocumentTag::instMap.Find(a, part));
    expectPlacementOf(placementAt(sub, 0), part);
    expectPlacementOf(placementAt(sub, 1), part);
    // The identity gives no matrix.
    EXPECT_FALSE(placementAt(sub, 0)->get_xform());
    expectShift(placementAt(sub, 1)->get_xform());

    // Again in the parent, beside the sub-assembly: the same part definition;
    // the sub-assembly's 408 comes after the components' and instances the
    // sub-assembly's definition.
    const IGES_AssemblyTagHandle parent = make({KIVOMorph3D()}, {Bodies{a}}, {kShift}, {sub});
    ASSERT_EQ(parent->definition->N, 2);
    expectPlacementOf(placementAt(parent, 0), part);
    expectPlacementOf(placementAt(parent, 1), sub->definition);
    expectShift(placementAt(parent, 1)->get_xform());
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 1);
    // The parent's tree holds the sub-assembly's node itself.
    ASSERT_EQ(parent->GetSubReferences().Count(), 2);
    EXPECT_EQ(parent->GetSubReferences()[1]->getDefinition(), sub);
    EXPECT_EQ(parent->GetSubReferences()[0]->getDefinition(), sub->GetSubReferences()[0]->getDefinition());
    KIVODynamicArray<IGES_BodyTagHandle> reached;
    parent->fetchReferredBodies(reached);
    ASSERT_EQ(reached.Count(), 1);
    EXPECT_EQ(reached[0], a);
}

TEST_F(AssemblyForWriting, MissingMotionsCountAsTheIdentityAndNullHandlesArePlacedNowhere) {
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid);
    const IGES_AssemblyTagHandle empty(new IGES_AssemblyTag);
    const IGES_AssemblyTagHandle tag =
        make({}, {Bodies{IGES_BodyTagHandle(), a}}, {}, {IGES_AssemblyTagHandle(), empty});
    ASSERT_EQ(tag->definition->N, 1);
    EXPECT_FALSE(placementAt(tag, 0)->get_xform());
}

TEST_F(AssemblyForWriting, TheDocumentReleasesTheTreesItMade) {
    IGES_AssemblyTagHandle tag, below;
    {
        IGES_DocumentTag scratch(false, true);
        tag = scratch.createAssembly(KIVOMorph3D(), {KIVOMorph3D()}, {Bodies{cubes.body(cubes.cube.solid)}}, {}, {});
        ASSERT_EQ(tag->GetSubReferences().Count(), 1);
        below = tag->GetSubReferences()[0]->getDefinition();
        ASSERT_TRUE(below);
        ASSERT_EQ(below->GetPlacements().Count(), 1);
    }
    EXPECT_FALSE(tag->definition);
    EXPECT_FALSE(below->definition);
    EXPECT_FALSE(below->GetPlacements()[0]->getBody());
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 0);
}

// Directory Entries of each type in a file.
std::map<int, int> typeCounts(const std::string& bytes) {
    vandu_test::ScannedFile file(bytes);
    EXPECT_EQ(file.check(), 1);
    std::map<int, int> counts;
    vandu_test::forEachEntry(*file, [&](int, int type) { ++counts[type]; });
    return counts;
}

TEST_F(AssemblyForWriting, ASavedAssemblyReadsBackAsDefinitionsInstancesAndMatrices) {
    IGES_System::Instance.startEngine();
    vandu_test::fixWriteClock();
    vandu_test::TempDir dir;
    const std::string path = dir.file("assembly.igs");
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid), b = cubes.body(cubes.second);
    const IGES_AssemblyTagHandle sub = make({kShift}, {Bodies{a, b}});
    const IGES_AssemblyTagHandle top = make({KIVOMorph3D()}, {Bodies{a}}, {kShift}, {sub});
    top->addInstance();  // the root's own 408, which the save writes
    ASSERT_TRUE(doc.appendAssembly(top));
    doc.SetSaveName(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native);
    ASSERT_EQ(doc.DoSave(), 0);
    IGES_System::Instance.stopEngine();

    // 308s: the two assemblies and the two parts; 408s: three placements of
    // bodies, one of the sub-assembly, the root's; 124s: two in the
    // sub-assembly, one on the sub-assembly's placement; the two solids once.
    const std::map<int, int> counts = typeCounts(vandu_test::readFile(path));
    EXPECT_EQ(counts.at(308), 4);
    EXPECT_EQ(counts.at(408), 5);
    EXPECT_EQ(counts.at(124), 3);
    EXPECT_EQ(counts.at(186), 2);

    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(path.c_str(), 1, count, roots), 1);
    ASSERT_EQ(roots.Count(), 1);
    const iges_subfiginst_408Handle root = kivoHandleCast<iges_subfiginst_408>(roots[0]);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->definition);
    EXPECT_EQ(root->definition->depth, 1);
    ASSERT_EQ(root->definition->N, 2);
    const iges_subfiginst_408Handle part = kivoHandleCast<iges_subfiginst_408>(root->definition->members[0]);
    const iges_subfiginst_408Handle inner = kivoHandleCast<iges_subfiginst_408>(root->definition->members[1]);
    ASSERT_TRUE(part && inner);
    EXPECT_FALSE(part->get_xform());
    EXPECT_EQ(part->definition->depth, 0);
    ASSERT_EQ(part->definition->N, 1);
    EXPECT_EQ(part->definition->members[0]->entity_id(), 186);
    expectShift(inner->get_xform());
    ASSERT_EQ(inner->definition->N, 2);
    for (int i = 0; i < 2; ++i) {
        const iges_subfiginst_408Handle p = kivoHandleCast<iges_subfiginst_408>(inner->definition->members[i]);
        ASSERT_TRUE(p);
        expectShift(p->get_xform());
        EXPECT_EQ(p->definition->members[0]->entity_id(), 186);
    }
    // The body placed in both assemblies is one part definition in the file.
    const iges_subfiginst_408Handle first = kivoHandleCast<iges_subfiginst_408>(inner->definition->members[0]);
    EXPECT_EQ(first->definition->DE_line(), part->definition->DE_line());
}

// ---- Two documents alive at once

iges_subfigdef_308Handle firstPart(const IGES_AssemblyTagHandle& tag) { return placementAt(tag, 0)->definition; }

TEST_F(AssemblyForWriting, TwoWritersAliveAtOnceEachKeepTheirOwnPartDefinitionsAndTrees) {
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid);
    const IGES_AssemblyTagHandle mine = make({KIVOMorph3D()}, {Bodies{a}});
    ASSERT_EQ(mine->GetSubReferences().Count(), 1);
    const IGES_AssemblyTagHandle minePart = mine->GetSubReferences()[0]->getDefinition();
    ASSERT_TRUE(minePart);
    {
        IGES_DocumentTag other(false, true);
        const IGES_AssemblyTagHandle theirs =
            other.createAssembly(KIVOMorph3D(), {KIVOMorph3D()}, {Bodies{a}}, {}, {});
        // The other writer makes a part definition of its own for the body,
        // and its tree places a node of its own.
        EXPECT_NE(firstPart(theirs), firstPart(mine));
        ASSERT_EQ(theirs->GetSubReferences().Count(), 1);
        EXPECT_NE(theirs->GetSubReferences()[0]->getDefinition(), minePart);
        // Each writer, building again, finds its own part definition.
        EXPECT_EQ(firstPart(make({kShift}, {Bodies{a}})), firstPart(mine));
        EXPECT_EQ(firstPart(other.createAssembly(KIVOMorph3D(), {kShift}, {Bodies{a}}, {}, {})), firstPart(theirs));
        // A document that never used the maps leaves them alone when it goes.
        { IGES_DocumentTag scratch; }
        EXPECT_EQ(firstPart(other.createAssembly(KIVOMorph3D(), {}, {Bodies{a}}, {}, {})), firstPart(theirs));
    }
    // The other writer released its own trees alone and took only its
    // entries with it.
    EXPECT_TRUE(minePart->definition);
    ASSERT_EQ(minePart->GetPlacements().Count(), 1);
    EXPECT_EQ(minePart->GetPlacements()[0]->getBody(), a);
    EXPECT_EQ(mine->GetSubReferences()[0]->getDefinition(), minePart);
    EXPECT_EQ(firstPart(make({}, {Bodies{a}})), firstPart(mine));
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 1);
}

TEST_F(AssemblyForWriting, AFileReadBetweenTwoAssembliesLeavesTheWritersEntries) {
    const IGES_BodyTagHandle a = cubes.body(cubes.cube.solid);
    const IGES_AssemblyTagHandle first = make({KIVOMorph3D()}, {Bodies{a}});

    // A file of one root instance of a definition of a line.
    vandu_test::IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    const int definition =
        c.add(308, "0," + vandu_test::hollerith("PART") + "," + vandu_test::pointerList({line}), 0, "00010000");
    c.add(408, std::to_string(definition) + ",0.,0.,0.,1.");
    vandu_test::TempDir dir;
    const std::string path = dir.file("instance.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    {
        IGES_DocumentTag reader(true, false);
        ASSERT_EQ(reader.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign), 0);
        ASSERT_EQ(reader.preProcess(), 0);
        EXPECT_TRUE(reader.GetRootAssembly());
        EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 1);  // the reader's entries are the live ones
        EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 0);
    }
    // The writer's part definition of the body is found again, and the
    // reader's entries went with it.
    const IGES_AssemblyTagHandle second = make({kShift}, {Bodies{a}});
    EXPECT_EQ(firstPart(second), firstPart(first));
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 1);
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0);
}

}  // namespace
