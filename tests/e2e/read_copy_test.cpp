// `vandu-iges read` and `vandu-iges copy`: the roots by type, the counts and
// the header; the options that set the read flags and the masks; missing,
// refused and unwritable files; and every corpus file copied, the copy read
// back with the same roots where every entity type of the file is built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/curves_file.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::Census;
using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::runHost;

namespace {

// The "Roots by type" rows the host printed.
Census rootsByType(const std::string& out) {
    Census roots;
    std::istringstream in(out);
    std::string line;
    // Stays false until the "Roots by type:" heading, so indented lines printed earlier are not
    // taken for rows. An output without the heading gives an empty census, the same result as a
    // heading with no rows under it.
    bool rows = false;
    while (std::getline(in, line)) {
        if (line == "Roots by type:") {
            rows = true;
            continue;
        }
        if (!rows) continue;
        // A row starts with two spaces; the first line that does not ends the table, so indented
        // lines of a later section are not counted.
        if (line.rfind("  ", 0) != 0) break;
        std::istringstream row(line);
        int type = 0;
        row >> type;
        // The type is the first number of the row and the count is what follows its last space,
        // whatever words stand between them. A row that begins "  110" and ends " 2" gives
        // roots[110] = 2.
        roots[type] = std::atoi(line.substr(line.find_last_of(' ') + 1).c_str());
    }
    return roots;
}

// The value printed after "name : ".
std::string valueOf(const std::string& out, const std::string& name) {
    // Takes the first place where the name occurs, not just at the start of a line, so a caller
    // must pass a label that no earlier text of the output contains. A name that is not found
    // gives an empty string.
    size_t at = out.find(name);
    if (at == std::string::npos) return "";
    // Searching for ": " from the name onward skips the padding that lines up the colons; the + 2
    // steps over the colon and its space.
    at = out.find(": ", at) + 2;
    // On a last line without a line end, find gives npos and the length becomes huge; substr then
    // cuts it to the end of the text.
    return out.substr(at, out.find('\n', at) - at);
}

// gtest builds a new fixture for each test, so each one has a folder of its own with a fresh
// curves.igs and may write beside it. The tests count on its three roots by default: one 102 and
// two 110, one of the 110 being hidden.
class HostCommands : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("curves.igs");
        // A fatal failure in SetUp keeps gtest from running the test body, so no command is tried
        // on an input that was not written.
        ASSERT_TRUE(vandu_test::writeFile(path, vandu_test::curvesFile().build()));
    }
    vandu_test::TempDir dir;
    std::string path;
};

TEST_F(HostCommands, ReadPrintsTheRootsTheCountsAndTheHeader) {
    HostRun r = runHost({"read", path});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(r)) << r.err;
    // The parentheses around Census{...} are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would split the macro's arguments.
    EXPECT_EQ(rootsByType(r.out), (Census{{102, 1}, {110, 2}}));
    // The sum of the rows above, 1 + 2. The hidden entity is one of these three roots, not a
    // fourth.
    EXPECT_EQ(valueOf(r.out, "Root count"), "3");
    EXPECT_EQ(valueOf(r.out, "Hidden entities read"), "1");
    EXPECT_EQ(valueOf(r.out, "Unsupported entities"), "0");
    EXPECT_EQ(valueOf(r.out, "Author"), "Ada");
    EXPECT_EQ(valueOf(r.out, "Unit"), "2 (MM)");
}

