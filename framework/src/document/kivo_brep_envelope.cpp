/*
 * Presents one body of a KIVOBRepExporter as an envelope of regions, each with contours made of
 * jordons. The envelope makes its regions at once, and a region reads its surface and span at
 * once, but contours wait for the first getContourList call. Regions keep the exporter as a plain
 * pointer, so it must still exist at that call.
 */
#include "kivo/document/kivo_brep_envelope.h"

#include <cstdint>

KIVOBRepContour::KIVOBRepContour(KIVOBRepExporter* exporter, void* loop, const Gk_Surface3Handle& surface)
    : m_loop(loop), m_outer(exporter && exporter->IsLoopOuter(loop)) {
    if (!exporter) return;
    int n = exporter->GetNumberOfCoedgesFromLoop(loop);
    m_jordons.Reserve(n);
    for (int i = 0; i < n; ++i) m_jordons.Add(jordonOf(*exporter, exporter->GetCoedgeFromLoopAt(loop, i), surface));
}

Gk_JordonHandle KIVOBRepContour::jordonOf(KIVOBRepExporter& exporter, void* coedge, const Gk_Surface3Handle& surface) {
    void* edge = exporter.GetEdgeFromCoedge(coedge);
    Gk_Domain domain = exporter.GetCoedgeDomain(coedge);
    KIVOCurve3DHandle curve = exporter.GetWrappedCurve(edge);
    // With an edge over [2, 5], a reversed coedge has the domain [-5, -2], so its jordon starts at
    // the edge's point for 5 and ends at the point for 2.
    if (curve.IsValid() && !exporter.GetCoedgeEdgeSense(coedge)) {
        // The coedge's domain is the edge's interval negated: the curve under
        // t -> -t runs over it, in the coedge's direction.
        curve = KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(curve.get()), Gk_LinMap(-1.0, 0.0)));
    }
    void* startVertex = exporter.GetCoedgeStartVertex(coedge);
    void* endVertex = exporter.GetCoedgeEndVertex(coedge);
    // An end without a vertex takes its point from the curve at that end of the domain. This must
    // follow the reversal above, because the domain is in the coedge's parameter. With no curve or
    // an empty domain, GetPoint is left to answer for the null vertex.
    bool evaluable = curve.IsValid() && !domain.isEmpty();
    KIVOPoint3D start = startVertex || !evaluable ? exporter.GetPoint(startVertex) : curve->eval(domain.start(), nullptr);
    KIVOPoint3D end = endVertex || !evaluable ? exporter.GetPoint(endVertex) : curve->eval(domain.end(), nullptr);
    return Gk_JordonHandle(
        new Gk_Jordon(curve, domain, start, end, surface, exporter.GetWrappedPCurve(coedge), coedge));
}

KIVOBRepRegion::KIVOBRepRegion(KIVOBRepExporter* exporter, void* face, bool trimmed)
    : m_exporter(exporter), m_face(face), m_trimmed(trimmed) {
    setProgenitorId(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(face)));
    if (!exporter) return;
    m_surface = exporter->GetWrappedSurface(face);
    m_span = exporter->GetFaceSpan(face);
    int pref = exporter->GetTrimCurvePreference(face);
    // Any other number from the exporter becomes NoPreference, so only known values are cast to
    // the enum.
    setTrimCrvPref(pref == ParameterSpace || pref == ModelSpace ? static_cast<preferedCurve>(pref) : NoPreference);
}

// Later calls return the same contour handles, because the flag is set after the first call even
// when there was no exporter or no loop.
KIVODynamicArray<Gk_ContourHandle> KIVOBRepRegion::getContourList() const {
    if (!m_contoursMade && m_exporter) {
        int n = m_trimmed ? m_exporter->GetNumberOfTrimLoopsFromFace(m_face)
                          : m_exporter->GetNumberOfLoopsFromFace(m_face);
        m_contours.Reserve(n);
        for (int i = 0; i < n; ++i) {
            void* loop = m_trimmed ? m_exporter->GetTrimLoopFromFaceAt(m_face, i)
                                   : m_exporter->GetLoopFromFaceAt(m_face, i);
            m_contours.Add(Gk_ContourHandle(new KIVOBRepContour(m_exporter, loop, m_surface)));
        }
    }
    m_contoursMade = true;
    return m_contours;
}

KIVOBRepEnvelope::KIVOBRepEnvelope(KIVOBRepExporter* exporter, void* body) : m_body(body) {
    if (!exporter) return;
    int trimmed = exporter->GetNumberOfTrimFacesFromBody(body);
    // A single trim face is enough to leave the plain faces out: 2 trim faces and 6 faces give 2
    // regions. The same flag goes to each region, which then asks for trim loops rather than plain
    // loops.
    bool useTrimmed = trimmed > 0;
    int n = useTrimmed ? trimmed : exporter->GetNumberOfFacesFromBody(body);
    m_regions.Reserve(n);
    for (int i = 0; i < n; ++i) {
        void* face = useTrimmed ? exporter->GetTrimFaceFromBodyAt(body, i) : exporter->GetFaceFromBodyAt(body, i);
        m_regions.Add(Gk_RegionHandle(new KIVOBRepRegion(exporter, face, useTrimmed)));
    }
}
