// Which files an external reference 416 reads, and how often: only regular
// files, by default only inside the folder of the file that names them (any
// path with the read option), a relative name never in the current folder;
// each file once per read however many references and levels lead to it, and
// the bytes read through references bounded. Every refusal is a line on the
// engine's sink, and the rest of the file is read.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "dat_ent/externalref_files.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_externalref_416.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"

using vandu_test::linesFile;
using vandu_test::referringFile;
using vandu_test::TempDir;

namespace {

// The members of the definition of the only root of a read.
struct ReadResult {
    int result = 0;
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    iges_subfigdef_308Handle definition;
};

ReadResult readFile(const std::string& path) {
    ReadResult r;
    r.result = api_iges_read(path.c_str(), 1, r.count, r.roots);
    if (r.roots.Count() == 1)
        if (auto instance = kivoHandleCast<iges_subfiginst_408>(r.roots[0])) r.definition = instance->definition;
    return r;
}

std::vector<std::string> sinkLines() {
    const auto& lines = IGES_System::Instance.getSink().lines();
    return std::vector<std::string>(lines.begin(), lines.end());
}

// How many reads named a file whose path ends with `name`.
int readingsOf(const std::string& name) {
    int n = 0;
    for (const std::string& text : vandu_test::messageTexts(875))
        if (text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0) ++n;
    return n;
}

// A socket bound at `path`, closed (the name stays) when destroyed.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_fd < 0 || path.size() >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Sets an int option for the test's length.
class OptionValue {
public:
    OptionValue(int& option, int value) : m_option(option), m_kept(option) { option = value; }
    ~OptionValue() { m_option = m_kept; }
    OptionValue(const OptionValue&) = delete;
    OptionValue& operator=(const OptionValue&) = delete;

private:
    int& m_option;
    int m_kept;
};

// The current folder for the test's length.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : m_kept(getcwd(nullptr, 0)) {
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~CurrentFolder() {
        if (m_kept && chdir(m_kept) != 0) ADD_FAILURE() << "cannot go back to " << m_kept;
        std::free(m_kept);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char* m_kept;
};

const char kOutside[] =
    "it lies outside the folder of the file that names it (the read option ExternalReferencesAnyPath allows any "
    "path)";

// Each name is refused with its reason before anything is opened (a FIFO
// opened would block the read for ever), and the rest of the file is read:
// the definition keeps its line.
TEST(ExternalReferenceFiles, WhatIsNotARegularFileInsideTheFolderIsRefused) {
    TempDir dir, elsewhere;
    const std::string folder = dir.file("asm");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((folder + "/pipe.igs").c_str(), 0600), 0);
    BoundSocket socket(folder + "/sock.igs");
    ASSERT_TRUE(socket.bound());
    ASSERT_TRUE(vandu_test::writeFile(elsewhere.file("b.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), linesFile(2)));
    ASSERT_EQ(symlink(elsewhere.file("b.igs").c_str(), (folder + "/link.igs").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder + "/zero.igs").c_str()), 0);

    struct Case {
        std::string name;
        int anyPath;
        std::string why;
    };
    const Case cases[] = {
        {"/dev/zero", 0, kOutside},
        {"/dev/zero", 1, "it is a device, not a regular file"},
        {"zero.igs", 0, kOutside},  // a link to it
        {"zero.igs", 1, "it is a device, not a regular file"},
        {"pipe.igs", 0, "it is a FIFO, not a regular file"},
        {"sock.igs", 0, "it is a socket, not a regular file"},
        {"sub", 0, "it is a folder, not a regular file"},
        {".", 0, "it is a folder, not a regular file"},
        {"/", 1, "it is a folder, not a regular file"},
        {elsewhere.file("b.igs"), 0, kOutside},
        {elsewhere.file("missing.igs"), 0, kOutside},  // the same words whether it exists or not
        {"../b.igs", 0, kOutside},
        {"../missing.igs", 0, kOutside},
        {"sub/../../b.igs", 0, kOutside},
        {"link.igs", 0, kOutside},
        {"link.igs/../b.igs", 0, kOutside},  // the link taken first, then ..
        {"missing.igs", 0, "it cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        OptionValue anyPath(iges_options::ir_extref_any_path, c.anyPath);
        ASSERT_TRUE(vandu_test::writeFile(folder + "/a.igs", referringFile({c.name})));
        vandu_test::recordMessages();
        IGES_System::Instance.getSink().clearLines();
        const ReadResult r = readFile(folder + "/a.igs");
        EXPECT_EQ(r.result, 1) << c.name;
        ASSERT_TRUE(r.definition) << c.name;
        ASSERT_EQ(r.definition->members.Count(), 1) << c.name;
        EXPECT_EQ(r.definition->members[0]->entity_id(), 110) << c.name;
        EXPECT_EQ(sinkLines(), std::vector<std::string>{"External Reference #1: " + c.name + " not read, " + c.why})
            << c.name << " with any path " << c.anyPath;
        EXPECT_EQ(vandu_test::messageCount(875), 1) << c.name;  // the file itself only
    }
}

// Inside the folder, named any way, and with the option anywhere, the file
// is read and its roots taken.
TEST(ExternalReferenceFiles, ARegularFileInsideTheFolderOrWithTheOptionIsRead) {
    TempDir dir, elsewhere;
    ASSERT_EQ(mkdir(dir.file("parts").c_str(), 0700), 0);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("parts/b.igs"), linesFile(3)));
    ASSERT_TRUE(vandu_test::writeFile(elsewhere.file("c.igs"), linesFile(3)));
    ASSERT_EQ(symlink("parts/b.igs", dir.file("link.igs").c_str()), 0);
    struct Case {
        std::string name;
        int anyPath;
    };
    const Case cases[] = {
        {"parts/b.igs", 0},       {"./parts/../parts/b.igs", 0}, {dir.file("parts/b.igs"), 0},
        {"link.igs", 0},          {elsewhere.file("c.igs"), 1},  {"../" + elsewhere.path().substr(elsewhere.path().rfind('/') + 1) + "/c.igs", 1},
    };
    for (const Case& c : cases) {
        OptionValue anyPath(iges_options::ir_extref_any_path, c.anyPath);
        ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({c.name})));
        vandu_test::recordMessages();
        IGES_System::Instance.getSink().clearLines();
        const ReadResult r = readFile(dir.file("a.igs"));
        ASSERT_TRUE(r.definition) << c.name;
        ASSERT_EQ(r.definition->members.Count(), 4) << c.name;  // the three lines of the part, then its own
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.definition->members[i]->entity_id(), 110) << c.name;
        EXPECT_EQ(sinkLines(), std::vector<std::string>()) << c.name;
        // The file and the part, each opened once where it is: nothing
        // looked for in the current folder first.
        EXPECT_EQ(vandu_test::messageCount(875), 2) << c.name;
        EXPECT_EQ(vandu_test::messageCount(820), 0) << c.name;
    }
}

