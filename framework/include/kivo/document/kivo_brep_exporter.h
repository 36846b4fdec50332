// The B-rep exporter: how the framework, and the body creators of a target
// document, walk the bodies of a source document down to their vertices.
// Elements are untyped pointers that only the exporter interprets; a null
// element is always allowed and gets a plain answer.
//
// The operations come in two groups, each listed once below so that the
// interface, the default exporter and the forwarding exporter cannot drift
// apart:
//   - the plain operations, which a source document answers from its own
//     topology (the default exporter answers 0, null, false, empty);
//   - the derived operations, which the default exporter computes from the
//     plain ones (vertices of a body, edges of a shell, coedge ends, wire
//     geometry, bounding box, envelope).
#pragma once

#include <unordered_set>
#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_point.h"
#include "kivo/document/kivo_representation.h"
#include "kivo/kernel/gk_region.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

// X(result type, name, (parameters), (arguments), default answer)
#define KIVO_BREP_PLAIN_OPERATIONS(X)                                                                      \
    X(int, GetNumberOfBodies, (), (), 0)                                                                   \
    X(void*, GetBodyAt, (int index), (index), nullptr)                                                     \
    X(void*, Copy, (void* body), (body), nullptr)                                                          \
    X(KIVRResult, ApplyTransform, (void* body, const KIVOMorph3D& motion), (body, motion),                 \
      KIVRResult(KIVR_UNSUPPORTED))                                                                        \
    X(bool, IsTopologyBody, (void* body), (body), false)                                                   \
    X(bool, IsSheetBody, (void* body), (body), false)                                                      \
    X(bool, IsWireBody, (void* body), (body), false)                                                       \
    X(bool, IsVertexBody, (void* body), (body), false)                                                     \
    X(int, GetNumberOfLumpsFromBody, (void* body), (body), 0)                                              \
    X(void*, GetLumpFromBodyAt, (void* body, int index), (body, index), nullptr)                           \
    X(int, GetNumberOfFacesFromBody, (void* body), (body), 0)                                              \
    X(void*, GetFaceFromBodyAt, (void* body, int index), (body, index), nullptr)                           \
    X(int, GetNumberOfEdgesFromBody, (void* body), (body), 0)                                              \
    X(void*, GetEdgeFromBodyAt, (void* body, int index), (body, index), nullptr)                           \
    X(int, GetNumberOfShellsFromLump, (void* lump), (lump), 0)                                             \
    X(void*, GetShellFromLumpAt, (void* lump, int index), (lump, index), nullptr)                          \
    X(bool, IsLumpSolid, (void* lump), (lump), false)                                                      \
    X(int, GetNumberOfFacesFromShell, (void* shell), (shell), 0)                                           \
    X(void*, GetFaceFromShellAt, (void* shell, int index), (shell, index), nullptr)                        \
    X(bool, HasSurfaceSameSense, (void* face), (face), true)                                               \
    X(int, GetNumberOfLoopsFromFace, (void* face), (face), 0)                                              \
    X(void*, GetLoopFromFaceAt, (void* face, int index), (face, index), nullptr)                           \
    X(int, GetNumberOfEdgesFromFace, (void* face), (face), 0)                                              \
    X(void*, GetEdgeFromFaceAt, (void* face, int index), (face, index), nullptr)                           \
    X(Gk_Surface3Handle, GetWrappedSurface, (void* face), (face), Gk_Surface3Handle())                     \
    X(Gk_Span, GetFaceSpan, (void* face), (face), Gk_Span())                                               \
    X(int, GetNumberOfCoedgesFromLoop, (void* loop), (loop), 0)                                            \
    X(void*, GetCoedgeFromLoopAt, (void* loop, int index), (loop, index), nullptr)                         \
    X(bool, IsLoopDegenerate, (void* loop), (loop), false)                                                 \
    X(bool, IsLoopOuter, (void* loop), (loop), false)                                                      \
    X(void*, GetVertexFromLoop, (void* loop), (loop), nullptr)                                             \
    X(void*, GetFaceFromLoop, (void* loop), (loop), nullptr)                                               \
    X(bool, GetCoedgeEdgeSense, (void* coedge), (coedge), true)                                            \
    X(void*, GetEdgeFromCoedge, (void* coedge), (coedge), nullptr)                                         \
    X(void*, GetLoopFromCoedge, (void* coedge), (coedge), nullptr)                                         \
    X(KIVOCurve2DHandle, GetWrappedPCurve, (void* coedge), (coedge), KIVOCurve2DHandle())                  \
    X(Gk_Domain, GetCoedgeDomain, (void* coedge), (coedge), Gk_Domain())                                   \
    X(void*, GetCoedgePartner, (void* coedge), (coedge), nullptr)                                          \
    X(void*, GetNextCoedge, (void* coedge), (coedge), nullptr)                                             \
    X(void*, GetPreviousCoedge, (void* coedge), (coedge), nullptr)                                         \
    X(int, GetNumberOfCoedgesFromEdge, (void* edge), (edge), 0)                                            \
    X(void*, GetCoedgeFromEdgeAt, (void* edge, int index), (edge, index), nullptr)                         \
    X(void*, GetEdgeStartVertex, (void* edge), (edge), nullptr)                                            \
    X(void*, GetEdgeEndVertex, (void* edge), (edge), nullptr)                                              \
    X(Gk_Domain, GetEdgeDomain, (void* edge), (edge), Gk_Domain())                                         \
    X(KIVOCurve3DHandle, GetWrappedCurve, (void* edge), (edge), KIVOCurve3DHandle())                       \
    X(KIVOPoint3D, GetPoint, (void* vertex), (vertex), KIVOPoint3D())                                      \
    X(int, GetNumberOfEdgesFromVertex, (void* vertex), (vertex), 0)                                        \
    X(void*, GetEdgeFromVertexAt, (void* vertex, int index), (vertex, index), nullptr)                     \
    X(int, GetNumberOfTrimFacesFromBody, (void* body), (body), 0)                                          \
    X(void*, GetTrimFaceFromBodyAt, (void* body, int index), (body, index), nullptr)                       \
    X(int, GetNumberOfTrimLoopsFromFace, (void* face), (face), 0)                                          \
    X(void*, GetTrimLoopFromFaceAt, (void* face, int index), (face, index), nullptr)                       \
    X(int, GetNumberOfWireEdgesFromBody, (void* body), (body), 0)                                          \
    X(void*, GetWireEdgeFromBodyAt, (void* body, int index), (body, index), nullptr)                       \
    X(int, GetNumberOfWireVerticesFromBody, (void* body), (body), 0)                                       \
    X(void*, GetWireVertexFromBodyAt, (void* body, int index), (body, index), nullptr)                     \
    X(int, GetTrimCurvePreference, (void* face), (face), int(Gk_Region::NoPreference))                     \
    X(int, GetNumberOfFreeVerticesFromBody, (void* body), (body), 0)                                       \
    X(void*, GetFreeVertexFromBodyAt, (void* body, int index), (body, index), nullptr)                     \
    X(KIVRResult, ReleaseGeometryOfTopology, (void* element, int what), (element, what),                   \
      KIVRResult(KIVR_UNSUPPORTED))

