/*
 * Checks the log file that pelvar_mesg_callback writes to, and the log names derived from IGES
 * paths. A log is attached either as an open FILE, which may stay with its owner, or by path, in
 * which case it is opened and closed on this side. The attached log is shared state of the
 * process, so the tests detach what they attach, and the callback's answer shows the state: 0 with
 * a log, 1 without. Counts of open file descriptors show whether a log was really closed. The name
 * tests run in a temporary current directory, because deriving a name also tries whether that file
 * can be written.
 */
#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_env.h"
#include "vandu_dat_io/pelvar_logfile.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

namespace {

// Runs the test body in a folder of its own: derived log names refer to the
// current directory.
class InFolder {
public:
    // m_previous is initialised before the body runs, so it holds the old directory and not the
    // temporary one.
    InFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(m_dir.path()); }
    // The old directory is current again before m_dir is destroyed, since members go after the
    // destructor body.
    ~InFolder() { std::filesystem::current_path(m_previous); }
    const vandu_test::TempDir& dir() const { return m_dir; }

private:
    vandu_test::TempDir m_dir;
    std::filesystem::path m_previous;
};

std::string sinkLastLine() { return IGES_System::Instance.getSink().lastLine(); }

TEST(PelvarLogFile, NumberedMessagesWithTypePrefixes) {
    // The first installation stays for the whole process, so this needs a process in which no
    // other callback was installed before.
    pelvar_MesgMgr::InitDatMesg(pelvar_mesg_callback);
    vandu_test::TempDir dir;
    const std::string path = dir.file("scan.log");
    FILE* log = std::fopen(path.c_str(), "w");
    ASSERT_NE(log, nullptr);
    init_pelvar_mesg_file(log);

    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(856), 0);
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(871, 2), 0);
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(801), 0);
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(824, 12), 0);
    // A text with line feeds: the prefix stands before its first line only.
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(873, 5), 0);
    // True detaches the log but leaves the handed-over file open, so the fclose that follows is
    // still the test's own duty. It also flushes the file before it is read.
    close_pelvar_mesg_file(true);
    std::fclose(log);

    // Type 1 is written with "(Warning): ", type -1 with "(FATAL ERROR): ", type 0 with "(ERROR):
    // " and type 2 with no prefix. Each message ends with an added line feed; the empty line
    // before "Total No." comes from the line feed at the start of text 873.
    EXPECT_EQ(vandu_test::readFile(path),
              "(Warning): Start Section Not Found.\n"
              "End of Line character 2 bytes long.\n"
              "(FATAL ERROR): Binary IGES File, could not be handled.\n"
              "(ERROR): Line 12 cannot be accessed.\n"
              "\nTotal No. of Root Entities Read  : 5\n");
}

TEST(PelvarLogFile, CallbackAnswers) {
    pelvarMesg warning(1, 856, "Start Section Not Found.", 1);
    // No log attached: nothing to write to.
    EXPECT_EQ(pelvar_mesg_callback(warning), 1);

    vandu_test::TempDir dir;
    const std::string path = dir.file("types.log");
    FILE* log = std::fopen(path.c_str(), "w");
    ASSERT_NE(log, nullptr);
    init_pelvar_mesg_file(log);
    // A type outside the four writes nothing but is still answered 0.
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(5, 900, "odd type", 1)), 0);
    EXPECT_EQ(vandu_test::readFile(path), "");
    // The layer and the identifier are not written.
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(0, 630, "from the translator", 2)), 0);
    // The log is still open when it is read, so the text must have left the stream's buffer by the
    // time the callback returns.
    EXPECT_EQ(vandu_test::readFile(path), "(ERROR): from the translator\n");
    // After false the test makes no fclose of its own, unlike the tests that pass true for a
    // handed-over file.
    close_pelvar_mesg_file(false);
}

TEST(PelvarLogFile, KeepOpenLeavesAHandedOverFileOpen) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("owner.log");
    FILE* log = std::fopen(path.c_str(), "w");
    ASSERT_NE(log, nullptr);
    init_pelvar_mesg_file(log);
    // A handed-over FILE brings no path with it, so there is no name to return.
    EXPECT_EQ(getLogFileName(), nullptr);
    pelvar_mesg_callback(pelvarMesg(2, 870, "Reading IGES File: a.igs", 1));
    close_pelvar_mesg_file(true);
    // Closing detaches the log even when the file itself stays open, so this text must not show up
    // in the file.
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(2, 870, "after close", 1)), 1);

    // The owner still writes to its file.
    EXPECT_GT(std::fputs("owner line\n", log), 0);
    EXPECT_EQ(std::fclose(log), 0);
    EXPECT_EQ(vandu_test::readFile(path), "Reading IGES File: a.igs\nowner line\n");
}

