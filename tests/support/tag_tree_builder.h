// A builder of tag trees of an exact shape for the repair tests: named
// points (several may share one position, each a distinct vertex tag),
// edges as lines or full circles between named points, and faces whose
// loops list (edge, orientation) entries in the order given. The
// description is composed as a manifold solid (one 502, one 504, a 190
// plane, 508 loops and a 510 per face, one 514, the 186), read, and built
// through the real builders into a solid body; the tags come back by the
// names the description gave.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_tplgy/iges_solidbody.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace vandu_test {

struct TagTreeLayout {
    // One entry of a loop: the edge, whether the coedge runs with it, and
    // the name its coedge is found by (none when empty).
    struct Entry {
        std::string edge;
        bool forward = true;
        std::string coedge;
    };
    using Loop = std::vector<Entry>;

    static Entry fwd(const std::string& edge, const std::string& coedge = "") { return Entry{edge, true, coedge}; }
    static Entry rev(const std::string& edge, const std::string& coedge = "") { return Entry{edge, false, coedge}; }

    TagTreeLayout& point(const std::string& name, double x, double y, double z);
    // A line from the one point's position to the other's.
    TagTreeLayout& line(const std::string& name, const std::string& from, const std::string& to);
    // A full circle about (cx, cy) in the plane z of `from`, from and back to
    // that point's position; its end vertex is `to`, wherever it lies.
    TagTreeLayout& circle(const std::string& name, const std::string& from, const std::string& to, double cx, double cy);
    // A face whose loops list their entries in the order given (the first
    // loop outer); `forward` is its orientation flag in the shell.
    TagTreeLayout& face(const std::string& name, const std::vector<Loop>& loops, bool forward = true);

    struct Point {
        std::string name;
        double x, y, z;
    };
    struct Edge {
        std::string name, from, to;
        bool circle;
        double cx, cy;
    };
    struct Face {
        std::string name;
        std::vector<Loop> loops;
        bool forward;
    };
    std::vector<Point> points;
    std::vector<Edge> edges;
    std::vector<Face> faces;
};

// The built tree. The body is unhooked when the tree goes, so no cycle of
// handles outlives a test.
class TagTree {
public:
    explicit TagTree(const TagTreeLayout& layout);
    ~TagTree();
    TagTree(const TagTree&) = delete;
    TagTree& operator=(const TagTree&) = delete;

    // Empty handles for names the tree does not know. A point names the
    // vertex tag of the edge ends composed at it; an edge its tag through
    // the first coedge on it.
    IGES_VertexTagHandle vertex(const std::string& point) const;
    IGES_EdgeTagHandle edge(const std::string& name) const;
    IGES_CoedgeTagHandle coedge(const std::string& name) const;
    IGES_FaceTagHandle face(const std::string& name) const;
    IGES_LoopTagHandle loop(const std::string& face, int index = 0) const;

    Iges_SolidBody& body() const { return *m_body; }
    Iges_SolidBodyHandle bodyHandle() const { return m_body; }
    IGES_LumpTagHandle lump() const { return m_body->getLumpAt(0); }
    IGES_ShellTagHandle shell() const;
    // The scanned file, for entities the tests read themselves (the DE of
    // loop `index` of a face by loopDE).
    ComposedFile& file() const { return *m_file; }
    int loopDE(const std::string& face, int index = 0) const;

private:
    IgesComposer m_composer;
    std::unique_ptr<ComposedFile> m_file;
    Iges_SolidBodyHandle m_body;
    std::map<std::string, IGES_VertexTagHandle> m_vertices;
    std::map<std::string, IGES_EdgeTagHandle> m_edges;
    std::map<std::string, IGES_CoedgeTagHandle> m_coedges;
    std::map<std::string, IGES_FaceTagHandle> m_faces;
    std::map<std::string, std::vector<int>> m_loopDEs;
};

// A closed polyhedron described: points p1 .. pn, lines e1 .. em between the
// 1-based points of `edges`, faces f0 .. whose loops run through the vertex
// cycles (each entry forward when its edge runs that way), coedge k of face
// i named "f<i>c<k>". The face named `reversed` lists its loop the other way
// round (entries in reverse order, orientations toggled).
TagTreeLayout cycleLayout(const std::vector<std::vector<double>>& points, const std::vector<std::pair<int, int>>& edges,
                      const std::vector<std::vector<int>>& cycles, const std::string& reversed = "");
// The tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1) so described, faces
// outward.
TagTreeLayout tetraLayout(const std::string& reversed = "");

// The unit cube of brep_cube.h described: points p1 .. p8, lines e1 .. e12,
// faces f0 .. f5 (bottom, top, front, right, back, left) whose loops run
// through the outward vertex cycles, coedge k of face i named "f<i>c<k>".
// The face named `reversed` lists its loop the other way round (entries in
// reverse order, orientations toggled).
TagTreeLayout boxLayout(const std::string& reversed = "");

// The loop's coedges walked through next from its first one, as many steps
// as the list is long: true when the walk visits the list in order and comes
// back to the first.
bool ringFollowsList(const IGES_LoopTagHandle& loop);

}  // namespace vandu_test