// X(result type, name, (parameters), (arguments))
#define KIVO_BREP_DERIVED_OPERATIONS(X)                                                   \
    X(int, GetNumberOfVerticesFromBody, (void* body), (body))                             \
    X(void*, GetVertexFromBodyAt, (void* body, int index), (body, index))                 \
    X(int, GetNumberOfEdgesFromShell, (void* shell), (shell))                             \
    X(void*, GetEdgeFromShellAt, (void* shell, int index), (shell, index))                \
    X(void*, GetCoedgeStartVertex, (void* coedge), (coedge))                              \
    X(void*, GetCoedgeEndVertex, (void* coedge), (coedge))                                \
    X(KIVOCurve3DHandle, GetWrappedCurveFromWireEdge, (void* edge), (edge))               \
    X(Gk_Domain, GetWireEdgeDomain, (void* edge), (edge))                                 \
    X(KIVOPoint3D, GetPointFromWireVertex, (void* vertex), (vertex))                      \
    X(KIVRResult, GetBoundingBox, (void* body, KIVOBox3D& box), (body, box))              \
    X(Gk_EnvelopeHandle, GetEnvelopeFromBody, (void* body), (body))

// The elements listed for one owner (a body, a shell), kept until another
// owner is asked for or the list is refreshed.
class KIVOElementListCache {
public:
    template <class Make>
    const std::vector<void*>& get(const void* owner, bool refresh, Make make) {
        if (refresh || !m_valid || m_owner != owner) {
            m_items = make();
            m_owner = owner;
            m_valid = true;
        }
        return m_items;
    }
    // Forgets the list: the next get lists anew.
    void clear() {
        m_items.clear();
        m_owner = nullptr;
        m_valid = false;
    }
    // Element i of a list, or null outside it.
    static void* at(const std::vector<void*>& items, int index) {
        return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
    }

private:
    const void* m_owner = nullptr;
    bool m_valid = false;
    std::vector<void*> m_items;
};

