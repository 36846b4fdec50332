// What the topology tests share: curves, vertex lists and edge lists of a
// composed file read through the factory, and a guard that unhooks the tags
// a test made and empties the shell's lookups, so no cycle outlives a test.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_dat_ent/iges_vertlist_502.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_solid_handles.h"

namespace tplgy_test {

struct File {
    explicit File(const vandu_test::IgesComposer& c) : file(c) {}
    iges_curveHandle curve(int de) { return get_new_iges_curve(de, file.scan); }
    iges_vertlist_502Handle vertices(int de) { return kivoHandleCast<iges_vertlist_502>(get_new_iges_entity(de, file.scan)); }
    iges_edgelist_504Handle edges(int de) { return kivoHandleCast<iges_edgelist_504>(get_new_iges_entity(de, file.scan)); }
    vandu_test::ComposedFile file;
};

// The curves the edge and coedge tests are made on: lines, a copious data
// curve that gives no kernel curve (a centre line, form 20), a degree-1
// B-spline over [0, 2] from (0,0,0) to (2,0,0), a line for the parameter
// plane, a vertex list with two points at equal coordinates, and copious
// paths that become B-splines (form 12 in space, form 11 in a plane).
struct Curves {
    Curves() {
        unit = c.add(110, "0.,0.,0.,1.,0.,0.");
        tiny = c.add(110, "0.,0.,0.,5.E-7,0.,0.");
        micro = c.add(110, "0.,0.,0.,1.E-6,0.,0.");
        other = c.add(110, "1.,0.,0.,1.,2.,0.");
        centre = c.add(106, "1,2,0.,0.,0.,1.,1.", 20);
        points = c.add(502, "3,0.,0.,0.,0.,0.,0.,1.,0.,0.", 1);
        spline = c.add(126, "1,1,0,0,1,0,0.,0.,2.,2.,1.,1.,0.,0.,0.,2.,0.,0.,0.,2.,0.,0.,1.");
        uvLine = c.add(110, "0.,0.,0.,1.,1.,0.");
        path = c.add(106, "2,3,0.,0.,0.,1.,0.,0.,1.,1.,0.", 12);
        uvPath = c.add(106, "1,3,0.,0.,0.,1.,0.,1.,1.", 11);
    }
    vandu_test::IgesComposer c;
    int unit, tiny, micro, other, centre, points, spline, uvLine, path, uvPath;
};

// Starts with empty lookups; at the end unhooks every edge and coedge kept
// and empties the lookups again.
class Tree {
public:
    Tree() { IGES_ShellTag::emptyLookups(); }
    ~Tree() {
        for (const IGES_CoedgeTagHandle& c : coedges) c->unHook();
        for (const IGES_EdgeTagHandle& e : edges) e->unHook();
        IGES_ShellTag::emptyLookups();
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    const IGES_EdgeTagHandle& keep(const IGES_EdgeTagHandle& e) {
        edges.push_back(e);
        return e;
    }
    const IGES_CoedgeTagHandle& keep(const IGES_CoedgeTagHandle& c) {
        coedges.push_back(c);
        return c;
    }

    std::vector<IGES_EdgeTagHandle> edges;
    std::vector<IGES_CoedgeTagHandle> coedges;
};

// The closed cube: each edge of the shell with a ring of two coedges of
// opposite sense that name each other; each of the eight vertices with
// three edges.
inline void expectClosed(const IGES_ShellTagHandle& shell) {
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = shell->getEdges();
    ASSERT_EQ(edges.Count(), 12);
    std::set<const IGES_VertexTag*> vertices;
    for (const IGES_EdgeTagHandle& e : edges) {
        ASSERT_EQ(e->getNumberOfCoedges(), 2);
        const IGES_CoedgeTagHandle a = e->getCoedgeAt(0), b = e->getCoedgeAt(1);
        EXPECT_EQ(a->getPartner(), b);
        EXPECT_EQ(b->getPartner(), a);
        EXPECT_NE(a->isForward(), b->isForward());
        vertices.insert(e->getStartVertex().get());
        vertices.insert(e->getEndVertex().get());
    }
    EXPECT_EQ(vertices.size(), 8u);
    for (const IGES_VertexTag* v : vertices) EXPECT_EQ(v->getNumberOfEdges(), 3);
}

}  // namespace tplgy_test
