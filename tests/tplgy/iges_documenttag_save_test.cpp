// Saving the document: the list of roots, the write phases and the summary
// event, the targets (a path, the document's stream, a caller's stream),
// targets that are refused, and what a saved file reads back as.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "document_support.h"
#include "support/curves_file.h"
#include "kivo/base/kivo_events.h"
#include "kivo/document/kivo_document_events.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using document_test::Cubes;
using document_test::definitionNode;

// Starts the engine, so the write phases exist, and records the summary
// events; stops it at the end.
class DocumentSave : public ::testing::Test {
protected:
    void SetUp() override {
        IGES_System::Instance.startEngine();
        vandu_test::fixWriteClock();
        path = dir.file("saved.igs");
        m_listener = KIVOEventBus::GetEventBus()->Subscribe("ConversionSummaryEvent", [this](const KIVOEvent& e) {
            const auto& summary = static_cast<const KIVOConversionSummaryEvent&>(e);
            counts.push_back(summary.GetCount());
            totals.push_back(summary.GetTotal());
            loaded.push_back(summary.IsLoaded());
        });
    }
    void TearDown() override {
        KIVOEventBus::GetEventBus()->Unsubscribe(m_listener);
        IGES_System::Instance.stopEngine();
    }

    void saveTo(IGES_DocumentTag& doc, const std::string& target) {
        doc.SetSaveName(KIVOFileHandle(target.c_str()), KIVODocument::FT_Native);
    }
    // A writer document with the cube's body.
    void fill(IGES_DocumentTag& doc) { doc.appendSolid(cubes.body(cubes.cube.solid)); }

    Cubes cubes;
    vandu_test::TempDir dir;
    std::string path;
    std::vector<int> counts, totals;
    std::vector<bool> loaded;

private:
    int m_listener = 0;
};

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Index of the first Directory Entry line of the type, -1 when none.
int firstEntryOf(const std::string& file, int type) {
    char field[9];
    std::snprintf(field, sizeof field, "%8d", type);
    int line = 0;
    for (size_t at = 0; at + 80 <= file.size(); ++line) {
        if (file[at + 72] == 'D' && file.compare(at, 8, field) == 0) return line;
        size_t next = file.find('\n', at);
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return -1;
}

std::string globalFileName(FILE* stream) {
    std::rewind(stream);
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_only_header(stream, info), 1);
    return info.file_name;
}

TEST_F(DocumentSave, BodiesThenAssembliesEveryEntityAnIndependentRoot) {
    IGES_DocumentTag doc(false, true);
    iges_entityHandle solid = cubes.entity(cubes.cube.solid);
    solid->set_iges_status(1);
    solid->set_root(0);
    doc.appendSolid(IGES_BodyTagHandle(new IGES_BodyTag(solid)));
    IGES_AssemblyTagHandle node = definitionNode();
    node->definition->members.Add(
        iges_entityHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr)));
    node->definition->N = 1;
    node->definition->setValidity(true);
    node->addInstance();
    doc.appendAssembly(node);
    doc.ownAssembly(node);
    iges_entityHandle instance = node->getEnt()[0];
    instance->set_iges_status(2);
    saveTo(doc, path);

    EXPECT_EQ(doc.DoSave(), 0);
    for (const iges_entityHandle& e : {solid, instance}) {
        EXPECT_EQ(e->isa_root(), 1);
        EXPECT_EQ(e->iges_status(), 0);
    }
    const std::string file = vandu_test::readFile(path);
    ASSERT_GE(firstEntryOf(file, 186), 0);
    ASSERT_GE(firstEntryOf(file, 408), 0);
    EXPECT_LT(firstEntryOf(file, 186), firstEntryOf(file, 408));
}

