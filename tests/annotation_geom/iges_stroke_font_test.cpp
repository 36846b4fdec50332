// The stroke font: the strokes of every glyph and their order, exact values
// of the closed expressions, the cell origin, the font codes that draw, and
// new entities on every call.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "annotation_geom/drawn_curves.h"
#include "vandu_annotation_geom/iges_stroke_font.h"

using namespace iges_annotation_geom;
using namespace drawn_curves;

namespace {

// Absolute tolerance for coordinates and coefficients that the tests work out by hand. Values
// expected to be the same doubles, such as the plane depth zt(), are compared with EXPECT_EQ
// instead.
const double kTol = 1e-12;

// One row of the table that drives the loops below. The name is also the key that drawingCodes
// looks up, so "S" and "s" are different glyphs, and the strokes string is compared letter by
// letter with what kinds() returns for the drawn list.
struct Glyph {
    const char* name;
    glyph_function draw;
    const char* strokes;  // L line, A arc, E ellipse, in list order
};

// Every glyph with the kinds of its strokes when it draws.
const std::vector<Glyph>& glyphs() {
    // Built on the first call and then returned by reference. A glyph added here must also be
    // counted in EveryGlyphDrawsItsStrokesInOrder, which expects 48 rows, and needs a branch in
    // drawingCodes if it does not draw for every code.
    static const std::vector<Glyph> all = {
        {"A", createA, "LLL"},   {"B", createB, "LAA"},     {"C", createC, "E"},
        {"D", createD, "EL"},    {"E", createE, "LLLL"},    {"F", createF, "LLL"},
        {"G", createG, "ELL"},   {"H", createH, "LLL"},     {"I", createI, "LLL"},
        {"J", createJ, "LA"},    {"K", createK, "LLL"},     {"L", createL, "LL"},
        {"M", createM, "LLLL"},  {"N", createN, "LLL"},     {"O", createO, "E"},
        {"P", createP, "LA"},    {"Q", createQ, "EL"},      {"R", createR, "LAL"},
        {"S", createS, "AA"},    {"T", createT, "LL"},      {"U", createU, "ALL"},
        {"V", createV, "LL"},    {"W", createW, "LLLL"},    {"X", createX, "LL"},
        {"Y", createY, "LLL"},   {"Z", createZ, "LLL"},     {"0", createZero, "E"},
        {"1", createOne, "LLL"}, {"2", createTwo, "ALL"},   {"3", createThree, "AA"},
        {"4", createFour, "LLL"}, {"5", createFive, "LLA"}, {"6", createSix, "AEL"},
        {"7", createSeven, "LL"}, {"8", createEight, "EE"}, {"9", createNine, "EAL"},
        {".", createDot, "A"},   {"-", createDash, "L"},    {"|", createSingleOR, "L"},
        {")", createRightSimpleBracket, "A"}, {"(", createLeftSimpleBracket, "A"},
        {"=", createEqualTo, "LL"}, {"s", createLowerS, "AAE"}, {"n", createLowerN, "EL"},
        {"m", createLowerM, "LLLLE"}, {"l", createLowerL, "LL"}, {"j", createLowerJ, "ELL"},
        {"i", createLowerI, "LLL"},
    };
    return all;
}

// The font codes for which a glyph draws: every code for most, a few for
// "|" and the lower-case letters.
std::set<int> drawingCodes(const std::string& name) {
    // The size of the returned set carries meaning: FontCodesThatDraw takes more than three codes
    // as "draws for any code". A glyph limited to certain codes must therefore list at most three.
    if (name == "|" || name == "l") return {1001};
    if (name == "i") return {1002};
    if (name == "s" || name == "n" || name == "m" || name == "j") return {1001, 1003};
    // A sample for the glyphs that ignore the font code, with zero and a negative code in it. The
    // set is ordered, so drawingCode picks -5 for these glyphs, 1002 for "i" and 1001 for the
    // other limited ones.
    return {1001, 1002, 1003, 1, 0, -5};
}

// A code the glyph draws for.
int drawingCode(const Glyph& g) { return *drawingCodes(g.name).begin(); }

// For the end points of lines, which carry their own z. The checks are EXPECT, so a wrong x does
// not hide a wrong y or z.
void expectPoint(const iges_genpoint3& p, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(p.x(), x, kTol) << what;
    EXPECT_NEAR(p.y(), y, kTol) << what;
    EXPECT_NEAR(p.z(), z, kTol) << what;
}

// For arcs and ellipses, whose points are two-dimensional; their depth is the separate value zt().
void expectPoint(const iges_genpoint2& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x(), x, kTol) << what;
    EXPECT_NEAR(p.y(), y, kTol) << what;
}

