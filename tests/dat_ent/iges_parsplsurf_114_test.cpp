// The parametric spline surface 114: orders by spline type, break points,
// coefficients scaled to local parameters and back, the file's patch
// layout, counts bounded by the record, patches of length 0, the lookups,
// apply, negate and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_parsplsurf_114.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

std::string num(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".";
    return s;
}

// The coefficient the file gives at offset `at` (0 to 47) of record (i, j).
using Coefficient = std::function<double(int i, int j, int at)>;

// A 114 record: spline type, patch type 1, M, N, the breaks, then
// (M + 1) x (N + 1) records of 48 coefficients each.
std::string record(int ctype, const std::vector<double>& tu, const std::vector<double>& tv, const Coefficient& c,
                   int missingAtEnd = 0) {
    const int M = static_cast<int>(tu.size()) - 1, N = static_cast<int>(tv.size()) - 1;
    std::vector<std::string> p{std::to_string(ctype), "1", std::to_string(M), std::to_string(N)};
    for (double b : tu) p.push_back(num(b));
    for (double b : tv) p.push_back(num(b));
    for (int i = 0; i <= M; ++i)
        for (int j = 0; j <= N; ++j)
            for (int at = 0; at < 48; ++at) p.push_back(num(c(i, j, at)));
    p.resize(p.size() - static_cast<size_t>(missingAtEnd));
    std::string t;
    for (const std::string& v : p) t += (t.empty() ? "" : ",") + v;
    return t;
}

struct Read {
    explicit Read(const std::string& params) {
        IgesComposer c;
        c.add(114, params);
        file.reset(new ComposedFile(c));
        surface = iges_parsplsurf_114Handle(new iges_parsplsurf_114(1, file->scan));
    }
    std::unique_ptr<ComposedFile> file;
    iges_parsplsurf_114Handle surface;
};

Coefficient zeros() {
    return [](int, int, int) { return 0.0; };
}

// Distinct values that say where they stand: 1000 i + 100 j + at.
Coefficient tagged() {
    return [](int i, int j, int at) { return 1000.0 * i + 100.0 * j + at; };
}

TEST(ParamSplineSurface114, TheSplineTypeGivesTheOrder) {
    const struct {
        int ctype, order, written;
    } cases[] = {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 4, 3}, {5, 4, 3}, {6, 4, 3}, {0, 4, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ctype);
        Read r(record(k.ctype, {0, 1}, {0, 1}, zeros()));
        ASSERT_TRUE(r.surface->checkValidity());
        EXPECT_EQ(r.surface->max_order_s(), k.order);
        EXPECT_EQ(r.surface->max_order_t(), k.order);
        EXPECT_EQ(r.surface->blockWidthS, 4);
        vandu_test::RecordWriter w;
        ASSERT_EQ(w.write(*r.surface), 1);
        EXPECT_EQ(w.parameters(r.surface->DE_line()).at(1), std::to_string(k.written));
    }
}

TEST(ParamSplineSurface114, BreakPointsMayRepeatButNotDecrease) {
    EXPECT_TRUE(Read(record(3, {0, 1, 1, 2}, {0, 1}, zeros())).surface->checkValidity());
    EXPECT_TRUE(Read(record(3, {0, 1}, {0, 0, 1}, zeros())).surface->checkValidity());
    Read down(record(3, {0, 2, 1}, {0, 1}, zeros()));
    EXPECT_FALSE(down.surface->checkValidity());
    EXPECT_EQ(vandu_test::readFlag(down.file->scan, 1), 0);
    EXPECT_FALSE(Read(record(3, {0, 1}, {1, 0}, zeros())).surface->checkValidity());
}

TEST(ParamSplineSurface114, CoefficientsAreHeldForLocalParameters) {
    // X of s t is at 4 k + l = 5, X of s at 1, X of t at 4; Y of s at 17.
    Coefficient c = [](int i, int j, int at) {
        if (i || j) return 0.0;
        return (at == 5 || at == 1 || at == 4 || at == 17) ? 1.0 : at == 0 ? 7.0 : 0.0;
    };
    const std::string params = record(3, {0, 2}, {0, 3}, c);
    Read r(params);
    ASSERT_TRUE(r.surface->checkValidity());
    const KIVODynamicArray<double>& a = r.surface->coefficients;
    ASSERT_EQ(a.Count(), 48);
    EXPECT_EQ(a[0], 7.0);
    EXPECT_EQ(a[5], 6.0);
    EXPECT_EQ(a[1], 2.0);
    EXPECT_EQ(a[4], 3.0);
    EXPECT_EQ(a[17], 2.0);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*r.surface), 1);
    const std::vector<std::string> written = w.parameters(r.surface->DE_line());
    const int first = 9;  // 114, CTYPE, PTYPE, M, N, 2 + 2 breaks
    EXPECT_EQ(written.at(first + 5), "1.");
    EXPECT_EQ(written.at(first + 1), "1.");
    EXPECT_EQ(written.at(first + 4), "1.");
    EXPECT_EQ(written.at(first + 0), "7.");
    EXPECT_EQ(written.size(), 9u + 4 * 48);
}

