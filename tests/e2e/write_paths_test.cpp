// The files copy, dump and convert write by path: never over their input,
// an older file replaced only by a whole new one, through a symbolic link to
// its target, never onto a file that may not be written, the system's reason
// when a write fails, and nothing left behind by a terminating signal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::readFile;
using vandu_test::runHost;
using vandu_test::runHostUnprivileged;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

const char kOld[] = "an older file that must stay whole\n";

// Two free lines, DE 1 and DE 3: each a root.
std::string twoLines() {
    vandu_test::IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,1.,0.,1.,1.,0.");
    return c.build();
}

// The names in a folder.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isIges(const std::string& text) {
    return text.size() > 80 && text.find("S      1") != std::string::npos &&
           text.rfind("T      1") != std::string::npos;
}

// The command line that writes the lines of `in` to `out` with each of the
// three commands; dump writes `out` only when it is the dump file's name
// (in less ".igs", "_DE1.igs").
struct Writer {
    const char* command;
    std::vector<std::string> (*args)(const std::string& in, const std::string& out);
};
const Writer kWriters[] = {
    {"copy", [](const std::string& in, const std::string& out) { return std::vector<std::string>{"copy", in, out}; }},
    {"dump", [](const std::string& in, const std::string&) { return std::vector<std::string>{"dump", in, "1"}; }},
    {"convert",
     [](const std::string& in, const std::string& out) { return std::vector<std::string>{"convert", in, out}; }},
};

// The name dump gives the file of DE 1 of `in` ("lines.igs").
std::string dumpNameOf(TempDir& dir) { return dir.file("lines_DE1.igs"); }

TEST(WritePaths, CopyOntoItsInputIsRefusedAndTheInputStaysWhole) {
    TempDir dir;
    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    const std::string original = readFile(in);
    ASSERT_EQ(::link(in.c_str(), dir.file("hard.igs").c_str()), 0);
    ASSERT_EQ(::symlink("lines.igs", dir.file("soft.igs").c_str()), 0);
    for (const std::string& out : {in, dir.path() + "/./lines.igs", dir.file("hard.igs"), dir.file("soft.igs")}) {
        SCOPED_TRACE(out);
        const HostRun run = runHost({"copy", in, out});
        expectClean(run, 2);
        EXPECT_NE(run.err.find("are the same file"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(in), original);
    }
    EXPECT_TRUE(isLink(dir.file("soft.igs")));
}

// A copy that writes nothing (an input without a root entity) and a dump of
// a DE number the file has not leave an existing OUT as it was.
TEST(WritePaths, AFailedCopyOrDumpLeavesAnExistingOutWhole) {
    TempDir dir;
    const std::string noRoots = writtenFile(dir, "transform.igs", vandu_test::onlyTransformIges());
    const std::string out = writtenFile(dir, "out.igs", kOld);
    const HostRun copy = runHost({"copy", noRoots, out});
    expectClean(copy, 1);
    EXPECT_NE(copy.err.find("no root entity"), std::string::npos) << copy.err;
    EXPECT_EQ(readFile(out), kOld);

    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    const std::string dumped = writtenFile(dir, "lines_DE99.igs", kOld);
    const HostRun dump = runHost({"dump", in, "99"});
    expectClean(dump, 1);
    EXPECT_NE(dump.err.find("no root entity with DE 99"), std::string::npos) << dump.err;
    EXPECT_EQ(readFile(dumped), kOld);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"transform.igs", "out.igs", "lines.igs", "lines_DE99.igs"}));
}

// A copy of a file without a root entity onto `out` (an older file) leaves
// it as it was; a copy of the lines replaces it with a whole file. `run`
// runs the host.
void expectReplacedOnlyByAWholeFile(HostRun (*run)(const std::vector<std::string>&), TempDir& dir,
                                    const std::string& out) {
    const std::string noRoots = writtenFile(dir, "transform.igs", vandu_test::onlyTransformIges());
    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    for (const std::string& readable : {noRoots, in}) ASSERT_EQ(::chmod(readable.c_str(), 0644), 0);
    const HostRun failed = run({"copy", noRoots, out});
    expectClean(failed, 1);
    EXPECT_EQ(readFile(out), kOld);
    const HostRun copied = run({"copy", in, out});
    expectClean(copied, 0);
    EXPECT_TRUE(isIges(readFile(out)));
}

