// Exporters over another exporter: a forwarding base, and the views that
// present one source body in another form (a solid as trimmed faces or as
// wires) or a chosen set of bodies.
#pragma once

#include <vector>

#include "kivo/document/kivo_brep_exporter.h"

// Forwards every operation to the wrapped exporter (not owned; it must
// outlive this one). Without one, it answers as the default exporter does.
class KIVOForwardingBRepExporter : public KIVOBRepExporter {
public:
    explicit KIVOForwardingBRepExporter(KIVOBRepExporter* wrapped);
    ~KIVOForwardingBRepExporter() override;

    KIVOBRepExporter* wrapped() const noexcept { return m_wrapped; }

    KIVORepType GetType() const override { return m_wrapped->GetType(); }
    KIVODocument* GetDocument() const override { return m_wrapped->GetDocument(); }
    KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter) override {
        return m_wrapped->GetAttributeExporter(exporter);
    }

#define KIVO_BREP_FORWARD(R, NAME, PARAMS, ARGS, ...) \
    R NAME PARAMS override { return m_wrapped->NAME ARGS; }
    KIVO_BREP_PLAIN_OPERATIONS(KIVO_BREP_FORWARD)
    KIVO_BREP_DERIVED_OPERATIONS(KIVO_BREP_FORWARD)
#undef KIVO_BREP_FORWARD

private:
    KIVODefaultBRepExporter m_none;
    KIVOBRepExporter* m_wrapped;
};

// A solid seen as one other kind of body: never a topology or a vertex
// body; a sheet (when it has faces) or a wire, as the view presents it.
class KIVOSolidView : public KIVOForwardingBRepExporter {
public:
    enum Kind { AsSheet, AsWire };
    KIVOSolidView(KIVOBRepExporter* wrapped, Kind kind) : KIVOForwardingBRepExporter(wrapped), m_kind(kind) {}

    bool IsTopologyBody(void* body) override;
    bool IsSheetBody(void* body) override;
    bool IsWireBody(void* body) override;
    bool IsVertexBody(void* body) override;

private:
    Kind m_kind;
};

// A solid seen as a sheet: its B-rep faces are the trimmed faces, their
// loops the trimmed loops, and the envelope is made over those faces.
class KIVOTopologyAsTrim : public KIVOSolidView {
public:
    explicit KIVOTopologyAsTrim(KIVOBRepExporter* wrapped) : KIVOSolidView(wrapped, AsSheet) {}
    int GetNumberOfTrimFacesFromBody(void* body) override;
    void* GetTrimFaceFromBodyAt(void* body, int index) override;
    int GetNumberOfTrimLoopsFromFace(void* face) override;
    void* GetTrimLoopFromFaceAt(void* face, int index) override;
    Gk_EnvelopeHandle GetEnvelopeFromBody(void* body) override;
};

// A solid seen as wires: its edges, walked as the default exporter walks a
// body's vertices, are the wire edges; there is no free vertex.
class KIVOTopologyAsWire : public KIVOSolidView {
public:
    explicit KIVOTopologyAsWire(KIVOBRepExporter* wrapped) : KIVOSolidView(wrapped, AsWire) {}

    // Counting walks the body; the indexed calls read that walk.
    int GetNumberOfWireEdgesFromBody(void* body) override;
    void* GetWireEdgeFromBodyAt(void* body, int index) override;
    int GetNumberOfFreeVerticesFromBody(void* body) override;
    void* GetFreeVertexFromBodyAt(void* body, int index) override;
    KIVOCurve3DHandle GetWrappedCurveFromWireEdge(void* edge) override;
    Gk_Domain GetWireEdgeDomain(void* edge) override;
    KIVOPoint3D GetPointFromWireVertex(void* vertex) override;

private:
    KIVOElementListCache m_edges;
};

// The bodies of the given list, in its order, instead of the wrapped
// exporter's bodies.
class KIVOBodySelection : public KIVOForwardingBRepExporter {
public:
    KIVOBodySelection(KIVOBRepExporter* wrapped, const KIVODynamicArray<void*>& bodies)
        : KIVOForwardingBRepExporter(wrapped), m_bodies(bodies) {}

    int GetNumberOfBodies() override { return m_bodies.Count(); }
    void* GetBodyAt(int index) override {
        return index >= 0 && index < m_bodies.Count() ? m_bodies[index] : nullptr;
    }

private:
    KIVODynamicArray<void*> m_bodies;
};
