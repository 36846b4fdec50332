// Which entry owns Parameter Data lines that several entries point into:
// the one the lines name back, else the first; the others are refused, and
// an entry nobody contests reads whatever its back-pointer says.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_pd_claims.h"
#include "vandu_engine/iges_system.h"

using vandu_test::IgesComposer;

namespace {

// The records of a file, with the sections found by their letters.
struct Records {
    std::vector<std::string> lines;
    size_t firstD = 0, firstP = 0;

    explicit Records(const IgesComposer& c) : lines(c.lines()) {
        while (lines[firstD][72] != 'D') ++firstD;
        firstP = firstD;
        while (lines[firstP][72] != 'P') ++firstP;
    }
    static void put(std::string& line, size_t column, size_t width, int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%*d", static_cast<int>(width), value);
        line.replace(column - 1, width, text);
    }
    void pointer(int DE, int line) { put(lines[firstD + DE - 1], 9, 8, line); }
    void lineCount(int DE, int count) { put(lines[firstD + DE], 25, 8, count); }
    void backPointer(int line, int DE) { put(lines[firstP + line - 1], 66, 7, DE); }
};

// Three points on one line each: DE 1, 3 and 5 on lines 1, 2 and 3; or,
// with `longFirst`, a copious record of several lines first and two points
// after it.
IgesComposer threeEntities(bool longFirst) {
    IgesComposer c;
    if (longFirst) {
        std::string numbers = "1,7";
        for (int i = 0; i < 21; ++i) numbers += ",1.25,2.5,3.75";
        c.add(106, numbers, 1);
    } else {
        c.add(116, "1.,2.,3.,0");
    }
    c.add(116, "4.,5.,6.,0");
    c.add(116, "7.,8.,9.,0");
    return c;
}

struct ClaimCase {
    const char* name;
    bool longFirst;
    std::function<void(Records&)> damage;
    int owners[3];  // owner_instead_of for DE 1, 3 and 5
};

}  // namespace

TEST(ParameterDataClaims, TableOfFiles) {
    const std::vector<ClaimCase> cases = {
        {"whole file", false, [](Records&) {}, {0, 0, 0}},
        {"second entry on the first's line, named back by the first", false, [](Records& r) { r.pointer(3, 1); },
         {0, 1, 0}},
        {"first entry on the second's line, named back by the second", false, [](Records& r) { r.pointer(1, 2); },
         {3, 0, 0}},
        {"two entries on a line that names neither: the first keeps it", false,
         [](Records& r) {
             r.pointer(3, 1);
             r.backPointer(1, 9);
         },
         {0, 1, 0}},
        {"pointers out of order", false, [](Records& r) { r.pointer(5, 1); }, {0, 0, 1}},
        {"lone entry with a wrong back-pointer", false, [](Records& r) { r.backPointer(2, 5); }, {0, 0, 0}},
        {"a line count too large, every line named back by its own entry", false,
         [](Records& r) { r.lineCount(1, 3); }, {0, 0, 0}},
        {"entry pointing inside another's record", true, [](Records& r) { r.pointer(3, 2); }, {0, 1, 0}},
        {"entry pointing inside another's record named back by neither", true,
         [](Records& r) {
             r.pointer(5, 3);
             r.backPointer(3, 7);
         },
         {0, 0, 1}},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(threeEntities(c.longFirst));
        c.damage(records);
        vandu_test::ScannedFile file(IgesComposer::join(records.lines));
        ASSERT_EQ(file.check(), 1);
        iges_pd_claims claims(*file.scan);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(claims.owner_instead_of(2 * k + 1), c.owners[k]) << "DE " << 2 * k + 1;
    }
}

TEST(ParameterDataClaims, RefusedEntryReadsNothingAndIsReportedOnce) {
    IGES_System::Instance.getSink().clearLines();
    Records records(threeEntities(false));
    records.pointer(3, 1);
    vandu_test::ScannedFile file(IgesComposer::join(records.lines));
    ASSERT_EQ(file.check(), 1);
    for (int pass = 0; pass < 2; ++pass) {
        int ok = -1;
        iges_parbuf refused(*file.scan, 1, 1, 3, ok, 0);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(refused.GetParameterCount(), 0);
    }
    int ok = -1;
    iges_parbuf owner(*file.scan, 1, 1, 1, ok, 0);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(owner.get_int(0), 116);
    EXPECT_EQ(vandu_test::sinkLinesEqualTo("Entity DE 3 not read: its Parameter Data at line 1 belongs to the entity DE 1"),
              1);
    IGES_System::Instance.getSink().clearLines();
}

// Entries whose line counts run into the lines that name the next entries
// back read only up to those lines, so that the lines read for all entries
// are the section's once, whatever the counts say.
TEST(ParameterDataClaims, AnOwnerReadsUpToTheLinesOfTheNextOwner) {
    Records records(threeEntities(false));
    records.lineCount(1, 3);
    records.lineCount(3, 2);
    vandu_test::ScannedFile file(IgesComposer::join(records.lines));
    ASSERT_EQ(file.check(), 1);
    iges_pd_claims claims(*file.scan);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(claims.owner_instead_of(2 * k + 1), 0) << "DE " << 2 * k + 1;
    EXPECT_EQ(claims.lines_of(1, 3), 1);
    EXPECT_EQ(claims.lines_of(3, 2), 1);
    EXPECT_EQ(claims.lines_of(5, 1), 1);

    // A record of several lines keeps them all.
    Records copious(threeEntities(true));
    vandu_test::ScannedFile whole(IgesComposer::join(copious.lines));
    ASSERT_EQ(whole.check(), 1);
    iges_pd_claims wholeClaims(*whole.scan);
    const int longest = std::stoi(copious.lines[copious.firstD + 1].substr(24, 8));
    ASSERT_GT(longest, 1);
    EXPECT_EQ(wholeClaims.lines_of(1, longest), longest);
}