// Compares the six numbers of A x² + B xy + C y² + D x + E y + F = 0 in that order; `want` must
// hold all six. The ASSERT leaves this helper alone, not the calling test, and keeps a stroke that
// is no ellipse from being dereferenced.
void expectCoefficients(const iges_entityHandle& e, const std::vector<double>& want, const std::string& what) {
    iges_conicarc_104* conic = asConic(e);
    ASSERT_NE(conic, nullptr) << what;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(conic->coefficient(i), want[i], kTol) << what << ", coefficient " << i;
}

// Each arc's end lies as far from its centre as its start, and each
// ellipse's start and end lie on it: the strokes are valid entities.
void expectConsistent(const curve_list& list, const std::string& what) {
    for (const iges_entityHandle& e : list) {
        if (iges_arc_100* arc = asArc(e)) {
            // Looser than kTol because the lengths come from squares and roots of coordinates that
            // include the cell origin.
            EXPECT_NEAR((arc->start() - arc->centre()).length(), (arc->end() - arc->centre()).length(), 1e-9)
                << what;
        } else if (iges_conicarc_104* conic = asConic(e)) {
            for (const iges_genpoint2& p : {conic->start(), conic->end()}) {
                const double x = p.x(), y = p.y();
                // The xy term, coefficient 1, is left out: the ellipses have axes parallel to the
                // cell, and the origin test expects 0 there for each of them.
                const double value = conic->coefficient(0) * x * x + conic->coefficient(2) * y * y +
                                     conic->coefficient(3) * x + conic->coefficient(4) * y + conic->coefficient(5);
                EXPECT_NEAR(value, 0.0, 1e-9) << what;
            }
        }
    }
}

const iges_genpoint3 kZero(0.0, 0.0, 0.0);

TEST(StrokeFont, EveryGlyphDrawsItsStrokesInOrder) {
    // Guards the table itself: 26 capitals, 10 digits, 6 signs and 6 lower-case letters. A row
    // lost by mistake would otherwise just shrink the loops.
    ASSERT_EQ(glyphs().size(), 48u);
    for (const Glyph& g : glyphs()) {
        curve_list list = g.draw(1.0, 1.0, drawingCode(g), kZero);
        EXPECT_EQ(kinds(list), g.strokes) << g.name;
        // Nine cells with a width to height ratio from 0.025 to 6, at an origin off zero. A
        // formula that mixes up width and height can pass in the unit cell but leaves an arc end
        // off its circle here.
        for (double w : {1.0, 3.0, 0.25}) {
            for (double h : {1.0, 10.0, 0.5}) {
                expectConsistent(g.draw(w, h, drawingCode(g), iges_genpoint3(-2.0, 7.0, 1.0)),
                                 std::string(g.name) + " in a cell " + std::to_string(w) + " x " + std::to_string(h));
            }
        }
    }
}

