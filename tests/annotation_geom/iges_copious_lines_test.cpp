// Centre-line, section-line and witness-line copious data drawn as lines:
// the point pairs of each form, pairs too close to draw, the depth and the
// attributes of the copious entity on every line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_geomutil.h"

using vandu_test::ComposedEntity;
using vandu_test::composedEntity;
using vandu_test::IgesComposer;

namespace {

using File = vandu_test::ComposedFile;
using Segment = std::pair<iges_genpoint3, iges_genpoint3>;

// "1,N,ZT" and N points (k, 10 k) for k = 0 ... N - 1.
std::string copiousParams(int n, double zt) {
    // For n = 2 and zt = 2.5 the text is "1,2,2.500000,0,0,1,10". to_string writes six decimals,
    // enough for the depths used here but not for offsets near the tolerance.
    std::string text = "1," + std::to_string(n) + "," + std::to_string(zt);
    for (int k = 0; k < n; ++k) text += "," + std::to_string(k) + "," + std::to_string(10 * k);
    return text;
}

// An entry that is not a line fails the expectation and is left out, so the case goes on without
// dereferencing an empty handle.
std::vector<Segment> segments(const KIVODynamicArray<iges_entityHandle>& lines) {
    std::vector<Segment> out;
    for (const iges_entityHandle& e : lines) {
        iges_line_110Handle line = kivoHandleCast<iges_line_110>(e);
        EXPECT_TRUE(line);
        if (line) out.emplace_back(line->getStartPoint(), line->getEndPoint());
    }
    return out;
}

// The line between points i and j of copiousParams at depth zt.
Segment between(int i, int j, double zt) {
    // Builds the expected segment from the same rule as copiousParams, (k, 10 k). No two points
    // coincide, so a wrong pairing shows in the coordinates.
    return {iges_genpoint3(i, 10 * i, zt), iges_genpoint3(j, 10 * j, zt)};
}

// Makes the entity as copious data whatever its form, so the choice by form is left to the
// function under test.
KIVODynamicArray<iges_entityHandle> linesOf(File& f, int de) {
    return IGES_GeomUtil::make_lines_from_section_witness_copious(new_iges_copsdata_106(de, f.scan));
}

TEST(CopiousLines, PointPairsOfEveryForm) {
    struct Case {
        int form;
        int n;
        std::vector<std::pair<int, int>> pairs;
    };
    // Form 20 pairs from the first point, form 40 from the second. A point without a partner is
    // dropped: five points of form 20 give 0-1 and 2-3 and leave 4, while six points of form 40
    // give 1-2 and 3-4 and leave 5.
    std::vector<Case> cases = {
        {20, 5, {{0, 1}, {2, 3}}}, {20, 4, {{0, 1}, {2, 3}}}, {20, 1, {}}, {20, 0, {}}, {21, 2, {{0, 1}}},
        {40, 2, {}},               {40, 3, {{1, 2}}},         {40, 4, {{1, 2}}},        {40, 6, {{1, 2}, {3, 4}}},
        {40, 1, {}},               {40, 0, {}},
    };
    // The section-line forms pair like form 20. Seven points give three lines and leave the last
    // point over.
    for (int form = 31; form <= 38; ++form) cases.push_back({form, 7, {{0, 1}, {2, 3}, {4, 5}}});
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(106, copiousParams(k.n, 2.5), k.form);
        File f(c);
        std::vector<Segment> want;
        for (const auto& p : k.pairs) want.push_back(between(p.first, p.second, 2.5));
        EXPECT_EQ(segments(linesOf(f, de)), want) << "form " << k.form << ", N " << k.n;
    }
}

TEST(CopiousLines, NothingForOtherEntitiesAndCounts) {
    IgesComposer c;
    const int negative = c.add(106, "1,-1,0.", 20);
    const int witness = c.add(106, "1,-2147483648,0.", 40);  // N - 1 would not fit 32 bits
    // Four good points, but form 11 is a path and not one of the line-pair forms, so it must give
    // nothing.
    const int path = c.add(106, copiousParams(4, 0.0), 11);
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    ComposedEntity broken = composedEntity(106, "");
    broken.form = 31;
    // The record is taken as written, which allows a text that breaks off before its delimiter.
    // The data itself would be enough for one line.
    broken.rawRecord = true;
    broken.params = "106,1,2,0.,0.,0.,1.,1.";  // no record delimiter
    const int unreadable = c.addEntity(broken);
    File f(c);
    EXPECT_EQ(linesOf(f, negative).Count(), 0);
    EXPECT_EQ(linesOf(f, witness).Count(), 0);
    EXPECT_EQ(linesOf(f, path).Count(), 0);
    EXPECT_EQ(linesOf(f, unreadable).Count(), 0);
    // Passed as a plain curve, since linesOf would wrap the entry as copious data and hide the
    // wrong type.
    EXPECT_EQ(IGES_GeomUtil::make_lines_from_section_witness_copious(get_new_iges_curve(line, f.scan)).Count(), 0);
    EXPECT_EQ(IGES_GeomUtil::make_lines_from_section_witness_copious(iges_curveHandle()).Count(), 0);
}

