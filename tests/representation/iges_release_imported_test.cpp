// A reader document whose bodies the host lets go as the B-rep import takes
// them (KIVOWriteRequest::releaseSourceBodies, as a conversion asks): each
// source body is emptied once imported, the file written is the one written
// without it. (A source that prefers assemblies keeps its bodies: the
// assembly import after the B-rep one names them.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kivo/document/kivo_brep_exporter.h"
#include "support/host_run.h"
#include "support/plugin_host.h"
#include "support/test_env.h"

namespace {

// The lines of an IGES file outside its Global section (whose date changes).
std::string withoutGlobal(const std::string& path) {
    std::istringstream lines(vandu_test::readFile(path));
    std::string kept, line;
    while (std::getline(lines, line))
        if (line.size() < 73 || line[72] != 'G') kept += line + "\n";
    return kept;
}

// The bodies of the source that still answer a kind.
int bodiesWithAKind(KIVOBRepExporter& source) {
    int whole = 0;
    for (int i = 0; i < source.GetNumberOfBodies(); ++i) {
        void* body = source.GetBodyAt(i);
        if (source.IsTopologyBody(body) || source.IsSheetBody(body) || source.IsWireBody(body) ||
            source.IsVertexBody(body))
            ++whole;
    }
    return whole;
}

class IgesReleaseImported : public testing::TestWithParam<const char*> {};

TEST_P(IgesReleaseImported, SourceBodiesGoOnceImportedAndTheFileIsTheSame) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    vandu_test::TempDir dir;
    KIVOReadRequest read;
    read.path = vandu_test::corpusDir() + "/files/" + GetParam();
    read.assemblyType = "OldAssembly";
    KIVOReadRoad road = host.driver.read(read);
    ASSERT_EQ(road.outcome, KIVOReadRoad::Done) << road.error;
    ASSERT_FALSE(road.preferredTypes.Contains("Assembly"));
    auto* source = dynamic_cast<KIVOBRepExporter*>(road.brep.get());
    ASSERT_TRUE(source);
    const int bodies = source->GetNumberOfBodies();
    ASSERT_GT(bodies, 0);
    ASSERT_EQ(bodiesWithAKind(*source), bodies);

    // Written whole first: the bodies stay.
    KIVOWriteRequest whole;
    whole.path = dir.file("whole.igs");
    KIVOWriteRoad first = host.driver.write(road, whole);
    ASSERT_EQ(first.outcome, KIVOWriteRoad::Done) << first.error;
    EXPECT_EQ(bodiesWithAKind(*source), bodies);
    first.importers.clear();
    first.document = KIVODocumentRef();

    KIVOWriteRequest releasing;
    releasing.path = dir.file("released.igs");
    releasing.releaseSourceBodies = true;
    KIVOWriteRoad second = host.driver.write(road, releasing);
    ASSERT_EQ(second.outcome, KIVOWriteRoad::Done) << second.error;
    EXPECT_EQ(source->GetNumberOfBodies(), bodies);  // listed still, emptied
    EXPECT_EQ(bodiesWithAKind(*source), 0);
    EXPECT_EQ(second.addedBodies, first.addedBodies);
    EXPECT_EQ(withoutGlobal(releasing.path), withoutGlobal(whole.path));
    host.driver.release(road, second);
}

INSTANTIATE_TEST_SUITE_P(Files, IgesReleaseImported,
                         testing::Values("oij__Cube_10x10.igs", "aocx__2_boxes.igs"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
