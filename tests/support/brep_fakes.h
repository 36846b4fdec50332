// In-process B-rep bodies for the exporter and importer tests: a cube, a
// one-face sheet, a wire of three lines, a body of free points and a mixed
// body, with an exporter that answers the plain operations from them.
#pragma once

#include <deque>
#include <vector>

#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

namespace brep_fakes {

struct Loop;
struct Face;
struct Edge;

struct Vertex {
    KIVOPoint3D point;
};

struct Coedge {
    Edge* edge = nullptr;
    bool sense = true;
    Loop* loop = nullptr;
    Coedge* partner = nullptr;
    Coedge* next = nullptr;
    Coedge* previous = nullptr;
};

struct Edge {
    Vertex* start = nullptr;
    Vertex* end = nullptr;
    KIVOCurve3DHandle curve;
    Gk_Domain domain;
    std::vector<Coedge*> coedges;
};

struct Loop {
    std::vector<Coedge*> coedges;
    Face* face = nullptr;
    bool outer = true;
};

struct Face {
    std::vector<Loop*> loops;
    Gk_Surface3Handle surface;
    Gk_Span span;
    int trimCurvePreference = 1;
};

struct Shell {
    std::vector<Face*> faces;
};

struct Lump {
    std::vector<Shell*> shells;
};

struct Body {
    std::vector<Lump*> lumps;
    std::vector<Edge*> edges;       // body edges
    std::vector<Face*> trimFaces;   // a sheet part
    std::vector<Edge*> wireEdges;   // a wire part
    std::vector<Vertex*> freeVertices;
};

// Owns every element; addresses stay put.
class Model {
public:
    Vertex* vertex(double x, double y, double z);
    // A line edge from a to b over [0, 1].
    Edge* line(Vertex* a, Vertex* b);
    // A face on the plane through the first three vertices, with one outer
    // loop through the vertices in order, reusing (and partnering) the
    // edges of `edges` that join two of them and adding the missing ones.
    Face* face(const std::vector<Vertex*>& corners, std::vector<Edge*>& edges);
    Shell* shell(const std::vector<Face*>& faces);
    Lump* lump(Shell* shell);
    Body* body();

    // A cube of edge 1 at the origin: 8 vertices, 12 edges, 6 faces, 24
    // partnered coedges, in one lump of one shell.
    Body* cube();
    // One square face as a trimmed face, its 4 edges as body edges.
    Body* sheet();
    // Three lines joined end to end as wire edges.
    Body* wire();
    // Two free vertices.
    Body* points();
    // A cube lump, a trimmed face and two wire edges in one body.
    Body* mixed();

    std::vector<Vertex*> cubeVertices;  // of the last cube, by x + 2y + 4z

private:
    std::deque<Vertex> m_vertices;
    std::deque<Coedge> m_coedges;
    std::deque<Edge> m_edges;
    std::deque<Loop> m_loops;
    std::deque<Face> m_faces;
    std::deque<Shell> m_shells;
    std::deque<Lump> m_lumps;
    std::deque<Body> m_bodies;
};

// A document that answers the type it is given, for import contexts and
// callbacks fetched under document types.
class TypedDocument : public KIVODocument {
public:
    explicit TypedDocument(const char* type) : m_type(type) {}
    const char* GetDocumentType() const override { return m_type; }

private:
    const char* m_type;
};

// Answers the plain operations from the model's elements; counts the
// walks of a body (each walk asks the body for its lumps once).
class Exporter : public KIVODefaultBRepExporter {
public:
    explicit Exporter(const std::vector<Body*>& bodies, KIVODocument* document = nullptr)
        : KIVODefaultBRepExporter(document), m_bodies(bodies) {}

    int lumpQueries = 0;