TEST(StrokeFont, ExactValuesInTheUnitCell) {
    curve_list c = createC(1.0, 1.0, 1, kZero);
    ASSERT_EQ(c.Count(), 1);
    // The ellipse of C has its centre at x = 3/8 and half-axes 3/8 and 1/2. The ends lie at x =
    // 9/16, half a half-axis right of the centre, so they are 1/2 * sqrt(1 - 1/4) = sqrt(3)/4
    // above and below the middle.
    const double s = std::sqrt(3.0) / 4.0;
    expectPoint(asConic(c[0])->start(), 0.5625, 0.5 + s, "C start");
    expectPoint(asConic(c[0])->end(), 0.5625, 0.5 - s, "C end");
    EXPECT_NEAR(0.5 + s, 0.9330127018922193, kTol);

    curve_list g = createG(1.0, 1.0, 1, kZero);
    ASSERT_EQ(g.Count(), 3);
    // The spur begins where the open ellipse of G ends, the same point as the end of C, and rises
    // to mid-height. The bar then runs left to the centre of the ellipse at x = 3/8.
    expectPoint(asLine(g[1])->getStartPoint(), 0.5625, 0.5 - s, 0.0, "G spur start");
    expectPoint(asLine(g[1])->getEndPoint(), 0.5625, 0.5, 0.0, "G spur end");
    expectPoint(asLine(g[2])->getEndPoint(), 0.375, 0.5, 0.0, "G bar end");

    curve_list r = createR(1.0, 1.0, 1, kZero);
    ASSERT_EQ(r.Count(), 3);
    expectPoint(asLine(r[2])->getStartPoint(), 0.0, 0.5, 0.0, "R leg start");
    // The foot is at 0.1 + sqrt(0.0725), about 0.369. The literal on the next line pins the value
    // of the expression, so a slip in typing the formula here would show.
    expectPoint(asLine(r[2])->getEndPoint(), 0.1 + std::sqrt(0.01 + 0.0625), 0.0, 0.0, "R leg end");
    EXPECT_NEAR(0.1 + std::sqrt(0.01 + 0.0625), 0.36925824035672524, kTol);

    // For centre (cx, cy) and half-axes a, b the coefficients are A = b², C = a², D = -2A cx, E =
    // -2C cy and F = A cx² + C cy² - A C. With a = 3/8, b = 1/2 and centre (3/8, 1/2) this gives A
    // = 0.25, C = 0.140625 and F = 0.03515625.
    const std::vector<double> capitalO = {0.25, 0.0, 0.140625, -0.1875, -0.140625, 0.03515625};
    expectCoefficients(createO(1.0, 1.0, 1, kZero)[0], capitalO, "O");
    expectCoefficients(createZero(1.0, 1.0, 1, kZero)[0], capitalO, "0");
    expectCoefficients(createQ(1.0, 1.0, 1, kZero)[0], capitalO, "Q");
    // Start and end coincide at the lowest point, which is how a full ellipse is given.
    expectPoint(asConic(createO(1.0, 1.0, 1, kZero)[0])->start(), 0.375, 0.0, "O start");
    expectPoint(asConic(createO(1.0, 1.0, 1, kZero)[0])->end(), 0.375, 0.0, "O end");

    // Both loops have half-axes 1/3 and 1/4 and differ in the height of the centre alone: 3/4 for
    // the upper, where E = -2/9 * 3/4 = -1/6, and 1/4 for the lower, where E = -1/18.
    const std::vector<double> upper = {1.0 / 16, 0.0, 1.0 / 9, -1.0 / 24, -1.0 / 6, 1.0 / 16};
    const std::vector<double> lower = {1.0 / 16, 0.0, 1.0 / 9, -1.0 / 24, -1.0 / 18, 1.0 / 144};
    expectCoefficients(createNine(1.0, 1.0, 1, kZero)[0], upper, "9");
    expectCoefficients(createEight(1.0, 1.0, 1, kZero)[0], upper, "upper 8");
    expectCoefficients(createSix(1.0, 1.0, 1, kZero)[1], lower, "6");
    expectCoefficients(createEight(1.0, 1.0, 1, kZero)[1], lower, "lower 8");
    // The closed loops of 9 and 6 do not start at the bottom as O does: 1/3 + 1/3 = 2/3 is the
    // right end of the upper loop, and 1/3 - 1/3 = 0 the left end of the lower one.
    expectPoint(asConic(createNine(1.0, 1.0, 1, kZero)[0])->start(), 2.0 / 3, 0.75, "9 starts rightmost");
    expectPoint(asConic(createSix(1.0, 1.0, 1, kZero)[1])->start(), 0.0, 0.25, "6 starts leftmost");

    // Centre (1/2, 1/2) and both half-axes 1/2: in the unit cell this ellipse is the circle that
    // touches all four sides.
    const std::vector<double> inscribed = {0.25, 0.0, 0.25, -0.25, -0.25, 0.0625};
    expectCoefficients(createLowerS(1.0, 1.0, 1001, kZero)[2], inscribed, "s");
    expectCoefficients(createLowerM(1.0, 1.0, 1003, kZero)[4], inscribed, "m");
    // Half-axes 1/4 and 1/6 about (1/2, 1/2): F = 1/144 + 1/64 - 1/576 = 1/48.
    expectCoefficients(createLowerN(1.0, 1.0, 1001, kZero)[0], {1.0 / 36, 0.0, 0.0625, -1.0 / 36, -0.0625, 1.0 / 48},
                       "n");
    // Both half-axes are 1/4 about the same centre: F = 1/64 + 1/64 - 1/256 = 0.02734375.
    expectCoefficients(createLowerJ(1.0, 1.0, 1001, kZero)[0], {0.0625, 0.0, 0.0625, -0.0625, -0.0625, 0.02734375},
                       "j");
    // The closed ellipses of "n" and "j" start and end at their lowest point.
    expectPoint(asConic(createLowerN(1.0, 1.0, 1001, kZero)[0])->start(), 0.5, 1.0 / 3, "n start");
    expectPoint(asConic(createLowerN(1.0, 1.0, 1001, kZero)[0])->end(), 0.5, 1.0 / 3, "n end");
    expectPoint(asConic(createLowerJ(1.0, 1.0, 1001, kZero)[0])->start(), 0.5, 0.25, "j start");
    expectPoint(asConic(createLowerJ(1.0, 1.0, 1001, kZero)[0])->end(), 0.5, 0.25, "j end");

    // "s": circles of radius 3h/16 whatever the width.
    curve_list lowerS = createLowerS(1.0, 4.0, 1001, kZero);
    // With h = 4 the radius is 0.75, so the arcs reach from x = -0.25 to 1.25 and stick out of a
    // cell 1 wide. A radius taken from the width would give other points.
    expectPoint(asArc(lowerS[0])->start(), 0.5 + 0.75, 3.0, "s upper start");
    expectPoint(asArc(lowerS[0])->end(), 0.5, 2.25, "s upper end");
    expectPoint(asArc(lowerS[1])->start(), 0.5 - 0.75, 1.5, "s lower start");
}

