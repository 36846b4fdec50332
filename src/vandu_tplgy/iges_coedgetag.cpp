/*
 * Builds coedges from edge-list entries, vertex-list entries, point pairs or curves, and keeps
 * their links to edge, loop and neighbours consistent. The makers fill a new coedge inside a
 * common wrapper that undoes a build that throws. Edges and pole vertices named by list entries
 * are looked up in maps of the shell first, so that several coedges share one object. A coedge
 * without an edge can get one later from its parameter curve and the surface of its face, which is
 * why asking for a vertex may change the coedge. Sense, edge domain and parameter curve belong
 * together: a reversed coedge runs over the negated edge domain.
 */
#include "vandu_tplgy/iges_coedgetag.h"

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_linmap.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/vandu_exception.h"
#include "vandu_geom/iges_basecurve.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertexrefmap.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kCopiousData = 106;

iges_genpoint3 genpoint(const KIVOPoint3D& p) { return iges_genpoint3(p.x(), p.y(), p.z()); }

// Runs a protected step: the abort goes on as a new abort, the library's
// exception ends the step and keeps what it built.
template <class Step>
void guarded(Step step) {
    // Exceptions of other types pass through to held, which abandons the coedge.
    try {
        step();
    } catch (const KIVOAbortException&) {
        throw KIVOAbortException();
    } catch (const vandu_Exception&) {
    }
}

// A parameter curve tag on the entity (copious data made a B-spline first);
// empty when no curve remains.
KIVOSequenceBaseCurveHandle pcurveTagOn(const iges_curveHandle& entity) {
    iges_curveHandle curve = entity;
    // The conversion may leave no curve, so the test for an empty handle comes after it.
    if (curve && curve->entity_id() == kCopiousData) curve = IGES_GeomUtil::make_bscurve_from_copious(curve.get());
    return curve ? KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(curve)) : KIVOSequenceBaseCurveHandle();
}

}  // namespace

IGES_CoedgeTag::IGES_CoedgeTag() = default;

// The members go in reverse order, then the base.
IGES_CoedgeTag::~IGES_CoedgeTag() = default;

// The local handle owns the coedge while `build` hands out further handles made from its bare
// pointer. On an exception the links already given out are taken back before the exception goes on
// to the caller. Makers that use no edge list leave `list` and `index` at their defaults.
template <class Build>
IGES_CoedgeTagHandle IGES_CoedgeTag::held(Build build, const iges_edgelist_504Handle& list, int index) {
    IGES_CoedgeTagHandle coedge(new IGES_CoedgeTag);
    try {
        build(*coedge);
    } catch (...) {
        coedge->abandonBuild(list, index);
        throw;
    }
    return coedge;
}

