// The split of ruled surfaces and tabulated cylinders on composite rails.
//
// Tags are appended directly (a new tag is never already in the array), so
// a composite of many pieces splits in linear time.
#include "vandu_geom/iges_surfacetag_split.h"

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_sweep_profile.h"

namespace {

constexpr int kComposite = 102;
constexpr int kPoint = 116;
// Room the working arrays start with.
constexpr int kInitialPieces = 10;

using Pieces = KIVODynamicArray<iges_curveHandle>;
using Rail = KIVODynamicArray<KIVOBSpline3D>;
using Tags = KIVODynamicArray<IGES_SurfaceTagHandle>;

int typeOf(const iges_entityHandle& e) { return e ? e->entity_id() : 0; }

iges_curveHandle asCurve(const iges_entityHandle& e) { return iges_curveHandle(dynamic_cast<iges_curve*>(e.get())); }

const iges_point_116* asPoint(const iges_entityHandle& e) {
    return typeOf(e) == kPoint ? dynamic_cast<const iges_point_116*>(e.get()) : nullptr;
}

Pieces piecesOf(const iges_curveHandle& curve) {
    Pieces pieces(kInitialPieces);
    collectCurves(curve, pieces);
    return pieces;
}

// Only DIRFLG 1 runs rail 1 backwards, as in the ruled surface reader: one
// entity gives one surface whether or not a rail is composite.
int railOneReversal(const iges_ruledsurf_118& ruled) { return ruled.directionFlag == 1 ? 1 : 0; }

// The tags of one entity, made aside: the caller's array sees them only
// when every piece gave its surface.
class PieceTags {
public:
    explicit PieceTags(const iges_entityHandle& entity)
        : m_entity(dynamic_cast<iges_surface*>(entity.get())), m_moved(IGES_GeomUtil::getIGESTransform(entity, m_morph)),
          m_tags(kInitialPieces) {}

    // The ruled piece over the net between the rails; false when there is
    // no net (a rail without kernel curve, rails that share no knots).
    bool addRuled(const KIVOBSplineNetDef3D& net) {
        if (net.isEmpty()) return false;
        Gk_BaseSurface3Handle surface(new Gk_BSSurface3(net));
        if (m_moved) surface->apply(m_morph);
        add(surface, net.span(), 10);
        return true;
    }

    void addSwept(Gk_SweptSurface3Def def, const Gk_Span& span) {
        if (m_moved) def.apply(m_morph);
        add(Gk_BaseSurface3Handle(new Gk_SweptSurface3(def)), span, 9);
    }

    void handOver(Tags& out) const {
        out.Reserve(out.Count() + m_tags.Count());
        for (int i = 0; i < m_tags.Count(); ++i) out.Add(m_tags[i]);
    }

private:
    // `surface` is already moved by the entity's transform.
    void add(const Gk_BaseSurface3Handle& surface, const Gk_Span& span, int kind) {
        // A piece of no area (a zero generatrix, a piece ruled onto itself):
        // the kernel finds it undefined, and the surface tag keeps no such
        // surface either.
        if (!surface->isDefined()) return;
        const IGES_SurfaceTagHandle tag(new IGES_SurfaceTag());
        tag->setSpan(span);
        tag->setGkSurface(surface);
        tag->kind = kind;
        tag->igesEntity = m_entity;
        m_tags.Add(tag);
    }

    iges_surfaceHandle m_entity;
    KIVOMorph3D m_morph;
    bool m_moved;
    Tags m_tags;
};

// The surplus pieces of the longer rail, each ruled to the apex; `longerFirst`
// when the longer rail is rail 1.
bool addSurplus(PieceTags& made, const Pieces& longer, const Rail& prepared, int from, const iges_genpoint3& apexAt,
                bool longerFirst) {
    const iges_point_116 apex(apexAt, iges_xform_124Handle());
    for (int i = from; i < longer.Count(); ++i) {
        // The collected piece of the same index also when the rail runs
        // backwards: every pole is the apex, so only its knots reach the net.
        const KIVOBSpline3D degenerate = pointRailBSpline(apex, longer[i]);
        const KIVOBSplineNetDef3D net = longerFirst ? makeSurfFromGkRails(prepared[i], degenerate)
                                                    : makeSurfFromGkRails(degenerate, prepared[i]);
        if (!made.addRuled(net)) return false;
    }
    return true;
}

}  // namespace

void prepareGkRails(KIVODynamicArray<iges_curveHandle> pieces, int reverse, KIVODynamicArray<KIVOBSpline3D>& rail) {
    const int n = pieces.Count();
    rail.Reserve(rail.Count() + n);
    for (int j = 0; j < n; ++j) {
        KIVOBSpline3D s = railBSpline(pieces[reverse == 0 ? j : n - 1 - j]);
        if (reverse != 0 && !s.isEmpty()) s.reverse();
        rail.Add(s);
    }
}

