// Generator of large valid IGES files for the benchmarks: wireframe curves
// and their transforms, B-spline curves and surfaces, trimmed surfaces with
// their boundaries, and vertex and edge lists whose Parameter Data runs to
// thousands of lines; or closed manifold solids of B-spline faces over
// shared edge and vertex lists; or open shells of such faces in groups; or
// general notes and leaders only; or an assembly of cube parts
// (assembly_generator.h); or an assembly of external references to a file. Fixed 80-column form, LF line ends. Header-only:
// every bench/*.cpp is an executable of its own.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vandu_bench {

struct GeneratedFile {
    std::string path;
    int64_t bytes = 0;
    int entities = 0;
    int parameterLines = 0;
    int solids = 0;  // the closed solids 186 written, and their faces
    int faces = 0;
    int shells = 0;  // the open shells written (generateShellGroups)
};

namespace detail {

// The closed patchwork of the box [0, n]^3 whose six sides are grids of n x n
// unit squares: its corner points (numbered from 1 in the order first met),
// the edges between them (lower number first, numbered from 1), and the
// squares, each with its corners counter-clockwise about the outward
// normal and the edge of each side: orientation 1 where the edge runs from
// corner k to corner k + 1. Every edge is used by two squares, once each
// way.
struct BoxPatchwork {
    struct Use {
        int edge, orientation;
    };
    struct Face {
        int axis, sign;  // the outward normal: sign times the axis
        int corners[4];
        Use uses[4];
    };
    explicit BoxPatchwork(int n);
    const std::array<int, 3>& point(int number) const { return points[static_cast<size_t>(number - 1)]; }

    int n;
    std::vector<std::array<int, 3>> points;
    std::vector<std::pair<int, int>> edges;
    std::vector<Face> faces;
};

}  // namespace detail

class IgesGenerator {
public:
    // Builds the sections in memory until the file reaches about
    // `targetBytes`, then writes it to `path` (bytes 0 when it cannot).
    static GeneratedFile generate(const std::string& path, int64_t targetBytes);
    // `surfaces` blocks of the file above (each one trimmed surface 144 with
    // its wireframe), without the vertex and edge lists.
    static GeneratedFile generateTrimmed(const std::string& path, int surfaces);
    // `entities` annotation entities, general notes and leaders in turn: a
    // note of one string, a leader of three tail points.
    static GeneratedFile generateAnnotations(const std::string& path, int entities);
    // An assembly of `placements` instances of `parts` parts, each part a
    // closed cube solid of its own (assembly_generator.h).
    static GeneratedFile generateAssembly(const std::string& path, int parts, int placements);
    // An assembly: one instance 408 of a definition 308 whose members are
    // `references` external references 416 to the file `name`.
    static GeneratedFile generateReferences(const std::string& path, const std::string& name, int references);
    // One closed manifold solid 186: the box [0, n]^3 whose six sides are
    // grids of n x n unit square faces, each on a plane 190 of its own, with
    // one loop over one edge list of lines and one vertex list; 6 n^2 faces,
    // every edge used by two of them in opposite senses.
    static GeneratedFile generateBoxSolid(const std::string& path, int n);
    // Closed manifold solids 186 until the file reaches about `targetBytes`
    // (one at least), as a B-rep sender writes them: each the box of
    // generateBoxSolid with n x n faces a side, every face a bicubic
    // B-spline patch 128 bounded by one loop 508 whose entries take their
    // edges from the solid's edge list 504 (cubic B-spline curves 126 over
    // the solid's vertex list 502), each entry with its parameter curve 126.
    // The solids stand apart in rows of 40.
    static GeneratedFile generateSolids(const std::string& path, int64_t targetBytes, int n = 2);
    // Open shells in groups until the file reaches about `targetBytes` (one
    // group at least), as a sender writes the open parts of a sewn model:
    // each shell 514 the faces of generateSolids' box without its top side
    // (n x n faces a side, 5 n^2 faces, the shell's edges around the opening
    // used by one face), the shells `perGroup` at a time the physically
    // dependent members of an associativity 402 of form 1. Every shell has
    // the form a closed one has (1), as such senders write them. The counts
    // go to `shells` and `faces`.
    static GeneratedFile generateShellGroups(const std::string& path, int64_t targetBytes, int perGroup = 10,
                                             int n = 2);

private:
    // Writes the Start, Global, Directory Entry, Parameter Data and
    // Terminate sections built so far to `path`.
    GeneratedFile save(const std::string& path) const;
    int add(int type, const std::string& record, int form = 0, const char* status = "00000000");
    void addBlock(int block);
    void addTopologyLists(int block, int vertices);
    // A closed unit cube as a manifold solid 186 at `origin` along x, inside
    // a part definition 308 of depth 0; answers the 308 (assembly_generator.h).
    int addCubePart(int part, double origin);
    // The solid number `solid` of generateSolids.
    void addBSplineSolid(int solid, const detail::BoxPatchwork& box);
    // Its faces 510 (and the geometry and lists under them), those of the
    // top side left out when `open`; answers the faces.
    std::vector<int> addBSplineFaces(int solid, const detail::BoxPatchwork& box, bool open);
    // The box's points scaled and moved as a vertex list 502; its edges as an
    // edge list 504 over that list with `curves` (one per edge, in order).
    int addVertexList(const detail::BoxPatchwork& box, double scale, const std::array<double, 3>& origin);
    int addEdgeList(const detail::BoxPatchwork& box, const std::vector<int>& curves, int vertexList);
    // The face 510 of `surface` bounded by one loop 508 over the edge list,
    // each entry with its parameter curve from `pcurves` (four, or none
    // when null); answers the face.
    int addFace(int surface, int edgeList, const detail::BoxPatchwork::Face& face, const int* pcurves);
    // A shell 514 of `faces`, each in the sense of its surface, and the
    // solid 186 over it.
    void addSolid(const std::vector<int>& faces);
    // The shell alone, of form 1 and with the status given; answers it.
    int addShell(const std::vector<int>& faces, const char* status);
    int64_t size() const { return static_cast<int64_t>(m_directory.size() + m_parameters.size()); }