// J places its arc by the width and U by the height. In a square cell w/3 and h/3 are equal and
// the two rules look the same, so the cell here is 3 by 10.
TEST(StrokeFont, HeightsOfJAndUInANarrowCell) {
    curve_list j = createJ(3.0, 10.0, 1, kZero);
    ASSERT_EQ(j.Count(), 2);
    expectPoint(asLine(j[0])->getStartPoint(), 2.0, 1.0, 0.0, "J stem start");
    expectPoint(asLine(j[0])->getEndPoint(), 2.0, 10.0, 0.0, "J stem end");
    iges_arc_100* hook = asArc(j[1]);
    // The centre is w/3 = 1 up, equal to the radius; h/3 would put it at 3.33 and lift the hook
    // off the base line.
    expectPoint(hook->centre(), 1.0, 1.0, "J centre");
    expectPoint(hook->start(), 0.0, 1.0, "J start");
    expectPoint(hook->end(), 2.0, 1.0, "J end");
    EXPECT_NEAR(hook->centre().y() - hook->radius(), 0.0, kTol);  // touches the base line

    curve_list u = createU(3.0, 10.0, 1, kZero);
    ASSERT_EQ(kinds(u), "ALL");
    iges_arc_100* bowl = asArc(u[0]);
    // Here the centre is h/3 up while the radius is still w/3 = 1, so the lowest point of the bowl
    // is at 10/3 - 1 = 7/3, above the base line.
    expectPoint(bowl->centre(), 1.0, 10.0 / 3, "U centre");
    expectPoint(bowl->start(), 0.0, 10.0 / 3, "U start");
    expectPoint(bowl->end(), 2.0, 10.0 / 3, "U end");
    EXPECT_NEAR(bowl->centre().y() - bowl->radius(), 7.0 / 3, kTol);
    expectPoint(asLine(u[1])->getStartPoint(), 0.0, 10.0 / 3, 0.0, "U left side");
    expectPoint(asLine(u[2])->getStartPoint(), 2.0, 10.0 / 3, 0.0, "U right side");
}

