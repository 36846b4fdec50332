// Free surfaces cut into pieces before they become bodies: ruled surfaces
// with a composite rail, tabulated cylinders with a composite directrix and
// surfaces of revolution whose generatrix meets the axis. The pieces of one
// entity become the faces of one sheet body of the document; every face
// names the whole entity.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_spunsanity.h"
#include "vandu_geom/iges_surfacetag_split.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;
constexpr int kSpunKind = 7;

KIVOPoint3D toPoint(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

// A tag of one piece of a surface of revolution: the profile and axis of a
// clone of `whole`, over the profile interval of `span`.
IGES_SurfaceTagHandle spunPiece(const Gk_SpunSurface3& whole, const Gk_Span& span,
                                const iges_surfaceHandle& entity) {
    const Gk_BaseSurface3Handle copy = whole.clone();
    const Gk_SpunSurface3Def& def = static_cast<const Gk_SpunSurface3&>(*copy).definition();
    IGES_SurfaceTagHandle tag(new IGES_SurfaceTag());
    tag->setSpan(span);
    tag->setGkSurface(Gk_BaseSurface3Handle(new Gk_SpunSurface3(
        Gk_SpunSurface3Def(def.profile(), def.axisPoint(), def.axisDirection(), span.uDomain()))));
    tag->kind = kSpunKind;
    tag->igesEntity = entity;
    return tag;
}

// What a split changes of a surface of revolution and its generatrix, put
// back when the pieces' faces are made: the entities are shared through
// the scanner's cache, and every face has taken its bounds already.
class SpunRestore {
public:
    SpunRestore(iges_revsurf_120& surface, iges_curve& generatrix)
        : m_surface(surface), m_generatrix(generatrix), m_terminate(surface.terminateAngle),
          m_start(generatrix.getStartParam()), m_end(generatrix.getEndParam()) {}
    ~SpunRestore() {
        m_surface.terminateAngle = m_terminate;
        setRange(m_generatrix, m_start, m_end);
    }
    SpunRestore(const SpunRestore&) = delete;
    SpunRestore& operator=(const SpunRestore&) = delete;

    // The generatrix's start and end parameters, its stored points left
    // alone.
    static void setRange(iges_curve& generatrix, double start, double end) {
        if (generatrix.entity_id() == 100) {
            static_cast<iges_arc_100&>(generatrix).setAngles(start, end);
        } else {
            generatrix.setStartPoint(start);
            generatrix.setEndPoint(end);
        }
    }

private:
    iges_revsurf_120& m_surface;
    iges_curve& m_generatrix;
    double m_terminate, m_start, m_end;
};

}  // namespace

bool IGES_DocumentTag::preprocessFreeSurfaces(const iges_entityHandle& entity, bool& done) {
    if (!entity) return true;
    switch (entity->entity_id()) {
        case 120: done = splitSpunWithIntxtingAxisDirectrix(entity); break;
        case 122: done = splitSweepsWithCompstCrvs(entity); break;
        case 118: done = splitRuledWithCompstCrvs(entity); break;
        default: break;
    }
    return done;
}

bool IGES_DocumentTag::splitRuledWithCompstCrvs(const iges_entityHandle& entity) {
    if (!entity) return true;
    if (entity->entity_id() != 118) return false;
    KIVODynamicArray<IGES_SurfaceTagHandle> pieces(10);
    if (!IGES_SurfaceTagUtil::splitRuledWithCompstCurves(entity, pieces)) return false;
    return addBodyOfPieces(pieces, entity);
}

bool IGES_DocumentTag::splitSweepsWithCompstCrvs(const iges_entityHandle& entity) {
    if (!entity) return true;
    if (entity->entity_id() != 122) return false;
    KIVODynamicArray<IGES_SurfaceTagHandle> pieces(10);
    if (!IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(entity, pieces)) return false;
    return addBodyOfPieces(pieces, entity);
}