    std::string m_directory;
    std::string m_parameters;
    int m_deLines = 0;
    int m_pdLines = 0;
};

namespace detail {

inline void field(std::string& out, long value, int width) {
    char buffer[24];
    int n = std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
    out.append(buffer, static_cast<size_t>(n));
}

inline void record(std::string& out, const std::string& data, char letter, int sequence) {
    out += data;
    out.append(72 - data.size(), ' ');
    out += letter;
    field(out, sequence, 7);
    out += '\n';
}

inline std::string hollerith(const std::string& text) { return std::to_string(text.size()) + "H" + text; }

// A parameter and its delimiter: reals in fixed point without trailing
// zeros ("12.5,", "3.,").
inline void real(std::string& out, double value, char delimiter = ',') {
    char buffer[48];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    char* end = r.ptr;
    while (end[-1] == '0') --end;
    out.append(buffer, static_cast<size_t>(end - buffer));
    out += delimiter;
}

inline void integer(std::string& out, long value, char delimiter = ',') {
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<size_t>(r.ptr - buffer));
    out += delimiter;
}

}  // namespace detail

namespace detail {

inline BoxPatchwork::BoxPatchwork(int n) : n(n) {
    std::unordered_map<long, int> pointIndex;
    auto pointOf = [&](const std::array<int, 3>& x) {
        const long key = (static_cast<long>(x[0]) * (n + 1) + x[1]) * (n + 1) + x[2];
        auto found = pointIndex.emplace(key, static_cast<int>(points.size()) + 1);
        if (found.second) points.push_back(x);
        return found.first->second;
    };
    std::unordered_map<long, int> edgeIndex;
    const long count = static_cast<long>(n + 1) * (n + 1) * (n + 1) + 1;
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;  // b x c is the axis
        for (int sign : {-1, 1}) {
            for (int u = 0; u < n; ++u) {
                for (int v = 0; v < n; ++v) {
                    // Counter-clockwise about the outward normal.
                    const int corners[4][2] = {{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}};
                    Face face{axis, sign, {}, {}};
                    for (int k = 0; k < 4; ++k) {
                        const int* uv = corners[sign > 0 ? k : 3 - k];
                        std::array<int, 3> x{};
                        x[axis] = sign > 0 ? n : 0;
                        x[b] = uv[0];
                        x[c] = uv[1];
                        face.corners[k] = pointOf(x);
                    }
                    for (int k = 0; k < 4; ++k) {
                        const int from = face.corners[k], to = face.corners[(k + 1) % 4];
                        const int low = std::min(from, to), high = std::max(from, to);
                        auto found = edgeIndex.emplace(low * count + high, static_cast<int>(edges.size()) + 1);
                        if (found.second) edges.emplace_back(low, high);
                        face.uses[k] = Use{found.first->second, from == low ? 1 : 0};
                    }
                    faces.push_back(face);
                }
            }
        }
    }
}

}  // namespace detail

