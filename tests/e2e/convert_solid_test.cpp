// The convert command with solids on: the solid writer's shells, faces,
// loops and parameter curves, and the solids they read back as.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::Census;
using vandu_test::convertJson;
using vandu_test::count;
using vandu_test::expectBox;
using vandu_test::expectClean;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kSolids;
using vandu_test::recordsByEntry;
using vandu_test::recordsOf;
using vandu_test::scanCensus;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// The cube written into `dir` (its path in `path`) and read by info: a
// clean read of one solid.
JsonRun readCube(TempDir& dir, const vandu_test::CubeFile::Options& options, std::string& path) {
    path = writtenFile(dir, "cube.igs", vandu_test::CubeFile(options).c.build());
    JsonRun source = infoJson(path);
    expectClean(source.run, 0);
    EXPECT_EQ(source.shape("solids"), 1) << source.run.out;
    return source;
}

// The solid writer writes each face's sense as its shell flag and its loops
// as the tree holds them, about the face's normal: the back face, reversed
// by its flag and with its loop written about the surface's normal as some
// senders write it (the reader turned that loop round), goes out with flag 0
// and a loop whose every edge runs against its use in the neighbouring face,
// and reads back without a coedge of the same sense as its partner.
TEST(ConvertCommand, SolidLoopsGoOutAboutTheFaceNormalWithTheFaceSenseAsFlag) {
    vandu_test::CubeFile::Options o = vandu_test::closedCubeOptions();
    o.faceFlags = {1, 1, 1, 1, 0, 1};
    o.reversedFace = 4;
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::CubeFile(o).c.build());
    auto sameSense = [](const JsonRun& r) {
        int n = 0;
        for (const JsonValue& message : r.at("messages").items)
            if (message.text.find("same sense") != std::string::npos) ++n;
        return n;
    };
    const JsonRun source = infoJson(in);
    expectClean(source.run, 0);
    EXPECT_EQ(sameSense(source), 4) << source.run.out;
    const std::string out = dir.file("out.igs");
    expectClean(convertJson(in, out, {kSolids}).run, 0);

    const std::vector<std::vector<std::string>> shells = recordsOf(out, 514);
    ASSERT_EQ(shells.size(), 1u);
    std::vector<std::string> flags;
    for (size_t i = 3; i < shells[0].size(); i += 2) flags.push_back(shells[0][i]);
    EXPECT_EQ(flags, (std::vector<std::string>{"1", "1", "1", "1", "0", "1"}));
    // Each edge (its index in the one edge list) with the orientations of
    // its two loop entries.
    std::map<std::string, std::vector<std::string>> uses;
    for (const std::vector<std::string>& loop : recordsOf(out, 508)) {
        ASSERT_GE(loop.size(), 2u);
        for (size_t at = 2; at + 5 <= loop.size(); at += 5) uses[loop[at + 2]].push_back(loop[at + 3]);
    }
    ASSERT_EQ(uses.size(), 12u);
    for (const auto& edge : uses) {
        ASSERT_EQ(edge.second.size(), 2u) << edge.first;
        EXPECT_NE(edge.second[0], edge.second[1]) << "edge " << edge.first;
    }

    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    EXPECT_EQ(back.shape("solids"), 1) << back.run.out;
    EXPECT_EQ(back.element("unpartnered_coedges"), 0) << back.run.out;
    EXPECT_EQ(sameSense(back), 0) << back.run.out;
}

