// The procedural reads of root entities: by path and on an open file, their
// messages and counters, the header record (also when none is given), the
// sending system and tolerances set on every road, refused and missing files
// (no file left open), and the interrupt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kivo/base/kivo_events.h"
#include "support/curves_file.h"
#include "support/entity_list.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/sink_lines.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"

using vandu_test::curvesFile;
using vandu_test::IgesComposer;
using vandu_test::messageCount;
using vandu_test::messageTexts;
using vandu_test::pointerList;

namespace {

const char kUnnamed[] = "Not a valid IGES file: \"Name not known\"";

// The same curves, sent by system 3 in inches.
IgesComposer inchFile() {
    IgesComposer c = curvesFile();
    c.setGlobalParam(5, vandu_test::hollerith("Plintar 2005"));
    c.setGlobalParam(14, "1");
    c.setGlobalParam(15, vandu_test::hollerith("INCH"));
    return c;
}

class ApiRead : public ::testing::Test {
protected:
    void SetUp() override {
        vandu_test::recordMessages();
        path = write("curves.igs", curvesFile().build());
        lines = static_cast<int>(curvesFile().lines().size());
    }
    std::string write(const std::string& name, const std::string& contents) {
        std::string p = dir.file(name);
        EXPECT_TRUE(vandu_test::writeFile(p, contents));
        return p;
    }
    vandu_test::TempDir dir;
    std::string path;
    int lines = 0;
};

TEST_F(ApiRead, ByPathGivesTheRootsTheCountersAndTheMessages) {
    const int fds = vandu_test::openFileDescriptors();
    iges_options::n_root_entities_hidden = 0;
    int count = -1;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    EXPECT_EQ(vandu_test::deNumbers(roots), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(iges_options::ir_total_entcount, 5);
    EXPECT_EQ(iges_options::ir_no_lines, lines);
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);

    std::vector<std::string> texts;
    for (const pelvarMesg& m : vandu_test::recordedMessages())
        if (m.m_Id == 875 || m.m_Id == 873 || m.m_Id == 910 || m.m_Id == 854) texts.push_back(m.m_MesgString.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"Log file generated for IGES file " + path,
                                               "\nTotal No. of Root Entities Read  : 3",
                                               "Total No. of Hidden Entities Read: 1",
                                               "Total No. of Unsupported entities: 0"}));
}

TEST_F(ApiRead, ByPathWithAHeaderRecord) {
    IGES_FILE_INFO info{};
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), &info, 0, count, roots), 1);
    EXPECT_STREQ(info.author, "Ada");
    EXPECT_EQ(count, 3);
}