// Leaves the coedge as the last of its chain. When `previous` has no next yet, setPrev also makes
// this coedge its next.
void IGES_CoedgeTag::linkAfter(const IGES_CoedgeTagHandle& previous) {
    setPrev(previous);
    setNext(IGES_CoedgeTagHandle());
    setPartner(IGES_CoedgeTagHandle());
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const iges_curveHandle& pcurve, const IGES_LoopTagHandle& loop,
                                          const iges_edgelist_504Handle& list, int index, int orientation,
                                          const IGES_CoedgeTagHandle& previous) {
    return held(
        [&](IGES_CoedgeTag& c) {
            c.m_loop = loop;
            c.m_valid = true;
            // The sense it will have on its edge; without an edge it counts
            // as forward, as it does while the edge is looked up.
            c.m_sense = orientation != 0;
            // Sets m_partner as well when the entry's edge already exists and this coedge joins
            // its ring.
            c.m_edge = c.get_IGES_EdgeTag(list, index);
            guarded([&] {
                if (pcurve) c.m_pcurve = KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(pcurve));
            });
            // Without an edge the orientation has nothing to refer to; the field goes back to
            // forward so that it agrees with isForward.
            if (!c.m_edge) c.m_sense = true;
            // Two uses of one edge are expected to run in opposite directions. A pair that does
            // not is only reported; the coedge is kept as built.
            if (c.m_partner && c.m_sense == c.m_partner->isForward())
                IGES_System::Instance.getSink() << "Warning: Coedge and its partner have the same sense, EdgeList index "
                                                << index << "...." << KIVOStreamFormatter::endl;
            c.setPrev(previous);
            c.setNext(IGES_CoedgeTagHandle());
        },
        list, index);
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const IGES_LoopTagHandle& loop, const iges_vertlist_502Handle& list,
                                          int index, const IGES_CoedgeTagHandle& previous) {
    return held([&](IGES_CoedgeTag& c) {
        c.m_loop = loop;
        c.m_valid = true;
        // The vertex is found by its point object, as the edges of the list
        // find theirs, so the edges that end at the pole share it.
        if (list && index >= 1 && index <= list->count()) {
            // Entries count from 1. A missing entry or empty point leaves m_vertex empty, and then
            // isPole is false.
            if (const iges_genpoint3Handle point = list->get_vertex(index)) {
                IGES_VertexRefMap& map = IGES_ShellTag::vertMap();
                c.m_vertex = map.find(point);
                if (!c.m_vertex) {
                    c.m_vertex = IGES_VertexTagHandle(new IGES_VertexTag(point));
                    map.set(point, c.m_vertex);
                }
            }
        }
        c.setPrev(previous);
        c.setNext(IGES_CoedgeTagHandle());
    });
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const iges_genpoint3& start, const iges_genpoint3& end,
                                          const iges_genpoint2Handle& uvStart, const iges_genpoint2Handle& uvEnd,
                                          const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous, bool) {
    return held([&](IGES_CoedgeTag& c) {
        c.m_loop = loop;
        c.m_valid = true;
        // Returns from the build only: the caller still gets a coedge, with its loop set, and has
        // to ask isCoedgeValid.
        if ((end - start).length() < Gk_Def::FuzzPos) {
            c.m_valid = false;
            return;
        }
        // When the library's exception ends this step, m_edge stays empty and makeEdgeIfNone below
        // tries again from the parameter curve.
        guarded([&] { c.m_edge = IGES_EdgeTag::make(start, end, IGES_CoedgeTagHandle(&c), false); });
        if (uvStart && uvEnd) {
            const iges_curveHandle line(new iges_line_110(iges_genpoint3(uvStart), iges_genpoint3(uvEnd), nullptr));
            c.m_pcurve = KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(line));
        }
        // Has to follow the parameter curve, whose ends on the surface supply the points of the
        // substitute edge.
        c.makeEdgeIfNone();
        c.setPrev(previous);
        c.setNext(IGES_CoedgeTagHandle());
    });
}

// The free-surface and wire makers differ only in the kind of the model
// curve, which the edge makers take either way.
template <class ModelCurve>
IGES_CoedgeTagHandle IGES_CoedgeTag::fromCurves(const ModelCurve& curve, const iges_curveHandle& pcurve,
                                                const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                                                bool sense, bool edgeFlag) {
    return held([&](IGES_CoedgeTag& c) {
        c.m_loop = loop;
        c.m_sense = sense;
        c.m_valid = true;
        // Edge and parameter curve share one step: if making the edge fails, the parameter curve
        // is not made either, and makeEdgeIfNone then has nothing to work from. If only the
        // parameter curve fails, the edge stays.
        guarded([&] {
            if (curve) c.m_edge = IGES_EdgeTag::make(curve, IGES_CoedgeTagHandle(&c), edgeFlag);
            c.m_pcurve = pcurveTagOn(pcurve);
        });
        c.makeEdgeIfNone();
        c.linkAfter(previous);
    });
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const KIVOSequenceBaseCurveHandle& curve, const iges_curveHandle& pcurve,
                                          const IGES_LoopTagHandle& loop, const IGES_CoedgeTagHandle& previous,
                                          bool sense, bool edgeFlag) {
    return fromCurves(curve, pcurve, loop, previous, sense, edgeFlag);
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const KIVOSequenceBaseCurveHandle& curve,
                                          const KIVOSequenceBaseCurveHandle& pcurve, const IGES_LoopTagHandle& loop,
                                          const IGES_CoedgeTagHandle& previous, bool sense, bool edgeFlag) {
    // The edge is made here without guarded, so a library exception abandons the coedge and
    // reaches the caller, unlike in fromCurves. The substitute edge is tried only when no model
    // curve was given.
    return held([&](IGES_CoedgeTag& c) {
        c.m_loop = loop;
        c.m_pcurve = pcurve;
        c.m_sense = sense;
        c.m_valid = true;
        if (curve)
            c.m_edge = IGES_EdgeTag::make(curve, IGES_CoedgeTagHandle(&c), edgeFlag);
        else
            c.makeEdgeIfNone();
        c.linkAfter(previous);
    });
}

