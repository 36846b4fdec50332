// The kernel's region view over the tag tree of a loaded body: an envelope
// of the body's solid faces, one region per face, one contour per loop and
// one Jordan curve per coedge. Every Jordan curve runs in its coedge's
// direction: over the coedge's domain (the edge's, under t -> -t when the
// coedge runs against its edge) the model-space curve is the edge's curve
// under the same map, so curve, domain, parameter curve and end points
// agree and a writer can take the pieces of a contour in loop order.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_tplgy/iges_body_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

// The boundary curves of one loop. The contour of a face's outer loop is
// the outer one.
class IGES_NativeContour : public Gk_Contour {
public:
    IGES_NativeContour(int kind, const KIVODynamicArray<Gk_JordonHandle>& jordons) : m_kind(kind), m_jordons(jordons) {}
    ~IGES_NativeContour() override;

    // A copy of the list: the handles are copied, the curves shared.
    KIVODynamicArray<Gk_JordonHandle> getJordonList() const override { return m_jordons; }
    // True for contour kind 1.
    bool isOuter() const override { return m_kind == 1; }

private:
    int m_kind;
    KIVODynamicArray<Gk_JordonHandle> m_jordons;
};

// One face: its boundary curves are all made when the region is made;
// contours asked for later only copy lists of handles.
class IGES_NativeRegion : public Gk_Region {
public:
    explicit IGES_NativeRegion(const IGES_FaceTagHandle& face);
    ~IGES_NativeRegion() override;

    // New contours on every call, sharing the region's Jordan curves.
    KIVODynamicArray<Gk_ContourHandle> getContourList() const override;
    // The face's span (two domains from 0 to 0 without a surface tag); on a
    // cylinder or cone, whose surface has no extent along its generators,
    // or an offset surface over one, the u range is that of the loops'
    // parameter curves.
    Gk_Span getSpan() const override { return m_span; }
    // The face's surface with its sense; null for a face without coedges.
    Gk_Surface3Handle getSurface() const override { return m_surface; }

private:
    IGES_FaceTagHandle m_face;
    Gk_Surface3Handle m_surface;
    Gk_Span m_span;
    KIVODynamicArray<KIVODynamicArray<Gk_JordonHandle>> m_loops;
    // Per loop: whether it is the face's outer loop.
    KIVODynamicArray<int> m_outer;
};

// The regions of a body. The envelope keeps its body alive through a
// counted handle, so it may outlast every other holder of the body (the
// body must therefore be one that handles hold, as every body tag is).
class IGES_NativeEnvelope : public Gk_Envelope {
public:
    explicit IGES_NativeEnvelope(const IGES_BodyTagHandle& body) : m_body(body) {}
    ~IGES_NativeEnvelope() override;

    // One new region per face of the body's solid (IGES_BodyTag::getFaces),
    // in that order, on every call; none for a body without solid faces.
    KIVODynamicArray<Gk_RegionHandle> getRegionList() const override;
    const IGES_BodyTagHandle& body() const noexcept { return m_body; }

private:
    IGES_BodyTagHandle m_body;
};