// Appends one entity: its Parameter Data record (type first, record
// delimiter last) cut after delimiters into 64-column lines, and its two
// Directory Entry lines. Answers its DE number.
inline int IgesGenerator::add(int type, const std::string& rec, int form, const char* status) {
    const int de = m_deLines + 1;
    const int pointer = m_pdLines + 1;
    int lines = 0;
    for (size_t at = 0; at < rec.size(); ++lines) {
        size_t take = std::min<size_t>(64, rec.size() - at);
        if (at + take < rec.size()) {
            size_t cut = rec.find_last_of(",;", at + take - 1);
            if (cut != std::string::npos && cut >= at) take = cut - at + 1;
        }
        m_parameters.append(rec, at, take);
        m_parameters.append(65 - take, ' ');
        detail::field(m_parameters, de, 7);
        m_parameters += 'P';
        detail::field(m_parameters, ++m_pdLines, 7);
        m_parameters += '\n';
        at += take;
    }
    std::string first, second;
    for (long v : {long(type), long(pointer), 0L, 0L, 0L, 0L, 0L, 0L}) detail::field(first, v, 8);
    first += status;
    for (long v : {long(type), 0L, 0L, long(lines), long(form)}) detail::field(second, v, 8);
    detail::record(m_directory, first, 'D', ++m_deLines);
    detail::record(m_directory, second, 'D', ++m_deLines);
    return de;
}

// A transform, four points, eight lines and an arc, and a trimmed bicubic patch whose
// boundary is a composite of four B-spline curves in its parameter space.
inline void IgesGenerator::addBlock(int block) {
    using detail::integer;
    using detail::real;
    const double x = (block % 100) * 10.0;
    const double y = (block / 100) * 10.0;
    std::string r;

    r = "124,";
    for (double v : {1., 0., 0., x, 0., 1., 0., y, 0., 0., 1.}) real(r, v);
    real(r, 0., ';');
    add(124, r);

    for (int k = 0; k < 4; ++k) {
        r = "116,";
        for (double v : {x + k, y + k, 0.}) real(r, v);
        r += "0;";
        add(116, r);
    }
    for (int k = 0; k < 8; ++k) {
        r = "110,";
        for (double v : {x + k * 2.5, y, 0., x + (k + 1) * 2.5, y + 1.25}) real(r, v);
        real(r, 0., ';');
        add(110, r, 0, "00010000");
    }
    r = "100,0.,";
    for (double v : {x + 5., y + 5., x + 7.5, y + 5., x + 7.5}) real(r, v);
    real(r, y + 5., ';');
    add(100, r);

    int curves[4];
    for (int k = 0; k < 4; ++k) {
        r = "126,9,3,0,0,1,0,0.,0.,0.,0.,";
        for (int i = 1; i <= 6; ++i) real(r, i / 7.0);
        r += "1.,1.,1.,1.,";
        for (int i = 0; i < 10; ++i) r += "1.,";
        for (int i = 0; i < 10; ++i) {
            double t = i / 9.0;
            real(r, k == 0 ? t : k == 1 ? 1. : k == 2 ? 1. - t : 0.);
            real(r, k == 0 ? 0. : k == 1 ? t : k == 2 ? 1. : 1. - t);
            r += "0.,";
        }
        r += "0.,1.,0.,0.,1.;";
        curves[k] = add(126, r, 0, "00010500");
    }
    r = "102,4,";
    for (int k = 0; k < 4; ++k) integer(r, curves[k], k == 3 ? ';' : ',');
    int boundary = add(102, r, 0, "00010500");

    r = "128,7,7,3,3,0,0,1,0,0,";
    for (int pass = 0; pass < 2; ++pass) {
        r += "0.,0.,0.,0.,";
        for (int i = 1; i <= 4; ++i) real(r, i / 5.0);
        r += "1.,1.,1.,1.,";
    }
    for (int i = 0; i < 64; ++i) r += "1.,";
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            real(r, x + i * 1.25);
            real(r, y + j * 1.25);
            real(r, std::sin(i * 0.4) * std::cos(j * 0.3));
        }
    r += "0.,1.,0.,1.;";
    int surface = add(128, r, 0, "00010000");

    r = "142,1,";
    integer(r, surface);
    integer(r, boundary);
    r += "0,1;";
    int onSurface = add(142, r, 0, "00010500");
    r = "144,";
    integer(r, surface);
    r += "1,0,";
    integer(r, onSurface, ';');
    add(144, r);
}