IGES_CoedgeTagHandle IGES_CoedgeTag::make(iges_curve* curve, iges_curve* pcurve, const IGES_LoopTagHandle& loop,
                                          const IGES_CoedgeTagHandle& previous, bool sense, bool edgeFlag) {
    return fromCurves(curve, iges_curveHandle(pcurve), loop, previous, sense, edgeFlag);
}

iges_entityHandle IGES_CoedgeTag::getIGESEntity() const {
    const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(m_pcurve);
    return tag ? iges_entityHandle(tag->getCurve().get()) : iges_entityHandle();
}

iges_ent_infoHandle IGES_CoedgeTag::getIGESInfo() const {
    const iges_entityHandle entity = getIGESEntity();
    return entity ? entity->getIGESInfo() : iges_ent_infoHandle();
}

Gk_Domain IGES_CoedgeTag::getPcrvDomain() const {
    if (!m_pcurve) return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    return m_pcurve->getDomain();
}

// An edge domain of [2, 5] becomes [-5, -2] for a reversed coedge, so its low end, -5, stands for
// the edge's parameter 5, where the reversed coedge starts.
Gk_Domain IGES_CoedgeTag::getDomain() const {
    if (!m_edge || !m_edge->getCurve()) return getPcrvDomain();
    Gk_Domain d = m_edge->getDomain();
    if (!isForward()) d.apply(Gk_LinMap(-1.0, 0.0));
    return d;
}

// The parameter comes from the edge's domain when the edge has a curve. It matches an end of the
// parameter curve only when both have the same domain, which reparamPCurve arranges.
KIVOPoint2D IGES_CoedgeTag::getStartPoint() const {
    const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(m_pcurve);
    return tag ? tag->eval(getDomain().low(), nullptr) : KIVOPoint2D();
}

KIVOPoint2D IGES_CoedgeTag::getEndPoint() const {
    const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(m_pcurve);
    return tag ? tag->eval(getDomain().high(), nullptr) : KIVOPoint2D();
}

// Not const, because it may create the edge. A pole has no parameter curve from its maker, so no
// edge is made for it and its own vertex is returned.
IGES_VertexTagHandle IGES_CoedgeTag::startVertex() {
    makeEdgeIfNone();
    if (!m_edge) return m_vertex;
    return isForward() ? m_edge->getStartVertex() : m_edge->getEndVertex();
}

IGES_VertexTagHandle IGES_CoedgeTag::endVertex() {
    makeEdgeIfNone();
    if (!m_edge) return m_vertex;
    return isForward() ? m_edge->getEndVertex() : m_edge->getStartVertex();
}

KIVOCurve2DHandle IGES_CoedgeTag::wrappedPCurve() const {
    if (!m_pcurve) return KIVOCurve2DHandle();
    return KIVOCurve2DHandle(new KIVOCurve2D(KIVOBaseCurve2DHandle(new IGES_BasePCurve(m_pcurve)), Gk_LinMap(1.0, 0.0)));
}

// Sense and parameter curve turn together, so that the curve keeps running in the coedge's
// direction. Without an edge the field still toggles, though isForward goes on answering true.
void IGES_CoedgeTag::reverse() {
    setSense(!m_sense);
    if (m_pcurve) m_pcurve->reverse();
}