#define KIVO_BREP_DECLARE_PURE(R, NAME, PARAMS, ARGS, ...) virtual R NAME PARAMS = 0;
#define KIVO_BREP_DECLARE_OVERRIDE(R, NAME, PARAMS, ARGS, ...) R NAME PARAMS override;

class KIVOBRepExporter : public KIVOExportRepresentation {
public:
    using KIVOExportRepresentation::KIVOExportRepresentation;

    KIVO_BREP_PLAIN_OPERATIONS(KIVO_BREP_DECLARE_PURE)
    KIVO_BREP_DERIVED_OPERATIONS(KIVO_BREP_DECLARE_PURE)

    // Whether an importer gives up each body once it took it
    // (ReleaseImportedBody). A host allows it only when nothing reads the
    // source's bodies after that import: no other write of the source, no
    // assembly import naming them. Off by default.
    void SetReleasesImportedBodies(bool releases) noexcept { m_releasesImported = releases; }
    bool ReleasesImportedBodies() const noexcept { return m_releasesImported; }
    // Called by an importer, when ReleasesImportedBodies, once it took `body`
    // in every form it asked for: the exporter may free what it holds of the
    // body now rather than with its document. The body's address stays
    // valid (what links to it still names it) and may answer an empty body.
    // Frees nothing by default.
    virtual void ReleaseImportedBody(void* body);

private:
    bool m_releasesImported = false;
};

// The plain answers, and the derived operations computed from the other
// operations (so a source that answers the plain ones gets them all):
//   - vertices of a body: the distinct end vertices, by identity, of the
//     edges of all coedges, walked lumps -> shells -> faces -> loops ->
//     coedges, start vertex before end vertex, nulls skipped; a body
//     without lumps walks its body edges. Counting refreshes a one-entry
//     cache that the indexed calls read, so a count followed by n indexed
//     calls walks the body once;
//   - edges of a shell: the distinct edges of its coedges (cached the same way);
//   - the start and end vertex of a coedge: its edge's, swapped when the
//     coedge runs against the edge;
//   - wire geometry: the edge's curve and domain, the vertex's point;
//   - the bounding box of the body's vertices;
//   - the envelope: one region per trimmed face (per B-rep face when the
//     body has no trimmed face), over this exporter.
class KIVODefaultBRepExporter : public KIVOBRepExporter {
public:
    explicit KIVODefaultBRepExporter(KIVODocument* document);
    ~KIVODefaultBRepExporter() override;

    // "BRep".
    KIVORepType GetType() const override;

    KIVO_BREP_PLAIN_OPERATIONS(KIVO_BREP_DECLARE_OVERRIDE)
    KIVO_BREP_DERIVED_OPERATIONS(KIVO_BREP_DECLARE_OVERRIDE)
    // Forgets the lists it keeps, which may name what the body held.
    void ReleaseImportedBody(void* body) override;

private:
    KIVOElementListCache m_bodyVertices;
    KIVOElementListCache m_shellEdges;
};

// Walks shared by the default exporter and the views over an exporter.
// The distinct edges of a body's coedges in walk order (lumps -> shells ->
// faces -> loops -> coedges); a body without lumps gives its body edges.
std::vector<void*> kivoBodyEdges(KIVOBRepExporter& exporter, void* body);
// The distinct end vertices of those edges, start before end.
std::vector<void*> kivoBodyVertices(KIVOBRepExporter& exporter, void* body);
// The distinct edges of the coedges of a shell's faces.
std::vector<void*> kivoShellEdges(KIVOBRepExporter& exporter, void* shell);

// Swallows the parameters a default answer does not look at.
template <class... T>
inline void kivoUnused(const T&...) noexcept {}