TEST(StrokeFont, TheOriginShiftsEveryStrokeIntoItsPlane) {
    const double w = 1.5, h = 2.0;
    const iges_genpoint3 origin(10.0, 20.0, 5.0);
    for (const Glyph& g : glyphs()) {
        const int code = drawingCode(g);
        curve_list at0 = g.draw(w, h, code, kZero);
        curve_list moved = g.draw(w, h, code, origin);
        // Equal kinds stroke by stroke let the branches below cast the stroke of at0 to the type
        // found in `moved` without a null check.
        ASSERT_EQ(kinds(moved), kinds(at0)) << g.name;
        for (int k = 0; k < moved.Count(); ++k) {
            const std::string what = std::string(g.name) + " stroke " + std::to_string(k);
            if (iges_line_110* line = asLine(moved[k])) {
                iges_line_110* base = asLine(at0[k]);
                for (int end = 0; end < 2; ++end) {
                    iges_genpoint3 p = end ? line->getEndPoint() : line->getStartPoint();
                    iges_genpoint3 q = end ? base->getEndPoint() : base->getStartPoint();
                    expectPoint(p, q.x() + 10.0, q.y() + 20.0, 5.0, what);
                }
            } else if (iges_arc_100* arc = asArc(moved[k])) {
                iges_arc_100* base = asArc(at0[k]);
                // Exact, since the plane depth should be the z of the origin without arithmetic.
                EXPECT_EQ(arc->zt(), 5.0) << what;
                expectPoint(arc->centre(), base->centre().x() + 10.0, base->centre().y() + 20.0, what);
                expectPoint(arc->start(), base->start().x() + 10.0, base->start().y() + 20.0, what);
                expectPoint(arc->end(), base->end().x() + 10.0, base->end().y() + 20.0, what);
            } else {
                iges_conicarc_104* conic = asConic(moved[k]);
                iges_conicarc_104* base = asConic(at0[k]);
                EXPECT_EQ(conic->zt(), 5.0) << what;
                expectPoint(conic->start(), base->start().x() + 10.0, base->start().y() + 20.0, what);
                expectPoint(conic->end(), base->end().x() + 10.0, base->end().y() + 20.0, what);
                // The coefficients are those of the absolute centre.
                const double A = base->coefficient(0), C = base->coefficient(2);
                // Recovers the centre from D = -2A cx, which needs A and C other than zero, as in
                // this cell. For O, A = 1 and D = -1.125 give 0.5625, and the shift makes it
                // 10.5625.
                const double cx = -base->coefficient(3) / (2.0 * A) + 10.0;
                const double cy = -base->coefficient(4) / (2.0 * C) + 20.0;
                // A and C are squared half-axes and do not move with the cell; D, E and F must be
                // rebuilt from the shifted centre.
                expectCoefficients(moved[k],
                                   {A, 0.0, C, -2.0 * A * cx, -2.0 * C * cy, A * cx * cx + C * cy * cy - A * C},
                                   what);
            }
        }
    }
    // O by the closed expression: cx = 10 + 3w/8, cy = 20 + h/2.
    const double A = h * h / 4, C = 9 * w * w / 64, cx = 10 + 3 * w / 8, cy = 20 + h / 2;
    expectCoefficients(createO(w, h, 1, origin)[0],
                       {A, 0.0, C, -2 * A * cx, -2 * C * cy, A * cx * cx + C * cy * cy - A * C}, "O at (10, 20, 5)");
}

TEST(StrokeFont, FontCodesThatDraw) {
    for (const Glyph& g : glyphs()) {
        const std::set<int> codes = drawingCodes(g.name);
        // 1004 is in none of the sets: limited glyphs must return an empty list for it and the
        // others must still draw.
        for (int code : {1001, 1002, 1003, 1, 0, -5, 1004}) {
            curve_list list = g.draw(1.0, 2.0, code, iges_genpoint3(3.0, 4.0, 5.0));
            // A set of more than three codes stands for every code, so 1004 counts as drawing
            // although the set does not name it.
            const bool draws = codes.count(code) != 0 || codes.size() > 3;
            EXPECT_EQ(kinds(list), draws ? g.strokes : "") << g.name << " for code " << code;
        }
    }
    // The capitals and most signs are the same for every code.
    for (const Glyph& g : glyphs()) {
        if (drawingCodes(g.name).size() <= 3) continue;
        // Code 7 is outside the sample in drawingCodes. The numbers must match exactly, because
        // the code should not enter the arithmetic at all.
        curve_list a = g.draw(1.0, 2.0, 1001, kZero), b = g.draw(1.0, 2.0, 7, kZero);
        ASSERT_EQ(a.Count(), b.Count());
        for (int k = 0; k < a.Count(); ++k) EXPECT_EQ(numbers(a[k]), numbers(b[k])) << g.name;
    }
}

