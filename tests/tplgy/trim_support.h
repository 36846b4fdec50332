// What the trim-loop and free-face tests share: a composed file of curves
// and surfaces, a face on one of its surfaces, and the loops the test made,
// unhooked with the face at the end so that no cycle outlives a test.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/surface_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace trim_test {

using vandu_test::reals;

// A DE number as Parameter Data text.
inline std::string de(int n) { return std::to_string(n); }

// The B-spline surface 128 of degree 1 in u and `vDegree` in v over the
// unit square of z = 0, parameters equal to x and y.
inline std::string unitPatch(int vDegree) {
    std::string s = "1," + std::to_string(vDegree) + ",1," + std::to_string(vDegree) + ",0,0,1,0,0,0.,0.,1.,1.";
    for (int i = 0; i <= vDegree; ++i) s += ",0.";
    for (int i = 0; i <= vDegree; ++i) s += ",1.";
    for (int i = 0; i < 2 * (vDegree + 1); ++i) s += ",1.";
    for (int j = 0; j <= vDegree; ++j) {
        const double v = static_cast<double>(j) / vDegree;
        s += "," + reals({0.0, v, 0.0, 1.0, v, 0.0});
    }
    return s + ",0.,1.,0.,1.";
}

struct Scene {
    Scene() { IGES_ShellTag::emptyLookups(); }
    ~Scene() {
        for (const IGES_LoopTagHandle& l : loops) l->unHook();
        for (const IGES_CoedgeTagHandle& c : coedges) c->unHook();
        if (face) face->unHook();
        IGES_ShellTag::emptyLookups();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int line(double x0, double y0, double x1, double y1, double z = 0.0) {
        return c.add(110, reals({x0, y0, z, x1, y1, z}));
    }
    int line3(double x0, double y0, double z0, double x1, double y1, double z1) {
        return c.add(110, reals({x0, y0, z0, x1, y1, z1}));
    }
    int composite(const std::vector<int>& members) { return c.add(102, vandu_test::pointerList(members)); }
    int patch(int vDegree = 1) { return c.add(128, unitPatch(vDegree)); }

    // Composes and scans the file; add nothing after it.
    void read() { file.reset(new vandu_test::ComposedFile(c)); }
    iges_curveHandle curve(int de) { return get_new_iges_curve(de, file->scan); }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file->scan); }
    iges_surfaceHandle surface(int de) { return get_new_iges_surface(de, file->scan); }
    // The last entity a unit patch: composes it, reads the file and puts the
    // face on it; answers its DE.
    int readOnPatch(int vDegree = 1) {
        const int de = patch(vDegree);
        read();
        onSurface(de);
        return de;
    }

    // The face the loops lie on: its entity the surface, with a surface tag
    // on it and nothing built.
    void onSurface(int de) { onSurface(surface(de)); }
    void onSurface(const iges_surfaceHandle& s) {
        face = IGES_FaceTagHandle(
            new IGES_FaceTag(IGES_SurfaceTagHandle(new IGES_SurfaceTag(s, false)), iges_entityHandle(s)));
    }
    // A loop built from the entity, kept for unhooking.
    IGES_LoopTagHandle loop(int de, bool outer = true) { return keep(IGES_LoopTag::make(entity(de), face, outer)); }
    // A loop with its fields only, for the members that test curve lists.
    IGES_LoopTagHandle bare(const iges_entityHandle& e = iges_entityHandle()) {
        return keep(IGES_LoopTagHandle(new IGES_LoopTag(e, face, true)));
    }
    const IGES_LoopTagHandle& keep(const IGES_LoopTagHandle& l) {
        loops.push_back(l);
        return l;
    }

    KIVOSequenceBaseCurveHandle tag3(int de) {
        return KIVOSequenceBaseCurveHandle(new IGES_CurveTag(curve(de), false, false));
    }
    KIVOSequenceBaseCurveHandle tag2(int de) { return KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(curve(de))); }
    IGES_LoopTag::CurveList tags3(const std::vector<int>& des) {
        IGES_LoopTag::CurveList out;
        for (int de : des) out.Add(tag3(de));
        return out;
    }
    IGES_LoopTag::CurveList tags2(const std::vector<int>& des) {
        IGES_LoopTag::CurveList out;
        for (int de : des) out.Add(tag2(de));
        return out;
    }
    KIVODynamicArray<iges_curveHandle> curves(const std::vector<int>& des) {
        KIVODynamicArray<iges_curveHandle> out;
        for (int de : des) out.Add(curve(de));
        return out;
    }

    vandu_test::IgesComposer c;
    std::unique_ptr<vandu_test::ComposedFile> file;
    IGES_FaceTagHandle face;
    std::vector<IGES_LoopTagHandle> loops;
    // Coedges made outside a loop's array, unhooked at the end.
    std::vector<IGES_CoedgeTagHandle> coedges;
};