// Does nothing without an edge curve, since getDomain then is the parameter curve's own domain.
void IGES_CoedgeTag::reparamPCurve() {
    IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(m_pcurve);
    if (!tag || !m_edge || !m_edge->getCurve()) return;
    const Gk_Domain d = m_edge->getDomain();
    const double a = d.low(), b = d.high();
    if (b <= a + Gk_Def::FuzzReal) return;
    // Gives the same interval as getDomain: for an edge over [2, 5], the curve gets [2, 5] forward
    // and [-5, -2] reversed.
    if (isForward())
        tag->setParams(a, b);
    else
        tag->setParams(-b, -a);
}

// Without a surface under the coedge's face the points cannot be had: the
// coedge stays without edge.
void IGES_CoedgeTag::makeEdgeIfNone() {
    iges_genpoint3 start, end;
    // Calling this again is harmless: an existing edge is kept and the surface is not evaluated.
    if (m_edge || !surfaceEnds(start, end)) return;
    m_edge = IGES_EdgeTag::make(IGES_CoedgeTagHandle(this), iges_curveHandle(), start, end);
}

bool IGES_CoedgeTag::surfaceEnds(iges_genpoint3& start, iges_genpoint3& end) {
    IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(m_pcurve);
    if (!tag || !tag->getGkCurve()) return false;
    const IGES_FaceTagHandle face = getFace();
    const IGES_SurfaceTagHandle surface = face ? face->getSurface() : IGES_SurfaceTagHandle();
    if (!surface) return false;
    // Takes the curve's own domain, not getDomain, so the result does not depend on any edge.
    const Gk_Domain d = tag->getDomain();
    KIVOPoint2D a = tag->eval(d.low(), nullptr), b = tag->eval(d.high(), nullptr);
    // While the face builds its loops the parameter curve is still in the
    // file's parameters, which the kernel surface may read otherwise
    // (swapped, scaled, in degrees).
    if (!face->hasKernelPCurves()) {
        // Applied only until the face has kernel parameter curves; mapping those as well would
        // convert the points twice.
        const Gk_BiLinMap map = surface->getParamMap();
        a = map.apply(a);
        b = map.apply(b);
    }
    start = genpoint(surface->eval(a, nullptr));
    end = genpoint(surface->eval(b, nullptr));
    return true;
}

Gk_Region::preferedCurve IGES_CoedgeTag::getPreferedForm() const {
    return m_loop ? m_loop->getTrimCrvPref() : Gk_Region::NoPreference;
}

IGES_FaceTagHandle IGES_CoedgeTag::getFace() const {
    return m_loop ? m_loop->getFace() : IGES_FaceTagHandle();
}

void IGES_CoedgeTag::setEdge(const IGES_EdgeTagHandle& edge) {
    if (!edge) return;
    // Both edges are told, as the old one loses this coedge and the new one gains it. The partner
    // link is left as it is, so a caller moving a coedge has to set that itself.
    if (m_edge) m_edge->forgetRingPlace();
    edge->forgetRingPlace();
    m_edge = edge;
}

void IGES_CoedgeTag::setSense(bool sense) {
    if (m_edge && sense != m_sense) m_edge->forgetRingPlace();
    m_sense = sense;
}

// setNext and setPrev call each other. The own link is stored before the call, so the other side
// finds it filled and the exchange ends after one step. This also holds for a coedge linked to
// itself, as in a loop of one.
void IGES_CoedgeTag::setNext(IGES_CoedgeTagHandle next) {
    m_next = next;
    if (next && !next->m_prev) next->setPrev(IGES_CoedgeTagHandle(this));
}

void IGES_CoedgeTag::setPrev(IGES_CoedgeTagHandle prev) {
    m_prev = prev;
    if (prev && !prev->m_next) prev->setNext(IGES_CoedgeTagHandle(this));
}

