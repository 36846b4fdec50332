// The two adjustments of a face's surface: a surface of revolution cut to
// the sheet the face lies on, and the arcs of a face on a cylinder moved
// onto its axis.
#include <algorithm>
#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_hash.h"
#include "kivo/kernel/kivo_curve.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_spunsanity.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kSpunKind = 7;
constexpr int kCylinderCode = 2;
constexpr int kArcCode = 2;
// A piece of the profile shorter than this is no sheet to keep.
constexpr double kShortestPiece = 1e-8;

// The points the cut must keep: the face's vertices, each once, and the
// surface point where each parameter curve starts (the file's parameters,
// carried by `map`), which stands in for the vertices an edge without
// kernel curve lacks.
std::vector<KIVOPoint3D> facePoints(const KIVODynamicArray<IGES_LoopTagHandle>& loops,
                                    const KIVODynamicArray<IGES_EdgeTagHandle>& edges, const Gk_BaseSurface3& surface,
                                    const Gk_BiLinMap& map) {
    std::vector<KIVOPoint3D> points;
    KIVOHashList<IGES_VertexTagHandle> seen;
    auto add = [&](const IGES_VertexTagHandle& v) {
        if (v && seen.Add(v)) points.push_back(v->getPoint());
    };
    for (const IGES_EdgeTagHandle& edge : edges) {
        if (!edge) continue;
        add(edge->getStartVertex());
        add(edge->getEndVertex());
    }
    for (const IGES_LoopTagHandle& loop : loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
            if (const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge->getPCurve()))
                points.push_back(surface.eval(map(pcurve->eval(pcurve->getDomain().low(), nullptr)), nullptr));
    return points;
}

double distanceTo(const Gk_BaseSurface3& surface, const KIVOPoint3D& p) {
    return (surface.eval(surface.invert(p, nullptr), nullptr) - p).Length();
}

// The face's points with their distances to the whole surface, each
// worked out the first time a piece needs it: a point within the tolerance
// of a piece is held by it whatever its distance to the whole.
class FacePoints {
public:
    FacePoints(const Gk_BaseSurface3& whole, std::vector<KIVOPoint3D> points)
        : m_whole(whole), m_points(std::move(points)), m_toWhole(m_points.size(), -1.0) {}

    // Every point lies on the piece as closely as on the whole surface,
    // within the model tolerance: the cut loses nothing of the face.
    bool heldBy(const Gk_BaseSurface3& piece) {
        const double tol = std::max(IGES_Def::tolerance, Gk_Def::FuzzPos);
        for (size_t k = 0; k < m_points.size(); ++k) {
            const double toPiece = distanceTo(piece, m_points[k]);
            if (toPiece <= tol) continue;
            if (m_toWhole[k] < 0.0) m_toWhole[k] = distanceTo(m_whole, m_points[k]);
            if (toPiece > m_toWhole[k] + tol) return false;
        }
        return true;
    }

private:
    const Gk_BaseSurface3& m_whole;
    std::vector<KIVOPoint3D> m_points;
    std::vector<double> m_toWhole;  // -1 until worked out
};

}  // namespace

void IGES_FaceTag::subsetSurface() {
    if (!m_surface || m_surface->kind != kSpunKind || m_edges.IsEmpty()) return;
    const Gk_SpunSurface3Handle whole(dynamic_cast<Gk_SpunSurface3*>(m_surface->gkSurface.get()));
    if (!whole) return;
    // Edges without a kernel curve have no vertices: the first edge that
    // has a start vertex marks the sheet, and with none nothing is cut.
    IGES_VertexTagHandle first;
    for (const IGES_EdgeTagHandle& edge : m_edges)
        if (edge && edge->getStartVertex()) {
            first = edge->getStartVertex();
            break;
        }
    if (!first) return;

    const Gk_SpunSurface3Def& def = whole->definition();
    Gk_SpunSurface3Sanity check(whole, first->getPoint(), m_surface->getSpan());
    def.profile()->traverse(&check);

    // The visitor's answer first (its second span when the first is too
    // short); then the other pieces it found, in order. A B-spline profile's
    // first piece need not be the marked vertex's, and a face may reach
    // over both sheets: the piece kept is the first that holds every vertex
    // of the face, and with none the surface stays whole.
    std::vector<Gk_Span> candidates;
    candidates.push_back(check.firstSpan.uDomain().length() < kShortestPiece ? check.secondSpan : check.firstSpan);
    for (const Gk_Span& s : check.spans) candidates.push_back(s);
    FacePoints points(*whole, facePoints(m_loops, m_edges, *whole, m_surface->getParamMap()));
    for (const Gk_Span& span : candidates) {
        if (span.uDomain().isEmpty() || span.uDomain().length() < kShortestPiece) continue;
        const Gk_BaseSurface3Handle piece(
            new Gk_SpunSurface3(Gk_SpunSurface3Def(def.profile(), def.axisPoint(), def.axisDirection(), span.uDomain())));
        if (!points.heldBy(*piece)) continue;
        m_surface->setSpan(span);
        m_surface->setGkSurface(piece);
        return;
    }
}

void IGES_FaceTag::fixCylindricalFace() {
    if (!m_surface || m_surface->igesTypeId() != kCylinderCode) return;
    const Gk_Cone3Def cylinder = m_surface->getCylinder();
    const KIVOPoint3D n = cylinder.base().normal();
    const KIVOPoint3D C = cylinder.base().center();
    for (const IGES_LoopTagHandle& loop : m_loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) {
            const IGES_EdgeTagHandle edge = coedge ? coedge->getEdge() : IGES_EdgeTagHandle();
            if (!edge) continue;
            IGES_CurveTag* arc = IGES_CurveTag::getTagPointer(edge->getCurve());
            if (!arc || arc->igesTypeId() != kArcCode || !arc->gkCurve) continue;
            // Reading the arc's ellipse sets the tag's domain from the
            // entity; the tag keeps the domain it had (a closed or reversed
            // arc's differs).
            const Gk_Domain domain = arc->getDomain();
            const KIVOEllipseDef3D E = arc->getEllipse();
            arc->domain = domain;
            const KIVOPoint3D d = E.center() - C;
            if (!(d.cross(n).Length() > 0.1 * Gk_Def::FuzzSnap)) continue;
            const KIVOPoint3D centre = C + n * d.dot(n);
            // The arc's own map, so that a reversed arc runs as before over
            // the same domain.
            const KIVOCurve3DHandle moved(new KIVOCurve3D(
                KIVOBaseCurve3DHandle(new KIVOEllipse3D(KIVOEllipseDef3D(centre, E.majorAxis(), E.minorAxis()))),
                arc->gkCurve->getMap()));
            edge->setCurve(KIVOSequenceBaseCurveHandle(new IGES_CurveTag(moved, domain)));
        }
}
