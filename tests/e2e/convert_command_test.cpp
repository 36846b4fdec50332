// The convert command of the host: a file read through the translator's
// plug-in and written back through its writer, as a framework host
// converts; what OUT holds (the Directory Entries `scan OUT` counts, what
// `info OUT` reads), the report, the exit codes; every corpus file converted
// without a fault and read back to what it held.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/entity_records.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"
#include "support/written_file.h"

using vandu_test::Census;
using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::runHost;
using vandu_test::runHostJson;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

const char kSolids[] = "write:TranslateSolidBodies=true";

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

JsonRun convertJson(const std::string& in, const std::string& out, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"convert", in, out, "--json", "--quiet"};
    for (const std::string& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    return runHostJson(args);
}

JsonRun infoJson(const std::string& path, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"info", path, "--json", "--quiet"};
    for (const std::string& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    return runHostJson(args);
}

// The Directory Entry census of a written file, as `scan` counts it.
Census scanCensus(const std::string& path) {
    const HostRun run = runHost({"scan", path});
    EXPECT_EQ(run.code, 0) << run.err;
    return vandu_test::summaryCounts(run.out);
}

int count(const Census& census, int type) {
    auto found = census.find(type);
    return found == census.end() ? 0 : found->second;
}

// The box of the bodies of an info run, or of its "parts".
std::vector<double> boxOf(const JsonRun& r, const char* where = "bodies") {
    std::vector<double> box;
    if (const JsonValue* b = r.at(where).find("bbox"))
        for (const JsonValue& v : b->items) box.push_back(v.number);
    return box;
}

// The Parameter Data records of a written file (its delimiters "," and
// ";") by the Directory Entry number of their entity, each as its
// parameters, the type first.
std::map<int, std::vector<std::string>> recordsByEntry(const std::string& path) {
    const std::string bytes = vandu_test::readFile(path);
    std::map<int, std::string> texts;
    size_t line = 0;
    for (size_t at = 0; at < bytes.size(); at = line + 1) {
        line = bytes.find('\n', at);
        if (line == std::string::npos) line = bytes.size();
        const std::string record = bytes.substr(at, line - at);
        if (record.size() < 73 || record[72] != 'P') continue;
        texts[std::atoi(record.substr(64, 8).c_str())] += record.substr(0, 64);
    }
    std::map<int, std::vector<std::string>> records;
    for (const auto& text : texts) records[text.first] = vandu_test::splitRecord(text.second);
    return records;
}

// The records of one entity type, in file order.
std::vector<std::vector<std::string>> recordsOf(const std::string& path, int type) {
    std::vector<std::vector<std::string>> records;
    for (const auto& entry : recordsByEntry(path)) {
        const std::vector<std::string>& parameters = entry.second;
        if (!parameters.empty() && std::atoi(parameters[0].c_str()) == type) records.push_back(parameters);
    }
    return records;
}

// The cube written into `dir` (its path in `path`) and read by info: a
// clean read of one solid.
JsonRun readCube(TempDir& dir, const vandu_test::CubeFile::Options& options, std::string& path) {
    path = writtenFile(dir, "cube.igs", vandu_test::CubeFile(options).c.build());
    JsonRun source = infoJson(path);
    expectClean(source.run, 0);
    EXPECT_EQ(source.shape("solids"), 1) << source.run.out;
    return source;
}

void expectBox(const JsonRun& r, const std::vector<double>& expected, double tolerance = 1e-9) {
    const std::vector<double> box = boxOf(r);
    ASSERT_EQ(box.size(), 6u) << r.run.out;
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(box[i], expected[i], tolerance) << i << "\n" << r.run.out;
}

// Default options: a solid is written as trimmed faces, each a root of its
// own, so it reads back as one sheet per face.
TEST(ConvertCommand, UnitCubeAsTrimmedFaces) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out);
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const Census census = scanCensus(out);
    EXPECT_EQ(count(census, 144), 6);
    EXPECT_EQ(count(census, 186), 0);
    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    EXPECT_EQ(back.shape("sheets"), 6) << back.run.out;
    EXPECT_EQ(back.element("trim_faces"), 6) << back.run.out;
    expectBox(back, {0, 0, 0, 1, 1, 1});
    // Each face is bounded by its loop (N1 1).
    for (const std::vector<std::string>& face : recordsOf(out, 144)) {
        ASSERT_GE(face.size(), 5u);
        EXPECT_EQ(face[2], "1");
    }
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

