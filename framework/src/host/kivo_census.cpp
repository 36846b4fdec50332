/*
 * Walks the bodies an exporter hands out, counts what it meets and builds a box around their
 * geometry, moved by a placement when one is given. Both public functions go through takeCensus,
 * which first seeds the box from the bodies and then walks them again to count and measure. The
 * walk goes down from body to face, loop, edge and vertex, and writes into one shared census. A
 * face leaves its surface and trim data in members for the loops and edges below it, so one face
 * must be finished before the next begins. Edges and vertices are remembered by pointer for the
 * whole walk, so shared ones count once.
 */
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
#include "kivo/host/kivo_geometry_box.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "kivo_placed_geometry.h"

namespace {

// The kind of a surface, by a traversal (the kernel's virtual slots are
// fixed, so no new member asks it).
class SurfaceKind : public Gk_SurfaceCallback3 {
public:
    // Stays "other" when the traversal reaches none of the overrides below, so a surface type
    // without an override is still counted.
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

// A null handle gives "none", which keeps a missing surface apart from an unrecognised one. The
// returned pointer is to a string literal, so it outlives the local callback.
const char* surfaceKind(const Gk_Surface3Handle& surface) {
    if (!surface) return "none";
    SurfaceKind cb;
    surface->traverse(&cb);
    return cb.kind;
}

// Gives the curve the same treatment: "none" for a null handle, "other" for a type code outside 1
// to 3.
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

// One walk over one exporter. It keeps references to the exporter and the census and a bare
// pointer to the placement, so these must outlive it. Call seed for the bodies before the first
// call to body.
class BRepWalk {
public:
    // With `placement`, the geometry is boxed as the motion places it.
    BRepWalk(KIVOBRepExporter& exporter, KIVOBRepCensus& census, const KIVOMorph3D* placement = nullptr)
        : x(exporter), c(census), m_geometry(census.box), m_placement(placement) {
        // Attributes are optional: m_attributes stays null unless the call succeeds and yields a
        // pointer, and attributesOf then returns at once.
        KIVOAttributeExporter* attributes = nullptr;
        if (x.GetAttributeExporter(attributes) == KIVR_SUCCESS && attributes) {
            m_attributes = attributes;
            c.attributeExporter = true;
        }
    }

    // What of a body the box takes cheaply and exactly, before any body is
    // walked: the point of every vertex the walk will meet and the wire
    // edges that are lines or arcs. The box then stands near its final size
    // when the walk samples curves and faces, so a body that lies beside
    // bodies walked after it is pruned against them too, instead of
    // extending the box and being sampled and refined whole.
    void seed(void* b) {
        // The body tests here are independent, not alternatives, so a body that answers yes to
        // several is seeded from each of its forms. Nothing in this pass touches the counters or
        // the sets of met edges and vertices; otherwise the real walk would skip or double what it
        // finds.
        if (x.IsTopologyBody(b)) {
            const int lumps = x.GetNumberOfLumpsFromBody(b);
            for (int l = 0; l < lumps; ++l) {
                void* lump = x.GetLumpFromBodyAt(b, l);
                const int shells = x.GetNumberOfShellsFromLump(lump);
                for (int s = 0; s < shells; ++s) {
                    void* shell = x.GetShellFromLumpAt(lump, s);
                    const int faces = x.GetNumberOfFacesFromShell(shell);
                    for (int f = 0; f < faces; ++f) {
                        void* face = x.GetFaceFromShellAt(shell, f);
                        const int loops = x.GetNumberOfLoopsFromFace(face);
                        for (int k = 0; k < loops; ++k) seedLoop(x.GetLoopFromFaceAt(face, k));
                    }
                }
            }
        }
        if (x.IsSheetBody(b)) {
            const int faces = x.GetNumberOfTrimFacesFromBody(b);
            for (int f = 0; f < faces; ++f) {
                void* face = x.GetTrimFaceFromBodyAt(b, f);
                const int loops = x.GetNumberOfTrimLoopsFromFace(face);
                for (int k = 0; k < loops; ++k) seedLoop(x.GetTrimLoopFromFaceAt(face, k));
            }
        }
        if (x.IsWireBody(b)) {
            const int edges = x.GetNumberOfWireEdgesFromBody(b);
            for (int i = 0; i < edges; ++i) {
                void* e = x.GetWireEdgeFromBodyAt(b, i);
                m_geometry.foreseeCurve(placed(x.GetWrappedCurveFromWireEdge(e)), x.GetWireEdgeDomain(e));
            }
            const int vertices = x.GetNumberOfWireVerticesFromBody(b);
            for (int i = 0; i < vertices; ++i)
                m_geometry.foresee(placed(x.GetPointFromWireVertex(x.GetWireVertexFromBodyAt(b, i))));
        }
        if (x.IsVertexBody(b)) {
            const int vertices = x.GetNumberOfFreeVerticesFromBody(b);
            for (int i = 0; i < vertices; ++i)
                m_geometry.foresee(placed(x.GetPointFromWireVertex(x.GetFreeVertexFromBodyAt(b, i))));
        }
    }