// How each loop of a solid written with the solid writer runs about the
// outward direction of its face (from the centre of the solid to the
// loop's centre): +1 counter-clockwise, -1 clockwise, in file order. The
// loops are polygons of their vertices (the solid's faces are flat).
std::vector<int> loopTurns(const std::string& path, const std::array<double, 3>& centre) {
    const std::map<int, std::vector<std::string>> records = recordsByEntry(path);
    auto real = [](const std::string& text) { return std::atof(text.c_str()); };
    std::vector<int> turns;
    for (const auto& entry : records) {
        const std::vector<std::string>& loop = entry.second;
        if (loop.empty() || loop[0] != "508") continue;
        std::vector<std::array<double, 3>> corners;
        for (size_t at = 2; at + 5 <= loop.size(); at += 5 + 2 * std::atoi(loop[at + 4].c_str())) {
            // Entry: type, edge list, index, orientation, curve count K, then
            // K pairs of isoparametric flag and parameter curve.
            const std::vector<std::string>& edges = records.at(std::atoi(loop[at + 1].c_str()));
            const size_t e = 2 + 5 * (std::atoi(loop[at + 2].c_str()) - 1);
            const bool forward = loop[at + 3] == "1";
            const std::vector<std::string>& vertices = records.at(std::atoi(edges.at(e + (forward ? 1 : 3)).c_str()));
            const size_t v = 2 + 3 * (std::atoi(edges.at(e + (forward ? 2 : 4)).c_str()) - 1);
            corners.push_back({real(vertices.at(v)), real(vertices.at(v + 1)), real(vertices.at(v + 2))});
        }
        std::array<double, 3> area{}, middle{};
        for (size_t i = 0; i < corners.size(); ++i) {
            const std::array<double, 3>& a = corners[i];
            const std::array<double, 3>& b = corners[(i + 1) % corners.size()];
            area[0] += a[1] * b[2] - a[2] * b[1];
            area[1] += a[2] * b[0] - a[0] * b[2];
            area[2] += a[0] * b[1] - a[1] * b[0];
            for (int k = 0; k < 3; ++k) middle[k] += a[k] / corners.size();
        }
        double along = 0;
        for (int k = 0; k < 3; ++k) along += area[k] * (middle[k] - centre[k]);
        turns.push_back(along > 0 ? 1 : along < 0 ? -1 : 0);
    }
    return turns;
}

// A solid moved by a mirroring transform (124 of form 1, x -> -x) reads as
// the mirror image of the solid, its faces outward: each loop turned round,
// and the sense of each face on a surface that moves point by point (the
// B-spline surfaces) turned as well; planes keep their sense, their normal
// follows the mirror. The solid writer writes those senses as shell flags
// and loops that run counter-clockwise about the outward side, every edge
// used once each way, and the file reads back as a solid.
TEST(ConvertCommand, MirroredSolidReadsOutward) {
    const struct {
        const char* name;
        bool splines;
        const char* transform;
        int form;
        std::vector<double> box;
        std::string flag;
    } cases[] = {
        {"planes, mirror", false, "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", 1, {-1, 0, 0, 0, 1, 1}, "1"},
        {"B-splines, mirror", true, "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", 1, {-1, 0, 0, 0, 1, 1}, "0"},
        {"spun bottom, mirror", false, "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", 1, {-1, 0, 0, 0, 1, 1}, "1"},
        // A turn by a half round about z does not mirror: nothing turns.
        {"B-splines, turn", true, "-1.,0.,0.,0.,0.,-1.,0.,0.,0.,0.,1.,0.", 0, {-1, -1, 0, 0, 0, 1}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vandu_test::CubeFile::Options o = vandu_test::closedCubeOptions();
        o.splinePlanes = c.splines;
        o.spunBottom = std::string(c.name).find("spun") == 0;
        o.solidTransform = c.transform;
        o.solidTransformForm = c.form;
        TempDir dir;
        std::string in;
        const JsonRun source = readCube(dir, o, in);
        EXPECT_EQ(source.element("unpartnered_coedges"), 0) << source.run.out;
        expectBox(source, c.box);

        const std::string out = dir.file("out.igs");
        expectClean(convertJson(in, out, {kSolids}).run, 0);
        const std::vector<std::vector<std::string>> shells = recordsOf(out, 514);
        ASSERT_EQ(shells.size(), 1u);
        for (size_t i = 3; i < shells[0].size(); i += 2) EXPECT_EQ(shells[0][i], c.flag) << "face " << i / 2;
        const std::array<double, 3> centre = {0.5 * (c.box[0] + c.box[3]), 0.5 * (c.box[1] + c.box[4]),
                                              0.5 * (c.box[2] + c.box[5])};
        EXPECT_EQ(loopTurns(out, centre), std::vector<int>(6, 1));
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("solids"), 1) << back.run.out;
        EXPECT_EQ(back.element("unpartnered_coedges"), 0) << back.run.out;
        expectBox(back, c.box);
    }
}