// A face that covers its closed surface whole has the seam for its loop, run
// down and up again: as a boundary of model-space curves that encloses
// nothing, and another reader gets a face without area from it. Its trimmed
// surface is bounded by the surface's domain instead (N1 0, no outer
// boundary), and it reads back as the one face.
TEST(ConvertCommand, WholeSphereAsTrimmedFaceBoundedByItsDomain) {
    TempDir dir;
    const std::string in = writtenFile(dir, "ball.igs", vandu_test::wholeSphereSolidIges());
    const JsonRun source = infoJson(in);
    expectClean(source.run, 0);
    ASSERT_TRUE(source.parsed) << source.parseError << "\n" << source.run.out;
    ASSERT_EQ(source.shape("solids"), 1) << source.run.out;
    ASSERT_EQ(source.element("faces"), 1) << source.run.out;

    const std::string out = dir.file("out.igs");
    expectClean(convertJson(in, out).run, 0);
    const std::vector<std::vector<std::string>> faces = recordsOf(out, 144);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(faces[0].size(), 5u);
    EXPECT_EQ(faces[0][2], "0");  // N1: the boundary of the surface's domain
    EXPECT_EQ(faces[0][3], "0");  // N2: no holes
    EXPECT_EQ(faces[0][4], "0");  // no outer boundary entity
    EXPECT_EQ(count(scanCensus(out), 142), 0);

    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    EXPECT_EQ(back.shape("sheets"), 1) << back.run.out;
    EXPECT_EQ(back.element("trim_faces"), 1) << back.run.out;

    // As a solid the loop is written as it is.
    const std::string solid = dir.file("solid.igs");
    expectClean(convertJson(in, solid, {kSolids}).run, 0);
    EXPECT_EQ(count(scanCensus(solid), 186), 1);
    const JsonRun ball = infoJson(solid);
    expectClean(ball.run, 0);
    EXPECT_EQ(ball.shape("solids"), 1) << ball.run.out;
    EXPECT_EQ(ball.element("coedges"), 2) << ball.run.out;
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

// The text report names each part of the conversion.
TEST(ConvertCommand, TextReport) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    const HostRun run = runHost({"convert", in, out, "-o", kSolids, "--quiet"});
    expectClean(run, 0);
    for (const char* line : {"shapes: solids 1,", "road      BRep: import 0x0, bodies added 1", "  body 1: topology; forms topology 0x0",
                             "added     bodies 1, assemblies 0", "target    1: topology 1", "links     ",
                             "summary   assemblies 0, solids 1,", "save      "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_NE(run.out.find(out + ": written (0x0)"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(ConvertCommand, PlanarFaceWithAHoleAndItsColour) {
    TempDir dir;
    const std::string in = writtenFile(dir, "holed.igs", vandu_test::holedPlaneIges());
    for (bool attributes : {true, false}) {
        SCOPED_TRACE(attributes ? "TranslateAttributes=true" : "without attributes");
        const std::string out = dir.file(attributes ? "coloured.igs" : "plain.igs");
        const JsonRun r = convertJson(in, out, attributes ? std::vector<std::string>{"TranslateAttributes=true"}
                                                          : std::vector<std::string>{});
        ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
            expectClean(r.run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("sheets"), 1) << back.run.out;
        EXPECT_EQ(back.element("trim_loops"), 2) << back.run.out;
        EXPECT_EQ(back.element("outer_loops"), 1) << back.run.out;
        const JsonValue* colours = back.at("bodies").find("attributes")->find("colours");
        ASSERT_TRUE(colours);
        bool orange = false;
        for (const JsonValue& c : colours->items) {
            const JsonValue* rgb = c.find("rgb");
            orange = orange || (rgb && rgb->items.size() == 3 && rgb->items[0].number == 1 &&
                                std::fabs(rgb->items[1].number - 0.5) < 1e-6 && rgb->items[2].number == 0);
        }
        EXPECT_EQ(orange, attributes) << back.run.out;
        expectBox(back, {0, 0, 0, 10, 10, 0});
    }
}

// A cube whose Global section gives the unit flag 0 and no unit name: a
// unit of one millimetre.
std::string unnamedUnitCubeIges() {
    vandu_test::CubeFile cube(vandu_test::closedCubeOptions());
    cube.c.setGlobalParam(14, "0").setGlobalParam(15, "");
    return cube.c.build();
}

// The writer's unit is millimetres unless WriteUnit says otherwise; the
// coordinates follow it. A source of no named unit is written in
// millimetres at its own numbers, and says so.
TEST(ConvertCommand, Units) {
    TempDir dir;
    struct Row {
        std::string name, contents;
        std::vector<std::string> options;
        double factor;
        int unitFlag;
    };
    const std::vector<Row> rows = {
        {"inch.igs", vandu_test::inchCubeIges(), {kSolids}, 25.4, 2},
        {"mm.igs", vandu_test::closedCubeIges(), {kSolids, "write:WriteUnit=IN"}, 1 / 25.4, 1},
        {"unnamed.igs", unnamedUnitCubeIges(), {}, 1, 2},
        {"unnamed_solid.igs", unnamedUnitCubeIges(), {kSolids}, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string in = writtenFile(dir, row.name, row.contents);
        const std::string out = dir.file("out_" + row.name);
        const JsonRun r = convertJson(in, out, row.options);
        expectClean(r.run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        // The box as read back, in the file's own unit, against the source's.
        const JsonRun source = infoJson(in);
        const std::vector<double> from = boxOf(source);
        ASSERT_EQ(from.size(), 6u);
        std::vector<double> expected;
        for (double v : from) expected.push_back(v * row.factor);
        expectBox(back, expected, 1e-9);
        const JsonValue* flag = back.at("header").find("Units ID");
        ASSERT_TRUE(flag) << back.run.out;
        EXPECT_EQ(flag->text, std::to_string(row.unitFlag)) << back.run.out;
    }
}

// The transform of each leaf (a placement with a definition), accumulated
// from the root: point -> R p + T with R's columns the first nine values.
using Transform = std::array<double, 12>;

Transform compose(const Transform& outer, const Transform& inner) {
    Transform t{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) t[3 * c + r] += outer[3 * k + r] * inner[3 * c + k];
    for (int r = 0; r < 3; ++r) {
        t[9 + r] = outer[9 + r];
        for (int k = 0; k < 3; ++k) t[9 + r] += outer[3 * k + r] * inner[9 + k];
    }
    return t;
}

void collectLeaves(const JsonValue& nodes, const Transform& above, std::vector<Transform>& leaves) {
    for (const JsonValue& node : nodes.items) {
        Transform own{};
        const JsonValue* values = node.find("transform");
        if (!values || values->items.size() != 12) continue;
        for (size_t i = 0; i < 12; ++i) own[i] = values->items[i].number;
        const Transform placed = compose(above, own);
        const JsonValue* definition = node.find("definition");
        if (definition && definition->kind == JsonValue::Number) leaves.push_back(placed);
        if (const JsonValue* children = node.find("children")) collectLeaves(*children, placed, leaves);
    }
}

std::vector<Transform> leafPlacements(const JsonRun& r) {
    std::vector<Transform> leaves;
    const JsonValue* tree = r.at("assemblies").find("tree");
    if (tree) collectLeaves(*tree, Transform{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, leaves);
    return leaves;
}

bool samePlacements(std::vector<Transform> a, std::vector<Transform> b) {
    if (a.size() != b.size()) return false;
    for (const Transform& t : a) {
        bool found = false;
        for (size_t i = 0; i < b.size() && !found; ++i) {
            bool same = true;
            for (size_t k = 0; k < 12; ++k) same = same && std::fabs(t[k] - b[i][k]) < 1e-9;
            if (same) {
                b.erase(b.begin() + static_cast<long>(i));
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// A part placed twice: the assembly entities are written and the leaf
// placements read back with the source's transforms (one more level of
// assembly above them is allowed).
void expectAssemblyRoundTrip(const std::string& contents, const std::vector<std::string>& options,
                              const char* partKind) {
    TempDir dir;
    const std::string in = writtenFile(dir, "assembly.igs", contents);
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out, options);
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const Census census = scanCensus(out);
    EXPECT_GE(count(census, 308), 1);
    EXPECT_GE(count(census, 408), 2);
    EXPECT_GE(count(census, 124), 1);
    const JsonRun source = infoJson(in), back = infoJson(out);
    expectClean(back.run, 0);
    const std::vector<Transform> from = leafPlacements(source), got = leafPlacements(back);
    EXPECT_EQ(from.size(), 2u) << source.run.out;
    EXPECT_TRUE(samePlacements(from, got)) << back.run.out;
    EXPECT_EQ(back.shape("part_definitions"), 1) << back.run.out;
    // The part is of the source's kind.
    const JsonValue* kinds = back.at("parts").find("kinds");
    ASSERT_TRUE(kinds) << back.run.out;
    EXPECT_EQ(kinds->numberAt(partKind), 1) << back.run.out;
}

TEST(ConvertCommand, AssemblyOfASolidPlacedTwice) {
    expectAssemblyRoundTrip(vandu_test::cubeAssemblyIges(), {kSolids}, "topology");
}

// A triangle placed at (3, 2, 0) by a 408 whose matrix turns it a quarter
// about z: the triangle turns about its own origin, which stays at the
// instance's point (the matrix does not turn the point), in the source and
// read back from the conversion.
TEST(ConvertCommand, TurnedInstanceStaysAtItsPoint) {
    vandu_test::IgesComposer c;
    const char* const corners[3] = {"0.,0.,0.", "2.,1.5,0.", "2.,0.,0."};
    std::vector<int> sides;
    for (int k = 0; k < 3; ++k)
        sides.push_back(c.add(110, std::string(corners[k]) + "," + corners[(k + 1) % 3], 0, "00010000"));
    const int part = c.add(308, "0," + vandu_test::hollerith("TRIANGLE") + "," + vandu_test::pointerList(sides), 0,
                           "00010000");
    const int turn = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity placed = vandu_test::composedEntity(408, std::to_string(part) + ",3.,2.,0.,1.");
    placed.transform = turn;
    c.addEntity(placed);
    c.add(408, std::to_string(part) + ",3.,7.,0.,1.");

    TempDir dir;
    const std::string in = writtenFile(dir, "turned.igs", c.build());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out);
    expectClean(r.run, 0);
    const JsonRun source = infoJson(in), back = infoJson(out);
    expectClean(source.run, 0);
    expectClean(back.run, 0);
    // Columns of the turn first, then the translation; each line of the
    // triangle is a part of its own, placed by both instances.
    std::vector<Transform> want;
    for (int line = 0; line < 3; ++line) {
        want.push_back({0, 1, 0, -1, 0, 0, 0, 0, 1, 3, 2, 0});
        want.push_back({1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 7, 0});
    }
    EXPECT_TRUE(samePlacements(leafPlacements(source), want)) << source.run.out;
    EXPECT_TRUE(samePlacements(leafPlacements(back), want)) << back.run.out;
}

TEST(ConvertCommand, AssemblyOfAWirePlacedTwice) {
    expectAssemblyRoundTrip(vandu_test::assemblyIges(), {}, "wire");
}

// The conversion reads the source's assemblies through the old-style
// representation it writes from; its report counts them as info does
// through the identifier one (roots, part instances, the parts' wires).
TEST(ConvertCommand, ReportCountsTheAssembliesOfItsRoad) {
    TempDir dir;
    const struct {
        const char* what;
        std::string in;
    } files[] = {
        {"wire placed twice", writtenFile(dir, "wire.igs", vandu_test::assemblyIges())},
        {"cube placed twice", writtenFile(dir, "cube.igs", vandu_test::cubeAssemblyIges())},
        {"corpus 408", vandu_test::corpusDir() + "/files/bench__408-000.igs"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const JsonRun source = infoJson(f.in);
        const JsonRun r = convertJson(f.in, dir.file("out.igs"));
        expectClean(r.run, 0);
        ASSERT_TRUE(r.parsed && source.parsed) << r.run.out;
        EXPECT_GE(source.shape("assembly_roots"), 1) << source.run.out;
        for (const char* field : vandu_test::kShapeFields) EXPECT_EQ(r.shape(field), source.shape(field)) << field;
        for (const char* key : {"roots", "instances", "sub_assembly_instances"})
            EXPECT_EQ(r.at("assemblies").numberAt(key), source.at("assemblies").numberAt(key)) << key;
        EXPECT_TRUE(samePlacements(leafPlacements(source), leafPlacements(r))) << r.run.out;
    }
}

// What a conversion writes reads back: the curves of the corpus file in
// micrometres, a few micrometres across, are written with the source's
// finer resolution and read back, in every unit of the source.
TEST(ConvertCommand, CurvesOfAFineUnitReadBack) {
    const std::string original = vandu_test::readFile(vandu_test::corpusDir() + "/files/bench__f112x.igs");
    const std::string inches = "1.,1,2HIN,4,";
    const size_t at = original.find(inches);
    ASSERT_NE(at, std::string::npos);
    for (const char* unit : {"1.,1,2HIN,4,", "1.,2,2HMM,4,", "1.,9,2HUM,4,"}) {
        SCOPED_TRACE(unit);
        TempDir dir;
        std::string contents = original;
        contents.replace(at, inches.size(), unit);
        const std::string in = writtenFile(dir, "f112x.igs", contents);
        const JsonRun source = infoJson(in);
        expectClean(source.run, 0);
        ASSERT_EQ(source.shape("wires"), 2) << source.run.out;
        const std::string out = dir.file("out.igs");
        expectClean(convertJson(in, out).run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("wires"), 2) << back.run.out;
        EXPECT_EQ(back.shape("edges"), source.shape("edges")) << back.run.out;
    }
}

// What a conversion wrote: the census of OUT's entities and what `info`
// reads of OUT.
struct ReadBack {
    Census census;
    JsonRun info;
};

ReadBack convertAndReadBack(const std::string& in, const std::string& out, const std::vector<std::string>& options) {
    expectClean(convertJson(in, out, options).run, 0);
    ReadBack r{scanCensus(out), infoJson(out)};
    expectClean(r.info.run, 0);
    return r;
}

// The count of bodies of `kind` among the document's bodies ("bodies") or
// the assemblies' parts ("parts"); -1 when the report has none.
double kindCount(const JsonRun& r, const char* where, const char* kind) {
    const JsonValue* kinds = r.at(where).find("kinds");
    return kinds ? kinds->numberAt(kind) : -1;
}

// A group of a solid, a closed shell, an open shell and a face, as a sewing
// sender writes its parts: every member a body of its kind, the closed
// shell a solid, also as the parts of an assembly when groups are read so;
// with solids on both solids are written as solids and read back as solids.
TEST(ConvertCommand, GroupOfShellsASolidAndAFace) {
    TempDir dir;
    const std::string in = writtenFile(dir, "group.igs", vandu_test::shellGroupIges().iges);
    struct Case {
        const char* name;
        std::vector<std::string> read;
        const char* where;  // where the bodies are counted
    };
    for (const Case& k : {Case{"group", {}, "bodies"},
                          Case{"assembly", {"read:TranslateGroupAsAssemblies=true"}, "parts"}}) {
        SCOPED_TRACE(k.name);
        const JsonRun source = infoJson(in, k.read);
        expectClean(source.run, 0);
        EXPECT_EQ(source.shape("solids"), 2) << source.run.out;
        EXPECT_EQ(source.shape("sheets"), 2) << source.run.out;
        EXPECT_EQ(source.shape("faces"), 18) << source.run.out;
        EXPECT_EQ(kindCount(source, k.where, "topology"), 2);
        EXPECT_EQ(kindCount(source, k.where, "sheet"), 2);
        EXPECT_EQ(kindCount(source, k.where, "empty"), 0);

        std::vector<std::string> options = k.read;
        options.push_back(kSolids);
        const ReadBack back = convertAndReadBack(in, dir.file(std::string("out-") + k.name + ".igs"), options);
        EXPECT_EQ(count(back.census, 186), 2);
        EXPECT_EQ(back.info.shape("solids"), 2) << back.info.run.out;
        EXPECT_EQ(back.info.shape("faces"), 18) << back.info.run.out;
    }
}

// A group turned a quarter about z by its own matrix, of a unit cube solid
// moved up by 50 and a 10 x 10 trimmed plane moved along x by 100, each by a
// matrix of its own. Each member's matrix places it, then the group's turns
// it: the cube at x -1..0, y 0..1, z 50..51, the face at x -10..0, y 100..110.
// `inDefinition`: the group is the member of a part definition placed once
// at the origin.
std::string groupOfMovedMembersIges(bool inDefinition = false) {
    vandu_test::CubeFile::Options o = vandu_test::closedCubeOptions();
    o.dependentSolid = true;
    o.solidTransform = "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,50.";
    vandu_test::CubeFile cube(o);
    vandu_test::IgesComposer& c = cube.c;
    const int plane = c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,"
                                 "10.,10.,0.,0.,1.,0.,1.",
                            0, "00010000");
    const int along = c.add(124, "1.,0.,0.,100.,0.,1.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity face = vandu_test::composedEntity(144, std::to_string(plane) + ",0,0,0", "00010000");
    face.transform = along;
    const int trimmed = c.addEntity(face);
    const int turn = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity group = vandu_test::composedEntity(
        402, vandu_test::pointerList({cube.solid, trimmed}), inDefinition ? "00010000" : "00000000", 1);
    group.transform = turn;
    const int made = c.addEntity(group);
    if (inDefinition) {
        const int part =
            c.add(308, "0," + vandu_test::hollerith("PART") + "," + vandu_test::pointerList({made}), 0, "00010000");
        c.add(408, std::to_string(part) + ",0.,0.,0.,1.");
    }
    return c.build();
}

void expectNearAll(const std::vector<double>& got, const std::vector<double>& want, const std::string& out) {
    ASSERT_EQ(got.size(), want.size()) << out;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i << "\n" << out;
}

// The matrices of a group's members: as bodies, each member where its own
// matrix and then the group's put it; as the parts of an assembly, each
// part's geometry where its own matrix puts it, the group's turn in the
// placement; a conversion keeps the placed members.
TEST(ConvertCommand, GroupMembersAreMovedByTheirOwnMatricesThenTheGroups) {
    TempDir dir;
    const std::string in = writtenFile(dir, "group.igs", groupOfMovedMembersIges());
    const std::vector<double> placed = {-10, 0, 0, 0, 110, 51};
    const JsonRun bodies = infoJson(in);
    expectClean(bodies.run, 0);
    EXPECT_EQ(bodies.shape("solids"), 1) << bodies.run.out;
    EXPECT_EQ(bodies.shape("faces"), 7) << bodies.run.out;
    expectBox(bodies, placed, 1e-9);

    const JsonRun parts = infoJson(in, {"read:TranslateGroupAsAssemblies=true"});
    expectClean(parts.run, 0);
    EXPECT_EQ(kindCount(parts, "parts", "topology"), 1) << parts.run.out;
    expectNearAll(boxOf(parts, "parts"), {0, 0, 0, 110, 10, 51}, parts.run.out);

    // The group inside a part definition: the part holds its members as the
    // group places them.
    const std::string nested = writtenFile(dir, "nested.igs", groupOfMovedMembersIges(true));
    const JsonRun part = infoJson(nested);
    expectClean(part.run, 0);
    EXPECT_EQ(kindCount(part, "parts", "topology"), 1) << part.run.out;
    expectNearAll(boxOf(part, "parts"), placed, part.run.out);

    for (const char* solids : {"write:TranslateSolidBodies=false", kSolids}) {
        SCOPED_TRACE(solids);
        const JsonRun r = convertJson(in, dir.file("out.igs"), {solids});
        expectClean(r.run, 0);
        const JsonRun back = infoJson(dir.file("out.igs"));
        expectClean(back.run, 0);
        expectBox(back, placed, 1e-6);
    }
}

// A part whose solid is one face (as some senders write a sheet) fails the
// solid check: it is read as the sheet it is, as a root solid would be, so
// the conversion with solids on writes its face, and reads back as a sheet.
TEST(ConvertCommand, AssemblyOfAOneFaceSolidIsReadAndWrittenAsASheet) {
    TempDir dir;
    const std::string in = writtenFile(dir, "assembly.igs", vandu_test::oneFaceSolidAssemblyIges());
    const JsonRun source = infoJson(in);
    expectClean(source.run, 0);
    EXPECT_EQ(kindCount(source, "parts", "topology"), 0) << source.run.out;
    EXPECT_EQ(kindCount(source, "parts", "sheet"), 1) << source.run.out;
    EXPECT_EQ(source.shape("solids"), 0);

    const ReadBack back = convertAndReadBack(in, dir.file("out.igs"), {kSolids});
    EXPECT_EQ(count(back.census, 186), 0);
    EXPECT_GE(count(back.census, 308), 1);
    EXPECT_EQ(back.info.shape("solids"), 0) << back.info.run.out;
    EXPECT_EQ(back.info.shape("faces"), 1) << back.info.run.out;
    EXPECT_EQ(kindCount(back.info, "parts", "sheet"), 1) << back.info.run.out;
}

TEST(ConvertCommand, AllLineWireAsCopiousData) {
    TempDir dir;
    const std::string in = writtenFile(dir, "wire.igs", vandu_test::lineWireIges());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out, {"write:TranslateWireAsCopious=true"});
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_EQ(vandu_test::formsOf(vandu_test::readFile(out), 106), std::vector<int>{12});
}

TEST(ConvertCommand, ToStandardOutput) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun run = runHost({"convert", in, "-", "-o", kSolids, "--quiet"});
    expectClean(run, 0);
    // The file alone on standard output, the report on standard error.
    const std::string out = writtenFile(dir, "stdout.igs", run.out);
    EXPECT_EQ(count(scanCensus(out), 186), 1);
    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    const JsonValue* name = back.at("header").find("File Name");
    ASSERT_TRUE(name) << back.run.out;
    EXPECT_EQ(name->text, "NoName");
    EXPECT_NE(run.err.find("shapes: solids 1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("save      -: written"), std::string::npos) << run.err;
}

// Nothing to translate, and nothing added: OUT is not made, and one that
// is there stays as it was.
TEST(ConvertCommand, NothingToWriteLeavesTheOutputAlone) {
    TempDir dir;
    const std::string in = writtenFile(dir, "transform.igs", vandu_test::onlyTransformIges());
    const std::string out = dir.file("out.igs");
    const HostRun run = runHost({"convert", in, out});
    expectClean(run, 5);
    EXPECT_FALSE(exists(out));
    EXPECT_NE(run.err.find("vandu-iges: warning: "), std::string::npos) << run.err;

    // Free points are not read unless asked: nothing added, an older OUT kept.
    const std::string points = writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    const std::string older = writtenFile(dir, "older.igs", "older contents\n");
    expectClean(runHost({"convert", points, older, "--quiet"}), 5);
    EXPECT_EQ(vandu_test::readFile(older), "older contents\n");
}

TEST(ConvertCommand, SameFileIsRefused) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string before = vandu_test::readFile(in);
    for (const std::string& out : {in, dir.file("./cube.igs")}) {
        const HostRun run = runHost({"convert", in, out, "-o", kSolids});
        expectClean(run, 2);
        EXPECT_NE(run.err.find("the same file"), std::string::npos) << run.err;
    }
    EXPECT_EQ(vandu_test::readFile(in), before);
}

TEST(ConvertCommand, UsageAndMissingInput) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    struct Row {
        std::vector<std::string> args;
        int code;
    };
    const std::vector<Row> rows = {
        {{"convert", dir.file("missing.igs"), out}, 3},
        {{"convert", cube}, 2},
        {{"convert", cube, out, dir.file("third.igs")}, 2},
        {{"convert", cube, out, "-o", "NoSuchOption=1"}, 2},
        {{"convert", cube, out, "-o", "write:TranslateSolidBodies=perhaps"}, 2},
        {{"convert", cube, out, "-o", "read:TranslateAttributes=true"}, 2},
        {{"convert", cube, out, "--annotations"}, 2},
        {{"convert", cube, out, "--progress", "--quiet"}, 2},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& a : row.args) line += a + " ";
        SCOPED_TRACE(line);
        const HostRun run = runHost(row.args);
        expectClean(run, row.code);
        EXPECT_NE(run.err.find("vandu-iges: "), std::string::npos) << run.err;
        EXPECT_FALSE(exists(out));
    }
    expectClean(runHost({"convert", writtenFile(dir, "junk.igs", "this is no IGES file\n"), out, "--quiet"}), 1);
    EXPECT_FALSE(exists(out));
}

// A file that cannot be made, and a folder given as a file, are said as
// such (the system's reason for the first); the exit codes stay.
TEST(ConvertCommand, AMissingFolderOrAFolderIsSaidAsSuch) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string missing = dir.file("missing/out.igs");
    struct Row {
        std::vector<std::string> args;
        int code;
        std::string said;
    };
    const std::vector<Row> rows = {
        {{"convert", cube, missing}, 1, "cannot create " + missing + ": No such file or directory"},
        {{"convert", cube, folder}, 1, "cannot write " + folder + ": Is a directory"},
        {{"convert", folder, dir.file("out.igs")}, 1, folder + ": a folder, not a file"},
        {{"info", folder}, 1, folder + ": a folder, not a file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        const HostRun run = runHost(row.args);
        expectClean(run, row.code);
        EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("the save failed"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("not an IGES file"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(exists(dir.file("missing")));
    EXPECT_FALSE(exists(dir.file("out.igs")));
}

TEST(ConvertCommand, HelpStatesTheSurprisingDefaults) {
    const HostRun run = runHost({"convert", "--help"});
    expectClean(run, 0);
    for (const char* text : {"write:TranslateSolidBodies=true", "TranslateAttributes=true", "TranslateFreePoints=true",
                             "--json", "--progress", "--quiet", "WriteUnit"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    const HostRun top = runHost({"--help"});
    EXPECT_NE(top.out.find("convert IN OUT"), std::string::npos) << top.out;
}

TEST(ConvertCommand, ForcedProgressGoesToStandardError) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun run = runHost({"convert", in, dir.file("out.igs"), "-o", kSolids, "--json", "--progress"});
    expectClean(run, 0);
    JsonValue json;
    std::string error;
    EXPECT_TRUE(vandu_test::parseJson(run.out, json, error)) << error;
    EXPECT_NE(run.err.find("Ph"), std::string::npos) << run.err;
}

// SIGINT while IN is read ends the conversion: exit 130, no OUT, the
// report on standard output, no crash.
TEST(ConvertCommand, InterruptDuringTheReadExits130WithoutOut) {
    TempDir dir;
    const std::string in = writtenFile(dir, "curves.igs", vandu_test::manyCurvesIges(4000));
    const std::string out = dir.file("out.igs");
    bool signalled = false;
    const HostRun run = vandu_test::runHostInterrupted({"convert", in, out, "--json", "--progress"}, signalled);
    ASSERT_TRUE(signalled) << run.err;
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
    EXPECT_EQ(run.code, 130) << run.err;
    EXPECT_FALSE(exists(out));
    JsonValue json;
    std::string error;
    ASSERT_TRUE(vandu_test::parseJson(run.out, json, error)) << error << "\n" << run.out;
    EXPECT_EQ(json.numberAt("exit"), 130);
}

// ---- the corpus ----

const char* const kCompared[] = {"solids", "sheets", "wires",    "points",
                                 "shells", "faces",  "edges",    "vertices",
                                 "assembly_instances"};

// Files whose read-back differs from the source, each with its reason.
const std::map<std::string, std::string>& kDiffering() {
    static const std::map<std::string, std::string> files = {
        // Each 144 written is a root of its own: a sheet of several faces
        // comes back as one sheet per face, its shared edges and vertices
        // once per face.
        {"tigl__D150WithGuides_fuselage.igs", "a sheet of 238 faces comes back as 238 sheets"},
        {"tigl__D150WithGuides_wing.igs", "a sheet of 8 faces comes back as 8 sheets"},
        // Loop edges the reader made without a model-space curve are written
        // in parameter space, every face and edge kept; the target holds
        // fewer vertices than the source. The source splits a corner at such
        // an edge: its ends, evaluated on the surface, lie off the
        // neighbours' by more than the 1e-6 of the vertex lookup (and less
        // than the file's resolution); the loop's parameter-space curves meet
        // at one vertex.
        {"occt__bearing.iges", "all 213 faces are written; vertices 931 -> 925 in the target (gaps under 5e-6 mm)"},
        {"occt__CTS17806-38038.igs",
         "an edge without a curve: vertices 6 -> 5 in the target, the box follows the edge built from its "
         "parameter curve (within 0.003 mm)"},
        {"occt__hammer.iges", "18 edges without a curve: vertices 218 -> 210 in the target (gaps under 4e-5 mm)"},
        {"pyocc__example_45_faces.iges",
         "4 edges without a curve: vertices 193 -> 192 in the target (a gap of 1.2e-5 mm)"},
        // The written spherical faces carry no parameter curves and 29 of
        // their edges come back without a curve: their region on the sphere
        // is had from what the edges give, and the box falls short.
        {"swconv__sphere_standard_internal_cuts2.IGS",
         "edges without a curve and faces without parameter curves in the target: the box of the ball is "
         "[-49, -50, -49] - [50, 50, 49] against +-50"},
        // Curve ends the source shares come back as vertices of their own.
        {"bench__surf114.igs", "loop vertices shared by curve ends come back one per end (14 -> 16)"},
        {"bench__nentity.igs", "two boundary arcs come back as B-splines, one loop vertex twice"},
        {"ifr__tubes_splined.iges", "wires of curves that do not meet are written as separate curves, each a wire"},
        // The solid writer keeps only solids whose every edge has a partner.
        {"occt__bug33327.igs", "its 10 part solids are open shells of one face: written as faces"},
    };
    return files;
}

std::vector<double> millimetres(const JsonRun& r, std::vector<double> values) {
    const double scale = r.at("unit").numberAt("mm_per_unit", 1.0);
    for (double& v : values) v *= scale;
    return values;
}

class CorpusConvert : public ::testing::TestWithParam<std::string> {};

// Every corpus file converts without a crash, a hang or a sanitizer report;
// what info reads with exit 0 converts with exit 0 (5 when nothing was
// added), and OUT scans and reads back to the source's shape counts and box.
TEST_P(CorpusConvert, RoundTrip) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::string name = GetParam();
    const std::string in = vandu_test::corpusDir() + "/files/" + name;
    TempDir dir;
    const std::string out = dir.file("out.igs");
    const std::vector<std::string> options = {kSolids, "TranslateFreePoints=true"};
    const JsonRun r = convertJson(in, out, options);
    ASSERT_TRUE(r.run.exited) << r.run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(r.run)) << r.run.err;
    ASSERT_TRUE(r.parsed) << r.parseError;
    if (vandu_test::corpusRefused().count(name)) {
        EXPECT_EQ(r.run.code, 1) << r.run.err;
        EXPECT_FALSE(exists(out));
        return;
    }
    const JsonRun source = infoJson(in, {"TranslateFreePoints=true"});
    if (source.run.code != 0 || kDiffering().count(name)) {
        EXPECT_TRUE(r.run.code == 0 || r.run.code == 1 || r.run.code == 5) << r.run.code << "\n" << r.run.err;
        if (r.run.code != 0) {
            EXPECT_FALSE(exists(out));
        } else {
            EXPECT_EQ(runHost({"scan", out}).code, 0);
        }
        return;
    }
    EXPECT_TRUE(r.run.code == 0 || r.run.code == 5) << r.run.code << "\n" << r.run.err;
    if (r.run.code == 5) {
        EXPECT_FALSE(exists(out));
        return;
    }
    const HostRun scan = runHost({"scan", out});
    EXPECT_EQ(scan.code, 0) << scan.err;
    const JsonRun back = infoJson(out, {"TranslateFreePoints=true"});
    expectClean(back.run, 0);
    for (const char* field : kCompared) EXPECT_EQ(back.shape(field), source.shape(field)) << field;
    // The boxes in millimetres: the writer writes in its own unit.
    const std::vector<double> from = millimetres(source, boxOf(source)), got = millimetres(back, boxOf(back));
    ASSERT_EQ(from.size(), got.size());
    double size = 0;
    for (size_t i = 0; i < 3 && from.size() == 6; ++i) size = std::max(size, std::fabs(from[i + 3] - from[i]));
    for (size_t i = 0; i < from.size(); ++i) EXPECT_NEAR(got[i], from[i], 1e-6 * std::max(size, 1.0)) << i;

    // With the default options each solid comes back as sheets, and the
    // faces still agree.
    if (source.shape("solids") > 0) {
        const std::string sheets = dir.file("sheets.igs");
        const JsonRun asFaces = convertJson(in, sheets, {"TranslateFreePoints=true"});
        expectClean(asFaces.run, 0);
        const JsonRun read = infoJson(sheets, {"TranslateFreePoints=true"});
        expectClean(read.run, 0);
        EXPECT_EQ(read.shape("faces"), source.shape("faces"));
        EXPECT_EQ(read.shape("solids"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusConvert, ::testing::ValuesIn(vandu_test::corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return vandu_test::testNameOf(info.param);
                         });

}  // namespace