TEST(ParamSplineSurface114, TheFileLayoutHasARecordPastEachLastBreak) {
    const std::string params = record(3, {0, 1, 2}, {0, 1, 2}, tagged());
    Read r(params);
    ASSERT_TRUE(r.surface->checkValidity());
    const KIVODynamicArray<double>& a = r.surface->coefficients;
    // Patch (1, 0), index 2, comes from the fourth record: record (1, 0) of
    // the 3 x 3 layout. Every patch's constant term is its record's.
    EXPECT_EQ(a[48 * 2 + 0], 1000.0);
    EXPECT_EQ(a[48 * 1 + 0], 100.0);
    EXPECT_EQ(a[48 * 3 + 0], 1100.0);
    EXPECT_EQ(a[48 * 3 + 16], 1116.0);  // Y constant

    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*r.surface), 1);
    const std::vector<std::string> written = w.parameters(r.surface->DE_line());
    ASSERT_EQ(written.size(), 11u + 9 * 48);  // type, 4 ints, 6 breaks, 9 records
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int at = 0; at < 48; ++at)
                EXPECT_EQ(std::stod(written[11 + 48 * (3 * i + j) + at]), 1000.0 * i + 100.0 * j + at);
    // The records past the last breaks are written as zeros.
    for (int at = 0; at < 48; ++at) {
        EXPECT_EQ(written[11 + 48 * 2 + at], "0.");
        EXPECT_EQ(written[11 + 48 * 8 + at], "0.");
    }
}

TEST(ParamSplineSurface114, MissingAndEmptyCoefficients) {
    // The last row of records may be absent: nothing is read from it.
    EXPECT_TRUE(Read(record(3, {0, 1}, {0, 1}, zeros(), 2 * 48 + 48)).surface->checkValidity());
    // Patch (0, 0) lacks its last Z coefficient.
    Read missing(record(3, {0, 1}, {0, 1}, zeros(), 3 * 48 + 1));
    EXPECT_FALSE(missing.surface->checkValidity());
    std::string params = record(3, {0, 1}, {0, 1}, tagged());
    // An empty first coefficient reads as 0.
    const std::string atBreaks = "3,1,1,1,0.,1.,0.,1.,";
    ASSERT_EQ(params.compare(0, atBreaks.size() + 2, atBreaks + "0."), 0);
    params.replace(atBreaks.size(), 2, "");
    Read empty(params);
    ASSERT_TRUE(empty.surface->checkValidity());
    EXPECT_EQ(empty.surface->coefficients[0], 0.0);
    EXPECT_EQ(empty.surface->coefficients[1], 1.0);
}

TEST(ParamSplineSurface114, CountsAreBoundedByTheRecord) {
    const struct {
        const char* name;
        const char* params;
    } cases[] = {
        {"no patch in u", "3,1,0,1,0.,0.,1."},
        {"negative count", "3,1,-1,1,0.,0.,1."},
        {"counts far beyond the record", "3,1,2147483647,2147483647,0.,1."},
        {"counts whose product passes 32 bits", "3,1,65536,65536,0.,1."},
        {"a count that is no number", "3,1,X,1,0.,1."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Read r(k.params);
        EXPECT_FALSE(r.surface->checkValidity());
        EXPECT_TRUE(r.surface->coefficients.IsEmpty());
    }
}

TEST(ParamSplineSurface114, PatchesOfLengthZeroWriteNoInfinity) {
    Coefficient c = [](int, int, int at) { return at + 1.0; };
    Read r(record(3, {0, 0, 1}, {0, 2}, c));
    ASSERT_TRUE(r.surface->checkValidity());
    // Patch 0 has no length in u: its powers of s hold 0.
    EXPECT_EQ(r.surface->coefficients[1], 0.0);
    EXPECT_EQ(r.surface->coefficients[4], 5.0 * 2.0);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*r.surface), 1);
    const std::string text = w.record(r.surface->DE_line());
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    const std::vector<std::string> written = w.parameters(r.surface->DE_line());
    const int first = 5 + 3 + 2;
    EXPECT_EQ(written.at(first + 1), "0.");
    EXPECT_EQ(written.at(first + 4), "5.");
    // The local parameter across a patch of length 0 is 0.
    double s = -1, t = -1;
    ASSERT_TRUE(r.surface->get_loc_param(0, 0.0, 1.0, s, t));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(t, 0.5);
    // Far break points can scale a coefficient beyond any number.
    EXPECT_FALSE(Read(record(3, {0, 1e200}, {0, 1}, c)).surface->checkValidity());
}

