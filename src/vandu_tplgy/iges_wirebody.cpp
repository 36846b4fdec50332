#include "vandu_tplgy/iges_wirebody.h"

#include <optional>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_guarded.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

constexpr int kComposite = 102;
constexpr int kCopiousData = 106;
constexpr int kParametricSpline = 112;
constexpr int kPoint = 116;
constexpr int kBSpline = 126;
constexpr int kCurveOnSurface = 142;

void reportRefused(const iges_base_entity& entity) {
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink << "Entity failed to get converted. DE: " << entity.DE_line() << KIVOStreamFormatter::endl;
}

// `outer` then the entity's own transform, when it has one.
Iges_WirePiece placedBy(const Iges_WirePiece& outer, const iges_entityHandle& entity) {
    Iges_WirePiece placed = outer;
    KIVOMorph3D own;
    if (!IGES_GeomUtil::getIGESTransform(entity, own)) return placed;
    placed.placement = outer.placed ? outer.placement * own : own;
    placed.placed = true;
    return placed;
}

void flattenInto(const iges_compcur_102Handle& composite, const Iges_WirePiece& outer,
                 KIVODynamicArray<Iges_WirePiece>& pieces) {
    const Iges_WirePiece here = placedBy(outer, iges_entityHandle(composite.get()));
    for (int i = 0; i < composite->getNumCurves(); ++i) {
        const iges_curveHandle member = composite->getCurve(i);
        if (!member) continue;
        const int type = member->entity_id();
        if (type == kCopiousData && !IGES_GeomUtil::isCopiousValid(iges_entityHandle(member.get()))) continue;
        if (type == kComposite) {
            if (const iges_compcur_102Handle inner = kivoHandleCast<iges_compcur_102>(member))
                flattenInto(inner, here, pieces);
            continue;
        }
        Iges_WirePiece piece = here;
        piece.curve = member;
        pieces.Add(piece);
    }
}

// A spline of order 2 in its first segment is a chain of chords.
bool isLinearSpline(const iges_entityHandle& entity) {
    const iges_parsplcrv_112Handle spline = kivoHandleCast<iges_parsplcrv_112>(entity);
    return spline && spline->getSegmentOrder(0) == 2;
}

// A four-pole B-spline whose end legs both have no length gives the kernel
// a curve without tangents at its ends. The inner control points are moved
// apart from the ends, so both legs get a length while the curve still ends
// where the file says, and its neighbours in a chain still meet it there.
// The entity itself changes: every holder and the writer see one curve.
void openDegenerateEndLegs(const iges_entityHandle& entity) {
    const iges_bsplinecrv_126Handle spline = kivoHandleCast<iges_bsplinecrv_126>(entity);
    if (!spline || spline->getNoCtrlPts() != 4) return;
    iges_genpoint3 p[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<iges_genpoint3> point = spline->GetControlPointAt(i);
        if (!point) return;
        p[i] = *point;
    }
    const double d1 = (p[1] - p[0]).length();
    const double d2 = (p[3] - p[2]).length();
    if (!Gk_Func::lesseq(d1, 0.0, Gk_Def::FuzzReal) || !Gk_Func::lesseq(d2, 0.0, Gk_Def::FuzzReal)) return;
    const double f = Gk_Def::FuzzPos;
    for (int i : {1, 2}) spline->SetControlPointAt(i, iges_genpoint3(p[i].x() + f, p[i].y() + f, p[i].z() + f));
}

}  // namespace

void flattenComposite(const iges_compcur_102Handle& composite, KIVODynamicArray<Iges_WirePiece>& pieces) {
    if (composite) flattenInto(composite, Iges_WirePiece(), pieces);
}

Iges_WireBody::Iges_WireBody(const iges_entityHandle& entity) {
    addWire(entity);
    bool fix = false;
    IGES_OptionDoc::getFixCurveDegeneracy(fix);
    if (fix) fixDegenerateCurves();
}

// The arrays go in reverse order; the tree is unhooked by the owner first.
Iges_WireBody::~Iges_WireBody() {
    m_wireVertices.Clear();
    m_dotVertices.Clear();
    m_entities.Clear();
    m_edges.Clear();
}

void Iges_WireBody::addWire(const iges_entityHandle& entity) { addPlaced(entity, Iges_WirePiece()); }

