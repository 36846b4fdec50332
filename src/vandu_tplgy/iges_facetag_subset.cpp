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

// A point the cut must keep, with where it lies on the whole surface: the
// surface point where a parameter curve starts lies at known parameters; a
// vertex's are found by inversion (once, whatever the number of pieces
// tried), with its distance to the whole.
struct FacePoint {
    KIVOPoint3D point;
    KIVOPoint2D uv;
    double toWhole = 0.0;
};

double distanceTo(const Gk_BaseSurface3& surface, const KIVOPoint3D& p) {
    return (surface.eval(surface.invert(p, nullptr), nullptr) - p).Length();
}

// The points the cut must keep: the face's vertices, each once, and the
// surface point where each parameter curve starts (the file's parameters,
// carried by `map`), which stands in for the vertices an edge without
// kernel curve lacks.
std::vector<FacePoint> facePoints(const KIVODynamicArray<IGES_LoopTagHandle>& loops,
                                  const KIVODynamicArray<IGES_EdgeTagHandle>& edges, const Gk_BaseSurface3& surface,
                                  const Gk_BiLinMap& map) {
    std::vector<FacePoint> points;
    KIVOHashList<IGES_VertexTagHandle> seen;
    auto add = [&](const IGES_VertexTagHandle& v) {
        if (!v || !seen.Add(v)) return;
        FacePoint f;
        f.point = v->getPoint();
        f.uv = surface.invert(f.point, nullptr);
        f.toWhole = (surface.eval(f.uv, nullptr) - f.point).Length();
        points.push_back(f);
    };
    for (const IGES_EdgeTagHandle& edge : edges) {
        if (!edge) continue;
        add(edge->getStartVertex());
        add(edge->getEndVertex());
    }
    for (const IGES_LoopTagHandle& loop : loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
            if (const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge->getPCurve())) {
                FacePoint f;
                f.uv = map(pcurve->eval(pcurve->getDomain().low(), nullptr));
                f.point = surface.eval(f.uv, nullptr);
                f.toWhole = -1.0;  // on the surface; measured only if a piece needs it
                points.push_back(f);
            }
    return points;
}

// The face's points against the pieces of the whole surface. A piece is the
// whole over a stretch of the profile, so a point whose nearest place on the
// whole lies in the stretch is held by it as closely as by the whole; only
// the points outside are measured against the piece.
class FacePoints {
public:
    FacePoints(const Gk_BaseSurface3& whole, std::vector<FacePoint> points)
        : m_whole(whole), m_points(std::move(points)) {}

    // Every point lies on the piece over profile stretch `u` as closely as
    // on the whole surface, within the model tolerance: the cut loses
    // nothing of the face.
    bool heldBy(const Gk_BaseSurface3& piece, const Gk_Domain& u) {
        const double tol = std::max(IGES_Def::tolerance, Gk_Def::FuzzPos);
        for (FacePoint& f : m_points) {
            if (f.uv.x() >= u.low() && f.uv.x() <= u.high()) continue;
            const double toPiece = distanceTo(piece, f.point);
            if (toPiece <= tol) continue;
            if (f.toWhole < 0.0) f.toWhole = distanceTo(m_whole, f.point);
            if (toPiece > f.toWhole + tol) return false;
        }
        return true;
    }

private:
    const Gk_BaseSurface3& m_whole;
    std::vector<FacePoint> m_points;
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
        if (!points.heldBy(*piece, span.uDomain())) continue;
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
