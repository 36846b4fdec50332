// Conversions and reads one after another in one session of the host (one
// start of the translator as a plug-in): each writes and reads with the
// options it was given, the defaults where it gives none, never with the
// options of the one before.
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
#include "vandu/iges_api.h"
#include "vandu_engine/iges_option_doc.h"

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

// Reads one after another: a read that asks for free points, masks or
// annotations leaves none of it to the next; what a caller set through the
// accessors holds for each read and stays.
TEST(SessionOptions, EachReadReadsWithItsOwnOptions) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    TempDir dir;
    const std::string points = vandu_test::writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    const std::string wire = vandu_test::writtenFile(dir, "wire.igs", vandu_test::lineWireIges());
    struct Read {
        const char* what;
        const std::string& file;
        const char* option;  // a read option, or null for none
        KIVOValue value;
        KIVOReadRoad::Outcome outcome;
    };
    const Read reads[] = {
        {"points asked", points, KIVOOptionName::TranslateFreePoints, KIVOValue(true), KIVOReadRoad::Done},
        {"points not asked", points, nullptr, KIVOValue(), KIVOReadRoad::NothingToTranslate},
        {"the wire masked", wire, "MaskEntitiesByID", KIVOValue("T 116"), KIVOReadRoad::NothingToTranslate},
        {"no mask", wire, nullptr, KIVOValue(), KIVOReadRoad::Done},
        {"curves not asked", wire, "TranslateFreeCurves", KIVOValue(false), KIVOReadRoad::NothingToTranslate},
        {"curves by default", wire, nullptr, KIVOValue(), KIVOReadRoad::Done},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.what);
        KIVOReadRequest request;
        request.path = r.file;
        if (r.option) request.options.add(KIVOUserOptions::Read, r.option, r.value);
        KIVOReadRoad road = host.driver.read(request);
        EXPECT_EQ(road.outcome, r.outcome) << KIVOReadRoad::outcomeName(road.outcome) << " " << road.error;
        host.driver.release(road);
        // Once the reader is released, the read flags are as before it.
        EXPECT_FALSE(D::getReadPointsFromFile());
        EXPECT_TRUE(D::getReadCurvesFromFile());
        int n = -1;
        int* values = nullptr;
        api_iges_get_mask_entities(n, values);
        delete[] values;
        EXPECT_EQ(n, 0);
    }
    // Set by the caller: it holds for a read that does not name it and is
    // back after one that turns it off.
    D::setReadPointsFromFile(true);
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "turned off by the read" : "not named");
        KIVOReadRequest request;
        request.path = points;
        if (asked) request.options.add(KIVOUserOptions::Read, KIVOOptionName::TranslateFreePoints, KIVOValue(false));
        KIVOReadRoad road = host.driver.read(request);
        EXPECT_EQ(road.outcome, asked ? KIVOReadRoad::NothingToTranslate : KIVOReadRoad::Done);
        host.driver.release(road);
        EXPECT_TRUE(D::getReadPointsFromFile());
    }
    D::setReadPointsFromFile(false);
}

}  // namespace