    // Two kinds of totals grow here. bodyFaces, bodyEdges and bodyVertices add up the numbers the
    // exporter states per body, while faces, edges and vertices are counted as the walk meets
    // them. The two can differ: an edge pointer met in two bodies adds one to edges.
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
                // Wire edges and wire vertices do not pass through m_edges and m_vertices, so they
                // are counted per index in the body, even if a pointer comes back twice.
                ++c.wireEdges;
                KIVOCurve3DHandle curve = x.GetWrappedCurveFromWireEdge(e);
                ++c.wireCurveKinds[curveKind(curve)];
                m_geometry.addCurve(placed(curve), x.GetWireEdgeDomain(e));
                attributesOf(e);
            }
            int m = x.GetNumberOfWireVerticesFromBody(b);
            for (int i = 0; i < m; ++i) {
                void* v = x.GetWireVertexFromBodyAt(b, i);
                ++c.wireVertices;
                m_geometry.addPoint(placed(x.GetPointFromWireVertex(v)));
            }
        }
        if (vertex) {
            ++c.vertexBodies;
            int n = x.GetNumberOfFreeVerticesFromBody(b);
            for (int i = 0; i < n; ++i) {
                void* v = x.GetFreeVertexFromBodyAt(b, i);
                ++c.freeVertices;
                m_geometry.addPoint(placed(x.GetPointFromWireVertex(v)));
                attributesOf(v);
            }
        }
        // Empty means that none of the four tests said yes. A topology body with no lumps is
        // therefore counted under topologyBodies, not here.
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

    // The order matters: surface sets m_surface, m_interior and m_sameSense, which the loops read,
    // and faceBox needs the coedges those loops have gathered.
    void face(void* f) {
        ++c.faces;
        Gk_Surface3Handle s = surface(f);
        int loops = x.GetNumberOfLoopsFromFace(f);
        for (int l = 0; l < loops; ++l) loop(x.GetLoopFromFaceAt(f, l));
        faceBox(s);
    }

    // Follows the same order as face. A trim loop is counted twice over, in trimLoops here and in
    // loops by loop: a trim face with two loops adds two to each.
    void trimFace(void* f) {
        ++c.trimFaces;
        Gk_Surface3Handle s = surface(f);
        int loops = x.GetNumberOfTrimLoopsFromFace(f);
        for (int l = 0; l < loops; ++l) {
            ++c.trimLoops;
            loop(x.GetTrimLoopFromFaceAt(f, l));
        }
        faceBox(s);
    }

    // The face's interior, from the coedges its loops gathered.
    void faceBox(const Gk_Surface3Handle& s) {
        if (m_interior) m_geometry.addFace(s, m_trim, m_sameSense);
        // Without this reset the next face would be trimmed by this one's coedges as well.
        m_trim.clear();
        m_interior = false;
    }