// A vertex list and an edge list over it.
inline void IgesGenerator::addTopologyLists(int block, int vertices) {
    using detail::integer;
    using detail::real;
    std::string r = "502,";
    integer(r, vertices);
    for (int i = 0; i < vertices; ++i) {
        double a = i * 0.001 + block;
        real(r, std::cos(a) * 100.);
        real(r, std::sin(a) * 100.);
        real(r, i * 0.01, i + 1 == vertices ? ';' : ',');
    }
    int list = add(502, r, 1, "00010000");
    const int curve = m_deLines - 1;  // the last entity before the list
    r = "504,";
    integer(r, vertices - 1);
    for (int i = 1; i < vertices; ++i) {
        integer(r, curve);
        integer(r, list);
        integer(r, i);
        integer(r, list);
        integer(r, i + 1, i + 1 == vertices ? ';' : ',');
    }
    add(504, r, 1, "00010000");
}

inline GeneratedFile IgesGenerator::generate(const std::string& path, int64_t targetBytes) {
    IgesGenerator g;
    g.m_directory.reserve(static_cast<size_t>(targetBytes / 2));
    g.m_parameters.reserve(static_cast<size_t>(targetBytes / 2));
    for (int block = 0; g.size() < targetBytes; ++block) {
        g.addBlock(block);
        if (block % 1000 == 999) g.addTopologyLists(block, 10000);
    }
    return g.save(path);
}

inline GeneratedFile IgesGenerator::generateTrimmed(const std::string& path, int surfaces) {
    IgesGenerator g;
    for (int block = 0; block < surfaces; ++block) g.addBlock(block);
    return g.save(path);
}

inline GeneratedFile IgesGenerator::generateAnnotations(const std::string& path, int entities) {
    IgesGenerator g;
    for (int i = 0; i < entities; ++i) {
        const std::string at = std::to_string(i % 1000) + ".";
        if (i % 2 == 0)
            g.add(212, "212,1,5,10.,2.5,1,0.,0.,0,0," + at + "0.,0.," + detail::hollerith("N" + std::to_string(i)) + ";", 0,
                  "00000100");
        else
            g.add(214, "214,3,2.,1.,0.," + at + "0.," + at + "5.,3.,5.,3.,9.;", 1, "00000100");
    }
    return g.save(path);
}

inline GeneratedFile IgesGenerator::generateReferences(const std::string& path, const std::string& name,
                                                       int references) {
    std::string members;
    IgesGenerator g;
    for (int i = 0; i < references; ++i) {
        const int reference = g.add(416, "416," + detail::hollerith(name) + ";", 1);
        members += "," + std::to_string(reference);
    }
    const int definition =
        g.add(308, "308,0," + detail::hollerith("REFS") + "," + std::to_string(references) + members + ";", 0,
              "00000200");
    g.add(408, "408," + std::to_string(definition) + ",0.,0.,0.,1.;");
    return g.save(path);
}