// An OUT whose name leaves no room for a mark beside it is still written
// under a name of its own and renamed over it when whole; nothing else stays.
TEST(WritePaths, AnOutOfTheLongestNameIsReplacedOnlyByAWholeFile) {
    TempDir dir;
    const std::string name = std::string(NAME_MAX - 4, 'o') + ".igs";
    expectReplacedOnlyByAWholeFile(runHost, dir, writtenFile(dir, name, kOld));
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"transform.igs", "lines.igs", name}));
}

// An OUT that may be written in a folder that takes no new name is written
// aside and copied into it once whole.
TEST(WritePaths, AnOutInAFolderThatTakesNoNewNameIsReplacedOnlyByAWholeFile) {
    TempDir dir;
    const std::string folder = dir.file("closed");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string out = folder + "/out.igs";
    ASSERT_TRUE(vandu_test::writeFile(out, kOld));
    ASSERT_EQ(::chmod(out.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    expectReplacedOnlyByAWholeFile(runHostUnprivileged, dir, out);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"out.igs"}));
    ::chmod(folder.c_str(), 0755);
}

// The dump file lies beside its input, named as it less a real IGES suffix
// in whatever case the name has it.
TEST(WritePaths, DumpNamesItsFileBesideItsInput) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("models"));
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"models/ab", "models/ab_DE1.igs"},          {"models/plate.iges", "models/plate_DE1.igs"},
        {"models/PLATE.IGS", "models/PLATE_DE1.igs"}, {"models/part.Iges", "models/part_DE1.igs"},
        {"models/a.b.igs", "models/a.b_DE1.igs"},     {"models/notes.txt", "models/notes.txt_DE1.igs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string in = writtenFile(dir, c.input, twoLines());
        const HostRun run = runHost({"dump", in, "1"});
        expectClean(run, 0);
        EXPECT_NE(run.out.find("DE 1 -> " + dir.file(c.output)), std::string::npos) << run.out;
        EXPECT_TRUE(isIges(readFile(dir.file(c.output))));
    }
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"models"});
}

// copy IN - writes the file to standard output, the report to standard
// error; no file of that name is made.
TEST(WritePaths, CopyToMinusWritesStandardOutput) {
    TempDir dir;
    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    const HostRun run = runHost({"copy", in, "-"});
    expectClean(run, 0);
    EXPECT_TRUE(isIges(run.out)) << run.out;
    EXPECT_EQ(run.out.find("Roots written"), std::string::npos);
    EXPECT_NE(run.err.find("Roots written        : 2"), std::string::npos) << run.err;
    const std::string back = writtenFile(dir, "back.igs", run.out);
    const HostRun read = runHost({"read", back});
    expectClean(read, 0);
    EXPECT_NE(read.out.find("Root count           : 2"), std::string::npos) << read.out;
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// OUT "-" through a pipe, which cannot seek, gets the whole file from copy
// and convert alike.
TEST(WritePaths, MinusWritesAWholeFileIntoAPipe) {
    TempDir dir;
    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    for (const char* command : {"copy", "convert"}) {
        SCOPED_TRACE(command);
        const HostRun run = vandu_test::runHostIntoPipe({command, in, "-"});
        expectClean(run, 0);
        EXPECT_TRUE(isIges(run.out)) << run.out;
        EXPECT_NE(run.out.find("110,0.,1.,0.,1.,1.,0.;"), std::string::npos) << run.out;
    }
}

// A write to a symbolic link goes to the file it names: the link stays, the
// target holds the new file, nothing else is left in either folder.
TEST(WritePaths, AWriteThroughALinkReplacesItsTarget) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.command);
        TempDir dir, elsewhere;
        const std::string in = writtenFile(dir, "lines.igs", twoLines());
        const std::string target = writtenFile(elsewhere, "target.igs", kOld);
        const std::string link = std::string(w.command) == "dump" ? dumpNameOf(dir) : dir.file("link.igs");
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        const HostRun run = runHost(w.args(in, link));
        expectClean(run, 0);
        EXPECT_TRUE(isLink(link));
        EXPECT_TRUE(isIges(readFile(target))) << readFile(target);
        EXPECT_EQ(namesIn(elsewhere.path()), std::set<std::string>{"target.igs"});
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);
    }
}