TEST(CopiousLines, PairsTooCloseDrawNothing) {
    // Seventeen significant digits bring a double back unchanged, which a point placed exactly at
    // the tolerance depends on.
    auto real = [](double v) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", v);
        return std::string(text);
    };
    IgesComposer c;
    // The second pair lies closer than the tolerance, the third exactly at it.
    const int de = c.add(106,
                         "1,6,0.,0.,0.,1.,0.,5.,5.,5.," + real(5 + Gk_Def::FuzzPos / 2) + ",0.,0.," +
                             real(Gk_Def::FuzzPos) + ",0.",
                         31);
    File f(c);
    const std::vector<Segment> got = segments(linesOf(f, de));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Segment{iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0)}));
    EXPECT_EQ(got[1].first, iges_genpoint3(0, 0, 0));
    EXPECT_DOUBLE_EQ(got[1].second.x(), Gk_Def::FuzzPos);
}

TEST(CopiousLines, EveryLineTakesTheCopiousEntitysAttributes) {
    IgesComposer c;
    const int colour = c.add(314, "10.,20.,30.");
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    // In the status text the second pair of digits, 01, makes the entity physically dependent and
    // the third, 01, sets its use to 1. The lines are checked for both.
    ComposedEntity e = composedEntity(106, copiousParams(4, -3.0), "00010100", 35);
    e.level = 12;
    e.lineFont = 2;
    e.lineWeight = 4;
    // A negative colour number is a pointer to a colour entity, here the 314 above.
    e.color = -colour;
    e.label = "SECTION";
    e.transform = shift;
    const int de = c.addEntity(e);
    File f(c);
    iges_curveHandle copious = new_iges_copsdata_106(de, f.scan);
    ASSERT_TRUE(copious && copious->checkValidity());
    KIVODynamicArray<iges_entityHandle> lines = IGES_GeomUtil::make_lines_from_section_witness_copious(copious);
    ASSERT_EQ(lines.Count(), 2);
    for (const iges_entityHandle& line : lines) {
        EXPECT_EQ(line->entity_id(), 110);
        // The lines copy the attributes but not the form, which is 35 on the copious entity.
        EXPECT_EQ(line->form(), 0);
        // The lines have no directory entry of their own and report the one they were drawn from.
        EXPECT_EQ(line->DE_line(), de);
        EXPECT_EQ(line->level(), 12);
        EXPECT_EQ(line->line_font(), 2);
        EXPECT_EQ(line->line_weight(), 4);
        EXPECT_TRUE(line->physically_dependent());
        EXPECT_EQ(line->entity_use(), 1);
        EXPECT_STREQ(line->name(), copious->name());
        EXPECT_EQ(line->isa_root(), copious->isa_root());
        EXPECT_TRUE(line->checkValidity());
        EXPECT_EQ(line->get_xform(), copious->get_xform());  // shared
        EXPECT_EQ(line->get_colorEnt(), copious->get_colorEnt());
        EXPECT_EQ(line->color(), iges_entity_attribs::IGES_RGB_COLOR);
        EXPECT_FALSE(line->isInList());
    }
    // The points are the file's own, without the shift of 10 in x. The matrix travels with the
    // lines, and applying it here as well would move them twice.
    EXPECT_EQ(segments(lines), (std::vector<Segment>{between(0, 1, -3.0), between(2, 3, -3.0)}));
}

TEST(CopiousLines, LinesOfAnInvalidEntityAreInvalid) {
    IgesComposer c;
    // A matrix whose chain leads back to itself makes the copious entity invalid.
    ComposedEntity loop = composedEntity(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.");
    // The matrix points to entry 1, which is itself, so it has to be the first entity added. The
    // assertion below makes sure of that.
    loop.transform = 1;
    ASSERT_EQ(c.addEntity(loop), 1);
    ComposedEntity e = composedEntity(106, copiousParams(2, 0.0), "00000000", 20);
    e.transform = 1;
    const int de = c.addEntity(e);
    File f(c);
    iges_curveHandle copious = new_iges_copsdata_106(de, f.scan);
    ASSERT_TRUE(copious);
    ASSERT_FALSE(copious->checkValidity());
    KIVODynamicArray<iges_entityHandle> lines = IGES_GeomUtil::make_lines_from_section_witness_copious(copious);
    // An invalid entity is still drawn. The fault is carried by the line, so a caller has to ask
    // the line for its validity and cannot rely on an empty list.
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_FALSE(lines[0]->checkValidity());
}

}  // namespace
