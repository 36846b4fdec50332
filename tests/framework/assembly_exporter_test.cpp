/*
 * Checks the assembly exporters and the walk over them against small trees built in memory. A tree
 * test places parts and assemblies in a Tree, gives it to an Exporter, and lets KIVOAssemblyWalk
 * report the placements to a Visitor or countParts add them up. The transform tests cover the
 * twelve numbers that carry a placement's motion. The last tests pin what the default exporters
 * answer when nothing is overridden, and who owns a definition document after its release. Each
 * test builds its own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/assembly/kivo_assembly_walk.h"
#include "kivo/assembly/kivo_old_assembly_exporter.h"
#include "support/assembly_fakes.h"

namespace {

using namespace assembly_fakes;

// One motion and the numbers expected for it. The values need exactly twelve entries, three matrix
// columns and then the translation, because the loop below reads indices 0 to 11 without a size
// check.
struct TransformRow {
    const char* name;
    KIVOMorph3D motion;
    std::vector<double> values;
};

TEST(AssemblyComponentTransform, HandsOverTheMatrixColumnByColumn) {
    // The three points are the rows of the matrix. Read down its columns they give 0,1,0, then
    // -1,0,0, then 0,0,1, so a row-wise hand-over would swap the 1 and the -1 and fail the second
    // case.
    KIVOAffine3D turnZ(KIVOPoint3D(0, -1, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1));
    const std::vector<TransformRow> rows = {
        {"identity", KIVOMorph3D(), {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"turn about Z", KIVOMorph3D(turnZ, KIVOPoint3D(4, 5, 6)), {0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6}},
    };
    for (const TransformRow& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tree;
        Definition* part = tree.part("p");
        Instance* placed = tree.place(nullptr, part, row.motion);
        Exporter exporter(tree);
        KIVOAssemblyComponentTransform transform;
        ASSERT_EQ(exporter.GetTransform(KIVOIdentifier(placed, "", &exporter), transform), KIVR_SUCCESS);
        double v[12];
        transform.Get(v);
        for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(v[k], row.values[static_cast<size_t>(k)]) << k;
        // The scale is kept apart from the matrix, and a plain motion leaves it at 1.
        EXPECT_DOUBLE_EQ(transform.GetScale(), 1.0);

        // Back to a motion: the same map of points.
        KIVOMorph3D back = transform.ToMorph();
        KIVOPoint3D p(0.5, -2, 7);
        KIVOPoint3D a = back.Transform(p), b = row.motion.Transform(p);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-12);
    }
}

TEST(AssemblyComponentTransform, RefusesValuesThatAreNotFinite) {
    KIVOAssemblyComponentTransform transform;
    double v[12] = {2, 0, 0, 0, 2, 0, 0, 0, 2, 1, 1, 1};
    // Valid values go in first, so that the end of the test can show that a refused call keeps the
    // earlier state instead of clearing it or storing half of it.
    ASSERT_EQ(transform.Set(v), KIVR_SUCCESS);
    ASSERT_EQ(transform.SetScale(3.0), KIVR_SUCCESS);

    double bad[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    bad[4] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(transform.Set(bad), KIVR_UNSUPPORTED);
    // The entry is made finite again so that the infinity in index 10, the Y of the translation,
    // is the sole reason for the next refusal. Matrix and translation are thus both covered.
    bad[4] = 1;
    bad[10] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(transform.Set(bad), KIVR_UNSUPPORTED);
    EXPECT_EQ(transform.SetScale(std::numeric_limits<double>::quiet_NaN()), KIVR_UNSUPPORTED);

    double now[12];
    transform.Get(now);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(now[k], v[k]) << k;
    EXPECT_EQ(transform.GetScale(), 3.0);
}

// Records the walk as "name@depth<parent".
class Recorder : public KIVOAssemblyWalk::Visitor {
public:
    explicit Recorder(KIVOAssemblyExporter& exporter) : m_exporter(exporter) {}
    std::vector<std::string> visits, cycles;

    // Returning true lets the walk go on.
    bool visit(const KIVOAssemblyWalk::Node& node) override {
        visits.push_back(text(node));
        return true;
    }
    void cycle(const KIVOAssemblyWalk::Node& node) override { cycles.push_back(text(node)); }

private:
    // The parent is the position of the parent's visit, counted from 0, with -1 for a root; depth
    // starts at 1. So "part-2@3<1" is a placement on the third level under the second node
    // visited.
    std::string text(const KIVOAssemblyWalk::Node& node) {
        KIVOString name;
        m_exporter.GetInstanceName(node.instance, name);
        return name.toUtf8() + "@" + std::to_string(node.depth) + "<" + std::to_string(node.parent);
    }
    KIVOAssemblyExporter& m_exporter;
};

TEST(AssemblyWalk, VisitsATwoLevelTreeWithAPartPlacedTwice) {
    Tree tree;
    Tree::twoLevel(tree);
    Exporter exporter(tree);
    KIVOAssemblyWalk walk(exporter);
    Recorder recorder(exporter);
    ASSERT_EQ(walk.run(recorder), KIVR_SUCCESS);
    EXPECT_EQ(recorder.visits, (std::vector<std::string>{"top-1@1<-1", "sub-1@2<0", "part-1@3<1", "part-2@3<1"}));
    EXPECT_TRUE(recorder.cycles.empty());
    EXPECT_EQ(walk.visited(), 4);
    EXPECT_FALSE(walk.truncated());

    // Starting at -1 makes a count that was never written show up as a failure.
    int unique = -1, instances = -1;
    EXPECT_EQ(exporter.GetUniquePartCount(unique), KIVR_SUCCESS);
    EXPECT_EQ(exporter.GetPartInstanceCount(instances), KIVR_SUCCESS);
    EXPECT_EQ(unique, 1);
    EXPECT_EQ(instances, 2);
}

TEST(AssemblyWalk, ReportsACycleAndEnds) {
    Tree tree;
    Tree::twoLevel(tree);
    // "sub" places "top" again, which holds "sub".
    ASSERT_FALSE(tree.roots.empty());
    Definition* top = tree.roots.front()->definition;
    ASSERT_FALSE(top->components.empty());
    Definition* sub = top->components.front()->definition;
    // Added after the two parts, so the walk reaches it last, at depth 3 under visit 1. It is
    // reported through cycle() and not through visit(), which leaves the visits the same as for
    // the tree without the loop.
    tree.place(sub, top, KIVOMorph3D(), "back-to-top");
    Exporter exporter(tree);

    KIVOAssemblyWalk walk(exporter);
    Recorder recorder(exporter);
    ASSERT_EQ(walk.run(recorder), KIVR_SUCCESS);
    EXPECT_EQ(recorder.visits, (std::vector<std::string>{"top-1@1<-1", "sub-1@2<0", "part-1@3<1", "part-2@3<1"}));
    EXPECT_EQ(recorder.cycles, (std::vector<std::string>{"back-to-top@3<1"}));
    EXPECT_EQ(walk.cycles(), 1);

    KIVOAssemblyWalk::PartCounts counts;
    ASSERT_EQ(KIVOAssemblyWalk::countParts(exporter, counts), KIVR_SUCCESS);
    EXPECT_EQ(counts.uniqueParts, 1);
    // The placement that closes the loop adds no parts: the two placements under "sub" are counted
    // once each.
    EXPECT_EQ(counts.partInstances, 2);
    EXPECT_EQ(counts.cycles, 1);
}

TEST(AssemblyWalk, AnswersTheRootFailure) {
    Tree empty;
    Exporter exporter(empty);
    KIVOAssemblyWalk walk(exporter);
    KIVOAssemblyWalk::Visitor visitor;
    EXPECT_EQ(walk.run(visitor), KIVR_UNSUPPORTED);
    // The 7 shows that a failed count leaves the caller's variable alone.
    int unique = 7;
    EXPECT_EQ(exporter.GetUniquePartCount(unique), KIVR_UNSUPPORTED);
    EXPECT_EQ(unique, 7);
}

// Counts the questions for components, to show that shared definitions are
// expanded once.
class CountingExporter : public Exporter {
public:
    using Exporter::Exporter;
    int componentQueries = 0;
    using Exporter::GetComponentsCount;
    // Overriding one overload hides the others of that name in the base class; the using
    // declaration above keeps them callable on this type.
    KIVRResult GetComponentsCount(const KIVOIdentifier& definition, int& count) override {
        ++componentQueries;
        return Exporter::GetComponentsCount(definition, count);
    }
};

TEST(AssemblyWalk, SharedSubAssembliesAreCountedOnceAndTheTreeWalkIsBounded) {
    // Thirty levels, each placing the next twice: 2^30 part placements.
    Tree tree;
    Definition* level = tree.part("leaf");
    for (int i = 0; i < 30; ++i) {
        Definition* up = tree.assembly("level" + std::to_string(i));
        tree.place(up, level);
        tree.place(up, level);
        // Each pass doubles the leaf placements: 2 after the first, 4 after the second, 2^30 after
        // the thirtieth.
        level = up;
    }
    tree.place(nullptr, level);
    CountingExporter exporter(tree);

    KIVOAssemblyWalk::PartCounts counts;
    ASSERT_EQ(KIVOAssemblyWalk::countParts(exporter, counts), KIVR_SUCCESS);
    EXPECT_EQ(counts.uniqueParts, 1);
    // 2^30 is 1073741824, which still fits a 32-bit int; one more level would not.
    EXPECT_EQ(counts.partInstances, 1 << 30);
    // One question for each of the thirty assemblies and none for the leaf. Expanding every
    // placement would ask over a billion times.
    EXPECT_EQ(exporter.componentQueries, 30);

    // The second argument caps the visits. The whole tree has 2^31 - 1 placements, so the walk
    // stops at 1000 and still answers success; a caller learns of the cut from truncated() alone.
    KIVOAssemblyWalk walk(exporter, 1000);
    KIVOAssemblyWalk::Visitor visitor;
    EXPECT_EQ(walk.run(visitor), KIVR_SUCCESS);
    EXPECT_TRUE(walk.truncated());
    EXPECT_EQ(walk.visited(), 1000);
}

// Reports its own destruction through a flag of the caller, which must outlive the document.
class NoteDeletion : public KIVODocument {
public:
    explicit NoteDeletion(bool& deleted) : m_deleted(deleted) {}
    ~NoteDeletion() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST(DefaultAssemblyExporter, Defaults) {
    KIVODocument document;
    KIVODefaultAssemblyExporter exporter(&document);
    EXPECT_STREQ(exporter.GetType().GetText(), "Assembly");
    EXPECT_STREQ(KIVOAssemblyExporter::KIVOAssemblyInstanceType, "AssemblyInstance");
    EXPECT_STREQ(KIVOAssemblyExporter::KIVOAssemblyDefinitionType, "AssemblyDefinition");

    KIVOIdentifier id(&document, KIVOAssemblyExporter::KIVOAssemblyDefinitionType, &exporter);
    KIVOString text("untouched");
    int n = 0;
    EXPECT_EQ(exporter.GetComponentsCount(n), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetDefinitionStoragePath(id, text), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetDefinitionDocumentType(id, text), KIVR_UNSUPPORTED);  // no factory type
    EXPECT_EQ(text, KIVOString("untouched"));

    // The document type comes from the factory type, so the same call that was refused above now
    // succeeds.
    document.SetFactoryType("Iges");
    EXPECT_EQ(exporter.GetDefinitionDocumentType(id, text), KIVR_SUCCESS);
    EXPECT_EQ(text, KIVOString("Iges"));

    // Releasing drops the caller's reference only.
    bool deleted = false;
    KIVODocument* definition = new NoteDeletion(deleted);
    EXPECT_EQ(exporter.ReleaseDefinitionDocument(definition), KIVR_SUCCESS);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(definition, nullptr);
    // The release before set the pointer to null, so a repeated release finds nothing to drop and
    // says so.
    EXPECT_EQ(exporter.ReleaseDefinitionDocument(definition), KIVR_MISSING);

    deleted = false;
    KIVODocumentRef held(new NoteDeletion(deleted));
    definition = held.get();
    // The reference in held keeps the document alive through this release; it is deleted once held
    // is emptied.
    EXPECT_EQ(exporter.ReleaseDefinitionDocument(definition), KIVR_SUCCESS);
    EXPECT_FALSE(deleted);
    held = KIVODocumentRef();
    EXPECT_TRUE(deleted);
}

TEST(DefaultAssemblyExporter, UserDataReachesTheCaller) {
    Tree tree;
    Definition* part = tree.part("p");
    Exporter exporter(tree);
    KIVOIdentifier id(part, KIVOAssemblyExporter::KIVOAssemblyDefinitionType, &exporter);
    ASSERT_EQ(exporter.SetUserData(id, 5), KIVR_SUCCESS);
    int value = 0;
    ASSERT_EQ(exporter.GetUserData(id, value), KIVR_SUCCESS);
    EXPECT_EQ(value, 5);
}

TEST(OldAssemblyExporter, DefaultsAnswerUnsupported) {
    KIVOOldAssemblyExporter exporter(nullptr);
    EXPECT_STREQ(exporter.GetType().GetText(), "OldAssembly");
    KIVODynamicArray<void*> list;
    // Any non-null address serves as a handle here, so the refusals below do not stem from a null
    // argument.
    void* p = &list;
    KIVOMorph3D motion;
    EXPECT_EQ(exporter.GetAssemblies(list), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetAssemblyDefinitaion(p, p), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetPartDefinition(p, list), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetSubAssemblyInstances(p, list), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetPartInstances(p, list), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetAssemblyInstanceTransformation(p, motion), KIVR_UNSUPPORTED);
    EXPECT_EQ(exporter.GetPartInstanceTransformation(p, motion), KIVR_UNSUPPORTED);
    // None of the refused calls has added an entry to the list they shared.
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