TEST_F(ApiRead, OpenFileStaysOpenAndNeedsNoHeaderRecord) {
    const std::string inches = write("inches.igs", inchFile().build());
    FILE* file = std::fopen(inches.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    iges_options::ir_unit_id = 2;
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(file, nullptr, nullptr, 0, count, roots), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(iges_options::ir_unit_id, 1);
    EXPECT_EQ(messageCount(875), 0);
    EXPECT_EQ(messageCount(873), 1);
    std::rewind(file);
    EXPECT_EQ(std::fgetc(file), vandu_test::readFile(inches)[0]);  // the caller's stream, still open
    EXPECT_EQ(std::fclose(file), 0);

    // With a path, it names the file read.
    file = std::fopen(inches.c_str(), "rb");
    IGES_FILE_INFO info{};
    KIVODynamicArray<iges_entityHandle> again;
    EXPECT_EQ(api_iges_read(file, inches.c_str(), &info, 0, count, again), 1);
    EXPECT_EQ(info.unit_flag, 1);
    EXPECT_EQ(messageTexts(875), std::vector<std::string>{"Log file generated for IGES file " + inches});
    std::fclose(file);
}

// Every road sets the sending system and the tolerances from the file it
// reads, whatever an earlier read left.
TEST_F(ApiRead, EveryReadSetsTheSendingSystemAndTolerances) {
    const std::string inches = write("inches.igs", inchFile().build());
    struct Road {
        const char* name;
        std::function<int(const std::string&, int&, KIVODynamicArray<iges_entityHandle>&)> read;
    };
    const Road roads[] = {
        {"path", [](const std::string& p, int& n, KIVODynamicArray<iges_entityHandle>& r) {
             return api_iges_read(p.c_str(), 0, n, r);
         }},
        {"path and header", [](const std::string& p, int& n, KIVODynamicArray<iges_entityHandle>& r) {
             IGES_FILE_INFO info{};
             return api_iges_read(p.c_str(), &info, 0, n, r);
         }},
        {"open file", [](const std::string& p, int& n, KIVODynamicArray<iges_entityHandle>& r) {
             FILE* f = std::fopen(p.c_str(), "rb");
             int result = api_iges_read(f, p.c_str(), nullptr, 0, n, r);
             std::fclose(f);
             return result;
         }},
    };
    struct Expected {
        const std::string* file;
        int sender;
        double tolerance, geom, surf;
    };
    const Expected files[] = {
        {&inches, 3, 0.001 / 25.4, 1e-5 / 25.4, 0.01 / 25.4},
        {&path, 0, 0.01, 0.001, 0.1},
    };
    for (const Road& road : roads) {
        for (const Expected& e : files) {
            SCOPED_TRACE(std::string(road.name) + " " + *e.file);
            IGES_Def::sending_system_id = 7;
            IGES_Def::tolerance = IGES_Def::geomtolerance = IGES_Def::surftolerance = 99.0;
            int count = 0;
            KIVODynamicArray<iges_entityHandle> roots;
            EXPECT_EQ(road.read(*e.file, count, roots), 1);
            EXPECT_EQ(IGES_Def::sending_system_id, e.sender);
            EXPECT_DOUBLE_EQ(IGES_Def::tolerance, e.tolerance);
            EXPECT_DOUBLE_EQ(IGES_Def::geomtolerance, e.geom);
            EXPECT_DOUBLE_EQ(IGES_Def::surftolerance, e.surf);
        }
    }
}

// A free curve whose every control-point step lies between the file's
// resolution and the sending system's tolerance is kept where the Global
// section states the finer resolution, and passed over as degenerate where
// it states none or a coarser one.
TEST_F(ApiRead, FreeCurvesAboveTheStatedResolutionAreKept) {
    struct Case {
        const char* what;
        std::string resolution;  // Global parameter 19; "" for none
        int roots;
    } const cases[] = {
        {"finer resolution", "1.0E-06", 2},
        {"no resolution", "", 1},
        {"coarser resolution", "0.01", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IgesComposer composer;
        composer.setGlobalParam(19, c.resolution);
        // Steps of 0.0004 mm: within the 0.001 mm of the general row.
        composer.add(126, "2,1,0,0,1,0,0.,0.,0.5,1.,1.,1.,1.,1.,0.,0.,0.,0.0004,0.0004,0.,0.0008,0.0008,0.,0.,1.,0.,0.,1.");
        composer.add(110, "0.,0.,0.,1.,0.,0.");
        const std::string file = write("tiny.igs", composer.build());
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        ASSERT_EQ(api_iges_read(file.c_str(), 0, count, roots), 1);
        EXPECT_EQ(roots.Count(), c.roots);
        EXPECT_DOUBLE_EQ(IGES_Def::geomtolerance, 0.001);
        // The resolution as read, at single precision.
        EXPECT_NEAR(IGES_Def::curvetolerance, c.roots == 2 ? 1e-6 : 0.001, 1e-12);
    }
}

// Message 854 counts the unsupported entity types of the file read, not of
// every read since the counters were last reset, and whether or not the event
// bus still records.
TEST_F(ApiRead, UnsupportedCountBelongsToOneRead) {
    IgesComposer c = curvesFile();
    c.add(600, "1");
    c.add(601, "1");
    const std::string odd = write("odd.igs", c.build());
    for (int read = 0; read < 4; ++read) {
        // The last read finds the bus's record full: its events are sent to
        // the listeners but neither kept nor described.
        if (read == 3) {
            KIVOEventBus* bus = KIVOEventBus::GetEventBus();
            const KIVOWarningEvent filler("filler");
            while (bus->Events().size() < KIVOEventBus::kMaxKeptEvents) bus->Send(filler);
        }
        vandu_test::clearMessages();
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        EXPECT_EQ(api_iges_read(odd.c_str(), 0, count, roots), 1);
        EXPECT_EQ(messageTexts(854), std::vector<std::string>{"Total No. of Unsupported entities: 2"}) << read;
        EXPECT_EQ(iges_options::get_n_entities_unsupported(), 2);
    }
}

TEST_F(ApiRead, MissingNullAndRefusedFilesLeaveNothingOpen) {
    const std::string missing = dir.file("missing.igs");
    std::vector<std::string> records = curvesFile().lines();
    records[0][72] = 'B';
    const std::string binary = write("binary.igs", IgesComposer::join(records));
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    struct Case {
        const char* name;
        std::function<int()> call;
        int result;
        std::string message;  // the text of 820, empty for none
    };
    const Case cases[] = {
        {"missing", [&] { return api_iges_read(missing.c_str(), 0, count, roots); }, 0,
         "Not a valid IGES file: " + missing},
        {"missing with header", [&] { return api_iges_read(missing.c_str(), nullptr, 0, count, roots); }, 0,
         "Not a valid IGES file: " + missing},
        {"null path", [&] { return api_iges_read(static_cast<const char*>(nullptr), 0, count, roots); }, 0, kUnnamed},
        {"null file", [&] { return api_iges_read(static_cast<FILE*>(nullptr), "x", nullptr, 0, count, roots); }, 0,
         kUnnamed},
        {"binary", [&] { return api_iges_read(binary.c_str(), 0, count, roots); }, 6, ""},
    };
    const int fds = vandu_test::openFileDescriptors();
    for (const Case& k : cases) {
        vandu_test::clearMessages();
        count = 9;
        EXPECT_EQ(k.call(), k.result) << k.name;
        EXPECT_EQ(count, 0) << k.name;
        EXPECT_EQ(roots.Count(), 0) << k.name;
        if (!k.message.empty()) {
            EXPECT_EQ(messageTexts(820), std::vector<std::string>{k.message}) << k.name;
        }
        EXPECT_EQ(messageCount(873), 0) << k.name;
        EXPECT_EQ(vandu_test::openFileDescriptors(), fds) << k.name;
    }
}

int interrupt() { return 1; }

TEST_F(ApiRead, AnInterruptEndsOneReadOnly) {
    iges_set_callback_function(interrupt);
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 0);
    EXPECT_EQ(roots.Count(), 0);
    EXPECT_EQ(messageCount(873), 0);
    iges_set_callback_function(nullptr);
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    EXPECT_EQ(count, 3);
}

// What was read lives on in the caller's array alone, and can be written.
TEST_F(ApiRead, RootsReadCanBeWrittenAndReadBack) {
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    iges_options::set_iw_temp_path(dir.path().c_str());
    const std::string copy = dir.file("copy.igs");
    int written = 0;
    ASSERT_EQ(api_iges_write(copy.c_str(), roots, written, 0), 1);
    EXPECT_EQ(written, 3);
    KIVODynamicArray<iges_entityHandle> back;
    EXPECT_EQ(api_iges_read(copy.c_str(), 0, count, back), 1);
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i]->entity_id(), roots[i]->entity_id());
    EXPECT_EQ(back[1]->hidden(), 1);
}

}  // namespace