// A target no write permission allows is refused with the system's reason,
// as its owner asked; also as the superuser, who could write it. Nothing is
// read first.
TEST(WritePaths, ATargetThatMayNotBeWrittenIsRefused) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.command);
        TempDir dir;
        const std::string in = writtenFile(dir, "lines.igs", twoLines());
        const std::string out = writtenFile(dir, std::string(w.command) == "dump" ? "lines_DE1.igs" : "out.igs", kOld);
        ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
        const HostRun run = runHost(w.args(in, out));
        expectClean(run, 1);
        EXPECT_NE(run.err.find("cannot write " + out + ": Permission denied"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(out), kOld);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);
    }
}

// A folder that is missing is said before the read; a device that is full
// gives the system's reason, not a result code.
TEST(WritePaths, AnOutputThatCannotBeWrittenSaysTheSystemsReason) {
    TempDir dir;
    const std::string in = writtenFile(dir, "lines.igs", twoLines());
    for (const char* command : {"copy", "convert"}) {
        SCOPED_TRACE(command);
        const std::string out = dir.file("missing/out.igs");
        const HostRun missing = runHost({command, in, out});
        expectClean(missing, 1);
        EXPECT_NE(missing.err.find("cannot create " + out + ": No such file or directory"), std::string::npos)
            << missing.err;
        EXPECT_EQ(missing.out, "");
        if (!std::filesystem::exists("/dev/full")) continue;
        const HostRun full = runHost({command, in, "/dev/full"});
        expectClean(full, 1);
        EXPECT_NE(full.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << full.err;
        EXPECT_EQ(full.err.find("code "), std::string::npos) << full.err;
    }
}

// SIGINT, SIGTERM and SIGHUP while convert or copy writes end it alike: the
// partial file beside the target and the Parameter Data temporary removed,
// the older target whole, exit 128 plus the signal.
TEST(WritePaths, ATerminatingSignalDuringTheWriteLeavesNothingBehind) {
    TempDir source;
    const std::string in = writtenFile(source, "curves.igs", vandu_test::manyCurvesIges(4000));
    struct Case {
        const char* command;
        int signal;
    };
    for (const Case& c : {Case{"convert", SIGTERM}, Case{"convert", SIGHUP}, Case{"copy", SIGTERM},
                          Case{"copy", SIGINT}}) {
        const int signal = c.signal;
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(signal));
        TempDir dir, temporaries;
        const std::string out = writtenFile(dir, "out.igs", kOld);
        // Once the partial file is there, the write is under way.
        auto writing = [&dir] {
            for (const std::string& name : namesIn(dir.path()))
                if (name.find(".part") != std::string::npos) return true;
            return false;
        };
        bool signalled = false;
        const HostRun run = vandu_test::runHostSignalledWhen({c.command, in, out}, {"TMPDIR=" + temporaries.path()},
                                                             signal, writing, signalled);
        ASSERT_TRUE(signalled) << "the write was not seen under way\n" << run.err;
        expectClean(run, 128 + signal);
        EXPECT_EQ(readFile(out), kOld);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"out.igs"});
        EXPECT_TRUE(namesIn(temporaries.path()).empty());
    }
}

}  // namespace