// Links pairwise in the same manner: an empty partner link on the other side is filled with this
// coedge, one already set stays, so larger rings need their links set one by one.
void IGES_CoedgeTag::setPartner(IGES_CoedgeTagHandle partner) {
    if (m_edge) m_edge->forgetRingPlace();
    m_partner = partner;
    if (partner && !partner->m_partner) partner->setPartner(IGES_CoedgeTagHandle(this));
}

// Neighbours hold handles on each other, and a closed ring would keep itself alive until these
// links are emptied. Only this coedge's side is cleared; the links its neighbours have to it
// remain, so each coedge of a ring has to be unhooked.
void IGES_CoedgeTag::unHook() {
    m_loop = IGES_LoopTagHandle();
    m_next = IGES_CoedgeTagHandle();
    m_prev = IGES_CoedgeTagHandle();
    m_partner = IGES_CoedgeTagHandle();
    m_vertex = IGES_VertexTagHandle();
    if (m_edge) m_edge->unHook();
}

// The pair of list and index identifies the edge. The first coedge to ask makes and enters it;
// later ones find it and join its partner ring. The result is returned, not stored in m_edge,
// which is left to the caller.
IGES_EdgeTagHandle IGES_CoedgeTag::get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index) {
    IGES_edgelist_map& map = IGES_ShellTag::edgeListMap();
    IGES_EdgeTagHandle edge = map.find(list, index);
    if (edge) {
        edge->joinRing(IGES_CoedgeTagHandle(this));
        return edge;
    }
    // An entry outside the list gives no edge and no map entry.
    const iges_504_edgeHandle entry = list ? list->get_edge(index) : iges_504_edgeHandle();
    if (!entry) return edge;
    try {
        // A vertex index outside its list, or no list, takes that end by
        // coordinates at the curve's end: no point at the origin is made up.
        auto pointOf = [](const iges_vertlist_502Handle& points, int i) {
            return points && i >= 1 && i <= points->count() ? points->get_vertex(i) : iges_genpoint3Handle();
        };
        edge = IGES_EdgeTag::make(IGES_CoedgeTagHandle(this), entry->curve, pointOf(entry->start_list, entry->start_index),
                                  pointOf(entry->end_list, entry->end_index));
        m_partner = IGES_CoedgeTagHandle();
        // Entered only once the edge is made, so a failure in making it leaves no entry behind.
        map.Add(IGES_edgelist_key(list, index), edge);
    } catch (const KIVOAbortException&) {
        // The edge exists here only if something failed after it was made. It is not in m_edge
        // yet, so abandonBuild could not reach it and it has to be abandoned on the spot.
        if (edge) edge->abandon();
        throw KIVOAbortException();
    } catch (const vandu_Exception&) {
        // The edge as far as it got: none, when it could not be made.
    } catch (...) {
        if (edge) edge->abandon();
        throw;
    }
    return edge;
}

// Called while an exception is under way and marked noexcept: one that escaped from here would end
// the program.
void IGES_CoedgeTag::abandonBuild(const iges_edgelist_504Handle& list, int index) noexcept {
    const IGES_CoedgeTagHandle self(this);
    if (m_edge) {
        // Being the edge's first coedge tells that this build made the edge. An edge that was
        // merely joined belongs to other coedges too and only loses this one from its ring.
        if (m_edge->getCoedge() == self) {
            // The build made the edge: it goes from the lookups and its vertices.
            IGES_edgelist_map& map = IGES_ShellTag::edgeListMap();
            // The entry is compared first, because makers without an edge list pass the default
            // list and index, and an entry naming another edge must stay.
            if (map.find(list, index) == m_edge) map.Remove(IGES_edgelist_key(list, index));
            m_edge->abandon();
        } else {
            m_edge->leaveRing(self);
        }
    }
    // setPrev may have entered this coedge as the next of its predecessor. A next that names
    // another coedge is left alone.
    if (m_prev && m_prev->m_next == self) m_prev->m_next = IGES_CoedgeTagHandle();
    m_loop = IGES_LoopTagHandle();
    m_next = IGES_CoedgeTagHandle();
    m_prev = IGES_CoedgeTagHandle();
    m_partner = IGES_CoedgeTagHandle();
}