    Gk_Surface3Handle surface(void* f) {
        Gk_Surface3Handle s = placed(x.GetWrappedSurface(f));
        m_surface = s;
        // Held as a std::string so that the comparisons below compare text, not pointers. They run
        // left to right, so mayReach is asked last, for a surface that is present and not ruled.
        // When it says no, the face and its edges are still counted and boxed; just the interior
        // is left out.
        const std::string kind = surfaceKind(s);
        ++c.surfaceKinds[kind];
        // Planes, cones and cylinders and extrusions are ruled: their
        // extremes lie on the edges, so their loops need not be gathered.
        m_interior = s && kind != "plane" && kind != "cone" && kind != "swept" && m_geometry.mayReach(s);
        m_sameSense = x.HasSurfaceSameSense(f);
        if (m_sameSense) ++c.facesWithSameSense;
        attributesOf(f);
        return s;
    }

    // The end points of the edges of a loop's coedges (an edge met twice
    // adds the same points again).
    void seedLoop(void* l) {
        const int coedges = x.GetNumberOfCoedgesFromLoop(l);
        for (int k = 0; k < coedges; ++k) {
            void* e = x.GetEdgeFromCoedge(x.GetCoedgeFromLoopAt(l, k));
            // A coedge without an edge has no end points to offer, and a missing vertex is passed
            // over in the same way.
            if (!e) continue;
            for (void* v : {x.GetEdgeStartVertex(e), x.GetEdgeEndVertex(e)})
                if (v) m_geometry.foresee(placed(x.GetPoint(v)));
        }
    }

    void loop(void* l) {
        ++c.loops;
        if (x.IsLoopOuter(l)) ++c.outerLoops;
        int coedges = x.GetNumberOfCoedgesFromLoop(l);
        for (int k = 0; k < coedges; ++k) {
            void* coedge = x.GetCoedgeFromLoopAt(l, k);
            ++c.coedges;
            void* partner = x.GetCoedgePartner(coedge);
            // A null partner and a coedge that is its own partner both mean that no other coedge
            // meets it here. Two coedges that name each other add nothing.
            if (!partner || partner == coedge) ++c.unpartneredCoedges;
            void* e = x.GetEdgeFromCoedge(coedge);
            if (m_interior) {
                KIVOTrimCoedge trim;
                trim.pcurve = x.GetWrappedPCurve(coedge);
                trim.pcurveDomain = x.GetCoedgeDomain(coedge);
                if (e) {
                    trim.curve = placed(x.GetWrappedCurve(e));
                    trim.curveDomain = x.GetEdgeDomain(e);
                    if (!trim.curve) {
                        trim.start = placed(x.GetPoint(x.GetEdgeStartVertex(e)));
                        trim.end = placed(x.GetPoint(x.GetEdgeEndVertex(e)));
                    }
                }
                trim.edge = e;
                trim.forward = x.GetCoedgeEdgeSense(coedge);
                // c.loops was raised on entry, so it serves as a number unique to this loop within
                // the walk. If it stood at 4, the coedges here carry 5 and those of the next loop
                // 6, which keeps an outer loop and its holes apart in m_trim.
                trim.loop = c.loops;
                m_trim.push_back(trim);
            }
            edge(e, coedge);
        }
    }

    // An edge, met first at `coedge`; without a curve of its own its
    // boundary is that coedge's parameter curve on the face's surface.
    void edge(void* e, void* coedge) {
        // Add fails for a pointer already in the set, so an edge reached through a second coedge
        // stops here. A plain box has 6 faces with 4 coedges each: 24 coedges, but 12 edges and 8
        // vertices when neighbours share pointers.
        if (!e || !m_edges.Add(e)) return;
        ++c.edges;
        // The kind is taken from the curve as exported, and the placed curve goes to the box.
        // m_surface was placed when the face was entered, so the branch without a curve must not
        // place it again.
        KIVOCurve3DHandle curve = x.GetWrappedCurve(e);
        ++c.edgeCurveKinds[curveKind(curve)];
        if (curve)
            m_geometry.addCurve(placed(curve), x.GetEdgeDomain(e));
        else
            m_geometry.addCurveOnSurface(m_surface, x.GetWrappedPCurve(coedge), x.GetCoedgeDomain(coedge));
        attributesOf(e);
        vertex(x.GetEdgeStartVertex(e));
        vertex(x.GetEdgeEndVertex(e));
    }