// A relative name is looked for beside the file that names it, never in the
// current folder: a file planted there is not taken, whether or not the file
// is beside the one that names it.
TEST(ExternalReferenceFiles, AFilePlantedInTheCurrentFolderIsNotTaken) {
    TempDir dir, current;
    ASSERT_TRUE(vandu_test::writeFile(current.file("part.igs"), linesFile(5)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"part.igs"})));
    CurrentFolder inCurrent(current.path());
    vandu_test::recordMessages();

    ReadResult r = readFile(dir.file("a.igs"));
    ASSERT_TRUE(r.definition);
    EXPECT_EQ(r.definition->members.Count(), 1);  // the line only
    EXPECT_EQ(readingsOf("part.igs"), 0);

    ASSERT_TRUE(vandu_test::writeFile(dir.file("part.igs"), linesFile(2)));
    r = readFile(dir.file("a.igs"));
    ASSERT_TRUE(r.definition);
    EXPECT_EQ(r.definition->members.Count(), 3);  // the two lines beside, then its own
    EXPECT_EQ(readingsOf("part.igs"), 1);
}

// A thousand references to one file, named four ways, read it once: every
// reference holds the same root entities.
TEST(ExternalReferenceFiles, AFileReferencedManyTimesIsReadOnce) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("part.igs"), linesFile(2)));
    const std::string ways[] = {"part.igs", "./part.igs", "sub/../part.igs", dir.file("part.igs")};
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) names.push_back(ways[i % 4]);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile(names)));
    vandu_test::recordMessages();
    const ReadResult r = readFile(dir.file("a.igs"));
    ASSERT_TRUE(r.definition);
    EXPECT_EQ(readingsOf("part.igs"), 1);
    const auto& members = r.definition->members;
    ASSERT_EQ(members.Count(), 2 * 1000 + 1);
    for (int i = 0; i < members.Count() - 1; ++i) EXPECT_EQ(members[i].get(), members[i % 2].get()) << i;
    EXPECT_TRUE(sinkLines().empty());
}

// Ten files, each with eight references to the next: each file is read once
// (down to the nesting limit), not eight times per level.
TEST(ExternalReferenceFiles, AChainOfReferencesReadsEachFileOnce) {
    TempDir dir;
    const int files = 10;
    for (int i = 0; i < files; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".igs";
        ASSERT_TRUE(vandu_test::writeFile(dir.file("f" + std::to_string(i) + ".igs"),
                                          i + 1 < files ? referringFile(std::vector<std::string>(8, next))
                                                        : linesFile(1)));
    }
    vandu_test::recordMessages();
    const ReadResult r = readFile(dir.file("f0.igs"));
    EXPECT_EQ(r.result, 1);
    int readings = 0;
    for (int i = 0; i < files; ++i) {
        const int n = readingsOf("/f" + std::to_string(i) + ".igs");
        EXPECT_LE(n, 1) << "f" << i;
        readings += n;
    }
    EXPECT_EQ(readings, iges_externalref_416::MaxFileNesting);
    EXPECT_EQ(vandu_test::messageCount(875), readings);
}

