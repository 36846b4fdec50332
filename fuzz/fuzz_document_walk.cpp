/*
 * Asks a loaded document for its geometry and structure through two exporters and counts the
 * answers that are not null, zero or false. The B-rep exporter's bodies are walked first, then, if
 * its preprocessing succeeds, the assembly tree, whose placed bodies go through the same body
 * walk. Both walks therefore add to one counter, and a body that is listed and also placed is
 * counted twice. Elements are followed downwards only, while links back up or sideways are asked
 * for and counted but not entered, which keeps the body walk finite.
 */
#include "fuzz_document_walk.h"

#include <unordered_set>

#include "kivo/kernel/gk_region.h"
#include "vandu_representation/iges_assembly_export_rep.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace vandu_fuzz {

namespace {

class Walk {
public:
    explicit Walk(KIVOBRepExporter& brep) : x(brep) {}

    // Every question of the exporter, each element by every road that leads
    // to it: lumps, shells, faces, loops, coedges; the body's faces, edges
    // and vertices; trimmed faces, wire and free elements; the derived
    // answers.
    void body(void* b) {
        note(x.IsTopologyBody(b));
        note(x.IsSheetBody(b));
        note(x.IsWireBody(b));
        note(x.IsVertexBody(b));
        for (int l = 0, nl = x.GetNumberOfLumpsFromBody(b); l < nl; ++l) {
            void* lump = x.GetLumpFromBodyAt(b, l);
            note(x.IsLumpSolid(lump));
            for (int s = 0, ns = x.GetNumberOfShellsFromLump(lump); s < ns; ++s) shell(x.GetShellFromLumpAt(lump, s));
        }
        for (int i = 0, n = x.GetNumberOfFacesFromBody(b); i < n; ++i) face(x.GetFaceFromBodyAt(b, i));
        for (int i = 0, n = x.GetNumberOfEdgesFromBody(b); i < n; ++i) edge(x.GetEdgeFromBodyAt(b, i));
        for (int i = 0, n = x.GetNumberOfVerticesFromBody(b); i < n; ++i) vertex(x.GetVertexFromBodyAt(b, i));
        // Trim loops are only counted here, not passed to loop(), which takes the loops of
        // ordinary faces.
        for (int i = 0, n = x.GetNumberOfTrimFacesFromBody(b); i < n; ++i) {
            void* f = x.GetTrimFaceFromBodyAt(b, i);
            note(x.GetTrimCurvePreference(f));
            note(x.GetWrappedSurface(f));
            for (int p = 0, np = x.GetNumberOfTrimLoopsFromFace(f); p < np; ++p) note(x.GetTrimLoopFromFaceAt(f, p));
        }
        for (int i = 0, n = x.GetNumberOfWireEdgesFromBody(b); i < n; ++i) {
            void* e = x.GetWireEdgeFromBodyAt(b, i);
            note(x.GetWrappedCurveFromWireEdge(e));
            // The returned domain is dropped: the call is made for its own sake and adds nothing
            // to the count.
            x.GetWireEdgeDomain(e);
            edge(e);
        }
        for (int i = 0, n = x.GetNumberOfWireVerticesFromBody(b); i < n; ++i)
            x.GetPointFromWireVertex(x.GetWireVertexFromBodyAt(b, i));
        for (int i = 0, n = x.GetNumberOfFreeVerticesFromBody(b); i < n; ++i) vertex(x.GetFreeVertexFromBodyAt(b, i));
        KIVOBox3D box;
        x.GetBoundingBox(b, box);
        note(x.GetEnvelopeFromBody(b));
    }

    long reached = 0;

private:
    void shell(void* s) {
        for (int f = 0, nf = x.GetNumberOfFacesFromShell(s); f < nf; ++f) face(x.GetFaceFromShellAt(s, f));
        // Edges are counted but not entered from a shell; body() enters them through the body's
        // own edge list.
        for (int e = 0, ne = x.GetNumberOfEdgesFromShell(s); e < ne; ++e) note(x.GetEdgeFromShellAt(s, e));
    }

    void face(void* f) {
        note(x.HasSurfaceSameSense(f));
        note(x.GetWrappedSurface(f));
        x.GetFaceSpan(f);
        note(x.GetTrimCurvePreference(f));
        for (int e = 0, ne = x.GetNumberOfEdgesFromFace(f); e < ne; ++e) note(x.GetEdgeFromFaceAt(f, e));
        for (int p = 0, np = x.GetNumberOfLoopsFromFace(f); p < np; ++p) loop(x.GetLoopFromFaceAt(f, p));
    }