TEST(PelvarLogFile, OpenedByPathIsAlwaysClosed) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("by-path.log");
    // The count before opening is the baseline: one more descriptor means the log is open, and the
    // same count again means it is closed.
    const int before = vandu_test::openFileDescriptors();
    init_pelvar_mesg_file(path.c_str());
    ASSERT_NE(getLogFileName(), nullptr);
    EXPECT_EQ(std::string(getLogFileName()), path);
    EXPECT_NE(getLogFileName(), path.c_str());  // a copy
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(1, 857, "No Model Scale given in Global Section. Assumed 1.0.", 1)), 0);
    EXPECT_EQ(vandu_test::openFileDescriptors(), before + 1);

    // The wish to keep the file open has no effect on a log opened by path: nobody else holds its
    // FILE, so it would stay open for good.
    close_pelvar_mesg_file(true);
    EXPECT_EQ(vandu_test::openFileDescriptors(), before);
    EXPECT_EQ(getLogFileName(), nullptr);
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(2, 870, "after close", 1)), 1);
    EXPECT_EQ(vandu_test::readFile(path), "(Warning): No Model Scale given in Global Section. Assumed 1.0.\n");
}

TEST(PelvarLogFile, ReopeningTheHeldPath) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("again.log");
    init_pelvar_mesg_file(path.c_str());
    pelvar_mesg_callback(pelvarMesg(2, 899, "first", 1));
    // The argument is the very string the log side holds. It has to stay valid until the file has
    // been opened again, although the old log is given up in the same call.
    init_pelvar_mesg_file(getLogFileName());
    ASSERT_NE(getLogFileName(), nullptr);
    EXPECT_EQ(std::string(getLogFileName()), path);
    pelvar_mesg_callback(pelvarMesg(2, 899, "second", 1));
    close_pelvar_mesg_file(true);
    // Opening truncates the file, so "first" is gone and only the text written after reopening
    // remains.
    EXPECT_EQ(vandu_test::readFile(path), "second\n");
}

TEST(PelvarLogFile, OpeningByPathReplacesAnExistingFile) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("old.log");
    // The earlier contents must disappear completely; a log opened for appending would keep them
    // before "new".
    ASSERT_TRUE(vandu_test::writeFile(path, "earlier contents\n"));
    init_pelvar_mesg_file(path.c_str());
    pelvar_mesg_callback(pelvarMesg(2, 899, "new", 1));
    close_pelvar_mesg_file(false);
    EXPECT_EQ(vandu_test::readFile(path), "new\n");
}

TEST(PelvarLogFile, NullArgumentsKeepTheCurrentLog) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("kept.log");
    init_pelvar_mesg_file(path.c_str());
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();

    const long linesBefore = sink.lineCount();
    init_pelvar_mesg_file(static_cast<const char*>(nullptr));
    EXPECT_EQ(sinkLastLine(), "No IGES Message file name specified");
    init_pelvar_mesg_file(static_cast<FILE*>(nullptr));
    EXPECT_EQ(sinkLastLine(), "No IGES Message file name specified");
    // A bare nullptr fits the const char* and the FILE* overload equally well, so this call
    // compiles only because a better match for it exists.
    init_pelvar_mesg_file(nullptr);
    EXPECT_EQ(sinkLastLine(), "No IGES Message file name specified");
    EXPECT_EQ(sink.lineCount(), linesBefore + 3);

    // A null argument is reported and otherwise ignored: the log attached before keeps its name
    // and still takes messages.
    ASSERT_NE(getLogFileName(), nullptr);
    EXPECT_EQ(std::string(getLogFileName()), path);
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(2, 899, "still here", 1)), 0);
    close_pelvar_mesg_file(false);
    EXPECT_EQ(vandu_test::readFile(path), "still here\n");
}

TEST(PelvarLogFile, UnopenablePathIsReportedOnTheSink) {
    // A file cannot be created in a directory that does not exist, so opening fails whatever
    // rights the test runs with.
    const std::string path = "/nonexistent-dir/x/iges.log";
    init_pelvar_mesg_file(path.c_str());
    EXPECT_EQ(sinkLastLine(), path + ": Can't open Pelvar Message file");
    EXPECT_EQ(getLogFileName(), nullptr);
    EXPECT_EQ(pelvar_mesg_callback(pelvarMesg(1, 856, "Start Section Not Found.", 1)), 1);
}