namespace {

// A free line, then two lines placed through one chain of `transforms`
// matrices, each pointing to the next.
std::string chainedLinesFile(int transforms) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    const int firstMatrix = 3 + 4;  // after the two lines placed
    for (int i = 0; i < 2; ++i) {
        vandu_test::ComposedEntity line;
        line.type = 110;
        line.params = "0.,0.,0.,0.,1.,0.";
        line.transform = firstMatrix;
        c.addEntity(line);
    }
    for (int i = 0; i < transforms; ++i) {
        vandu_test::ComposedEntity m;
        m.type = 124;
        m.status = "00000100";
        m.params = "1.,0.,0.,1.,0.,1.,0.,0.,0.,0.,1.,0.";
        m.transform = i + 1 < transforms ? firstMatrix + 2 * (i + 1) : 0;
        c.addEntity(m);
    }
    return c.build();
}

int sinkLinesWith(const std::string& text) { return vandu_test::sinkLinesContaining(text); }

}  // namespace

// A chain one matrix past what the read guard lets nest cuts the two lines
// placed through it: the read says so once, and counts only the free line.
TEST_F(ApiRead, NestingPastTheGuardIsReportedOnceAndItsRootsAreNotCounted) {
    struct Case {
        int transforms;
        std::vector<int> roots;
        int reports;
    } cases[] = {{199, {1, 3, 5}, 0}, {200, {1}, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.transforms);
        IGES_System::Instance.getSink().clearLines();
        vandu_test::clearMessages();
        const std::string file = write("chain.igs", chainedLinesFile(k.transforms));
        int count = -1;
        KIVODynamicArray<iges_entityHandle> roots;
        EXPECT_EQ(api_iges_read(file.c_str(), 0, count, roots), 1);
        EXPECT_EQ(vandu_test::deNumbers(roots), k.roots);
        EXPECT_EQ(count, static_cast<int>(k.roots.size()));
        EXPECT_EQ(messageTexts(873), std::vector<std::string>{"\nTotal No. of Root Entities Read  : " +
                                                              std::to_string(k.roots.size())});
        EXPECT_EQ(sinkLinesWith("nested deeper than 200 levels"), k.reports);
        if (k.reports) {
            EXPECT_EQ(sinkLinesWith("Entity #405 nested deeper than 200 levels under entity #3: not read."), 1);
        }
    }
}