// Every solid the reader accepts goes out as a solid that reads back as one:
// reversed faces whose loops run about the face's outward normal, the same
// with loops about the surface's normal (the reader turns them), and a cube
// whose edge list names some edges' vertices against their lines. Each
// written loop runs counter-clockwise about the outward side, and no solid
// is sent out as a sheet on either read.
TEST(ConvertCommand, SolidsReadBackAsSolids) {
    vandu_test::CubeFile::Options faceNormal = vandu_test::closedCubeOptions();
    faceNormal.faceFlags = {0, 1, 1, 0, 1, 0};
    vandu_test::CubeFile::Options surfaceNormal = faceNormal;
    surfaceNormal.backwardFaces = {0, 3, 5};
    vandu_test::CubeFile::Options listedBackwards = vandu_test::closedCubeOptions();
    listedBackwards.size = 250;
    listedBackwards.edgesListedBackwards = {1, 2, 3, 4, 11, 12};
    const struct {
        const char* name;
        vandu_test::CubeFile::Options options;
    } cases[] = {{"reversed faces, loops about the face normal", faceNormal},
                 {"reversed faces, loops about the surface normal", surfaceNormal},
                 {"edge vertices listed against the lines", listedBackwards}};
    auto sentAsSheets = [](const JsonRun& r) {
        int n = 0;
        for (const JsonValue& message : r.at("messages").items)
            n += message.text.find("sheet of its faces") != std::string::npos;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double size = c.options.size;
        TempDir dir;
        std::string in;
        const JsonRun source = readCube(dir, c.options, in);
        EXPECT_EQ(source.shape("sheets"), 0) << source.run.out;
        EXPECT_EQ(sentAsSheets(source), 0) << source.run.out;

        const std::string out = dir.file("out.igs");
        expectClean(convertJson(in, out, {kSolids}).run, 0);
        EXPECT_EQ(recordsOf(out, 186).size(), 1u);
        EXPECT_EQ(recordsOf(out, 144).size(), 0u);
        EXPECT_EQ(loopTurns(out, {size / 2, size / 2, size / 2}), std::vector<int>(6, 1));
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("solids"), 1) << back.run.out;
        EXPECT_EQ(back.shape("sheets"), 0) << back.run.out;
        EXPECT_EQ(sentAsSheets(back), 0) << back.run.out;
        expectBox(back, {0, 0, 0, size, size, size}, 1e-6 * size);
    }
}

// What the solid writer wrote for each loop entry of a file: its number of
// parameter curves and, for an entry of one curve on a bilinear B-spline
// patch 128, how far the curve's ends lie, on the
// surface, from the ends of the entry's coedge (the edge's vertices in the
// coedge's direction); -1 for other entries.
struct EntryCurve {
    int count = 0;
    double startGap = -1, endGap = -1;
};

std::vector<EntryCurve> entryCurves(const std::string& path) {
    using P3 = std::array<double, 3>;
    const std::map<int, std::vector<std::string>> records = recordsByEntry(path);
    auto real = [](const std::string& text) { return std::atof(text.c_str()); };
    auto field = [](const std::vector<std::string>& r, size_t i) { return std::atoi(r.at(i).c_str()); };
    auto point = [&](const std::vector<std::string>& r, size_t i) {
        return P3{real(r.at(i)), real(r.at(i + 1)), real(r.at(i + 2))};
    };
    auto gap = [](const P3& a, const P3& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    // The point at (u, v) of a patch (knots a a b b each way, poles u
    // first).
    auto onSurface = [&](const std::vector<std::string>& surface, double u, double v, bool& known) {
        P3 p{};
        known = true;
        if (surface[0] == "128" && surface[1] == "1" && surface[2] == "1") {
            const double s = (u - real(surface[11])) / (real(surface[12]) - real(surface[11]));
            const double t = (v - real(surface[15])) / (real(surface[16]) - real(surface[15]));
            const double w[4] = {(1 - s) * (1 - t), s * (1 - t), (1 - s) * t, s * t};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j) p[j] += w[i] * real(surface.at(22 + 3 * i + j));
        } else {
            known = false;
        }
        return p;
    };
    std::map<int, int> surfaceOfLoop;
    for (const auto& entry : records)
        if (!entry.second.empty() && entry.second[0] == "510")
            for (size_t i = 4; i < entry.second.size(); ++i) surfaceOfLoop[field(entry.second, i)] = field(entry.second, 1);
    std::vector<EntryCurve> out;
    for (const auto& entry : records) {
        const std::vector<std::string>& loop = entry.second;
        if (loop.empty() || loop[0] != "508") continue;
        for (size_t e = 2; e + 5 <= loop.size(); e += 5 + 2 * field(loop, e + 4)) {
            EntryCurve c;
            c.count = field(loop, e + 4);
            out.push_back(c);
            if (c.count != 1) continue;
            // The coedge's ends.
            const std::vector<std::string>& edges = records.at(field(loop, e + 1));
            const size_t k = 2 + 5 * (field(loop, e + 2) - 1);
            const bool forward = loop[e + 3] == "1";
            auto vertex = [&](size_t at) {
                return point(records.at(field(edges, at)), 2 + 3 * (field(edges, at + 1) - 1));
            };
            const P3 from = vertex(forward ? k + 1 : k + 3), to = vertex(forward ? k + 3 : k + 1);
            // The curve's first and last control points, in (u, v).
            const std::vector<std::string>& curve = records.at(field(loop, e + 6));
            if (curve[0] != "126") continue;
            const int n = field(curve, 1) + 1, knots = n + field(curve, 2) + 1;
            const P3 first = point(curve, 7 + knots + n), last = point(curve, 7 + knots + n + 3 * (n - 1));
            const std::vector<std::string>& surface = records.at(surfaceOfLoop[entry.first]);
            bool known = false;
            const P3 start = onSurface(surface, first[0], first[1], known), end = onSurface(surface, last[0], last[1], known);
            if (!known) continue;
            out.back().startGap = gap(start, from);
            out.back().endGap = gap(end, to);
        }
    }
    return out;
}

