/*
 * Turns a named description into an IGES solid, reads it back as a body and finds the resulting
 * tags by name. The layout calls only record points, edges and faces. The tree's constructor
 * writes them from the vertices up to the solid, because an entity refers to others by the DE
 * numbers given out when those were added. It then scans the file, builds the body and walks it
 * side by side with the layout to fill the maps that the lookups read. The ready-made layouts
 * derive their loops from vertex cycles.
 */
#include "support/tag_tree_builder.h"

#include <algorithm>
#include <cstdio>

#include "support/brep_cube.h"

#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_solid_handles.h"

namespace vandu_test {

namespace {

// Every digit the positions carry: the cases lie a few FuzzPos apart.
std::string num(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17G", v);
    std::string out = text;
    // The point has to stand before the exponent: 2 becomes "2." and 1E+20 becomes "1.E+20".
    if (out.find('.') == std::string::npos) {
        const size_t e = out.find('E');
        out.insert(e == std::string::npos ? out.size() : e, ".");
    }
    return out;
}
std::string num(int v) { return std::to_string(v); }

const char* kPhysical = "00010000";

// Gives the 0-based position of the first item with that name, or -1 without one. The lists in the
// file count from 1, so callers add 1 when they write it.
template <class Item>
int indexOf(const std::vector<Item>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

TagTreeLayout& TagTreeLayout::point(const std::string& name, double x, double y, double z) {
    points.push_back(Point{name, x, y, z});
    return *this;
}

// Only the names are kept; positions are looked up when the tree is built, so the points may be
// added later than the line.
TagTreeLayout& TagTreeLayout::line(const std::string& name, const std::string& from, const std::string& to) {
    edges.push_back(Edge{name, from, to, false, 0, 0});
    return *this;
}

TagTreeLayout& TagTreeLayout::circle(const std::string& name, const std::string& from, const std::string& to, double cx,
                                 double cy) {
    edges.push_back(Edge{name, from, to, true, cx, cy});
    return *this;
}

TagTreeLayout& TagTreeLayout::face(const std::string& name, const std::vector<Loop>& loops, bool forward) {
    faces.push_back(Face{name, loops, forward});
    return *this;
}

TagTree::TagTree(const TagTreeLayout& layout) {
    IgesComposer& c = m_composer;
    std::string vp = num(static_cast<int>(layout.points.size()));
    for (const TagTreeLayout::Point& p : layout.points) vp += "," + num(p.x) + "," + num(p.y) + "," + num(p.z);
    const int verts = c.add(502, vp, 1, kPhysical);

    // Each edge end must name a point of the layout, as the index is used without a check.
    auto pointAt = [&](const std::string& name) { return layout.points[static_cast<size_t>(indexOf(layout.points, name))]; };
    std::string ep = num(static_cast<int>(layout.edges.size()));
    for (const TagTreeLayout::Edge& e : layout.edges) {
        const TagTreeLayout::Point a = pointAt(e.from), b = pointAt(e.to);
        // A circle is written as z, centre, start and end. Start and end are both the position of
        // `from`, which makes the arc a full turn: from (1,0,0) about (0,0) gives
        // "0.,0.,0.,1.,0.,1.,0.". The position of `to` plays no part in the curve; it only enters
        // the edge list below as the end vertex.
        const int curve = e.circle ? c.add(100, num(a.z) + "," + num(e.cx) + "," + num(e.cy) + "," + num(a.x) + "," +
                                                    num(a.y) + "," + num(a.x) + "," + num(a.y), 0, kPhysical)
                                   : c.add(110, num(a.x) + "," + num(a.y) + "," + num(a.z) + "," + num(b.x) + "," +
                                                    num(b.y) + "," + num(b.z), 0, kPhysical);
        ep += "," + num(curve) + "," + num(verts) + "," + num(indexOf(layout.points, e.from) + 1) + "," + num(verts) + "," +
              num(indexOf(layout.points, e.to) + 1);
    }
    const int edgeList = c.add(504, ep, 1, kPhysical);

    std::map<int, std::string> faceByDE;
    std::string sp = num(static_cast<int>(layout.faces.size()));
    for (const TagTreeLayout::Face& f : layout.faces) {
        // The faces all lie on the plane z = 0, wherever their edges run. The tree is exact in how
        // its tags connect, not in how curves fit surfaces.
        const int point = c.add(116, "0.,0.,0.");
        const int normal = c.add(123, "0.,0.,1.", 0, kPhysical);
        const int plane = c.add(190, num(point) + "," + num(normal), 0, kPhysical);
        std::string fp = num(plane) + "," + num(static_cast<int>(f.loops.size())) + ",1";
        for (const TagTreeLayout::Loop& loop : f.loops) {
            std::string lp = num(static_cast<int>(loop.size()));
            // An entry is the edge type 0, the edge list, the 1-based edge, the orientation and a
            // count of 0 parameter curves. The third edge run backwards ends in ",3,0,0".
            for (const TagTreeLayout::Entry& entry : loop)
                lp += ",0," + num(edgeList) + "," + num(indexOf(layout.edges, entry.edge) + 1) + "," +
                      (entry.forward ? "1" : "0") + ",0";
            const int de = c.add(508, lp, 1, kPhysical);
            m_loopDEs[f.name].push_back(de);
            fp += "," + num(de);
        }
        ComposedEntity face = composedEntity(510, fp, kPhysical, 1);
        const int de = c.addEntity(face);
        faceByDE[de] = f.name;
        sp += "," + num(de) + "," + (f.forward ? "1" : "0");
    }
    const int shell = c.add(514, sp, 1, kPhysical);
    const int solid = c.add(186, num(shell) + ",1,0");

    // The composer must be complete by now. The file is declared ahead of the body in the class,
    // so the body is destroyed first and the scan outlasts it.
    m_file.reset(new ComposedFile(c));
    m_body = Iges_SolidBodyHandle(new Iges_SolidBody(get_new_iges_entity(solid, m_file->scan)));

    for (const IGES_FaceTagHandle& face : m_body->getFaces()) {
        // Faces are matched by DE number, so the order in which the body lists them does not
        // matter. Loops and coedges below are matched by position instead, and rely on the tags
        // keeping the order of the file.
        const auto found = faceByDE.find(face->getIGESEntity()->DE_line());
        if (found == faceByDE.end()) continue;
        m_faces[found->second] = face;
        const TagTreeLayout::Face& f = layout.faces[static_cast<size_t>(indexOf(layout.faces, found->second))];
        for (size_t i = 0; i < f.loops.size(); ++i) {
            const IGES_LoopTagHandle loop = face->getLoopAt(static_cast<int>(i));
            if (!loop) continue;
            for (size_t k = 0; k < f.loops[i].size(); ++k) {
                const TagTreeLayout::Entry& entry = f.loops[i][k];
                const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(static_cast<int>(k));
                if (!coedge) continue;
                if (!entry.coedge.empty()) m_coedges[entry.coedge] = coedge;
                const IGES_EdgeTagHandle edge = coedge->getEdge();
                // An edge is met once for each coedge on it; the first meeting records the edge
                // and its vertices.
                if (!edge || m_edges.count(entry.edge)) continue;
                m_edges[entry.edge] = edge;
                const TagTreeLayout::Edge& e = layout.edges[static_cast<size_t>(indexOf(layout.edges, entry.edge))];
                // Start belongs to `from` and end to `to`, whichever way the coedge runs. Emplace
                // keeps the tag already stored, so a point shared by several edges answers with
                // the vertex of the first edge walked.
                m_vertices.emplace(e.from, edge->getStartVertex());
                m_vertices.emplace(e.to, edge->getEndVertex());
            }
        }
    }
}

TagTree::~TagTree() {
    if (m_body) m_body->unHook();
}

namespace {

template <class Handle>
Handle lookUp(const std::map<std::string, Handle>& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? Handle() : found->second;
}

}  // namespace

IGES_VertexTagHandle TagTree::vertex(const std::string& point) const { return lookUp(m_vertices, point); }
IGES_EdgeTagHandle TagTree::edge(const std::string& name) const { return lookUp(m_edges, name); }
IGES_CoedgeTagHandle TagTree::coedge(const std::string& name) const { return lookUp(m_coedges, name); }
IGES_FaceTagHandle TagTree::face(const std::string& name) const { return lookUp(m_faces, name); }

IGES_LoopTagHandle TagTree::loop(const std::string& face, int index) const {
    const IGES_FaceTagHandle f = this->face(face);
    return f ? f->getLoopAt(index) : IGES_LoopTagHandle();
}

IGES_ShellTagHandle TagTree::shell() const {
    const IGES_LumpTagHandle l = lump();
    return l ? l->getShellAt(0) : IGES_ShellTagHandle();
}

// Answers 0, which is no DE number, for an unknown face or an index out of range.
int TagTree::loopDE(const std::string& face, int index) const {
    const auto found = m_loopDEs.find(face);
    if (found == m_loopDEs.end() || index < 0 || index >= static_cast<int>(found->second.size())) return 0;
    return found->second[static_cast<size_t>(index)];
}

TagTreeLayout cycleLayout(const std::vector<std::vector<double>>& points, const std::vector<std::pair<int, int>>& edges,
                      const std::vector<std::vector<int>>& cycles, const std::string& reversed) {
    TagTreeLayout layout;
    for (size_t i = 0; i < points.size(); ++i) layout.point("p" + num(static_cast<int>(i) + 1), points[i][0], points[i][1], points[i][2]);
    for (size_t i = 0; i < edges.size(); ++i)
        layout.line("e" + num(static_cast<int>(i) + 1), "p" + num(edges[i].first), "p" + num(edges[i].second));
    for (size_t f = 0; f < cycles.size(); ++f) {
        const std::string name = "f" + num(static_cast<int>(f));
        const std::vector<int>& cycle = cycles[f];
        TagTreeLayout::Loop loop;
        for (size_t k = 0; k < cycle.size(); ++k) {
            // The modulo closes the cycle: the last vertex pairs with the first.
            const int a = cycle[k], b = cycle[(k + 1) % cycle.size()];
            // Edges are searched in both directions. In the tetrahedron, cycle 1, 3, 2 gives e2
            // forward (1 to 3), e4 backward (3 to 2) and e1 backward (2 to 1). A pair of vertices
            // without an edge adds no entry.
            for (size_t e = 0; e < edges.size(); ++e) {
                const bool along = edges[e].first == a && edges[e].second == b;
                const bool against = edges[e].first == b && edges[e].second == a;
                if (along || against)
                    loop.push_back(TagTreeLayout::Entry{"e" + num(static_cast<int>(e) + 1), along,
                                                      name + "c" + num(static_cast<int>(k))});
            }
        }
        if (name == reversed) {
            // Both steps are needed for the loop to stay connected: e2, e4, e1 from the example
            // becomes e1, e4, e2, all toggled, and runs 1, 2, 3, 1. Coedge names move with their
            // entries, so f0c2 then comes first.
            std::reverse(loop.begin(), loop.end());
            for (TagTreeLayout::Entry& entry : loop) entry.forward = !entry.forward;
        }
        layout.face(name, {loop});
    }
    return layout;
}

// The cube's index tables are passed on unchanged, so they have to count vertices from 1 as the
// point names do.
TagTreeLayout boxLayout(const std::string& reversed) {
    std::vector<std::vector<double>> points;
    for (const auto& v : CubeFile::kVertices) points.push_back({v[0], v[1], v[2]});
    std::vector<std::pair<int, int>> edges;
    for (const auto& e : CubeFile::kEdges) edges.emplace_back(e[0], e[1]);
    std::vector<std::vector<int>> cycles;
    for (const auto& c : CubeFile::kFaceCycles) cycles.push_back({c[0], c[1], c[2], c[3]});
    return cycleLayout(points, edges, cycles, reversed);
}

// The cycles run through each of the six edges once in either direction. Reversing one face makes
// its three edges run the same way twice.
TagTreeLayout tetraLayout(const std::string& reversed) {
    return cycleLayout({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
                     {{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 1, 4}}, reversed);
}

// An empty loop passes. With a list c0, c1, c2, a ring that closes early from c1 to c0 fails at
// the third step, and one that goes on past c2 or ends there in an empty handle fails the last
// comparison. A single coedge must therefore be its own next. The previous links are checked along
// the way.
bool ringFollowsList(const IGES_LoopTagHandle& loop) {
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
    if (coedges.IsEmpty()) return true;
    IGES_CoedgeTagHandle at = coedges[0];
    for (int i = 0; i < coedges.Count(); ++i) {
        if (!at || at != coedges[i]) return false;
        if (at->getNext() && at->getNext()->getPrevious() != at) return false;
        at = at->getNext();
    }
    return at == coedges[0];
}

}  // namespace vandu_test