bool IGES_SurfaceTagUtil::splitRuledWithCompstCurves(const iges_entityHandle& entity, Tags& tags) {
    const iges_ruledsurf_118* ruled = dynamic_cast<const iges_ruledsurf_118*>(entity.get());
    if (!ruled) return !entity;
    const int type1 = typeOf(ruled->firstRail);
    const int type2 = typeOf(ruled->secondRail);
    if (type1 != kComposite && type2 != kComposite) return false;
    if (type1 == kPoint || type2 == kPoint) return splitRuledWithCompstCurvesAndPoint(entity, tags);

    const Pieces p1 = piecesOf(asCurve(ruled->firstRail));
    const Pieces p2 = piecesOf(asCurve(ruled->secondRail));
    const int n1 = p1.Count();
    const int n2 = p2.Count();
    if (n1 == 0 || n2 == 0) return false;
    const int reverse = railOneReversal(*ruled);
    Rail r1(kInitialPieces), r2(kInitialPieces);
    prepareGkRails(p1, reverse, r1);
    prepareGkRails(p2, 0, r2);

    PieceTags made(entity);
    // Pieces are paired by position alone; each pair gets its own [0, 1].
    const int m = n1 < n2 ? n1 : n2;
    for (int i = 0; i < m; ++i)
        if (!made.addRuled(makeSurfFromGkRails(r1[i], r2[i]))) return false;
    // The apex is where the shorter rail ends, as it was prepared.
    if (n1 > n2 && !addSurplus(made, p1, r1, m, IGES_GeomUtil::findEndVertex(p2[m - 1]), true)) return false;
    if (n2 > n1) {
        const iges_genpoint3 apex =
            reverse ? IGES_GeomUtil::findStartVertex(p1[0]) : IGES_GeomUtil::findEndVertex(p1[m - 1]);
        if (!addSurplus(made, p2, r2, m, apex, false)) return false;
    }
    made.handOver(tags);
    return true;
}

bool IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(const iges_entityHandle& entity, Tags& tags) {
    const iges_ruledsurf_118* ruled = dynamic_cast<const iges_ruledsurf_118*>(entity.get());
    if (!ruled) return !entity;
    const iges_point_116* first = asPoint(ruled->firstRail);
    const iges_point_116* second = first ? nullptr : asPoint(ruled->secondRail);
    if (!first && !second) return false;

    // The point keeps its side; the direction flag plays no part beside a
    // point rail 1.
    const Pieces pieces = piecesOf(asCurve(first ? ruled->secondRail : ruled->firstRail));
    Rail rail(kInitialPieces);
    prepareGkRails(pieces, first ? 0 : railOneReversal(*ruled), rail);
    PieceTags made(entity);
    const iges_point_116& point = first ? *first : *second;
    for (int i = 0; i < pieces.Count(); ++i) {
        const KIVOBSpline3D degenerate = pointRailBSpline(point, pieces[i]);
        const KIVOBSplineNetDef3D net =
            first ? makeSurfFromGkRails(degenerate, rail[i]) : makeSurfFromGkRails(rail[i], degenerate);
        if (!made.addRuled(net)) return false;
    }
    made.handOver(tags);
    return true;
}

bool IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(const iges_entityHandle& entity, Tags& tags) {
    const iges_tabcyl_122* tab = dynamic_cast<const iges_tabcyl_122*>(entity.get());
    if (!tab) return !entity;
    if (!tab->directrix || tab->directrix->entity_id() != kComposite) return false;
    static const bool optLineToSpline = true;

    // Nested composites are flattened as the ruled split flattens its rails;
    // a composite piece would build no kernel curve.
    const Pieces pieces = piecesOf(tab->directrix);
    // Without a piece there is no start for the generatrix.
    if (pieces.Count() == 0) return false;
    const iges_genpoint3 s = IGES_GeomUtil::findStartVertex(pieces[0]);
    const iges_genpoint3& t = tab->terminatePoint;
    const KIVOPoint3D generatrix(t.x() - s.x(), t.y() - s.y(), t.z() - s.z());
    const double length = generatrix.Length();
    const KIVOPoint3D direction = generatrix.Normalize();

    PieceTags made(entity);
    for (int i = 0; i < pieces.Count(); ++i) {
        const IGES_CurveTag piece(pieces[i], false, false);
        const KIVOBaseCurve3DHandle profile = sweepProfile(piece, optLineToSpline);
        if (!profile) return false;
        Gk_Span span(Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot),
                     Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot));
        span.extend(Gk_Span(piece.getDomain(), Gk_Domain(0.0, length, Gk_Def::FuzzKnot)));
        made.addSwept(Gk_SweptSurface3Def(profile, direction), span);
    }
    made.handOver(tags);
    return true;
}