TEST_F(HostCommands, OptionsSetTheReadFlagsAndTheMasks) {
    struct Case {
        std::vector<std::string> options;
        Census roots;
    };
    // Read against the default census of one 102 and two 110. A mask leaves out what it names: 102
    // masked leaves the two 110. With --ir_mask_inclusive=1 it keeps what it names instead,
    // leaving the one 102. With both masks inclusive an entity has to pass both: two roots are of
    // type 110, but the entries 1 and 5 let just one of them through. An empty census means the
    // option left no root at all.
    const Case cases[] = {
        {{"--ir_read_FreeCrv=0"}, {}},
        {{"--ir_read_Wires=0"}, {}},
        {{"--ir_read_HiddenEnt=0"}, {{102, 1}, {110, 1}}},
        {{"--mask_id_arr=102"}, {{110, 2}}},
        {{"--mask_id_arr=102", "--ir_mask_inclusive=1"}, {{102, 1}}},
        {{"--mask_DE_arr=1,5"}, {{110, 1}}},
        {{"--mask_DE_arr=1,5", "--mask_id_arr=110", "--ir_mask_inclusive=1"}, {{110, 1}}},
        {{"--ir_processor=GENERIC", "--ir_copious_to_many=1", "--ir_read_Dimension=1"}, {{102, 1}, {110, 2}}},
    };
    for (const Case& k : cases) {
        std::vector<std::string> args = {"read"};
        args.insert(args.end(), k.options.begin(), k.options.end());
        args.push_back(path);
        // Names the first option of the case only, so the cases that begin with the same mask
        // share a trace; the census in the failure message tells them apart.
        SCOPED_TRACE(k.options.front());
        HostRun r = runHost(args);
        ASSERT_TRUE(r.exited);
        // Reading no root is still a success for read: the two cases with an empty census exit 0
        // as well. A copy with no root exits 1.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(rootsByType(r.out), k.roots);
    }
}

TEST_F(HostCommands, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are looked for as parts of the error output, so some rows give the full text with
    // the option's name and others just the end of it. 99999999999 is a well-formed number but too
    // large for a 32-bit int, and must be refused rather than wrapped or clipped. A list is
    // refused both for an empty item, as in 110,,126, and for being empty altogether.
    const Case cases[] = {
        {{"read"}, "vandu-iges: read takes one file"},
        {{"read", path, path}, "vandu-iges: read takes one file"},
        {{"copy", path}, "vandu-iges: copy takes two files"},
        {{"read", "--ir_read_FreeCrv=yes", path}, "vandu-iges: option --ir_read_FreeCrv takes an integer, not 'yes'"},
        {{"read", "--ir_read_FreeCrv=99999999999", path}, "takes an integer"},
        {{"read", "--ir_read_FreeCrv", path}, "vandu-iges: option --ir_read_FreeCrv needs a value"},
        {{"read", "--ir_read_Everything=1", path}, "vandu-iges: unknown option --ir_read_Everything"},
        {{"read", "--mask_id_arr=110,,126", path}, "takes integers separated by commas"},
        {{"copy", "--mask_DE_arr=", path, dir.file("out.igs")}, "takes integers separated by commas"},
    };
    for (const Case& k : cases) {
        // The read case without a file has one argument, so args[1] may be used only after the
        // size check.
        SCOPED_TRACE(k.args.size() > 1 ? k.args[1] : k.args[0]);
        HostRun r = runHost(k.args);
        ASSERT_TRUE(r.exited);
        // Exit code 2 is for a wrong command line; a file that cannot be read or written gives 1,
        // as the next test expects.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        // A usage error must not leave part of a report on standard output.
        EXPECT_EQ(r.out, "");
    }
    HostRun help = runHost({"--help"});
    EXPECT_NE(help.out.find("read [OPTIONS] FILE"), std::string::npos);
    EXPECT_NE(help.out.find("copy [OPTIONS] IN OUT"), std::string::npos);
    EXPECT_NE(help.out.find("--mask_id_arr"), std::string::npos);
}

TEST_F(HostCommands, MissingAndRefusedFilesAreClearErrors) {
    std::vector<std::string> records = IgesComposer().lines();
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    records = c.lines();
    // Index 72 is column 73 of the first record, the section letter's place; 'B' there marks the
    // binary form. The mark goes into the finished lines, after the composer has laid them out,
    // and the rest of the file stays ordinary text.
    records[0][72] = 'B';
    const std::string binary = dir.file("binary.igs");
    ASSERT_TRUE(vandu_test::writeFile(binary, IgesComposer::join(records)));
    const std::string missing = dir.file("missing.igs");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The folder case asks just for the program's prefix and exit code 1, leaving the wording
    // open. The last case copies the fixture's good file, so its failure can come only from the
    // output path, whose parent folders do not exist and are not created by the host.
    const Case cases[] = {
        {{"read", missing}, "vandu-iges: cannot open " + missing + ": No such file or directory\n"},
        {{"copy", missing, dir.file("a.igs")}, "vandu-iges: cannot open " + missing + ": No such file or directory\n"},
        {{"read", binary}, "vandu-iges: Binary IGES File, could not be handled.\n"},
        {{"read", dir.path()}, "vandu-iges: "},
        {{"copy", path, dir.file("no/such/folder/out.igs")}, "cannot create " + dir.file("no/such/folder/out.igs") + ": No such file or directory"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[1]);
        HostRun r = runHost(k.args);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 1);
        EXPECT_FALSE(vandu_test::hasSanitizerReport(r)) << r.err;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    }
    // The copy whose input was missing must not have put anything at its output path.
    EXPECT_EQ(vandu_test::readFile(dir.file("a.igs")), "");
}

