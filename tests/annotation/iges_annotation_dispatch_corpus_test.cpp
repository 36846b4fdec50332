// Real files read through the procedural interface with every annotation
// hook set: the records reach their hooks, counted by kind, without a crash
// or a sanitizer report, and the roots are those of a read without hooks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "annotation/annotation_hooks.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "vandu/iges_annotation_records.h"
#include "vandu/iges_api.h"
#include "vandu/iges_host_hooks.h"

namespace {

using Hooks = KIVOIGESFuncCallBacks;

std::map<int, int> g_counts;  // record type -> records received

template <class Record>
struct Count {
    static void take(Record* record) { ++g_counts[record->getEntityId()]; }
};

// Roots by entity type.
std::map<int, int> rootsOf(const std::string& path) {
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1) << path;
    std::map<int, int> types;
    for (int i = 0; i < roots.Count(); ++i) ++types[roots[i]->entity_id()];
    return types;
}

TEST(AnnotationDispatchCorpus, EveryHookSetOnFilesOfAnnotations) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::map<std::string, std::map<int, int>> files = {
        // Every note and leader comes before the dimension it belongs to, so
        // each reaches its own hook: the counts of the files' census.
        {"bench__nentity.igs", {{202, 1}, {206, 1}, {212, 108}, {214, 25}, {216, 2}, {218, 2}, {220, 1}, {222, 1}}},
        {"bench__cals1.igs", {{206, 1}, {212, 54}, {214, 28}, {216, 10}, {222, 2}}},
        {"bench__cals2.igs", {{202, 2}, {206, 4}, {212, 46}, {214, 39}, {216, 10}, {222, 5}}},
        {"bench__lbrackt.igs", {{206, 1}, {212, 6}, {214, 8}, {216, 3}, {222, 1}}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        const std::string path = vandu_test::corpusDir() + "/files/" + file.first;
        const std::map<int, int> plain = rootsOf(path);
        g_counts.clear();
        setEveryAnnotationHook<Count>();
        const std::map<int, int> hooked = rootsOf(path);
        Hooks::reset();
        EXPECT_EQ(hooked, plain);
        EXPECT_EQ(g_counts, file.second);
    }
}

}  // namespace