inline double dist(const KIVOPoint3D& a, const KIVOPoint3D& b) { return (a - b).Length(); }

inline KIVOPoint3D startOf(const KIVOSequenceBaseCurveHandle& h) {
    const IGES_CurveTag* c = IGES_CurveTag::getTagPointer(h);
    return c->eval(c->getDomain().low(), nullptr);
}
inline KIVOPoint3D endOf(const KIVOSequenceBaseCurveHandle& h) {
    const IGES_CurveTag* c = IGES_CurveTag::getTagPointer(h);
    return c->eval(c->getDomain().high(), nullptr);
}

// Walking next from every coedge comes back after as many steps as the loop
// has coedges, and previous undoes next.
inline bool isRing(const IGES_LoopTagHandle& loop) {
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
    const int n = coedges.Count();
    for (const IGES_CoedgeTagHandle& start : coedges) {
        IGES_CoedgeTagHandle c = start;
        for (int i = 0; i < n; ++i) {
            if (!c || !c->getNext() || c->getNext()->getPrevious() != c) return false;
            c = c->getNext();
            if (i < n - 1 && c == start) return false;
        }
        if (c != start) return false;
    }
    return true;
}

// A face of the entity built by InitTrimFace (or one built already),
// unhooked at the end with the lookups emptied.
struct BuiltFace {
    explicit BuiltFace(const iges_entityHandle& entity) : face(new IGES_FaceTag(entity, true)) { face->InitTrimFace(); }
    explicit BuiltFace(const IGES_FaceTagHandle& f) : face(f) {}
    ~BuiltFace() {
        face->unHook();
        IGES_ShellTag::emptyLookups();
    }
    BuiltFace(const BuiltFace&) = delete;
    BuiltFace& operator=(const BuiltFace&) = delete;
    IGES_FaceTagHandle face;
};

// Hands every root of the corpus files whose type `wanted` accepts to
// `visit`, traced with its file and DE.
template <class Wanted, class Visit>
void forEachCorpusRoot(Wanted wanted, Visit visit) {
    for (const std::string& name : vandu_test::corpusFiles()) {
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        if (api_iges_read(path.c_str(), 0, count, roots) != 1) continue;
        for (const iges_entityHandle& root : roots) {
            if (!root || !wanted(root->entity_id())) continue;
            SCOPED_TRACE(name + " DE " + std::to_string(root->DE_line()));
            visit(root);
        }
    }
}

// Builds the face of every root of the corpus files whose type `wanted`
// accepts and hands each valid one to `check`; answers how many were valid.
template <class Wanted, class Check>
int forEachCorpusFace(Wanted wanted, Check check) {
    int faces = 0;
    forEachCorpusRoot(wanted, [&](const iges_entityHandle& root) {
        BuiltFace b(root);
        if (!b.face->isValidFace()) return;
        ++faces;
        check(b.face);
    });
    return faces;
}

}  // namespace trim_test