// Subfigures nested past the guard: the read says where it cut the
// definitions, once, and keeps the instance at the top.
TEST_F(ApiRead, SubfiguresNestedPastTheGuardAreReported) {
    for (int levels : {90, 199, 260}) {
        SCOPED_TRACE(levels);
        IGES_System::Instance.getSink().clearLines();
        IgesComposer c;
        const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
        // Definition i at 3 + 4i places definition i + 1 through the
        // dependent instance at 5 + 4i; the innermost holds the line.
        for (int i = 0; i < levels; ++i) {
            const int def = 3 + 4 * i;
            const bool last = i + 1 == levels;
            c.add(308, "0," + vandu_test::hollerith("D" + std::to_string(i)) + "," +
                           pointerList(last ? std::vector<int>{line} : std::vector<int>{line, def + 2}), 0,
                  "00010000");
            if (!last) c.add(408, std::to_string(def + 4) + ",1.,0.,0.,1.", 0, "00010000");
        }
        const int top = c.add(408, "3,0.,0.,0.,1.");
        const std::string file = write("subfigures.igs", c.build());
        int count = -1;
        KIVODynamicArray<iges_entityHandle> roots;
        EXPECT_EQ(api_iges_read(file.c_str(), 0, count, roots), 1);
        EXPECT_EQ(vandu_test::deNumbers(roots), std::vector<int>{top});
        EXPECT_EQ(count, 1);
        EXPECT_EQ(sinkLinesWith("nested deeper than 200 levels"), levels < 199 ? 0 : 1);
    }
}