    int GetNumberOfBodies() override { return static_cast<int>(m_bodies.size()); }
    void* GetBodyAt(int i) override { return at(m_bodies, i); }
    bool IsTopologyBody(void* b) override { return b && !body(b)->lumps.empty(); }
    bool IsSheetBody(void* b) override { return b && !body(b)->trimFaces.empty(); }
    bool IsWireBody(void* b) override { return b && !body(b)->wireEdges.empty(); }
    bool IsVertexBody(void* b) override { return b && !body(b)->freeVertices.empty(); }
    int GetNumberOfLumpsFromBody(void* b) override {
        ++lumpQueries;
        return b ? count(body(b)->lumps) : 0;
    }
    void* GetLumpFromBodyAt(void* b, int i) override { return b ? at(body(b)->lumps, i) : nullptr; }
    int GetNumberOfFacesFromBody(void* b) override;
    void* GetFaceFromBodyAt(void* b, int i) override;
    int GetNumberOfEdgesFromBody(void* b) override { return b ? count(body(b)->edges) : 0; }
    void* GetEdgeFromBodyAt(void* b, int i) override { return b ? at(body(b)->edges, i) : nullptr; }
    int GetNumberOfShellsFromLump(void* l) override { return l ? count(static_cast<Lump*>(l)->shells) : 0; }
    void* GetShellFromLumpAt(void* l, int i) override { return l ? at(static_cast<Lump*>(l)->shells, i) : nullptr; }
    int GetNumberOfFacesFromShell(void* s) override { return s ? count(static_cast<Shell*>(s)->faces) : 0; }
    void* GetFaceFromShellAt(void* s, int i) override { return s ? at(static_cast<Shell*>(s)->faces, i) : nullptr; }
    int GetNumberOfLoopsFromFace(void* f) override { return f ? count(face(f)->loops) : 0; }
    void* GetLoopFromFaceAt(void* f, int i) override { return f ? at(face(f)->loops, i) : nullptr; }
    Gk_Surface3Handle GetWrappedSurface(void* f) override { return f ? face(f)->surface : Gk_Surface3Handle(); }
    Gk_Span GetFaceSpan(void* f) override { return f ? face(f)->span : Gk_Span(); }
    int GetTrimCurvePreference(void* f) override { return f ? face(f)->trimCurvePreference : 2; }
    int GetNumberOfCoedgesFromLoop(void* l) override { return l ? count(loop(l)->coedges) : 0; }
    void* GetCoedgeFromLoopAt(void* l, int i) override { return l ? at(loop(l)->coedges, i) : nullptr; }
    bool IsLoopOuter(void* l) override { return l && loop(l)->outer; }
    void* GetFaceFromLoop(void* l) override { return l ? loop(l)->face : nullptr; }
    bool GetCoedgeEdgeSense(void* c) override { return c && coedge(c)->sense; }
    void* GetEdgeFromCoedge(void* c) override { return c ? coedge(c)->edge : nullptr; }
    void* GetLoopFromCoedge(void* c) override { return c ? coedge(c)->loop : nullptr; }
    Gk_Domain GetCoedgeDomain(void* c) override;
    void* GetCoedgePartner(void* c) override { return c ? coedge(c)->partner : nullptr; }
    void* GetNextCoedge(void* c) override { return c ? coedge(c)->next : nullptr; }
    void* GetPreviousCoedge(void* c) override { return c ? coedge(c)->previous : nullptr; }
    int GetNumberOfCoedgesFromEdge(void* e) override { return e ? count(edge(e)->coedges) : 0; }
    void* GetCoedgeFromEdgeAt(void* e, int i) override { return e ? at(edge(e)->coedges, i) : nullptr; }
    void* GetEdgeStartVertex(void* e) override { return e ? edge(e)->start : nullptr; }
    void* GetEdgeEndVertex(void* e) override { return e ? edge(e)->end : nullptr; }
    Gk_Domain GetEdgeDomain(void* e) override { return e ? edge(e)->domain : Gk_Domain(); }
    KIVOCurve3DHandle GetWrappedCurve(void* e) override { return e ? edge(e)->curve : KIVOCurve3DHandle(); }
    KIVOPoint3D GetPoint(void* v) override { return v ? static_cast<Vertex*>(v)->point : KIVOPoint3D(); }
    int GetNumberOfTrimFacesFromBody(void* b) override { return b ? count(body(b)->trimFaces) : 0; }
    void* GetTrimFaceFromBodyAt(void* b, int i) override { return b ? at(body(b)->trimFaces, i) : nullptr; }
    int GetNumberOfTrimLoopsFromFace(void* f) override { return GetNumberOfLoopsFromFace(f); }
    void* GetTrimLoopFromFaceAt(void* f, int i) override { return GetLoopFromFaceAt(f, i); }
    int GetNumberOfWireEdgesFromBody(void* b) override { return b ? count(body(b)->wireEdges) : 0; }
    void* GetWireEdgeFromBodyAt(void* b, int i) override { return b ? at(body(b)->wireEdges, i) : nullptr; }
    int GetNumberOfFreeVerticesFromBody(void* b) override { return b ? count(body(b)->freeVertices) : 0; }
    void* GetFreeVertexFromBodyAt(void* b, int i) override { return b ? at(body(b)->freeVertices, i) : nullptr; }

private:
    template <class T>
    static int count(const std::vector<T*>& v) {
        return static_cast<int>(v.size());
    }
    template <class T>
    static void* at(const std::vector<T*>& v, int i) {
        return i >= 0 && i < count(v) ? v[static_cast<size_t>(i)] : nullptr;
    }
    static Body* body(void* p) { return static_cast<Body*>(p); }
    static Face* face(void* p) { return static_cast<Face*>(p); }
    static Loop* loop(void* p) { return static_cast<Loop*>(p); }
    static Coedge* coedge(void* p) { return static_cast<Coedge*>(p); }
    static Edge* edge(void* p) { return static_cast<Edge*>(p); }

    std::vector<Body*> m_bodies;
};

}  // namespace brep_fakes
