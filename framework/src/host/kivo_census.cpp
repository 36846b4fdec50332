#include "kivo/host/kivo_census.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/assembly/kivo_assembly_walk.h"
#include "kivo/base/kivo_hash.h"
#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/kivo_curve_callback.h"

namespace {

// The kind of a surface, by a traversal (the kernel's virtual slots are
// fixed, so no new member asks it).
class SurfaceKind : public Gk_SurfaceCallback3 {
public:
    const char* kind = "other";
    void doCallback(const Gk_Plane3Def&, bool) override { kind = "plane"; }
    void doCallback(const Gk_BSSurface3Def&, bool) override { kind = "bspline"; }
    void doCallback(const Gk_Ellipsoid3Def&, bool) override { kind = "ellipsoid"; }
    void doCallback(const Gk_Cone3Def&, bool) override { kind = "cone"; }
    void doCallback(const Gk_Torus3Def&, bool) override { kind = "torus"; }
    void doCallback(const Gk_SpunSurface3Def&, bool) override { kind = "spun"; }
    void doCallback(const Gk_SweptSurface3Def&, bool) override { kind = "swept"; }
    void doCallback(const Gk_OffsetSurface3Def&, bool) override { kind = "offset"; }
    void doCallback(const KIVOBlendEdgeSurfaceDef&, bool) override { kind = "blend"; }
};

const char* surfaceKind(const Gk_Surface3Handle& surface) {
    if (!surface) return "none";
    SurfaceKind cb;
    surface->traverse(&cb);
    return cb.kind;
}

const char* curveKind(const KIVOCurve3DHandle& curve) {
    if (!curve) return "none";
    KIVOCurveTypeCallback3D cb;
    curve->traverse(&cb);
    switch (cb.getType()) {
        case 1: return "line";
        case 2: return "ellipse";
        case 3: return "bspline";
        default: return "other";
    }
}

class BRepWalk {
public:
    BRepWalk(KIVOBRepExporter& exporter, KIVOBRepCensus& census) : x(exporter), c(census) {
        KIVOAttributeExporter* attributes = nullptr;
        if (x.GetAttributeExporter(attributes) == KIVR_SUCCESS && attributes) {
            m_attributes = attributes;
            c.attributeExporter = true;
        }
    }

    void body(void* b) {
        ++c.bodies;
        attributesOf(b);
        c.bodyFaces += x.GetNumberOfFacesFromBody(b);
        c.bodyEdges += x.GetNumberOfEdgesFromBody(b);
        c.bodyVertices += x.GetNumberOfVerticesFromBody(b);
        bool topology = x.IsTopologyBody(b), sheet = x.IsSheetBody(b), wire = x.IsWireBody(b),
             vertex = x.IsVertexBody(b);
        if (topology) {
            ++c.topologyBodies;
            int lumps = x.GetNumberOfLumpsFromBody(b);
            for (int l = 0; l < lumps; ++l) lump(x.GetLumpFromBodyAt(b, l));
        }
        if (sheet) {
            ++c.sheetBodies;
            int n = x.GetNumberOfTrimFacesFromBody(b);
            for (int i = 0; i < n; ++i) trimFace(x.GetTrimFaceFromBodyAt(b, i));
        }
        if (wire) {
            ++c.wireBodies;
            int n = x.GetNumberOfWireEdgesFromBody(b);
            for (int i = 0; i < n; ++i) {
                void* e = x.GetWireEdgeFromBodyAt(b, i);
                ++c.wireEdges;
                ++c.wireCurveKinds[curveKind(x.GetWrappedCurveFromWireEdge(e))];
                attributesOf(e);
            }
            int m = x.GetNumberOfWireVerticesFromBody(b);
            for (int i = 0; i < m; ++i) {
                void* v = x.GetWireVertexFromBodyAt(b, i);
                ++c.wireVertices;
                c.box.ExtendTo(x.GetPointFromWireVertex(v));
            }
        }
        if (vertex) {
            ++c.vertexBodies;
            int n = x.GetNumberOfFreeVerticesFromBody(b);
            for (int i = 0; i < n; ++i) {
                void* v = x.GetFreeVertexFromBodyAt(b, i);
                ++c.freeVertices;
                c.box.ExtendTo(x.GetPointFromWireVertex(v));
                attributesOf(v);
            }
        }
        if (!topology && !sheet && !wire && !vertex) ++c.emptyBodies;
    }

private:
    void lump(void* l) {
        ++c.lumps;
        int shells = x.GetNumberOfShellsFromLump(l);
        for (int s = 0; s < shells; ++s) {
            void* shell = x.GetShellFromLumpAt(l, s);
            ++c.shells;
            int faces = x.GetNumberOfFacesFromShell(shell);
            for (int f = 0; f < faces; ++f) face(x.GetFaceFromShellAt(shell, f));
        }
    }