TEST_F(DocumentSave, ASuccessfulSaveClosesThePhasesAndFiresTheSummary) {
    IGES_DocumentTag doc(false, true);
    fill(doc);
    doc.appendSolid(cubes.body(cubes.second));
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);  // no instance: no entity
    doc.appendAssembly(node);
    saveTo(doc, path);
    EXPECT_EQ(doc.DoSave(), 0);

    const Gk_Observable* engine = IGES_ObserverUtil::IgesWritePhase.observable();
    const Gk_Observable* options = IGES_OptionDoc::WritePhase.observable();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(engine->max(), -1);
    EXPECT_EQ(engine->intInfo(), std::vector<long>{2});  // the two solids listed
    EXPECT_TRUE(engine->isOver());
    EXPECT_TRUE(options->isOver());
    EXPECT_EQ(counts, std::vector<int>{3});
    EXPECT_EQ(totals, std::vector<int>{-1});
    EXPECT_EQ(loaded, std::vector<bool>{false});
}

TEST_F(DocumentSave, StreamSavesAreNamedNoNameAndLeaveTheStreamOpen) {
    for (bool documentStream : {true, false}) {
        IGES_DocumentTag doc(false, true);
        fill(doc);
        FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        bool saved = false;
        if (documentStream) {
            doc.SetSaveName(KIVOFileHandle(stream, false), KIVODocument::FT_Native);
            saved = doc.DoSave() == 0;
        } else {
            saved = doc.save(stream);
        }
        EXPECT_TRUE(saved) << documentStream;
        EXPECT_EQ(globalFileName(stream), "NoName") << documentStream;
        EXPECT_GE(std::fputs("open", stream), 0) << documentStream;
        std::fclose(stream);
    }
    EXPECT_FALSE(exists("NoName"));
    EXPECT_EQ(counts, std::vector<int>{1});  // the stream of the caller fires none
}

TEST_F(DocumentSave, TargetsThatCannotBeOpenedFailAndStillFireTheSummary) {
    const std::string targets[] = {dir.path(), dir.file("missing/saved.igs")};
    for (const std::string& target : targets) {
        IGES_DocumentTag doc(false, true);
        fill(doc);
        saveTo(doc, target);
        EXPECT_EQ(doc.DoSave(), 0x1000002) << target;
        EXPECT_TRUE(IGES_ObserverUtil::IgesWritePhase.observable()->isOver());
        EXPECT_EQ(IGES_ObserverUtil::IgesWritePhase.observable()->intInfo().back(), -1);
    }
    EXPECT_FALSE(exists(dir.file("missing")));
    EXPECT_EQ(counts, (std::vector<int>{1, 1}));
}

// Nothing to write: no file is created, and one that is there keeps its bytes.
TEST_F(DocumentSave, AnEmptyDocumentOpensNoFile) {
    const std::string kept = dir.file("kept.igs");
    ASSERT_TRUE(vandu_test::writeFile(kept, "earlier contents"));
    for (const std::string& target : {path, kept}) {
        IGES_DocumentTag doc(false, true);
        doc.appendAssembly(IGES_AssemblyTagHandle(new IGES_AssemblyTag));  // hands out no entity
        saveTo(doc, target);
        EXPECT_EQ(doc.DoSave(), 0x1000002);
    }
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(vandu_test::readFile(kept), "earlier contents");
    EXPECT_EQ(counts, (std::vector<int>{1, 1}));
}

