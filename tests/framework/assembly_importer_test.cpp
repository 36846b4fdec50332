/*
 * Runs the default assembly importer over small fake assembly trees and checks which steps it
 * takes, in which order and with which arguments. A recording subclass stands in for the
 * overridable steps and hands out addresses of its own elements as parts and assemblies, so a test
 * can follow one pointer from body import through assembly creation to the final add. The
 * importer's own call trace gives the order of steps across those overrides. One test uses the
 * plain importer instead, to see what the steps do when nobody overrides them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "kivo/assembly/kivo_old_assembly_importer.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_options.h"
#include "support/assembly_fakes.h"

namespace {

using namespace assembly_fakes;
using Importer = KIVODefaultOldAssemblyImporter;

// Makes one target token per selected source body and one per assembly,
// and records every call with its arguments.
class RecordingImporter : public KIVODefaultOldAssemblyImporter {
public:
    using KIVODefaultOldAssemblyImporter::KIVODefaultOldAssemblyImporter;

    // One recorded CreateAssembly call. The lists pair up by index: partMotions[i] places
    // partBodies[i], and subMotions[i] places subs[i].
    struct Assembly {
        std::vector<std::vector<void*>> partBodies;
        std::vector<void*> subs;
        std::vector<KIVOMorph3D> partMotions, subMotions;
    };
    // Addresses of these elements are handed to the importer as parts. A deque keeps them valid
    // while it grows at the end; a vector could move its elements and leave the importer with
    // dangling pointers.
    std::deque<int> bodyTokens;
    // A deque for the same reason: CreateAssembly returns the address of its entry, and a parent
    // assembly created later refers to it.
    std::deque<Assembly> made;
    std::vector<void*> selectedSources;
    std::vector<void*> added;
    int cleanups = 0;
    // Stays at -1 until Cleanup runs, so a cleanup that saw zero parts can be told from none at
    // all.
    int cleanupParts = -1;

    KIVRResult ImportSelection(KIVOBRepExporter* exporter, Gk_ImportContext*, KIVODynamicArray<void*>& parts) override {
        for (int i = 0; i < exporter->GetNumberOfBodies(); ++i) {
            selectedSources.push_back(exporter->GetBodyAt(i));
            // The size is read before the push, so each token holds its own index: 0, 1, 2 and so
            // on.
            bodyTokens.push_back(static_cast<int>(bodyTokens.size()));
            parts.Add(&bodyTokens.back());
        }
        return KIVR_SUCCESS;
    }
    // Copies the argument arrays into plain vectors, so the record outlives the call and compares
    // directly with expected lists.
    void* CreateAssembly(KIVODynamicArray<KIVOMorph3D> partMotions, KIVODynamicArray<KIVODynamicArray<void*>> partBodies,
                         KIVODynamicArray<KIVOMorph3D> subMotions, KIVODynamicArray<void*> subAssemblies) override {
        made.emplace_back();
        Assembly& a = made.back();
        for (const auto& bodies : partBodies) a.partBodies.emplace_back(bodies.begin(), bodies.end());
        a.subs.assign(subAssemblies.begin(), subAssemblies.end());
        a.partMotions.assign(partMotions.begin(), partMotions.end());
        a.subMotions.assign(subMotions.begin(), subMotions.end());
        return &a;
    }
    KIVRResult AddAssembly(void* assembly) override {
        added.push_back(assembly);
        return KIVR_SUCCESS;
    }
    KIVRResult Cleanup(KIVODynamicArray<void*>& parts) override {
        ++cleanups;
        cleanupParts = parts.Count();
        return KIVR_SUCCESS;
    }
};

// Reduces the trace to the kinds of call, so that order can be compared without naming the source
// of each entry.
std::vector<Importer::CallKind> kinds(const Importer& importer) {
    std::vector<Importer::CallKind> out;
    for (const Importer::Call& call : importer.GetCallTrace()) out.push_back(call.kind);
    return out;
}

// Member order matters: source points at tree, and exporter refers to both, so they are built
// after what they use and destroyed before it. The target's name is the first element of the
// option paths in OptionsAndRefusals.
struct Fixture {
    brep_fakes::Model model;
    Tree tree;
    Document source{{}, &tree};
    OldExporter exporter{tree, &source};
    Document target{{}, nullptr, "Target"};
};

TEST(DefaultOldAssemblyImporter, PartsComeFirstThenAssembliesBottomUpThenRootsAndOneCleanup) {
    Fixture f;
    Tree::twoLevel(f.tree, &f.model);
    // Walks from the root to its first sub-assembly and on to that one's first part, then offers
    // the part's bodies as the bodies of the source document.
    f.source.bodies() = f.tree.roots[0]->definition->components[0]->definition->components[0]->definition->bodies;
    RecordingImporter importer(&f.target);
    ASSERT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);

    using I = Importer;
    EXPECT_EQ(kinds(importer), (std::vector<I::CallKind>{I::ImportSelectionCall, I::CreateAssemblyCall,
                                                          I::CreateAssemblyCall, I::AddAssemblyCall, I::CleanupCall}));
    // The part placed twice: one import, two placements of its one body.
    ASSERT_EQ(importer.selectedSources.size(), 1u);
    ASSERT_EQ(importer.made.size(), 2u);
    const RecordingImporter::Assembly& sub = importer.made[0];
    const RecordingImporter::Assembly& top = importer.made[1];
    ASSERT_EQ(sub.partBodies.size(), 2u);
    EXPECT_EQ(sub.partBodies[0], (std::vector<void*>{&importer.bodyTokens[0]}));
    EXPECT_EQ(sub.partBodies[1], (std::vector<void*>{&importer.bodyTokens[0]}));
    // The two placements differ only in their motions: the first is the identity, the second
    // shifts by 2 along y.
    EXPECT_TRUE(sub.partMotions[0].isIdentity());
    EXPECT_DOUBLE_EQ(sub.partMotions[1].translation().y(), 2.0);
    EXPECT_TRUE(sub.subs.empty());
    EXPECT_TRUE(top.partBodies.empty());
    // The parent receives the very pointer that CreateAssembly returned for the child, which is
    // why the child must be created first.
    EXPECT_EQ(top.subs, (std::vector<void*>{const_cast<RecordingImporter::Assembly*>(&sub)}));
    // Only the root is added to the target; the sub-assembly gets there through its parent.
    EXPECT_EQ(importer.added, (std::vector<void*>{const_cast<RecordingImporter::Assembly*>(&top)}));
    EXPECT_EQ(importer.cleanups, 1);
    // Cleanup sees one entry for each imported body, not one for each placement.
    EXPECT_EQ(importer.cleanupParts, 1);

    EXPECT_EQ(importer.GetNumberOfParts(), 1);
    EXPECT_EQ(importer.GetPartAt(0), &importer.bodyTokens[0]);
    // An index outside the list gives null, both one past the end here and at -1 below.
    EXPECT_EQ(importer.GetPartAt(1), nullptr);
    EXPECT_EQ(importer.GetNumberOfAssemblies(), 2);
    // Assemblies are numbered in order of creation, so the root comes last.
    EXPECT_EQ(importer.GetAssemblyAt(1), &top);
    EXPECT_EQ(importer.GetAssemblyAt(-1), nullptr);
}

TEST(DefaultOldAssemblyImporter, SharedPartsAndSubAssembliesAreMadeOnce) {
    Fixture f;
    brep_fakes::Body* b1 = f.model.cube();
    brep_fakes::Body* b2 = f.model.sheet();
    f.source.bodies() = {b1, b2};
    Definition* top = f.tree.assembly("top");
    Definition* sub = f.tree.assembly("sub");
    Definition* part = f.tree.part("two bodies", {b1, b2});
    // A null parent makes the definition a root of the tree.
    f.tree.place(nullptr, top);
    f.tree.place(top, sub);
    f.tree.place(top, sub, KIVOMorph3D(KIVOPoint3D(5, 0, 0)));
    f.tree.place(sub, part);
    f.tree.place(sub, part, KIVOMorph3D(KIVOPoint3D(0, 5, 0)));
    // The part is now reached at two levels, directly under top and inside sub, so sharing has to
    // work across the whole tree and not just within one parent.
    f.tree.place(top, part);

    RecordingImporter importer(&f.target);
    ASSERT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);
    // One selection per distinct body, each before any assembly.
    EXPECT_EQ(importer.selectedSources, (std::vector<void*>{b1, b2}));
    std::vector<Importer::CallKind> k = kinds(importer);
    ASSERT_GE(k.size(), 2u);
    EXPECT_EQ(k[0], Importer::ImportSelectionCall);
    EXPECT_EQ(k[1], Importer::ImportSelectionCall);

    ASSERT_EQ(importer.made.size(), 2u);  // the sub-assembly placed twice is built once
    void* t1 = &importer.bodyTokens[0];
    void* t2 = &importer.bodyTokens[1];
    const RecordingImporter::Assembly& builtSub = importer.made[0];
    // One inner list for each placement, holding all bodies of that part: two placements of a part
    // with two bodies give {t1, t2} twice, not four single entries.
    EXPECT_EQ(builtSub.partBodies, (std::vector<std::vector<void*>>{{t1, t2}, {t1, t2}}));
    const RecordingImporter::Assembly& builtTop = importer.made[1];
    ASSERT_EQ(builtTop.subs.size(), 2u);
    // Both instances carry the same pointer; only their motions tell them apart.
    EXPECT_EQ(builtTop.subs[0], builtTop.subs[1]);
    EXPECT_DOUBLE_EQ(builtTop.subMotions[1].translation().x(), 5.0);
    EXPECT_EQ(builtTop.partBodies, (std::vector<std::vector<void*>>{{t1, t2}}));
    EXPECT_EQ(importer.added.size(), 1u);
}

TEST(DefaultOldAssemblyImporter, ACycleIsReportedAndTheImportEnds) {
    Fixture f;
    Tree::twoLevel(f.tree, &f.model);
    Definition* top = f.tree.roots[0]->definition;
    Definition* sub = top->components[0]->definition;
    f.tree.place(sub, top);  // sub places top, which holds sub
    // Starts the error log empty, so that the single line counted at the end comes from this
    // import.
    KIVOError::Clear();

    RecordingImporter importer(&f.target);
    // A cycle costs only the instance that closes it; the import as a whole still succeeds, and
    // both assemblies are built.
    EXPECT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);
    std::vector<Importer::CallKind> k = kinds(importer);
    EXPECT_EQ(std::count(k.begin(), k.end(), Importer::CycleSkipped), 1);
    ASSERT_FALSE(importer.GetCallTrace().empty());
    EXPECT_EQ(importer.GetCallTrace().front().source, top);
    ASSERT_EQ(importer.made.size(), 2u);
    EXPECT_TRUE(importer.made[0].subs.empty());  // the instance that closes the circle is gone
    EXPECT_EQ(KIVOError::LineCount(), 1);
}

TEST(DefaultOldAssemblyImporter, OptionsAndRefusals) {
    Fixture f;
    Tree::twoLevel(f.tree, &f.model);
    RecordingImporter importer(&f.target);

    EXPECT_EQ(importer.Import(nullptr, nullptr), KIVR_MISSING);
    brep_fakes::Exporter brep({});
    EXPECT_EQ(importer.Import(&brep, nullptr), KIVR_UNSUPPORTED_REPRESENTATION);

    // The importer already exists when this option is added, yet the flag below reads true, so
    // options are looked up at the time of use and not in the constructor.
    Gk_Option* flatten = Gk_OptionDoc::addOption("/Target/Import/Mode/Assem.true/Flatten", true);
    KIVOError::Clear();
    EXPECT_TRUE(importer.GetFlagToFlattenAssembly());
    EXPECT_EQ(importer.Import(&f.exporter, nullptr), KIVR_UNSUPPORTED);
    EXPECT_EQ(KIVOError::LineCount(), 1);
    // The refusal comes before any step is taken, so not even a cleanup is traced.
    EXPECT_TRUE(importer.GetCallTrace().empty());
    // Flattening must be off again, or its refusal would hide the effect of the next option.
    flatten->SetValue(KIVOValue(false));

    Gk_Option* assem = Gk_OptionDoc::addOption("/Target/Import/Mode/Assem", false);
    // With assemblies switched off the import does nothing and still reports success, unlike the
    // refusal above.
    EXPECT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);
    EXPECT_TRUE(importer.GetCallTrace().empty());
    assem->SetValue(KIVOValue(true));
    EXPECT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);
    EXPECT_EQ(importer.GetNumberOfAssemblies(), 2);
}

TEST(DefaultOldAssemblyImporter, TheDefaultsImportNothing) {
    Fixture f;
    Tree::twoLevel(f.tree, &f.model);
    f.source.bodies() = f.tree.roots[0]->definition->components[0]->definition->components[0]->definition->bodies;
    Importer importer(&f.target);
    // The import carries on after a failed step but returns the first failure, not the result of
    // the later cleanup.
    EXPECT_EQ(importer.Import(&f.exporter, nullptr), KIVR_UNSUPPORTED);  // the first failure: ImportSelection
    EXPECT_EQ(importer.GetNumberOfParts(), 0);
    EXPECT_EQ(importer.GetNumberOfAssemblies(), 0);
    // No assembly was made, so none is added; the cleanup still runs.
    EXPECT_EQ(kinds(importer).back(), Importer::CleanupCall);
}

TEST(DefaultOldAssemblyImporter, ManyPlacementsOfManyPartsAreImportedOnceEach) {
    Fixture f;
    std::vector<Definition*> parts;
    for (int p = 0; p < 100; ++p) {
        brep_fakes::Body* body = f.model.points();
        f.source.bodies().push_back(body);
        parts.push_back(f.tree.part("p" + std::to_string(p), {body}));
    }
    Definition* top = f.tree.assembly("top");
    f.tree.place(nullptr, top);
    // Part p is placed at i = p, p + 100, p + 200 and so on, ten times in all. Bodies are imported
    // once each, while all 1000 placements stay separate in the assembly.
    for (int i = 0; i < 1000; ++i) f.tree.place(top, parts[static_cast<size_t>(i % 100)]);

    RecordingImporter importer(&f.target);
    ASSERT_EQ(importer.Import(&f.exporter, nullptr), KIVR_SUCCESS);
    EXPECT_EQ(importer.selectedSources.size(), 100u);
    ASSERT_EQ(importer.made.size(), 1u);
    EXPECT_EQ(importer.made[0].partBodies.size(), 1000u);
}

}  // namespace