    void face(void* f) {
        ++c.faces;
        surface(f);
        int loops = x.GetNumberOfLoopsFromFace(f);
        for (int l = 0; l < loops; ++l) loop(x.GetLoopFromFaceAt(f, l));
    }

    void trimFace(void* f) {
        ++c.trimFaces;
        surface(f);
        int loops = x.GetNumberOfTrimLoopsFromFace(f);
        for (int l = 0; l < loops; ++l) {
            ++c.trimLoops;
            loop(x.GetTrimLoopFromFaceAt(f, l));
        }
    }

    void surface(void* f) {
        ++c.surfaceKinds[surfaceKind(x.GetWrappedSurface(f))];
        if (x.HasSurfaceSameSense(f)) ++c.facesWithSameSense;
        attributesOf(f);
    }

    void loop(void* l) {
        ++c.loops;
        if (x.IsLoopOuter(l)) ++c.outerLoops;
        int coedges = x.GetNumberOfCoedgesFromLoop(l);
        for (int k = 0; k < coedges; ++k) {
            void* coedge = x.GetCoedgeFromLoopAt(l, k);
            ++c.coedges;
            void* partner = x.GetCoedgePartner(coedge);
            if (!partner || partner == coedge) ++c.unpartneredCoedges;
            edge(x.GetEdgeFromCoedge(coedge));
        }
    }

    void edge(void* e) {
        if (!e || !m_edges.Add(e)) return;
        ++c.edges;
        ++c.edgeCurveKinds[curveKind(x.GetWrappedCurve(e))];
        attributesOf(e);
        vertex(x.GetEdgeStartVertex(e));
        vertex(x.GetEdgeEndVertex(e));
    }

    void vertex(void* v) {
        if (!v || !m_vertices.Add(v)) return;
        ++c.vertices;
        c.box.ExtendTo(x.GetPoint(v));
    }

    void attributesOf(void* element) {
        if (!m_attributes || !element) return;
        KIVORGBColor colour;
        if (m_attributes->GetColor(element, colour) == KIVR_SUCCESS) {
            float r = 0, g = 0, b = 0;
            colour.GetRGB(r, g, b);
            char text[96];
            std::snprintf(text, sizeof text, "%.3f %.3f %.3f", round3(r), round3(g), round3(b));
            ++c.colours[text];
        }
        int level = 0;
        if (m_attributes->GetLayer(element, level) == KIVR_SUCCESS) ++c.levels[level];
        KIVOString label;
        if (m_attributes->GetLabel(element, label) == KIVR_SUCCESS && !label.isEmpty()) ++c.labels;
        bool shown = true;
        if (m_attributes->GetShow(element, shown) == KIVR_SUCCESS && !shown) ++c.hidden;
    }

    static double round3(double v) {
        double r = std::round(v * 1000.0) / 1000.0;
        return r == 0.0 ? 0.0 : r;  // no "-0.000"
    }

    KIVOBRepExporter& x;
    KIVOBRepCensus& c;
    KIVOAttributeExporter* m_attributes = nullptr;
    KIVOHashList<const void*> m_edges, m_vertices;
};

}  // namespace

KIVOBRepCensus kivoTakeBRepCensus(KIVOBRepExporter& exporter) {
    KIVOBRepCensus census;
    BRepWalk walk(exporter, census);
    int n = exporter.GetNumberOfBodies();
    for (int i = 0; i < n; ++i) walk.body(exporter.GetBodyAt(i));
    return census;
}