inline GeneratedFile IgesGenerator::generateBoxSolid(const std::string& path, int n) {
    using detail::integer;
    using detail::real;
    const detail::BoxPatchwork box(n);
    IgesGenerator g;
    std::vector<int> lines;
    lines.reserve(box.edges.size());
    for (const auto& e : box.edges) {
        std::string r = "110,";
        for (int end : {e.first, e.second})
            for (int k = 0; k < 3; ++k) real(r, box.point(end)[k], end == e.second && k == 2 ? ';' : ',');
        lines.push_back(g.add(110, r, 0, "00010000"));
    }
    const int vertexList = g.addVertexList(box, 1.0, {0, 0, 0});
    const int edgeList = g.addEdgeList(box, lines, vertexList);
    std::vector<int> faceDes;
    faceDes.reserve(box.faces.size());
    for (const detail::BoxPatchwork::Face& f : box.faces) {
        std::string r = "116,";
        for (int k = 0; k < 3; ++k) real(r, k == f.axis ? box.point(f.corners[0])[k] : 0, k == 2 ? ';' : ',');
        const int point = g.add(116, r, 0, "00010000");
        r = "123,";
        for (int k = 0; k < 3; ++k) real(r, k == f.axis ? f.sign : 0, k == 2 ? ';' : ',');
        const int normal = g.add(123, r, 0, "00010000");
        r = "190,";
        integer(r, point);
        integer(r, normal, ';');
        const int plane = g.add(190, r, 0, "00010000");
        faceDes.push_back(g.addFace(plane, edgeList, f, nullptr));
    }
    g.addSolid(faceDes);
    GeneratedFile out = g.save(path);
    out.solids = 1;
    out.faces = static_cast<int>(faceDes.size());
    return out;
}

// The knots of the generator's cubic B-splines of eight control points, and
// the parameter at which each control point lies (its Greville abscissa:
// control points placed there along a segment make the spline that segment
// in proportion to its parameter).
namespace detail {
constexpr double kCubicKnots[12] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
inline double greville(int i) { return (kCubicKnots[i + 1] + kCubicKnots[i + 2] + kCubicKnots[i + 3]) / 3.0; }
}  // namespace detail

inline void IgesGenerator::addBSplineSolid(int solid, const detail::BoxPatchwork& box) {
    addSolid(addBSplineFaces(solid, box, false));
}

