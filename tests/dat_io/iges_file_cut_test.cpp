// A mapped file shortened by someone else while it is read: the read fails
// with an error that names the file, and the process lives on. A SIGBUS of
// anything else still reaches the handler that was there before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/iges_composer.h"
#include "support/sink_lines.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_file_image.h"
#include "vandu_dat_io/iges_readmain.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

using vandu_test::IgesComposer;

namespace {

// Enough lines that a cut at a third of the file loses whole pages.
std::string manyPoints() {
    IgesComposer c;
    for (int i = 0; i < 400; ++i) c.add(116, std::to_string(i) + ".,2.,3.,0");
    return c.build();
}

// Whether `path` is mapped into this process now.
bool mapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) return true;
    return false;
}

std::string g_cutPath;
bool g_cutDone = false;

// The interrupt poll, which every step of a read calls: the first poll once
// the file is mapped cuts it to a third, as another process would.
int cutOnceMapped() {
    if (!g_cutDone && mapped(g_cutPath)) {
        g_cutDone = truncate(g_cutPath.c_str(), static_cast<off_t>(manyPoints().size() / 3)) == 0;
    }
    return 0;
}

struct SinkCleared {
    SinkCleared() { IGES_System::Instance.getSink().clearLines(); }
    ~SinkCleared() { IGES_System::Instance.getSink().clearLines(); }
};

volatile sig_atomic_t g_theirs = 0;
void theirHandler(int) { g_theirs = 1; }

}  // namespace

TEST(FileCutWhileRead, ScannerSeesTheCutAndSaysSo) {
    SinkCleared sink;
    vandu_test::TempDir dir;
    const std::string path = dir.file("points.igs");
    const std::string text = manyPoints();
    ASSERT_TRUE(vandu_test::writeFile(path, text));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    {
        iges_scanHandle scan(new iges_scan(file));
        scan->set_filename(path.c_str());
        iges_scan_infoHandle summary;
        int roots = 0;
        IGES_FILE_INFO header{};
        ASSERT_EQ(scan->check_and_scan_file(summary, roots, &header), 1);
        free_scan_list(summary);
        EXPECT_FALSE(scan->cut_while_read());
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(text.size() / 3)), 0);
        int count = 0;
        KIVODynamicArray<iges_entityHandle> read;
        iges_read_main(*scan, count, read);
        EXPECT_TRUE(scan->cut_while_read());
        EXPECT_TRUE(scan->cut_while_read());  // said once
    }
    std::fclose(file);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("The file " + path + " became shorter while it was read: the read failed"), 1);
}

TEST(FileCutWhileRead, ReadFailsWithAnErrorNamingTheFile) {
    SinkCleared sink;
    vandu_test::TempDir dir;
    g_cutPath = dir.file("points.igs");
    g_cutDone = false;
    ASSERT_TRUE(vandu_test::writeFile(g_cutPath, manyPoints()));
    const iges_interrupt_callback before = iges_get_callback_function();
    iges_set_callback_function(cutOnceMapped);
    int count = -1;
    KIVODynamicArray<iges_entityHandle> roots;
    const int result = api_iges_read(g_cutPath.c_str(), 0, count, roots);
    iges_set_callback_function(before);
    EXPECT_TRUE(g_cutDone);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(roots.Count(), 0);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("The file " + g_cutPath + " became shorter while it was read: the read failed"),
              1);
}

TEST(FileCutWhileRead, OtherBusErrorsReachTheHandlerBefore) {
    struct sigaction theirs {}, saved {}, after {};
    theirs.sa_handler = theirHandler;
    sigemptyset(&theirs.sa_mask);
    ASSERT_EQ(sigaction(SIGBUS, &theirs, &saved), 0);
    {
        const std::string text = manyPoints();
        vandu_test::TempDir dir;
        const std::string path = dir.file("points.igs");
        ASSERT_TRUE(vandu_test::writeFile(path, text));
        iges_file_imageHandle image = iges_file_image::fromPath(path.c_str());
        ASSERT_TRUE(image);
        g_theirs = 0;
        raise(SIGBUS);
        EXPECT_EQ(g_theirs, 1);
        EXPECT_FALSE(image->cut());
    }
    // With the last mapping gone, the handler before is in place again.
    ASSERT_EQ(sigaction(SIGBUS, &saved, &after), 0);
    EXPECT_EQ(after.sa_handler, theirHandler);
}