std::string pastBound(long long bound) {
    return " not read, the references of this read would pass " + std::to_string(bound) +
           " bytes, each counting its file (the read option ExternalReferencesMegabytes sets the bound)";
}

// Past the bound of the read (here 16 times the size of the file read, the
// absolute bound set to none) a file is not read, the others are, and the
// bound counts the files read at every level.
TEST(ExternalReferenceFiles, TheBytesReadThroughReferencesAreBounded) {
    TempDir dir;
    OptionValue noAbsoluteBound(iges_options::ir_extref_megabytes, 0);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("small.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"big.igs", "small.igs", "mid.igs"})));
    const long long bound = 16 * static_cast<long long>(vandu_test::readFile(dir.file("a.igs")).size());
    std::string big = linesFile(1);
    for (int lines = 2; static_cast<long long>(big.size()) <= bound; lines *= 2) big = linesFile(lines);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("big.igs"), big));
    // inner.igs would fit alone, but not after small.igs and mid.igs, which
    // names it.
    ASSERT_TRUE(vandu_test::writeFile(dir.file("mid.igs"), referringFile({"inner.igs"})));
    const long long before = static_cast<long long>(vandu_test::readFile(dir.file("mid.igs")).size() +
                                                    vandu_test::readFile(dir.file("small.igs")).size());
    std::string inner = linesFile(1);
    for (int lines = 2; static_cast<long long>(inner.size()) <= bound - before; ++lines) inner = linesFile(lines);
    ASSERT_LE(static_cast<long long>(inner.size()), bound);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("inner.igs"), inner));

    vandu_test::recordMessages();
    const ReadResult r = readFile(dir.file("a.igs"));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(readingsOf("big.igs"), 0);
    EXPECT_EQ(readingsOf("small.igs"), 1);
    EXPECT_EQ(readingsOf("mid.igs"), 1);
    EXPECT_EQ(readingsOf("inner.igs"), 0);
    const std::string why = pastBound(bound);
    EXPECT_EQ(sinkLines(), (std::vector<std::string>{"External Reference #1: big.igs" + why,
                                                     "External Reference #1: inner.igs" + why}));
    ASSERT_TRUE(r.definition);
    // small's two lines, mid's root instance, and the line of the file.
    EXPECT_EQ(r.definition->members.Count(), 4);
}

}  // namespace

namespace {

// A file read once and shared counts at every reference that takes it, since
// each one's roots are built again: past the bound the references are
// refused, and the file is still read once.
TEST(ExternalReferenceFiles, AFileSharedByManyReferencesCountsAtEachOfThem) {
    TempDir dir;
    OptionValue noAbsoluteBound(iges_options::ir_extref_megabytes, 0);
    const int references = 12;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("part.igs"), linesFile(60)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile(std::vector<std::string>(references, "part.igs"))));
    const long long bound = 16 * static_cast<long long>(vandu_test::readFile(dir.file("a.igs")).size());
    const long long part = static_cast<long long>(vandu_test::readFile(dir.file("part.igs")).size());
    const int taken = static_cast<int>(bound / part);
    ASSERT_GT(taken, 0);
    ASSERT_LT(taken, references);

    vandu_test::recordMessages();
    const ReadResult r = readFile(dir.file("a.igs"));
    EXPECT_EQ(readingsOf("part.igs"), 1);
    std::vector<std::string> refused;
    for (int i = taken; i < references; ++i)
        refused.push_back("External Reference #" + std::to_string(2 * i + 1) + ": part.igs" + pastBound(bound));
    EXPECT_EQ(sinkLines(), refused);
    ASSERT_TRUE(r.definition);
    EXPECT_EQ(r.definition->members.Count(), 60 * taken + 1);
}

}  // namespace

namespace {

// A file read from a stream without a path has no folder: its references
// are refused with a line, not dropped silently.
TEST(ExternalReferenceFiles, AFileReadWithoutAPathHasNoFolderToLookIn) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("part.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"part.igs"})));
    FILE* file = std::fopen(dir.file("a.igs").c_str(), "rb");
    ASSERT_TRUE(file);
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    EXPECT_EQ(api_iges_read(file, nullptr, nullptr, 1, count, roots), 1);
    std::fclose(file);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sinkLines(), std::vector<std::string>{"External Reference #1: part.igs not read, the file that names it "
                                                    "was read without a path, so has no folder"});
}

}  // namespace