    void loop(void* l) {
        note(x.IsLoopDegenerate(l));
        note(x.IsLoopOuter(l));
        note(x.GetVertexFromLoop(l));
        note(x.GetFaceFromLoop(l));
        for (int c = 0, nc = x.GetNumberOfCoedgesFromLoop(l); c < nc; ++c) {
            void* coedge = x.GetCoedgeFromLoopAt(l, c);
            note(x.GetCoedgeEdgeSense(coedge));
            note(x.GetEdgeFromCoedge(coedge));
            note(x.GetLoopFromCoedge(coedge));
            note(x.GetWrappedPCurve(coedge));
            x.GetCoedgeDomain(coedge);
            // Partner, next and previous lead round the loop or across to another one, so
            // following them here could go on without end.
            note(x.GetCoedgePartner(coedge));
            note(x.GetNextCoedge(coedge));
            note(x.GetPreviousCoedge(coedge));
            note(x.GetCoedgeStartVertex(coedge));
            note(x.GetCoedgeEndVertex(coedge));
        }
    }

    void edge(void* e) {
        note(x.GetWrappedCurve(e));
        x.GetEdgeDomain(e);
        note(x.GetEdgeStartVertex(e));
        note(x.GetEdgeEndVertex(e));
        for (int c = 0, nc = x.GetNumberOfCoedgesFromEdge(e); c < nc; ++c) note(x.GetCoedgeFromEdgeAt(e, c));
    }

    void vertex(void* v) {
        x.GetPoint(v);
        for (int e = 0, ne = x.GetNumberOfEdgesFromVertex(v); e < ne; ++e) note(x.GetEdgeFromVertexAt(v, e));
    }

    template <class T>
    void note(const T& answer) {
        // Adds 1 or 0, so pointers, flags and numbers share one counter. A face with a surface, a
        // true sense and a preference of 0 adds 2 before its edges and loops.
        reached += static_cast<bool>(answer);
    }

    KIVOBRepExporter& x;
};

// The tree below each root instance, each definition entered once (a
// diamond is walked once, a cycle ends), each body it places walked.
class AssemblyWalk {
public:
    AssemblyWalk(KIVOAssemblyExporter& assemblies, Walk& bodies) : a(assemblies), walk(bodies) {}

    void roots() {
        int count = 0;
        if (a.GetComponentsCount(count) != KIVR_SUCCESS) return;
        KIVOIdentifier root;
        // The root may lead to the same definitions as the components below; the entered set then
        // stops the second descent.
        if (a.GetRootInstance(root) == KIVR_SUCCESS) instance(root);
        for (int i = 0; i < count; ++i) {
            KIVOIdentifier component;
            if (a.GetComponent(i, component) == KIVR_SUCCESS) instance(component);
        }
    }

private:
    void instance(const KIVOIdentifier& placed) {
        KIVOString name;
        a.GetInstanceName(placed, name);
        KIVOAssemblyComponentTransform transform;
        a.GetTransform(placed, transform);
        KIVOIdentifier definition;
        if (a.GetDefinition(placed, definition) != KIVR_SUCCESS) return;
        // The definition is recorded before its components are visited, which is what ends a
        // cycle: if A holds B and B holds A, the second arrival at A returns here. Name and
        // transform are asked above this test, so they are still queried for every placement that
        // is visited.
        if (!entered.insert(definition.GetNativeObject()).second) return;
        a.GetDefinitionName(definition, name);
        int word = 0;
        a.GetUserData(definition, word);
        bool sub = false;
        // A failed answer ends this branch, so a definition of unknown kind is treated neither as
        // a body nor as an assembly.
        if (a.IsSubAssembly(definition, sub) != KIVR_SUCCESS) return;
        if (!sub) {
            walk.body(definition.GetNativeObject());
            return;
        }
        int count = 0;
        if (a.GetComponentsCount(definition, count) != KIVR_SUCCESS) return;
        for (int i = 0; i < count; ++i) {
            KIVOIdentifier component;
            if (a.GetComponent(definition, i, component) == KIVR_SUCCESS && component.GetNativeObject())
                instance(component);
        }
    }

    KIVOAssemblyExporter& a;
    Walk& walk;
    // Keyed by the definition's native pointer and shared by all roots of one walk, so a
    // definition reached from two roots is entered once.
    std::unordered_set<void*> entered;
};

}  // namespace

long walkDocument(IGES_DocumentTag& document) {
    // Declared before the walk, which keeps only a reference to it and must not outlive it.
    KIVOIgesBRepExporter brep(&document);
    Walk walk(brep);
    for (int i = 0, n = brep.GetNumberOfBodies(); i < n; ++i) walk.body(brep.GetBodyAt(i));
    KIVOIgesAssemblyExportRepresentation assemblies(&document);
    if (assemblies.DoPreProcess() == KIVR_SUCCESS) AssemblyWalk(assemblies, walk).roots();
    return walk.reached;
}

}  // namespace vandu_fuzz