// A log that was opened here is not lost when another is attached: it is
// closed, and the path no longer claims the new log for this side.
TEST(PelvarLogFile, AttachingAnotherLogClosesTheOwnedOne) {
    vandu_test::TempDir dir;
    const int before = vandu_test::openFileDescriptors();
    // Both paths are temporary strings that end with their statement. getLogFileName can still
    // return the name below because a copy is kept.
    init_pelvar_mesg_file(dir.file("first.log").c_str());
    init_pelvar_mesg_file(dir.file("second.log").c_str());
    EXPECT_EQ(vandu_test::openFileDescriptors(), before + 1);
    EXPECT_EQ(std::string(getLogFileName()), dir.file("second.log"));

    FILE* handed = std::fopen(dir.file("handed.log").c_str(), "w");
    ASSERT_NE(handed, nullptr);
    // The fopen above raised the count to two logs; attaching the handed file closes second.log,
    // which brings it back to one.
    init_pelvar_mesg_file(handed);
    EXPECT_EQ(vandu_test::openFileDescriptors(), before + 1);  // second.log closed, handed.log open
    EXPECT_EQ(getLogFileName(), nullptr);
    pelvar_mesg_callback(pelvarMesg(2, 899, "to the owner's file", 1));
    // The handed file must not inherit the ownership of second.log, or it would be closed here and
    // the owner's fputs below would fail.
    close_pelvar_mesg_file(true);
    EXPECT_GT(std::fputs("owner\n", handed), 0);  // not closed behind its owner's back
    EXPECT_EQ(std::fclose(handed), 0);
    EXPECT_EQ(vandu_test::readFile(dir.file("handed.log")), "to the owner's file\nowner\n");
}

struct NameCase {
    std::string igesPath;
    std::string logName;
};

// The directory part is dropped and the last three characters are overwritten with "log", whatever
// they are: "part.igs" gives "part.log", "part.iges" gives "part.ilog" and "abc" gives "log".
// Names shorter than three characters get ".log" appended instead.
TEST(PelvarLogFile, DerivedLogNames) {
    InFolder folder;
    // 200 letters and ".igs" make 204 characters. The result has 128, which are 125 letters
    // followed by "log", so the original extension is cut off before the overwriting.
    const std::string longBase(200, 'p');
    const NameCase cases[] = {
        {"part.igs", "part.log"},
        {"part.iges", "part.ilog"},
        {"/data/models/part.igs", "part.log"},
        {"C:\\models\\part.igs", "part.log"},
        // The separator that comes last counts, whichever it is.
        {"/data/models\\sub\\wing.igs", "wing.log"},
        {"C:\\models/sub/wing.igs", "wing.log"},
        {"abc", "log"},
        // Short base names keep their letters.
        {"ab", "ab.log"},
        {"/data/x", "x.log"},
        // Over-long base names are cut before the extension is overwritten.
        {"/data/" + longBase + ".igs", std::string(125, 'p') + "log"},
    };
    for (const NameCase& c : cases) {
        // The function allocates the name and the caller releases it with delete[], so each round
        // starts with a null pointer of its own.
        char* name = nullptr;
        EXPECT_EQ(make_iges_logfile_name(c.igesPath.c_str(), name), 1) << c.igesPath;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name), c.logName) << c.igesPath;
        EXPECT_LE(std::string(name).size(), PelvarLogNameMax);
        // Trying whether the log can be written must not leave an empty file behind when there was
        // none before.
        EXPECT_FALSE(std::filesystem::exists(c.logName)) << "the probe left " << c.logName;
        delete[] name;
    }
}

TEST(PelvarLogFile, NoBaseNameGivesNoLogName) {
    InFolder folder;
    const char* const paths[] = {nullptr, "", "/data/models/", "C:\\models\\"};
    for (const char* path : paths) {
        char* name = nullptr;
        EXPECT_EQ(make_iges_logfile_name(path, name), 0) << (path ? path : "(null)");
        // An array comes back even when the answer is 0, so the caller has to release it after a
        // failure too.
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "");
        delete[] name;
    }
}

TEST(PelvarLogFile, ProbeLeavesAnExistingLogUntouched) {
    InFolder folder;
    // An existing file must survive the probe: it may neither be emptied by opening it nor removed
    // afterwards as if the probe had created it.
    ASSERT_TRUE(vandu_test::writeFile("part.log", "log of an earlier run\n"));
    char* name = nullptr;
    EXPECT_EQ(make_iges_logfile_name("/data/part.igs", name), 1);
    EXPECT_STREQ(name, "part.log");
    delete[] name;
    EXPECT_EQ(vandu_test::readFile("part.log"), "log of an earlier run\n");
}

TEST(PelvarLogFile, NameThatCannotBeWrittenAnswers0) {
    InFolder folder;
    // A directory under the log's name makes opening it for writing fail, even for a user who may
    // write everywhere.
    ASSERT_TRUE(std::filesystem::create_directory("part.log"));
    char* name = nullptr;
    EXPECT_EQ(make_iges_logfile_name("part.igs", name), 0);
    // The answer 0 covers two situations: no name could be derived, which gives an empty string,
    // or the name is known but cannot be written, as here.
    EXPECT_STREQ(name, "part.log");
    delete[] name;
    EXPECT_TRUE(std::filesystem::is_directory("part.log"));
}

}  // namespace
