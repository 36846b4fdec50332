// Generator of large valid IGES files for the benchmarks: wireframe curves
// and their transforms, B-spline curves and surfaces, trimmed surfaces with
// their boundaries, and vertex and edge lists whose Parameter Data runs to
// thousands of lines; or general notes and leaders only; or an assembly of
// cube parts (assembly_generator.h). Fixed 80-column
// form, LF line ends. Header-only: every
// bench/*.cpp is an executable of its own.
#pragma once

#include <algorithm>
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
};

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
    // One closed manifold solid 186: the box [0, n]^3 whose six sides are
    // grids of n x n unit square faces, each on a plane 190 of its own, with
    // one loop over one edge list of lines and one vertex list; 6 n^2 faces,
    // every edge used by two of them in opposite senses.
    static GeneratedFile generateBoxSolid(const std::string& path, int n);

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

inline GeneratedFile IgesGenerator::generateBoxSolid(const std::string& path, int n) {
    using detail::integer;
    using detail::real;
    struct Point {
        int x[3];
    };
    // The surface points of the box grid, numbered in the order first met.
    std::vector<Point> points;
    std::unordered_map<long, int> pointIndex;
    auto pointOf = [&](const int (&x)[3]) {
        const long key = (static_cast<long>(x[0]) * (n + 1) + x[1]) * (n + 1) + x[2];
        auto found = pointIndex.emplace(key, static_cast<int>(points.size()) + 1);
        if (found.second) points.push_back(Point{{x[0], x[1], x[2]}});
        return found.first->second;
    };
    // The edges between two points (start the lower number), by pair.
    std::vector<std::pair<int, int>> edges;
    std::unordered_map<long, int> edgeIndex;
    struct Use {
        int edge, orientation;
    };
    struct Face {
        int axis, sign;
        double origin[3];
        Use uses[4];
    };
    std::vector<Face> faces;
    const long count = static_cast<long>(n + 1) * (n + 1) * (n + 1) + 1;
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;  // b x c is the axis
        for (int sign : {-1, 1}) {
            for (int u = 0; u < n; ++u) {
                for (int v = 0; v < n; ++v) {
                    // Counter-clockwise about the outward normal.
                    const int corners[4][2] = {{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}};
                    int ids[4];
                    for (int k = 0; k < 4; ++k) {
                        const int* uv = corners[sign > 0 ? k : 3 - k];
                        int x[3];
                        x[axis] = sign > 0 ? n : 0;
                        x[b] = uv[0];
                        x[c] = uv[1];
                        ids[k] = pointOf(x);
                    }
                    Face face{axis, sign, {0, 0, 0}, {}};
                    face.origin[axis] = sign > 0 ? n : 0;
                    for (int k = 0; k < 4; ++k) {
                        const int from = ids[k], to = ids[(k + 1) % 4];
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

    IgesGenerator g;
    std::vector<int> lines;
    lines.reserve(edges.size());
    for (const auto& e : edges) {
        std::string r = "110,";
        for (int end : {e.first, e.second})
            for (int k = 0; k < 3; ++k)
                real(r, points[static_cast<size_t>(end - 1)].x[k], end == e.second && k == 2 ? ';' : ',');
        lines.push_back(g.add(110, r, 0, "00010000"));
    }
    std::string r = "502,";
    integer(r, static_cast<long>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        for (int k = 0; k < 3; ++k) real(r, points[i].x[k], i + 1 == points.size() && k == 2 ? ';' : ',');
    const int vertexList = g.add(502, r, 1, "00010000");
    r = "504,";
    integer(r, static_cast<long>(edges.size()));
    for (size_t i = 0; i < edges.size(); ++i) {
        integer(r, lines[i]);
        integer(r, vertexList);
        integer(r, edges[i].first);
        integer(r, vertexList);
        integer(r, edges[i].second, i + 1 == edges.size() ? ';' : ',');
    }
    const int edgeList = g.add(504, r, 1, "00010000");
    std::vector<int> faceDes;
    faceDes.reserve(faces.size());
    for (const Face& f : faces) {
        r = "116,";
        for (int k = 0; k < 3; ++k) real(r, f.origin[k], k == 2 ? ';' : ',');
        const int point = g.add(116, r, 0, "00010000");
        r = "123,";
        for (int k = 0; k < 3; ++k) real(r, k == f.axis ? f.sign : 0, k == 2 ? ';' : ',');
        const int normal = g.add(123, r, 0, "00010000");
        r = "190,";
        integer(r, point);
        integer(r, normal, ';');
        const int plane = g.add(190, r, 0, "00010000");
        r = "508,4,";
        for (int k = 0; k < 4; ++k) {
            integer(r, 0);
            integer(r, edgeList);
            integer(r, f.uses[k].edge);
            integer(r, f.uses[k].orientation);
            integer(r, 0, k == 3 ? ';' : ',');
        }
        const int loop = g.add(508, r, 1, "00010000");
        r = "510,";
        integer(r, plane);
        integer(r, 1);
        integer(r, 1);
        integer(r, loop, ';');
        faceDes.push_back(g.add(510, r, 1, "00010000"));
    }
    r = "514,";
    integer(r, static_cast<long>(faceDes.size()));
    for (size_t i = 0; i < faceDes.size(); ++i) {
        integer(r, faceDes[i]);
        integer(r, 1, i + 1 == faceDes.size() ? ';' : ',');
    }
    const int shell = g.add(514, r, 1, "00010000");
    r = "186,";
    integer(r, shell);
    integer(r, 1);
    integer(r, 0, ';');
    g.add(186, r);
    return g.save(path);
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