TEST(ParamSplineSurface114, BoundsAndLookups) {
    Read bounds(record(3, {0, 2, 5}, {1, 4}, zeros()));
    double u0, u1, v0, v1;
    bounds.surface->getBounds(&u0, &u1, &v0, &v1);
    EXPECT_EQ(u0, 0.0);
    EXPECT_EQ(u1, 5.0);
    EXPECT_EQ(v0, 1.0);
    EXPECT_EQ(v1, 4.0);

    Read r(record(1, {0, 1, 2}, {0, 1, 2, 3}, zeros()));
    const iges_parsplsurf_114& s = *r.surface;
    ASSERT_TRUE(s.checkValidity());
    EXPECT_EQ(s.max_order_s(), 2);
    EXPECT_EQ(s.patch_id(1.5, 2.5), 5);
    EXPECT_EQ(s.patch_id(9.0, 9.0), 5);  // beyond the last break: the last patch
    EXPECT_EQ(s.patch_id(-1.0, 0.5), 0);
    EXPECT_EQ(s.patch_id(1.0, 0.0), 3);
    double u = 0, v = 0, ls = 0, lt = 0;
    ASSERT_TRUE(s.get_glob_param(5, 0.5, 0.5, u, v));
    EXPECT_EQ(u, 1.5);
    EXPECT_EQ(v, 2.5);
    ASSERT_TRUE(s.get_loc_param(5, 1.5, 2.5, ls, lt));
    EXPECT_EQ(ls, 0.5);
    EXPECT_EQ(lt, 0.5);
    EXPECT_FALSE(s.get_glob_param(6, 0.5, 0.5, u, v));
    EXPECT_FALSE(s.get_loc_param(-1, 0.5, 0.5, ls, lt));
}

TEST(ParamSplineSurface114, ApplyComposesIntoTheOwnTransform) {
    Read r(record(3, {0, 1}, {0, 1}, zeros()));
    const double rows[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 first(rows);
    first.setScale(2.0);
    r.surface->apply(first);
    ASSERT_TRUE(r.surface->get_xform());
    EXPECT_EQ(r.surface->get_xform()->getScale(), 2.0);
    EXPECT_EQ(r.surface->get_xform()->getElement(0, 3), 1.0);
    iges_xform_124 second(rows);
    second.setScale(3.0);
    r.surface->apply(second);
    EXPECT_EQ(r.surface->get_xform()->getScale(), 6.0);
    EXPECT_EQ(r.surface->get_xform()->getElement(0, 3), 4.0);  // 3 x 1 + 1
    EXPECT_EQ(r.surface->coefficients[0], 0.0);
}

TEST(ParamSplineSurface114, NegateExchangesTheDirections) {
    Read r(record(3, {0, 1, 2}, {5, 6, 7, 9}, tagged()));
    iges_parsplsurf_114& s = *r.surface;
    const KIVODynamicArray<double> before = s.coefficients;
    EXPECT_EQ(s.negate(), 1);
    EXPECT_EQ(s.patchCountU, 3);
    EXPECT_EQ(s.patchCountV, 2);
    double u0, u1, v0, v1;
    s.getBounds(&u0, &u1, &v0, &v1);
    EXPECT_EQ(u0, 5.0);
    EXPECT_EQ(u1, 9.0);
    EXPECT_EQ(v0, 0.0);
    EXPECT_EQ(v1, 2.0);
    // Old patch (1, 2), index 5, is new patch (2, 1), index 5 in the 3 x 2
    // grid; its X coefficient of s t^2 (4k + l = 9) is now that of s^2 t (6).
    EXPECT_EQ(s.coefficients[48 * 5 + 6], before[48 * 5 + 9]);
    EXPECT_EQ(s.coefficients[48 * 1 + 16], before[48 * 3 + 16]);  // old (1, 0) is new (0, 1)
    s.negate();
    EXPECT_EQ(s.coefficients, before);
    EXPECT_EQ(s.patchCountU, 2);
}

TEST(ParamSplineSurface114, CopiesHaveArraysOfTheirOwn) {
    Read r(record(3, {0, 1}, {0, 1}, tagged()));
    iges_parsplsurf_114Handle copied = kivoHandleCast<iges_parsplsurf_114>(r.surface->copy());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->checkValidity());
    EXPECT_EQ(copied->DE_line(), 1);
    EXPECT_EQ(copied->coefficients, r.surface->coefficients);
    copied->coefficients[0] = -1.0;
    EXPECT_EQ(r.surface->coefficients[0], 0.0);
    copied = iges_parsplsurf_114Handle();
    EXPECT_EQ(r.surface->coefficients[1], 1.0);
}

TEST(ParamSplineSurface114, InterruptedReadsNothing) {
    IgesComposer c;
    c.add(114, record(3, {0, 1}, {0, 1}, zeros()));
    ComposedFile f(c);
    iges_set_callback_function([] { return 1; });
    iges_parsplsurf_114 s(1, f.scan);
    EXPECT_FALSE(s.checkValidity());
    EXPECT_TRUE(s.breaksU.IsEmpty());
}

}  // namespace