TEST_F(HostCommands, CopyWritesTheRootsAndTheCopyReadsBack) {
    const std::string out = dir.file("copy.igs");
    HostRun copy = runHost({"copy", path, out});
    ASSERT_TRUE(copy.exited);
    // Fatal, because the rest of the test reads the file this copy should have written.
    ASSERT_EQ(copy.code, 0) << copy.err;
    EXPECT_EQ(valueOf(copy.out, "Roots written"), "3");
    EXPECT_EQ(rootsByType(copy.out), (Census{{102, 1}, {110, 2}}));
    HostRun back = runHost({"read", out});
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(rootsByType(back.out), (Census{{102, 1}, {110, 2}}));
    // The blank status has to survive the copy: the same root is still hidden in the written file,
    // not turned into a visible one.
    EXPECT_EQ(valueOf(back.out, "Hidden entities read"), "1");
}

// A drawing whose geometry is all of annotation use reads nothing with the
// default options: the host says what was left and which option reads it.
TEST(HostUnread, ReadAndCopySayWhatTheOptionsLeftUnread) {
    // Five entities, sorted by status and type. The status number has four pairs of digits: the
    // first is the blank status, so 01000000 is hidden, and the third is the use flag, so 00000100
    // is annotation. That makes two annotation curves, one free point, one hidden line and one
    // plain line.
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00000100");
    c.add(100, "0.,0.,0.,1.,0.,0.,1.", 0, "00000100");
    c.add(116, "1.,2.,3.");
    c.add(110, "0.,0.,0.,0.,1.,0.", 0, "01000000");
    c.add(110, "0.,0.,0.,0.,0.,1.");
    vandu_test::TempDir dir;
    const std::string path = dir.file("drawing.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    // Hidden entities are read by default, so this option is needed to get the third "Left unread"
    // line. The five entities then divide into 1 root, 2 of annotation use, 1 point and 1 hidden.
    HostRun r = runHost({"read", "--ir_read_HiddenEnt=0", path});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(rootsByType(r.out), (Census{{110, 1}}));
    EXPECT_NE(r.out.find("Left unread          : 2 of annotation use (--ir_read_Dimension=1 reads them)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Left unread          : 1 free points (--ir_read_FreePoint=1 reads them)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Left unread          : 1 hidden (--ir_read_HiddenEnt=1 reads them)\n"),
              std::string::npos) << r.out;
    HostRun copy = runHost({"copy", path, dir.file("copy.igs")});
    ASSERT_EQ(copy.code, 0) << copy.err;
    EXPECT_NE(copy.out.find("2 of annotation use"), std::string::npos) << copy.out;
    // With the default options the hidden line is read and copied, so no line may count it as left
    // out, while the annotation curves still are.
    EXPECT_EQ(copy.out.find("hidden ("), std::string::npos) << copy.out;
    // With both options on, and hidden entities read by default, nothing is left over: 1 arc, 3
    // lines and 1 point make up the five entities.
    HostRun all = runHost({"read", "--ir_read_Dimension=1", "--ir_read_FreePoint=1", path});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_EQ(all.out.find("Left unread"), std::string::npos) << all.out;
    EXPECT_EQ(rootsByType(all.out), (Census{{100, 1}, {110, 3}, {116, 1}}));
}

TEST_F(HostCommands, CopyWithNothingToWriteLeavesNoFile) {
    const std::string out = dir.file("copy.igs");
    // Without free curves the fixture's file has no root, as the first case of
    // OptionsSetTheReadFlagsAndTheMasks shows. The reading itself succeeds; it is the empty write
    // that makes the command exit 1.
    HostRun r = runHost({"copy", "--ir_read_FreeCrv=0", path, out});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("vandu-iges: No Entities available to Write to IGES File.\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("has no root entity to write"), std::string::npos) << r.err;
    EXPECT_EQ(vandu_test::readFile(out), "");
}

// ---- The corpus ----

// Entity types the translator builds so far, and types no pass reads (they
// are neither roots nor read by one), so the roots of a file made only of
// these are all read and written.
const std::set<int> kBuiltTypes = {100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 123, 124,
                                   126, 128, 130, 140, 141, 142, 143, 144, 186, 190, 192, 194, 196, 198,
                                   202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228, 230,
                                   308, 314, 402, 408, 412, 414, 502, 504, 508, 510, 514};
const std::set<int> kNeverRead = {0, 304, 322, 404, 406, 410};

// The files whose roots are compared, and what their copy gives. Every other
// file would hold a type not built yet: an expected difference, to be moved
// here as its types land. Annotation entities are never roots (no host hook
// is set on this road), so they are not written.
enum class Outcome {
    Copied,          // the copy reads back with the same roots by type
    Differs,         // copied and read back, with other roots (see the file's line)
    NothingToWrite,  // no root read
    Refused,         // not read
};
// Used twice: the keys must equal the set of files that allTypesBuilt accepts, and the value
// chooses the checks CorpusCopy makes. Adding a type to kBuiltTypes can bring in more files, which
// then have to be listed here in the same change or CoveredFilesAreThoseOfBuiltTypes fails.
const std::map<std::string, Outcome> kCovered = {
    {"aocx__2_boxes.igs", Outcome::Copied},
    {"aocx__aube_pleine.iges", Outcome::Copied},
    {"aocx__box.igs", Outcome::Copied},
    {"aocx__result_export_multi.iges", Outcome::Copied},
    {"bench__000-000.igs", Outcome::NothingToWrite},  // null entities only
    {"bench__104-001.igs", Outcome::Copied},
    {"bench__106-040.igs", Outcome::Copied},
    {"bench__a2001.igs", Outcome::NothingToWrite},  // notes only
    {"bench__ap404.igs", Outcome::Copied},
    {"bench__apdwg1.igs", Outcome::Copied},
    {"bench__cals1.igs", Outcome::Copied},
    {"bench__cals2.igs", Outcome::Copied},
    {"bench__f408x.igs", Outcome::Copied},
    {"bench__lbrackt.igs", Outcome::Copied},
    {"bench__lgtable.igs", Outcome::Copied},
    // As igesio__sample_curves: a free copious entity arrives as a composite
    // of splines, written physically dependent.
    {"bench__nentity.igs", Outcome::Copied},
    {"bench__pyramid.igs", Outcome::Copied},
    {"bench__114-000.igs", Outcome::Copied},
    {"bench__130-000.igs", Outcome::Copied},
    {"bench__140-000.igs", Outcome::Copied},
    {"bench__406-015.igs", Outcome::NothingToWrite},  // dependent planes of a drawing only
    {"bench__408-000.igs", Outcome::Copied},
    {"bench__412-000.igs", Outcome::Copied},  // the array's instances, written as 408s
    {"bench__414-000.igs", Outcome::Copied},
    {"bench__f112x.igs", Outcome::Copied},
    {"bench__startrek.igs", Outcome::Copied},
    {"bench__surf114.igs", Outcome::Copied},
    {"bench__surf2d.igs", Outcome::NothingToWrite},  // copious data of annotation use only
    {"dealii__DTMB-5415_bulbous_bow.iges", Outcome::Copied},
    {"dealii__goteborg.iges", Outcome::Copied},
    {"dealii__wigley.iges", Outcome::Copied},
    {"dealii__wing.iges", Outcome::Copied},
    {"fa93__Drawing2.iges", Outcome::Copied},
    {"fa93__Spinner.igs", Outcome::Copied},
    {"fa93__arcs_test.iges", Outcome::Copied},
    {"fa93__buildings.iges", Outcome::Copied},
    {"fa93__dam_part.iges", Outcome::Copied},
    {"ifort__hollowvase.igs", Outcome::Copied},
    {"ifr__chassis_007_simp.IGS", Outcome::Copied},
    {"ifr__tubes_splined.iges", Outcome::Copied},
    {"igesio__input.igs", Outcome::Copied},
    // Two free copious entities arrive as composites of splines, whose pieces
    // are written physically dependent: the copy keeps the roots.
    {"igesio__sample_curves.igs", Outcome::Copied},
    {"igesio__up_to_line_7_of_DE_section.iges", Outcome::NothingToWrite},  // truncated: dependent entities only
    {"jepalza__prueba.igs", Outcome::Copied},
    {"o3dv__as1_pe_203.igs", Outcome::Copied},
    {"occt__BIGES.igs", Outcome::Copied},
    {"occt__BUC50025.igs", Outcome::Copied},
    {"occt__CTS17806-38038.igs", Outcome::Copied},
    {"occt__Disc.igs", Outcome::Copied},
    {"occt__OCC131-2.igs", Outcome::Copied},
    {"occt__OCC17026-1.igs", Outcome::Copied},
    {"occt__OCC26138_Torus.igs", Outcome::Copied},
    {"occt__OCC8842_cone_CATIA.igs", Outcome::Copied},
    {"occt__OCC8842_cone_Ideas.igs", Outcome::Copied},
    {"occt__OCC8842_cylinder_Ideas.igs", Outcome::Copied},
    {"occt__PRO19800.igs", Outcome::Copied},
    {"occt__PRO20358-X28.igs", Outcome::Copied},
    {"occt__PRO20359-L1.igs", Outcome::Copied},
    {"occt__UKI60998.igs", Outcome::Copied},
    {"occt__bad_header.igs", Outcome::Copied},
    {"occt__bearing.iges", Outcome::Copied},
    {"occt__bug22566_test_Bad.igs", Outcome::Copied},
    {"occt__bug22869_Spring.igs", Outcome::Copied},
    {"occt__bug23171_tube_surf.igs", Outcome::Copied},
    {"occt__bug23591_VZ-387.igs", Outcome::Copied},
    {"occt__bug24012_face.igs", Outcome::Copied},
    {"occt__bug24012_line.igs", Outcome::Copied},
    {"occt__bug25837_S.igs", Outcome::Copied},
    {"occt__bug27069_points-with-comments.igs", Outcome::Copied},
    {"occt__bug33327.igs", Outcome::Copied},
    {"occt__hammer.iges", Outcome::Copied},
    {"occt__occ22470.igs", Outcome::Copied},
    {"oce__test2.igs", Outcome::Copied},
    {"oij__Cube_10x10.igs", Outcome::Copied},
    {"pygem__test_pipe.igs", Outcome::Copied},
    {"pygem__test_pipe_hollow_out_true.iges", Outcome::Copied},
    {"pyiges__example-arcs.iges", Outcome::Copied},
    {"pyiges__impeller.igs", Outcome::Copied},
    {"pyiges__sample.igs", Outcome::Copied},
    {"pyocc__example_45_faces.iges", Outcome::Copied},
    {"pyocc__sunglasses_lens.igs", Outcome::Copied},
    {"pyocc__testfile.igs", Outcome::Copied},
    {"swconv__Base.IGS", Outcome::Copied},
    {"swconv__Blades_lock_standard_system.IGS", Outcome::Copied},
    {"swconv__Button.IGS", Outcome::Copied},
    {"swconv__Motor_case_back.IGS", Outcome::Copied},
    {"swconv__Tightening_screw.IGS", Outcome::Copied},
    {"swconv__cube.IGS", Outcome::Copied},
    {"swconv__hex_nut_jam_am_with_all_extras.IGS", Outcome::Copied},
    {"swconv__picasso_s_lost_piece.IGS", Outcome::Copied},
    {"swconv__sphere_standard_internal_cuts2.IGS", Outcome::Copied},
    {"tigl__D150WithGuides_fuselage.igs", Outcome::Copied},
    {"tigl__D150WithGuides_wing.igs", Outcome::Copied},
    {"vakaev__kompas_sample.igs", Outcome::Refused},
    {"vakaev__truncated.igs", Outcome::Refused},  // ends after its first Directory Entry line
};

// Free points are read too, so that point files have roots to copy.
const char kReadPoints[] = "--ir_read_FreePoint=1";

// True when no type of the file lies outside both sets. An empty census is also true, which is why
// the caller tests for that first. A file of null entities only passes through kNeverRead, so it
// is covered although nothing of it can be written.
bool allTypesBuilt(const Census& census) {
    for (const auto& t : census)
        if (!kBuiltTypes.count(t.first) && !kNeverRead.count(t.first)) return false;
    return true;
}

TEST(CorpusCopy, CoveredFilesAreThoseOfBuiltTypes) {
    // An absent corpus is a failure here, not a skipped test.
    ASSERT_TRUE(vandu_test::corpusPresent());
    std::map<std::string, Census> census = vandu_test::corpusCensus();
    // Records without line ends, which the census tool does not count.
    census["occt__Disc.igs"] = {{100, 38}, {110, 8}, {308, 2}, {406, 1}, {408, 2}};
    // Comparing whole sets catches both directions: a file that has become covered but is not
    // listed, and a listed file whose types are no longer all accepted. For occt__Disc.igs, 100,
    // 110, 308 and 408 are built and 406 is never read, so it counts as covered.
    std::set<std::string> covered, listed;
    for (const auto& f : census)
        if (!f.second.empty() && allTypesBuilt(f.second)) covered.insert(f.first);
    for (const auto& f : kCovered) listed.insert(f.first);
    EXPECT_EQ(covered, listed);
}

// The parameter is a file name in the corpus's "files" folder, the same form as the keys of
// kCovered.
class CorpusCopy : public ::testing::TestWithParam<std::string> {};

// Two levels of check. Every corpus file must be copied or refused without a crash or a sanitizer
// report, and a copy that was written must read back with code 0. Files in kCovered must also give
// their listed outcome.
TEST_P(CorpusCopy, CopiesWithoutFaultAndBuiltFilesReadBackTheSame) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::string name = GetParam();
    const std::string in = vandu_test::corpusDir() + "/files/" + name;
    vandu_test::TempDir dir;
    const std::string out = dir.file("copy.igs");
    HostRun copy = runHost({"copy", kReadPoints, in, out});
    ASSERT_TRUE(copy.exited) << "the host did not exit normally:\n" << copy.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(copy)) << copy.err;
    // Both codes are allowed because a file may be refused or have no root. A usage error, code 2,
    // fails here, so a mistake in the options cannot pass as a refusal.
    ASSERT_TRUE(copy.code == 0 || copy.code == 1) << copy.code << "\n" << copy.err;

    HostRun back;
    if (copy.code == 0) {
        // Reads with the same point option as the copy; otherwise free points in the written file
        // would be left unread and the two censuses would differ.
        back = runHost({"read", kReadPoints, out});
        ASSERT_TRUE(back.exited) << back.err;
        EXPECT_FALSE(vandu_test::hasSanitizerReport(back)) << back.err;
        EXPECT_EQ(back.code, 0) << back.err;
    }

    auto covered = kCovered.find(name);
    // For a file that is not listed the roots are not compared, since it may hold types that are
    // not built yet.
    if (covered == kCovered.end()) return;
    switch (covered->second) {
    case Outcome::Refused:
        EXPECT_EQ(copy.code, 1);
        // A refused file must give no report at all on standard output.
        EXPECT_EQ(copy.out, "");
        break;
    case Outcome::NothingToWrite:
        EXPECT_EQ(copy.code, 1);
        // Refused and NothingToWrite both exit 1, so this message is what shows that the file was
        // read and simply had no root.
        EXPECT_NE(copy.err.find("has no root entity to write"), std::string::npos) << copy.err;
        break;
    case Outcome::Differs:
        EXPECT_EQ(copy.code, 0) << copy.err;
        EXPECT_NE(rootsByType(back.out), rootsByType(copy.out));
        break;
    case Outcome::Copied:
        // Fatal, because the copy is read back only after code 0; without that, back would hold no
        // output to compare.
        ASSERT_EQ(copy.code, 0) << copy.err;
        // Two empty censuses would compare equal, so the copy has to show at least one root before
        // the comparison means anything.
        EXPECT_FALSE(rootsByType(copy.out).empty());
        EXPECT_EQ(rootsByType(back.out), rootsByType(copy.out));
        EXPECT_EQ(valueOf(back.out, "Root count"), valueOf(copy.out, "Root count"));
        break;
    }
}

// gtest takes only letters, digits and underscores in a parameter's name and needs the names to be
// unique, while corpus names such as occt__OCC131-2.igs contain dashes and dots.
std::string testName(const ::testing::TestParamInfo<std::string>& info) { return vandu_test::testNameOf(info.param); }

// Makes one test per file, so a failure names its file and the others still run. The list is taken
// when gtest registers the tests, so corpusFiles() is called before any corpusPresent() check in a
// test body.
INSTANTIATE_TEST_SUITE_P(Files, CorpusCopy, ::testing::ValuesIn(vandu_test::corpusFiles()), testName);

}  // namespace