TEST(StrokeFont, EveryCallMakesNewStrokesWithoutTransform) {
    for (const Glyph& g : glyphs()) {
        curve_list first = g.draw(1.0, 1.0, drawingCode(g), kZero);
        curve_list second = g.draw(1.0, 1.0, drawingCode(g), kZero);
        // Addresses prove that entities are distinct only while both lists are alive: if `first`
        // were released before the second call, a new entity could reuse an old address.
        std::set<const void*> seen;
        for (const curve_list* list : {&first, &second}) {
            for (const iges_entityHandle& e : *list) {
                EXPECT_TRUE(seen.insert(e.get()).second) << g.name << ": an entity met twice";
                EXPECT_FALSE(e->get_xform().IsValid()) << g.name;
                // The loop takes handles by reference and adds no count of its own; copying them
                // in the loop would make this 2.
                EXPECT_EQ(e->GetReferenceCount(), 1) << g.name << ": the list holds the only reference";
                if (iges_line_110* line = asLine(e)) {
                    // The end points are entities too. Two lines that meet in a corner must each
                    // have their own point, or moving one line would drag the other.
                    EXPECT_TRUE(seen.insert(line->start_point().get()).second) << g.name << ": a shared point";
                    EXPECT_TRUE(seen.insert(line->end_point().get()).second) << g.name << ": a shared point";
                }
            }
        }
    }
}

// Degenerate cells must still give the full list of strokes: a glyph may collapse to a line or a
// point, but no stroke is dropped and no number becomes infinite or NaN.
TEST(StrokeFont, ZeroAndNegativeSizesKeepEveryStrokeFinite) {
    const double cells[][2] = {{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}, {-1.0, 2.0}, {2.0, -1.0}, {-1.0, -1.0}};
    for (const auto& cell : cells) {
        for (const Glyph& g : glyphs()) {
            curve_list list = g.draw(cell[0], cell[1], drawingCode(g), iges_genpoint3(1.0, 2.0, 3.0));
            EXPECT_EQ(kinds(list), g.strokes) << g.name << " in " << cell[0] << " x " << cell[1];
            for (const iges_entityHandle& e : list)
                for (double v : numbers(e)) EXPECT_TRUE(std::isfinite(v)) << g.name;
        }
    }
    // A cell of no width: C and G end at sqrt(3)/4 of the height above and
    // below the centre, the value of every other width.
    const double s = std::sqrt(3.0);
    curve_list c = createC(0.0, 4.0, 1, kZero);
    ASSERT_EQ(c.Count(), 1);
    expectPoint(asConic(c[0])->start(), 0.0, 2.0 + s, "C start, w = 0");
    expectPoint(asConic(c[0])->end(), 0.0, 2.0 - s, "C end, w = 0");
    curve_list g = createG(0.0, 4.0, 1, kZero);
    ASSERT_EQ(g.Count(), 3);
    expectPoint(asLine(g[1])->getStartPoint(), 0.0, 2.0 - s, 0.0, "G spur, w = 0");
    // A negative height draws the same half-height as its magnitude.
    curve_list negative = createC(1.0, -4.0, 1, kZero);
    ASSERT_EQ(negative.Count(), 1);
    // The centre follows the sign of the height, -4/2 = -2, but the half-height counts as +2, so
    // the start stays above the centre.
    expectPoint(asConic(negative[0])->start(), 0.5625, -2.0 + s, "C start, h = -4");
}

TEST(StrokeFont, ATinyCellFarFromTheOriginKeepsCAndGFinite) {
    // Rounding carries x0 + 9w/16 two steps past x0 + 3w/8 across a binade,
    // past the ellipse's extent: the formula alone would take a root of a
    // negative number.
    const double x0 = std::nextafter(2.0, 0.0);
    // In units of 2^-52, 3w/8 is 1.4 and 9w/16 is 2.1, and x0 is 2 less one unit. Doubles above 2
    // are two units apart, so the centre rounds to 2 and the end to 2 plus two units. The offset
    // of 2 exceeds the half-width of 1.4, and 1 - (2/1.4)² is negative.
    const double w = 0.7 * std::ldexp(1.0, -52) * 16.0 / 3.0;
    const iges_genpoint3 origin(x0, 0.0, 0.0);
    for (glyph_function draw : {createC, createG}) {
        curve_list list = draw(w, 4.0, 1, origin);
        for (const iges_entityHandle& e : list)
            for (double v : numbers(e)) EXPECT_TRUE(std::isfinite(v));
        // The height of the end must not depend on the rounded x: it is 2 + sqrt(3), as in a cell
        // of any other width.
        EXPECT_NEAR(asConic(list[0])->start().y(), 2.0 + std::sqrt(3.0), kTol);
    }
}

}  // namespace