// A reader document whose save name is still its input would truncate the
// file it was read from: refused, by the same path, another path to the same
// file, and the same stream.
TEST_F(DocumentSave, TheFileReadFromIsNeverOverwritten) {
    ASSERT_TRUE(vandu_test::writeFile(path, "the input"));
    const std::string samePath[] = {path, dir.path() + "/./saved.igs"};
    for (const std::string& target : samePath) {
        IGES_DocumentTag doc(true, false);
        fill(doc);
        doc.noteInputFile(KIVOFileHandle(path.c_str()));
        saveTo(doc, target);
        EXPECT_EQ(doc.DoSave(), 0x1000002) << target;
    }
    EXPECT_EQ(vandu_test::readFile(path), "the input");

    FILE* input = std::fopen(path.c_str(), "rb+");
    ASSERT_NE(input, nullptr);
    IGES_DocumentTag doc(true, false);
    fill(doc);
    KIVOFileHandle handle(input, false);
    doc.noteInputFile(handle);
    doc.SetSaveName(handle, KIVODocument::FT_Native);
    EXPECT_EQ(doc.DoSave(), 0x1000002);
    EXPECT_FALSE(doc.save(input));
    std::fclose(input);
    EXPECT_EQ(vandu_test::readFile(path), "the input");

    // Another target is written.
    const std::string other = dir.file("other.igs");
    IGES_DocumentTag moved(true, false);
    fill(moved);
    moved.noteInputFile(KIVOFileHandle(path.c_str()));
    saveTo(moved, other);
    EXPECT_EQ(moved.DoSave(), 0);
    EXPECT_NE(vandu_test::readFile(other), "");
}

// Every write starts with the entities unwritten, so the second file is
// the whole file again.
TEST_F(DocumentSave, ASecondSaveWritesTheSameFileAgain) {
    IGES_DocumentTag doc(false, true);
    fill(doc);
    saveTo(doc, path);
    ASSERT_EQ(doc.DoSave(), 0);
    const std::string first = vandu_test::readFile(path);
    ASSERT_GT(first.size(), 0u);
    ASSERT_EQ(doc.DoSave(), 0);
    EXPECT_EQ(vandu_test::readFile(path), first);
}

// Types of the roots of a file as the reader gives them.
std::vector<int> rootTypes(const std::string& file) {
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    EXPECT_EQ(api_iges_read(file.c_str(), 1, count, roots), 1);
    std::vector<int> types;
    for (const iges_entityHandle& r : roots) types.push_back(r->entity_id());
    return types;
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A body of each root that gives one, appended to the document.
void appendBodiesOfRoots(IGES_DocumentTag& doc, const std::string& file) {
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(file.c_str(), 1, count, roots), 1) << file;
    for (const iges_entityHandle& root : roots) doc.appendSolid(IGES_BodyTagHandle(new IGES_BodyTag(root)));
}

// The cube's solid and a body of the curves file's visible roots, a line
// and a composite curve.
TEST_F(DocumentSave, ACubeAndABodyOfCurvesReadBackWithTheSameRoots) {
    const std::string curves = dir.file("curves.igs");
    ASSERT_TRUE(vandu_test::writeFile(curves, vandu_test::curvesFile().build()));
    KIVODynamicArray<iges_entityHandle> curveRoots;
    int count = 0;
    ASSERT_EQ(api_iges_read(curves.c_str(), 1, count, curveRoots), 1);
    KIVODynamicArray<iges_entityHandle> visible;
    for (const iges_entityHandle& root : curveRoots)
        if (!root->hidden()) visible.Add(root);
    ASSERT_EQ(visible.Count(), 2);

    IGES_DocumentTag doc(false, true);
    fill(doc);
    ASSERT_TRUE(doc.appendSolid(IGES_BodyTagHandle(new IGES_BodyTag(visible))));
    saveTo(doc, path);
    ASSERT_EQ(doc.DoSave(), 0);
    EXPECT_EQ(sorted(rootTypes(path)), (std::vector<int>{102, 110, 186}));
    IGES_ShellTag::emptyLookups();
}

TEST_F(DocumentSave, TheBodiesOfACorpusFileOfCurvesReadBackWithTheSameRootsByType) {
    const std::string source = vandu_test::corpusDir() + "/files/igesio__sample_curves.igs";
    const std::vector<int> before = sorted(rootTypes(source));
    ASSERT_FALSE(before.empty());
    IGES_DocumentTag doc(false, true);
    appendBodiesOfRoots(doc, source);
    EXPECT_EQ(doc.GetNumberOfSolids(), static_cast<int>(before.size()));
    saveTo(doc, path);
    ASSERT_EQ(doc.DoSave(), 0);
    EXPECT_EQ(sorted(rootTypes(path)), before);
}

}  // namespace