inline std::vector<int> IgesGenerator::addBSplineFaces(int solid, const detail::BoxPatchwork& box, bool open) {
    using detail::real;
    using Point = std::array<double, 3>;
    const double cell = 10.0;
    const double spacing = cell * box.n * 1.5;
    const Point origin = {(solid % 40) * spacing, (solid / 40 % 40) * spacing, (solid / 1600) * spacing};
    auto at = [&](int point) {
        const std::array<int, 3>& x = box.point(point);
        return Point{origin[0] + x[0] * cell, origin[1] + x[1] * cell, origin[2] + x[2] * cell};
    };
    auto knots = [](std::string& r) {
        for (double t : detail::kCubicKnots) real(r, t);
    };
    auto weights = [](std::string& r, int count) {
        for (int i = 0; i < count; ++i) r += "1.,";
    };

    // The edges: cubic splines of eight control points along their segments,
    // from the lower vertex number to the higher.
    std::vector<int> curves;
    curves.reserve(box.edges.size());
    for (const auto& e : box.edges) {
        const Point a = at(e.first), b = at(e.second);
        std::string r = "126,7,3,0,0,1,0,";
        knots(r);
        weights(r, 8);
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) real(r, a[k] + detail::greville(i) * (b[k] - a[k]));
        r += "0.,1.,0.,0.,0.;";
        curves.push_back(add(126, r, 0, "00010000"));
    }
    const int vertexList = addVertexList(box, cell, origin);
    const int edgeList = addEdgeList(box, curves, vertexList);

    // Each face a bicubic patch over its square, the corners 0, 1 and 3 at
    // (0, 0), (1, 0) and (0, 1) (so the surface's normal points out of the
    // box), its inner control points raised outward: the boundary rows stay
    // on the square's sides, which are the edges' segments.
    static const double kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const double pi = std::acos(-1.0);
    std::vector<int> faces;
    faces.reserve(box.faces.size());
    for (const detail::BoxPatchwork::Face& f : box.faces) {
        if (open && f.axis == 2 && f.sign > 0) continue;
        const Point p0 = at(f.corners[0]), p1 = at(f.corners[1]), p3 = at(f.corners[3]);
        std::string r = "128,7,7,3,3,0,0,1,0,0,";
        knots(r);
        knots(r);
        weights(r, 64);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                const double s = detail::greville(i), t = detail::greville(j);
                const double rise = 0.08 * cell * std::sin(pi * i / 7) * std::sin(pi * j / 7);
                for (int k = 0; k < 3; ++k)
                    real(r, p0[k] + s * (p1[k] - p0[k]) + t * (p3[k] - p0[k]) + (k == f.axis ? f.sign * rise : 0));
            }
        r += "0.,1.,0.,1.;";
        const int surface = add(128, r, 0, "00010000");
        // The parameter curve of each side, a cubic Bezier segment in the
        // edge's direction.
        int pcurves[4];
        for (int k = 0; k < 4; ++k) {
            const double* from = kCorners[f.uses[k].orientation ? k : (k + 1) % 4];
            const double* to = kCorners[f.uses[k].orientation ? (k + 1) % 4 : k];
            r = "126,3,3,1,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,";
            weights(r, 4);
            for (int i = 0; i < 4; ++i) {
                real(r, from[0] + i / 3.0 * (to[0] - from[0]));
                real(r, from[1] + i / 3.0 * (to[1] - from[1]));
                r += "0.,";
            }
            r += "0.,1.,0.,0.,1.;";
            pcurves[k] = add(126, r, 0, "00010500");
        }
        faces.push_back(addFace(surface, edgeList, f, pcurves));
    }
    return faces;
}

inline GeneratedFile IgesGenerator::generateSolids(const std::string& path, int64_t targetBytes, int n) {
    const detail::BoxPatchwork box(n);
    IgesGenerator g;
    g.m_directory.reserve(static_cast<size_t>(targetBytes / 4));
    g.m_parameters.reserve(static_cast<size_t>(targetBytes));
    int solids = 0;
    do g.addBSplineSolid(solids++, box);
    while (g.size() < targetBytes);
    GeneratedFile out = g.save(path);
    out.solids = solids;
    out.faces = solids * static_cast<int>(box.faces.size());
    return out;
}

inline GeneratedFile IgesGenerator::generateShellGroups(const std::string& path, int64_t targetBytes, int perGroup,
                                                        int n) {
    const detail::BoxPatchwork box(n);
    IgesGenerator g;
    g.m_directory.reserve(static_cast<size_t>(targetBytes / 4));
    g.m_parameters.reserve(static_cast<size_t>(targetBytes));
    int shells = 0, faces = 0;
    std::vector<int> members;
    auto closeGroup = [&] {
        std::string r = "402,";
        detail::integer(r, static_cast<long>(members.size()));
        for (size_t i = 0; i < members.size(); ++i)
            detail::integer(r, members[i], i + 1 == members.size() ? ';' : ',');
        g.add(402, r, 1);
        members.clear();
    };
    do {
        const std::vector<int> shellFaces = g.addBSplineFaces(shells++, box, true);
        faces += static_cast<int>(shellFaces.size());
        members.push_back(g.addShell(shellFaces, "00010000"));
        if (static_cast<int>(members.size()) == perGroup) closeGroup();
    } while (g.size() < targetBytes || !members.empty());
    GeneratedFile out = g.save(path);
    out.shells = shells;
    out.faces = faces;
    return out;
}

inline int IgesGenerator::addVertexList(const detail::BoxPatchwork& box, double scale, const std::array<double, 3>& origin) {
    std::string r = "502,";
    detail::integer(r, static_cast<long>(box.points.size()));
    for (size_t i = 0; i < box.points.size(); ++i)
        for (int k = 0; k < 3; ++k)
            detail::real(r, origin[k] + box.points[i][k] * scale, i + 1 == box.points.size() && k == 2 ? ';' : ',');
    return add(502, r, 1, "00010000");
}