bool IGES_DocumentTag::addBodyOfPieces(const KIVODynamicArray<IGES_SurfaceTagHandle>& pieces,
                                       const iges_entityHandle& entity) {
    KIVODynamicArray<IGES_FaceTagHandle> faces(pieces.Count());
    for (const IGES_SurfaceTagHandle& piece : pieces) faces.Add(IGES_FaceTag::make(piece, entity));
    return addBodyOfFaces(faces, entity);
}

bool IGES_DocumentTag::addBodyOfFaces(const KIVODynamicArray<IGES_FaceTagHandle>& faces,
                                      const iges_entityHandle& entity) {
    if (faces.Count() == 0) return false;
    IGES_BodyTagHandle body(new IGES_BodyTag());
    for (const IGES_FaceTagHandle& face : faces) body->addFace(face, entity);
    solids.Add(body);
    return true;
}

bool IGES_DocumentTag::splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity) {
    if (!entity || entity->entity_id() != 120) return false;
    iges_revsurf_120& surface = static_cast<iges_revsurf_120&>(*entity);
    const iges_curveHandle generatrix = surface.generatrix;
    if (!generatrix) return false;
    const int type = generatrix->entity_id();
    if (type != 100 && type != 126) return false;

    const iges_surfaceHandle surfaceHandle(&surface);
    IGES_SurfaceTagHandle whole(new IGES_SurfaceTag(surfaceHandle, true));
    const Gk_SpunSurface3Handle kernel(dynamic_cast<Gk_SpunSurface3*>(whole->gkSurface.get()));
    if (!kernel) return false;
    const Gk_Span span = whole->getSpan();
    const Gk_Domain D = span.uDomain();

    // The reference point as the entity stores it: the arc's centre, or the
    // spline's first control point.
    KIVOPoint3D reference;
    if (type == 100) {
        const iges_arc_100& arc = static_cast<const iges_arc_100&>(*generatrix);
        reference = KIVOPoint3D(arc.centre().x(), arc.centre().y(), arc.zt());
    } else {
        reference = toPoint(generatrix->getStartPoint());
    }
    Gk_SpunSurface3Sanity check(kernel, reference, span);
    kernel->definition().profile()->traverse(&check);

    // The pieces: profile interval and angle range.
    KIVODynamicArray<Gk_Span> pieces(4);
    if (type == 100) {
        if (D.isSame(check.firstSpan.uDomain(), -1.0)) return false;
        pieces.Add(check.firstSpan);
        pieces.Add(check.secondSpan);
    } else if (check.spans.Count() == 0) {
        const KIVOPoint3D start = toPoint(IGES_GeomUtil::findStartVertex(generatrix));
        const KIVOPoint3D end = toPoint(IGES_GeomUtil::findEndVertex(generatrix));
        if (!start.IsWithinTolerance(end, Gk_Def::FuzzReal)) return false;
        const double mid = (D.low() + D.high()) / 2.0;
        pieces.Add(Gk_Span(Gk_Domain(D.low(), mid, Gk_Def::FuzzKnot), span.vDomain()));
        pieces.Add(Gk_Span(Gk_Domain(mid, D.high(), Gk_Def::FuzzKnot), span.vDomain()));
    } else {
        pieces = check.spans;
    }

    KIVODynamicArray<IGES_FaceTagHandle> faces(pieces.Count());
    {
        SpunRestore restore(surface, *generatrix);
        // The profile meets the axis at both ends of a full turn: half a
        // turn covers the surface. A partial turn is kept whole.
        if (type == 126 && check.spans.Count() > 0 && check.closedCrossing && surface.startAngle == 0.0 &&
            std::fabs(surface.terminateAngle - kTwoPi) < Gk_Def::FuzzReal)
            surface.terminateAngle /= 2.0;
        for (const Gk_Span& piece : pieces) {
            const IGES_SurfaceTagHandle tag = spunPiece(*kernel, piece, surfaceHandle);
            SpunRestore::setRange(*generatrix, piece.uDomain().low(), piece.uDomain().high());
            faces.Add(IGES_FaceTag::make(tag, entity));
        }
    }
    return addBodyOfFaces(faces, entity);
}
