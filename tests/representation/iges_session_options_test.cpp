// Conversions one after another in one session of the host (one start of
// the translator as a plug-in): each writes with the options it was given,
// the defaults where it gives none, never with the options of the one
// before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "kivo/host/kivo_conversion.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/plugin_host.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu_representation/iges_option_doc.h"

namespace {

using D = IGES_OptionDoc;
using vandu_test::TempDir;

// The number of Directory Entries of `type` in the bytes of a file.
int entitiesOf(const std::string& bytes, int type) { return static_cast<int>(vandu_test::formsOf(bytes, type).size()); }

// The three write flags a conversion may set, as the option document holds them.
struct WriteFlags {
    bool attributes = true, copious = true, curveSplines = true;
};
WriteFlags writeFlags() {
    WriteFlags flags;
    D::getOptTransferAttribToIges(flags.attributes);
    D::getWriteWireAsCopious(flags.copious);
    D::getOptWriteCurvesAsSplines(flags.curveSplines);
    return flags;
}

struct Conversion {
    const char* what;
    std::string (*file)();
    const char* option;  // a write option set to true, or null for none
    int type;            // an entity type the option makes
    bool made;           // whether the written file holds one
};

TEST(SessionOptions, EachConversionWritesWithItsOwnOptions) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    const WriteFlags before = writeFlags();
    EXPECT_FALSE(before.attributes);
    EXPECT_FALSE(before.copious);
    EXPECT_FALSE(before.curveSplines);
    TempDir dir;
    // Each option, then a conversion of the same file without it.
    const Conversion conversions[] = {
        {"colour transferred", vandu_test::holedPlaneIges, KIVOOptionName::TranslateAttributes, 314, true},
        {"colour not asked", vandu_test::holedPlaneIges, nullptr, 314, false},
        {"wire as copious data", vandu_test::lineWireIges, "TranslateWireAsCopious", 106, true},
        {"wire as curves", vandu_test::lineWireIges, nullptr, 106, false},
        {"lines as splines", vandu_test::lineWireIges, "ConvertAnalyticalCurvesToSpline", 126, true},
        {"lines as lines", vandu_test::lineWireIges, nullptr, 126, false},
    };
    int n = 0;
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.what);
        const std::string in = vandu_test::writtenFile(dir, "in" + std::to_string(n) + ".igs", c.file());
        const std::string out = dir.file("out" + std::to_string(n++) + ".igs");
        KIVOReadRequest read;
        read.path = in;
        if (c.option) read.options.add(KIVOUserOptions::Write, c.option, KIVOValue(true));
        KIVOWriteRequest write;
        write.path = out;
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(conversion.run(read, write), KIVOConversion::Done) << conversion.writeRoad().error;
        EXPECT_EQ(entitiesOf(vandu_test::readFile(out), c.type) > 0, c.made);
        // Once the conversion is over, the flags are as before it.
        const WriteFlags after = writeFlags();
        EXPECT_FALSE(after.attributes);
        EXPECT_FALSE(after.copious);
        EXPECT_FALSE(after.curveSplines);
    }
}

// What a caller sets through the option accessors before a conversion
// holds for it and stays after it, as before.
TEST(SessionOptions, WhatTheCallerSetStaysAcrossConversions) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    D::setWriteWireAsCopious(true);
    TempDir dir;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string in = vandu_test::writtenFile(dir, "wire.igs", vandu_test::lineWireIges());
        const std::string out = dir.file("out" + std::to_string(i) + ".igs");
        KIVOReadRequest read;
        read.path = in;
        // The first conversion asks for attributes, which the second must not get.
        if (i == 0) read.options.add(KIVOUserOptions::Write, KIVOOptionName::TranslateAttributes, KIVOValue(true));
        KIVOWriteRequest write;
        write.path = out;
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(conversion.run(read, write), KIVOConversion::Done) << conversion.writeRoad().error;
        EXPECT_EQ(entitiesOf(vandu_test::readFile(out), 106), 1);
        EXPECT_TRUE(writeFlags().copious);
        EXPECT_FALSE(writeFlags().attributes);
    }
    D::setWriteWireAsCopious(false);
}

}  // namespace
