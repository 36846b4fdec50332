// Every option value is checked against its type and the values the
// translator acts on before anything is read: a value the library would
// take and ignore is refused with exit 2 and the values the option takes;
// a unit name is taken in any case; two options that exclude each other
// are refused naming both; the help gives each option's type, default and
// values.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// Each row converts the same valid cube, so the option is the one thing left to refuse. The rows
// share one output path, which stays absent as long as no run writes it.
TEST(OptionValues, ValuesTheTranslatorWouldIgnoreAreRefused) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    // `option` is passed to `-o` as it stands, with or without a `read:` or `write:` prefix, and
    // the name looked for in the message is cut from it.
    struct Row {
        std::string option;
        std::string allowed;  // a part of the values the message lists
    };
    // `Flavor` comes twice, once without a prefix and once for the read side, where the message
    // must list the read values.
    const std::vector<Row> rows = {
        {"write:WriteUnit=FURLONG", "IN, INCH, MM, FT, MI, M, KM, MIL, UM, CM, UIN"},
        {"write:WriteUnit=UNSPECIFIED", "IN, INCH, MM"},
        {"Flavor=99", "1 AutoCAD"},
        {"read:Flavor=2", "read: 0 none, 1 AutoCAD"},
        {"EndOfLineCharLength=7", "1 (LF) to 4 bytes"},
        {"TrimCurveReadPreference=3", "2 model-space curves"},
        {"TrimCurveWritePreference=7", "3 model space only"},
        {"2DCurvePreference=2", "1 on every surface"},
        {"DateFormat=3", "1 two digits"},
        {"FreePlaneBound=-5", "0 or more"},
        {"MaskEntitiesByID=T 3 x", "an optional T (only these)"},
        {"TranslateFreePoints=maybe", "true or false"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        const HostRun run = runHost({"convert", cube, out, "-o", row.option});
        expectClean(run, 2);
        // The name lies between the optional `:` and the `=`. In `write:WriteUnit=FURLONG` these
        // are at 5 and 15, so 9 characters from 6 give `WriteUnit`. Without a prefix, find gives
        // npos, and npos + 1 wraps to 0: `Flavor=99` then gives 6 characters from 0. This needs
        // unsigned arithmetic, so keep the positions as size_t.
        const std::string name = row.option.substr(row.option.find(':') + 1, row.option.find('=') - row.option.find(':') - 1);
        EXPECT_NE(run.err.find("option '" + name + "' takes "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.allowed), std::string::npos) << run.err;
        // The refusal goes to stderr alone, so stdout must stay empty.
        EXPECT_EQ(run.out, "");
        struct stat info {};
        // A nonzero result means there is no such file: the value was refused before any output
        // was made.
        EXPECT_NE(stat(out.c_str(), &info), 0) << "written";
    }
}

// "in" is the inch: the cube's side comes out as 1/25.4 of an inch unit.
TEST(OptionValues, AUnitNameInAnotherCaseIsThatUnit) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    for (const char* unit : {"in", "Inch", "IN"}) {
        SCOPED_TRACE(unit);
        const std::string out = dir.file(std::string(unit) + ".igs");
        const HostRun run =
            runHost({"convert", cube, out, "-o", std::string("write:WriteUnit=") + unit, "--json", "--quiet"});
        expectClean(run, 0);
        vandu_test::JsonValue json;
        std::string error;
        ASSERT_TRUE(vandu_test::parseJson(run.out, json, error)) << error;
        const vandu_test::JsonValue* target = json.find("target");
        ASSERT_TRUE(target && target->find("bodies")) << run.out;
        const vandu_test::JsonValue* box = target->find("bodies")->find("bbox");
        // This must be an ASSERT, since the next line indexes into the list.
        ASSERT_TRUE(box && box->items.size() == 6) << run.out;
        // Item 3 is the largest x, after the three minima; it equals the side because the cube
        // starts at x = 0. A unit that fell back to the default MM would give 1 here, not about
        // 0.03937.
        EXPECT_NEAR(box->items[3].number, 1 / 25.4, 1e-9) << run.out;
    }
}

TEST(OptionValues, OptionsThatExcludeEachOtherAreRefusedNamingBoth) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    // The first two pairs are the same options in both orders, so the refusal may not depend on
    // which comes first. The third has the `write:` prefix on both and spells true as `1`.
    const std::vector<std::vector<std::string>> pairs = {
        {"TranslateSolidAsWires=true", "TranslateSolidBodies=true"},
        {"TranslateSolidBodies=true", "TranslateSolidAsWires=true"},
        {"write:TranslateSolidAsSheets=true", "write:TranslateSolidBodies=1"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0] + " " + pair[1]);
        const HostRun run = runHost({"convert", cube, dir.file("out.igs"), "-o", pair[0], "-o", pair[1]});
        expectClean(run, 2);
        for (const std::string& option : pair) {
            // The same cut as in the test of refused values: it drops the prefix and the value, as
            // the message quotes the bare name.
            const std::string name = option.substr(option.find(':') + 1, option.find('=') - option.find(':') - 1);
            EXPECT_NE(run.err.find("'" + name + "'"), std::string::npos) << run.err;
        }
        EXPECT_NE(run.err.find("exclude each other"), std::string::npos) << run.err;
    }
    // One way set true, the others false: no conflict.
    const HostRun one = runHost({"convert", cube, dir.file("out.igs"), "-o", "TranslateSolidAsWires=false", "-o",
                                 "write:TranslateSolidBodies=true", "--quiet"});
    // Naming both options is not a conflict in itself; their values decide, with or without a
    // prefix.
    expectClean(one, 0);
}

TEST(OptionValues, HelpGivesEachOptionsTypeDefaultAndValues) {
    for (const char* command : {"info", "convert"}) {
        SCOPED_TRACE(command);
        const HostRun run = runHost({command, "--help"});
        expectClean(run, 0);
        // The strings hold line breaks and indents, so they fix the layout too: names after two
        // spaces, details after six. Each may stop partway through a line, so later values can be
        // added without a change here. Both commands must print them all, even the write options
        // under `info`.
        for (const char* text : {"  WriteUnit\n      write; text; default MM\n      values: IN, INCH, MM",
                                 "  TranslateAttributes\n      write; true/false; default false",
                                 "  Flavor\n      read, write; whole number; default 0\n      values: read: 0 none",
                                 "  FreePlaneBound\n      read; number; default 0",
                                 "TranslateSolidAsWires may be true on the write side"})
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
}

}  // namespace