inline int IgesGenerator::addEdgeList(const detail::BoxPatchwork& box, const std::vector<int>& curves, int vertexList) {
    std::string r = "504,";
    detail::integer(r, static_cast<long>(box.edges.size()));
    for (size_t i = 0; i < box.edges.size(); ++i) {
        detail::integer(r, curves[i]);
        detail::integer(r, vertexList);
        detail::integer(r, box.edges[i].first);
        detail::integer(r, vertexList);
        detail::integer(r, box.edges[i].second, i + 1 == box.edges.size() ? ';' : ',');
    }
    return add(504, r, 1, "00010000");
}

inline int IgesGenerator::addFace(int surface, int edgeList, const detail::BoxPatchwork::Face& f, const int* pcurves) {
    using detail::integer;
    std::string r = "508,4,";
    for (int k = 0; k < 4; ++k) {
        integer(r, 0);
        integer(r, edgeList);
        integer(r, f.uses[k].edge);
        integer(r, f.uses[k].orientation);
        if (pcurves) {
            integer(r, 1);
            integer(r, 1);  // isoparametric
            integer(r, pcurves[k], k == 3 ? ';' : ',');
        } else {
            integer(r, 0, k == 3 ? ';' : ',');
        }
    }
    const int loop = add(508, r, 1, "00010000");
    r = "510,";
    integer(r, surface);
    integer(r, 1);
    integer(r, 1);
    integer(r, loop, ';');
    return add(510, r, 1, "00010000");
}

inline int IgesGenerator::addShell(const std::vector<int>& faces, const char* status) {
    std::string r = "514,";
    detail::integer(r, static_cast<long>(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i) {
        detail::integer(r, faces[i]);
        detail::integer(r, 1, i + 1 == faces.size() ? ';' : ',');
    }
    return add(514, r, 1, status);
}

inline void IgesGenerator::addSolid(const std::vector<int>& faces) {
    using detail::integer;
    const int shell = addShell(faces, "00010000");
    std::string r = "186,";
    integer(r, shell);
    integer(r, 1);
    integer(r, 0, ';');
    add(186, r);
}

inline GeneratedFile IgesGenerator::save(const std::string& path) const {
    const IgesGenerator& g = *this;
    using detail::hollerith;
    std::string head;
    detail::record(head, "Generated for the benchmarks of the IGES translator.", 'S', 1);
    const std::string global = "1H,,1H;," + hollerith("BENCH") + "," + hollerith("generated.igs") + "," +
                               hollerith("Vandu bench generator") + "," + hollerith("1.0") + ",32,38,6,308,15," +
                               hollerith("BENCH") + ",1.,2,2HMM,1,0.1," + hollerith("20240101.120000") +
                               ",0.0001,10000.," + hollerith("bench") + "," + hollerith("vandu") + ",11,0," +
                               hollerith("20240101.120000") + ";";
    int globalLines = 0;
    for (size_t at = 0; at < global.size(); at += 72)
        detail::record(head, global.substr(at, 72), 'G', ++globalLines);
    std::string counts = "S      1G";
    detail::field(counts, globalLines, 7);
    counts += 'D';
    detail::field(counts, g.m_deLines, 7);
    counts += 'P';
    detail::field(counts, g.m_pdLines, 7);
    std::string tail;
    detail::record(tail, counts, 'T', 1);

    GeneratedFile out;
    out.path = path;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return out;
    const std::string* parts[] = {&head, &g.m_directory, &g.m_parameters, &tail};
    for (const std::string* part : parts) std::fwrite(part->data(), 1, part->size(), f);
    if (std::fclose(f) != 0) return out;
    out.bytes = static_cast<int64_t>(head.size() + g.m_directory.size() + g.m_parameters.size() + tail.size());
    out.entities = g.m_deLines / 2;
    out.parameterLines = g.m_pdLines;
    return out;
}

}  // namespace vandu_bench