// A solid whose faces have parameter curves goes out with them: each edge
// entry of its loops carries its coedge's curve, in the written surface's
// parameters and running as the coedge runs, and the file reads back as
// the solid. A face with an edge without a curve gets none, and so does a
// face on a plane or an analytic surface (a 190, with parameters or
// without); a solid read without curves is written without.
TEST(ConvertCommand, SolidFacesKeepTheirParameterCurves) {
    vandu_test::CubeFile::Options splines = vandu_test::closedCubeOptions();
    splines.splinePlanes = true;
    splines.size = 10;
    vandu_test::CubeFile::Options withCurves = splines;
    withCurves.splinePCurves = true;
    // Faces turned in the shell: their surfaces go out reversed in u.
    vandu_test::CubeFile::Options reversedWithCurves = withCurves;
    reversedWithCurves.faceFlags = {0, 1, 1, 0, 1, 0};
    // One edge of the bottom face without a curve: the face gets none.
    vandu_test::CubeFile::Options oneMissing = withCurves;
    oneMissing.bottomEntryWithoutPCurve = true;
    // The front face on a plane 190 of form 1 with parameter curves.
    vandu_test::CubeFile::Options framed = vandu_test::closedCubeOptions();
    framed.framedFront = true;
    const struct {
        const char* name;
        vandu_test::CubeFile::Options options;
        int withCurve;  // entries of one parameter curve, of 24
    } cases[] = {{"B-spline faces with parameter curves", withCurves, 24},
                 {"reversed B-spline faces with parameter curves", reversedWithCurves, 24},
                 {"B-spline faces without parameter curves", splines, 0},
                 {"a B-spline face with an edge without a parameter curve", oneMissing, 20},
                 {"planes 190 of form 1, the front one with parameter curves", framed, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double size = c.options.size;
        TempDir dir;
        std::string in;
        readCube(dir, c.options, in);

        const std::string out = dir.file("out.igs");
        expectClean(convertJson(in, out, {kSolids}).run, 0);
        ASSERT_EQ(recordsOf(out, 186).size(), 1u);
        const std::vector<EntryCurve> entries = entryCurves(out);
        ASSERT_EQ(entries.size(), 24u);
        int withCurve = 0;
        for (const EntryCurve& e : entries) {
            EXPECT_TRUE(e.count == 0 || e.count == 1) << e.count;
            if (e.count != 1) continue;
            ++withCurve;
            EXPECT_NEAR(e.startGap, 0.0, 1e-9);
            EXPECT_NEAR(e.endGap, 0.0, 1e-9);
        }
        EXPECT_EQ(withCurve, c.withCurve);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("solids"), 1) << back.run.out;
        EXPECT_EQ(back.shape("sheets"), 0) << back.run.out;
        EXPECT_EQ(back.element("unpartnered_coedges"), 0) << back.run.out;
        expectBox(back, {0, 0, 0, size, size, size}, 1e-6 * size);
    }
}