void Iges_WireBody::addPlaced(const iges_entityHandle& entity, const Iges_WirePiece& outer) {
    IGES_ShellTag::emptyLookups();
    if (!entity) return;
    const int type = entity->entity_id();
    if (type == kComposite) {
        KIVODynamicArray<Iges_WirePiece> pieces;
        flattenInto(kivoHandleCast<iges_compcur_102>(entity), outer, pieces);
        addPieces(pieces);
        m_entities.Add(entity);
    } else if (type == kCurveOnSurface) {
        // The model-space curve stands for the 142, placed by it. A 142 with
        // a parameter-space curve alone gives nothing here.
        const iges_crvparsurf_142Handle onSurface = kivoHandleCast<iges_crvparsurf_142>(entity);
        const iges_curveHandle model = onSurface ? onSurface->C : iges_curveHandle();
        if (model)
            addPlaced(iges_entityHandle(model.get()), placedBy(outer, entity));
        else
            reportRefused(*entity);
    } else if (type == kPoint) {
        addPoint(entity);
    } else if (type == kParametricSpline && isLinearSpline(entity)) {
        // The chords carry no transform; the composite carries the spline's.
        const iges_curveHandle chords = IGES_GeomUtil::make_composite_lines_from_parSpline112(entity);
        if (!chords) return;
        KIVODynamicArray<Iges_WirePiece> pieces;
        flattenInto(kivoHandleCast<iges_compcur_102>(chords), outer, pieces);
        addPieces(pieces);
        m_entities.Add(entity);
    } else {
        addCurve(entity, outer);
    }
}

void Iges_WireBody::addPieces(const KIVODynamicArray<Iges_WirePiece>& pieces) {
    for (const Iges_WirePiece& piece : pieces) {
        const IGES_EdgeTagHandle edge = makeWireEdge(piece);
        if (edge)
            m_edges.Add(edge);
        else
            reportRefused(*piece.curve);
    }
}

void Iges_WireBody::addPoint(const iges_entityHandle& entity) {
    const iges_point_116Handle point = kivoHandleCast<iges_point_116>(entity);
    if (!point) return;
    iges_genpoint3 at = point->getPoint();
    KIVOMorph3D own;
    if (IGES_GeomUtil::getIGESTransform(entity, own)) {
        const KIVOPoint3D moved = own.Transform(KIVOPoint3D(at.x(), at.y(), at.z()));
        at = iges_genpoint3(moved.x(), moved.y(), moved.z());
    }
    m_dotVertices.Add(IGES_VertexTagHandle(new IGES_VertexTag(IGES_EdgeTagHandle(), at)));
    m_entities.Add(entity);
}

void Iges_WireBody::addCurve(const iges_entityHandle& entity, const Iges_WirePiece& outer) {
    const iges_curveHandle curve = kivoHandleCast<iges_curve>(entity);
    if (!curve) return;
    if (curve->entity_id() == kBSpline) openDegenerateEndLegs(entity);
    Iges_WirePiece piece = outer;
    piece.curve = curve;
    const IGES_EdgeTagHandle edge = makeWireEdge(piece);
    if (edge && edge->getCurve()) {
        m_edges.Add(edge);
        m_entities.Add(entity);
    } else {
        if (edge) edge->unHook();
        reportRefused(*entity);
    }
}

IGES_EdgeTagHandle Iges_WireBody::makeWireEdge(const Iges_WirePiece& piece) {
    IGES_CoedgeTagHandle coedge;
    if (!piece.placed) {
        coedge = IGES_CoedgeTag::make(piece.curve.get(), nullptr, IGES_LoopTagHandle(), IGES_CoedgeTagHandle(), true,
                                      true);
    } else {
        // The kernel curve is moved into place before the vertices are
        // looked up at its ends; the entity keeps its coordinates, its
        // composite carries the transform.
        iges_curveHandle curve = piece.curve;
        if (curve->entity_id() == kCopiousData) curve = IGES_GeomUtil::make_bscurve_from_copious(curve.get());
        KIVOSequenceBaseCurveHandle tag;
        // A curve whose kernel curve fails to build gives no edge, as on
        // the road without placement, and the other pieces go on.
        if (curve && !iges_guarded([&] {
                IGES_CurveTag* made = new IGES_CurveTag(curve, false, true);
                tag = KIVOSequenceBaseCurveHandle(made);
                if (made->gkCurve) made->gkCurve->apply(piece.placement);
            }))
            tag = KIVOSequenceBaseCurveHandle();
        coedge = IGES_CoedgeTag::make(tag, iges_curveHandle(), IGES_LoopTagHandle(), IGES_CoedgeTagHandle(), true,
                                      true);
    }
    return coedge ? coedge->getEdge() : IGES_EdgeTagHandle();
}

void Iges_WireBody::fixDegenerateCurves() {
    for (const IGES_EdgeTagHandle& edge : m_edges)
        if (IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(edge->getCurve())) tag->fixCurvedegeneracy();
}

IGES_EdgeTagHandle Iges_WireBody::getWireEdgeAt(int i) const {
    if (i < 0 || i >= m_edges.Count()) return IGES_EdgeTagHandle();
    return m_edges[i];
}

IGES_VertexTagHandle Iges_WireBody::getDotVertexAt(int i) const {
    if (i < 0 || i >= m_dotVertices.Count()) return IGES_VertexTagHandle();
    return m_dotVertices[i];
}

iges_ent_infoHandle Iges_WireBody::getIGESInfo(int i) const {
    const IGES_EdgeTagHandle edge = getWireEdgeAt(i - 1);
    return edge ? edge->getIGESInfo() : iges_ent_infoHandle();
}

void Iges_WireBody::unHook() {
    for (const IGES_EdgeTagHandle& edge : m_edges)
        if (edge) edge->unHook();
}