    void vertex(void* v) {
        if (!v || !m_vertices.Add(v)) return;
        ++c.vertices;
        m_geometry.addPoint(placed(x.GetPoint(v)));
    }

    // The attributes are read independently, so an element lacking one can still count for the
    // others. Callers pass bodies, faces, edges, wire edges and free vertices; the vertices of
    // edges and wires are not asked.
    void attributesOf(void* element) {
        if (!m_attributes || !element) return;
        KIVORGBColor colour;
        if (m_attributes->GetColor(element, colour) == KIVR_SUCCESS) {
            float r = 0, g = 0, b = 0;
            colour.GetRGB(r, g, b);
            // The colour becomes a text key of three decimals, so nearly equal colours share one
            // entry: 0.50196 and 0.50204 both give "0.502".
            char text[96];
            std::snprintf(text, sizeof text, "%.3f %.3f %.3f", round3(r), round3(g), round3(b));
            ++c.colours[text];
        }
        int level = 0;
        if (m_attributes->GetLayer(element, level) == KIVR_SUCCESS) ++c.levels[level];
        KIVOString label;
        if (m_attributes->GetLabel(element, label) == KIVR_SUCCESS && !label.isEmpty()) ++c.labels;
        bool shown = true;
        // An element counts as hidden when the exporter answers and says it is not shown; no
        // answer counts as shown.
        if (m_attributes->GetShow(element, shown) == KIVR_SUCCESS && !shown) ++c.hidden;
    }

    // The geometry as the placement moves it.
    KIVOPoint3D placed(const KIVOPoint3D& p) const { return m_placement ? m_placement->Transform(p) : p; }
    KIVOCurve3DHandle placed(const KIVOCurve3DHandle& curve) const {
        return m_placement ? kivoPlacedCurve(curve, *m_placement) : curve;
    }
    Gk_Surface3Handle placed(const Gk_Surface3Handle& surface) const {
        return m_placement ? kivoPlacedSurface(surface, *m_placement) : surface;
    }

    static double round3(double v) {
        // For example, -0.0004 becomes -0.4, rounds to negative zero and compares equal to 0.0, so
        // plain zero is returned and the key matches that of a true zero.
        double r = std::round(v * 1000.0) / 1000.0;
        return r == 0.0 ? 0.0 : r;  // no "-0.000"
    }

    KIVOBRepExporter& x;
    KIVOBRepCensus& c;
    KIVOAttributeExporter* m_attributes = nullptr;
    // Pointers serve as identity and the sets are not cleared between bodies, so sharing across
    // bodies is noticed too.
    KIVOHashList<const void*> m_edges, m_vertices;
    KIVOGeometryBox m_geometry;
    std::vector<KIVOTrimCoedge> m_trim;  // of the face being walked
    bool m_interior = false;             // whether that face's interior counts
    bool m_sameSense = true;             // whether its normal is its surface's
    Gk_Surface3Handle m_surface;         // and its surface
    const KIVOMorph3D* m_placement;      // what moves the geometry; null: nothing
};

// The census, its geometry placed by the motion when there is one.
KIVOBRepCensus takeCensus(KIVOBRepExporter& exporter, const KIVOMorph3D* placement) {
    KIVOBRepCensus census;
    BRepWalk walk(exporter, census, placement);
    int n = exporter.GetNumberOfBodies();
    // The seeding loop must finish before the walk starts. Merged into one loop, the first body
    // would be measured against a box that knows nothing of the later ones.
    for (int i = 0; i < n; ++i) walk.seed(exporter.GetBodyAt(i));
    for (int i = 0; i < n; ++i) walk.body(exporter.GetBodyAt(i));
    return census;
}

}  // namespace

KIVOBRepCensus kivoTakeBRepCensus(KIVOBRepExporter& exporter) { return takeCensus(exporter, nullptr); }

// Runs the complete census, counters and attributes included, and keeps just the box. The
// placement is needed only during the call.
KIVOBox3D kivoTakeBRepBox(KIVOBRepExporter& exporter, const KIVOMorph3D& placement) {
    return takeCensus(exporter, &placement).box;
}