// The type of every entry of every 508 loop of a file, in order.
std::vector<int> loopEntryTypes(const std::string& path) {
    std::vector<int> types;
    for (const std::vector<std::string>& loop : recordsOf(path, 508)) {
        size_t at = 2;  // past the type and the entry count
        while (at + 4 < loop.size()) {
            types.push_back(std::stoi(loop[at]));
            at += 5 + 2 * static_cast<size_t>(std::stoi(loop[at + 4]));
        }
    }
    return types;
}

// A loop's vertex entries (the poles of a whole sphere, as other systems
// write them) are written back as vertex entries, and read back as poles.
TEST(ConvertCommand, SolidLoopVertexEntriesAreWrittenBack) {
    const struct {
        int southPole;
        std::vector<int> types;
    } cases[] = {
        {0, {0, 0}},
        {2, {1, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.southPole);
        TempDir dir;
        const std::string in = writtenFile(dir, "ball.igs", vandu_test::wholeSphereSolidIges(c.southPole));
        ASSERT_EQ(loopEntryTypes(in), c.types);
        const JsonRun source = infoJson(in);
        expectClean(source.run, 0);
        const std::string out = dir.file("solid.igs");
        expectClean(convertJson(in, out, {kSolids}).run, 0);
        EXPECT_EQ(loopEntryTypes(out), c.types);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("solids"), 1) << back.run.out;
        EXPECT_EQ(back.element("coedges"), source.element("coedges")) << back.run.out;
        EXPECT_EQ(back.element("vertices"), source.element("vertices")) << back.run.out;
    }
}

// With solids on: the solid's own entities, and the source's counts read back.
TEST(ConvertCommand, UnitCubeAsSolid) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out, {kSolids});
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_EQ(r.at("exit").number, 0);
    EXPECT_EQ(r.at("output").text, out);
    const Census census = scanCensus(out);
    const std::vector<std::pair<int, int>> expected = {{186, 1}, {514, 1}, {510, 6}, {508, 6}, {504, 1}, {502, 1}};
    for (const auto& e : expected) EXPECT_EQ(count(census, e.first), e.second) << e.first;

    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    const std::vector<std::pair<const char*, double>> elements = {
        {"faces", 6}, {"coedges", 24}, {"edges", 12}, {"vertices", 8}, {"unpartnered_coedges", 0}};
    for (const auto& e : elements) EXPECT_EQ(back.element(e.first), e.second) << e.first << "\n" << back.run.out;
    EXPECT_EQ(back.shape("solids"), 1);
    expectBox(back, {0, 0, 0, 1, 1, 1});

    // The report of the writing side.
    const JsonValue& target = r.at("target");
    std::vector<std::string> keys;
    for (const auto& m : target.members) keys.push_back(m.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"roads", "import", "added_bodies", "added_assemblies", "bodies", "links",
                                              "summary", "save"}));
    const JsonValue* roads = target.find("roads");
    ASSERT_TRUE(roads && roads->items.size() == 1) << r.run.out;
    EXPECT_EQ(roads->items[0].find("type")->text, "BRep");
    EXPECT_EQ(roads->items[0].numberAt("result"), 0);
    const JsonValue* bodies = target.find("import")->find("bodies");
    ASSERT_TRUE(bodies && bodies->items.size() == 1) << r.run.out;
    const JsonValue* forms = bodies->items[0].find("forms");
    ASSERT_TRUE(forms && forms->items.size() == 1) << r.run.out;
    EXPECT_EQ(forms->items[0].find("form")->text, "topology");
    EXPECT_EQ(forms->items[0].numberAt("result"), 0);
    EXPECT_EQ(target.numberAt("added_bodies"), 1);
    EXPECT_EQ(target.find("bodies")->find("elements")->numberAt("faces"), 6);
    EXPECT_EQ(target.find("summary")->numberAt("solids"), 1);
    EXPECT_GT(target.find("links")->numberAt("Face", 0), 0) << r.run.out;
    EXPECT_TRUE(target.find("save")->find("saved")->boolean);
    EXPECT_EQ(target.find("save")->numberAt("result"), 0);
}

}  // namespace
