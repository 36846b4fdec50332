// The region view of a body that an exporter answers: one region per face,
// one contour per loop, one Jordan curve per coedge. The views keep the
// exporter pointer and ask it as they are read; the exporter must outlive
// them.
#pragma once

#include "kivo/document/kivo_brep_exporter.h"

// One loop: its coedges as Jordan curves, each running in the coedge's
// direction over the coedge's domain.
class KIVOBRepContour : public Gk_Contour {
public:
    KIVOBRepContour(KIVOBRepExporter* exporter, void* loop, const Gk_Surface3Handle& surface);

    KIVODynamicArray<Gk_JordonHandle> getJordonList() const override { return m_jordons; }
    bool isOuter() const override { return m_outer; }
    void* loop() const noexcept { return m_loop; }

    // The Jordan curve of one coedge: domain GetCoedgeDomain, the parameter
    // space curve GetWrappedPCurve, the coedge as user pointer, and as model
    // space curve the edge's curve seen in the coedge's direction (under
    // t -> -t when the coedge runs against its edge, so curve and domain
    // agree). The end points are those of the coedge's start and end
    // vertices, or the curve's ends where a vertex is missing.
    static Gk_JordonHandle jordonOf(KIVOBRepExporter& exporter, void* coedge, const Gk_Surface3Handle& surface);

private:
    void* m_loop;
    bool m_outer;
    KIVODynamicArray<Gk_JordonHandle> m_jordons;
};

// One face: its surface, span and trim-curve preference, the face pointer as
// progenitor id, and its loops as contours (made when first asked for).
class KIVOBRepRegion : public Gk_Region {
public:
    // `trimmed` tells whether the face is a trimmed face (its loops are then
    // the trimmed loops) or a B-rep face.
    KIVOBRepRegion(KIVOBRepExporter* exporter, void* face, bool trimmed);

    KIVODynamicArray<Gk_ContourHandle> getContourList() const override;
    Gk_Span getSpan() const override { return m_span; }
    Gk_Surface3Handle getSurface() const override { return m_surface; }
    KIVOBRepExporter* exporter() const noexcept { return m_exporter; }
    void* face() const noexcept { return m_face; }

private:
    KIVOBRepExporter* m_exporter;
    void* m_face;
    bool m_trimmed;
    Gk_Surface3Handle m_surface;
    Gk_Span m_span;
    mutable bool m_contoursMade = false;
    mutable KIVODynamicArray<Gk_ContourHandle> m_contours;
};

// The regions of a body: its trimmed faces when it has any, else its B-rep faces.
class KIVOBRepEnvelope : public Gk_Envelope {
public:
    KIVOBRepEnvelope(KIVOBRepExporter* exporter, void* body);

    KIVODynamicArray<Gk_RegionHandle> getRegionList() const override { return m_regions; }
    void* body() const noexcept { return m_body; }

private:
    void* m_body;
    KIVODynamicArray<Gk_RegionHandle> m_regions;
};
