/*
 * Builds edge tags, finds their end vertices and keeps the ring of coedges that share an edge. A
 * maker creates the edge with its curve tag, then looks the vertices up in the shell's vertex map,
 * which is reached through a static call, so edges built against the same map meet at common
 * vertices. The ring is linked through the coedges' partner fields; joinRing extends it from
 * remembered places, which the methods that change the ring by other means must forget. Geometry
 * is read only after usableTag has accepted the curve, so a tag without kernel curve counts as no
 * curve there.
 */
#include "vandu_tplgy/iges_edgetag.h"

#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_basecurve.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kCopiousData = 106;

// Copious data as the B-spline it makes; null for a form it does not make.
iges_curveHandle convertedCopious(const iges_curveHandle& curve) {
    if (curve && curve->entity_id() == kCopiousData) return IGES_GeomUtil::make_bscurve_from_copious(curve.get());
    return curve;
}

// The vertex the shell's vertex map holds for the key (a point, or a point
// object), which then lists the edge; else a new vertex, entered there.
template <class Key>
IGES_VertexTagHandle sharedVertex(const IGES_EdgeTagHandle& edge, const Key& key) {
    IGES_VertexRefMap& map = IGES_ShellTag::vertMap();
    IGES_VertexTagHandle vertex = map.find(key);
    if (vertex) {
        vertex->setEdge(edge);
        return vertex;
    }
    // Entering the new vertex under its key is what lets the next edge that ends there find it
    // instead of making a second one.
    vertex = IGES_VertexTagHandle(new IGES_VertexTag(edge, key));
    map.set(key, vertex);
    return vertex;
}

}  // namespace

IGES_EdgeTag::IGES_EdgeTag() = default;

IGES_EdgeTag::IGES_EdgeTag(const IGES_CoedgeTagHandle& coedge, const KIVOSequenceBaseCurveHandle& curve)
    : m_coedge(coedge), m_curve(curve) {}

// The members go in reverse order: curve, end vertex, start vertex, coedge.
IGES_EdgeTag::~IGES_EdgeTag() = default;

// The handle is taken before `build` runs, because the vertex lookups wrap the raw edge in handles
// of their own and the release of the last one would otherwise delete it. On an exception the edge
// is taken out of its vertices first: edge and vertices hold each other, and that cycle would keep
// them alive.
template <class Build>
IGES_EdgeTagHandle IGES_EdgeTag::held(IGES_EdgeTag* edge, Build build) {
    IGES_EdgeTagHandle handle(edge);
    try {
        build(*edge);
    } catch (...) {
        edge->abandon();
        throw;
    }
    return handle;
}

KIVOSequenceBaseCurveHandle IGES_EdgeTag::curveTagOn(const iges_curveHandle& curve, bool makeG1) {
    if (!curve) return KIVOSequenceBaseCurveHandle();
    return KIVOSequenceBaseCurveHandle(new IGES_CurveTag(curve, false, makeG1));
}

// The points are taken as given, without a comparison with the curve's ends; verticesAgainstCurve
// can tell afterwards whether they lie the other way round.
IGES_EdgeTagHandle IGES_EdgeTag::make(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                                      const iges_genpoint3& start, const iges_genpoint3& end) {
    return held(new IGES_EdgeTag(coedge, curveTagOn(curve, false)), [&](IGES_EdgeTag& edge) {
        edge.m_startVertex = edge.get_IGES_VertexTag(start);
        edge.m_endVertex = edge.get_IGES_VertexTag(end);
    });
}

IGES_EdgeTagHandle IGES_EdgeTag::make(const IGES_CoedgeTagHandle& coedge, const iges_curveHandle& curve,
                                      const iges_genpoint3Handle& start, const iges_genpoint3Handle& end) {
    return held(new IGES_EdgeTag(coedge, curveTagOn(curve, false)), [&](IGES_EdgeTag& edge) {
        const IGES_CurveTag* tag = usableTag(edge.m_curve);
        // The two ends are decided separately: with a start point and a null end point, the start
        // goes by point object and the end by coordinates at the high end of the curve's domain.
        auto vertexAt = [&](const iges_genpoint3Handle& point, bool high) {
            if (point) return edge.get_IGES_VertexTag(point);
            return tag ? edge.get_IGES_VertexTag(curveEnd(*tag, high)) : IGES_VertexTagHandle();
        };
        edge.m_startVertex = vertexAt(start, false);
        edge.m_endVertex = vertexAt(end, true);
    });
}

IGES_EdgeTagHandle IGES_EdgeTag::make(const iges_genpoint3& start, const iges_genpoint3& end,
                                      const IGES_CoedgeTagHandle& coedge, bool) {
    const iges_curveHandle line(new iges_line_110(start, end, nullptr));
    return make(coedge, line, start, end);
}

IGES_EdgeTagHandle IGES_EdgeTag::make(iges_curveHandle curve, bool makeG1) {
    // The by-value handle keeps the curve alive while the overload called here wraps the raw
    // pointer in a handle of its own.
    return make(curve.get(), IGES_CoedgeTagHandle(), makeG1);
}

IGES_EdgeTagHandle IGES_EdgeTag::make(iges_curve* curve, const IGES_CoedgeTagHandle& coedge, bool makeG1) {
    const iges_curveHandle converted = convertedCopious(iges_curveHandle(curve));
    return held(new IGES_EdgeTag(coedge, curveTagOn(converted, makeG1)),
                [](IGES_EdgeTag& edge) { edge.verticesAtCurveEnds(); });
}

IGES_EdgeTagHandle IGES_EdgeTag::make(const KIVOSequenceBaseCurveHandle& curve, const IGES_CoedgeTagHandle& coedge,
                                      bool) {
    // The tag itself is shared, not copied, so a later apply through one edge also moves the curve
    // of the other edges that hold it.
    const KIVOSequenceBaseCurveHandle shared = usableTag(curve) ? curve : KIVOSequenceBaseCurveHandle();
    return held(new IGES_EdgeTag(coedge, shared), [](IGES_EdgeTag& edge) { edge.verticesAtCurveEnds(); });
}

// The pointer is borrowed: it is good only while some handle still holds the tag.
IGES_CurveTag* IGES_EdgeTag::usableTag(const KIVOSequenceBaseCurveHandle& curve) {
    IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(curve);
    return tag && tag->gkCurve ? tag : nullptr;
}

// The tag must have passed usableTag, since one without kernel curve would give the default point.
// On a domain of [0, 5] the high end is the point at parameter 5.
iges_genpoint3 IGES_EdgeTag::curveEnd(const IGES_CurveTag& tag, bool high) {
    const Gk_Domain d = tag.getDomain();
    const KIVOPoint3D p = tag.eval(high ? d.high() : d.low(), nullptr);
    return iges_genpoint3(p.x(), p.y(), p.z());
}

// Example with a tolerance of 0.01 and a curve from (0,0,0) to (10,0,0): a start vertex at
// (10,0,0) and an end vertex at (0,0,0) give true. With both vertices at (10,0,0) the last test
// fails, as the end vertex is 10 away from the low end, and the answer is false.
bool IGES_EdgeTag::verticesAgainstCurve(double tolerance) const {
    const IGES_CurveTag* tag = usableTag(m_curve);
    if (!tag || !m_startVertex || !m_endVertex) return false;
    const iges_genpoint3 lowEnd = curveEnd(*tag, false);
    const iges_genpoint3 highEnd = curveEnd(*tag, true);
    const KIVOPoint3D low(lowEnd.x(), lowEnd.y(), lowEnd.z());
    const KIVOPoint3D high(highEnd.x(), highEnd.y(), highEnd.z());
    const KIVOPoint3D first = m_startVertex->getPoint();
    const KIVOPoint3D last = m_endVertex->getPoint();
    auto near = [tolerance](const KIVOPoint3D& a, const KIVOPoint3D& b) { return a.Distance(b) <= tolerance; };
    // On a closed curve the vertices fit both directions alike, so their places say nothing about
    // a reversal.
    if (near(low, high)) return false;
    if (near(first, low) && near(last, high)) return false;
    return near(first, high) && near(last, low);
}

// A curve tag without kernel curve evaluates to the default point: looking
// vertices up there would join every such edge of a shell at one phantom
// vertex, so such an edge gets none.
void IGES_EdgeTag::verticesAtCurveEnds() {
    const IGES_CurveTag* tag = usableTag(m_curve);
    if (!tag) return;
    m_startVertex = get_IGES_VertexTag(curveEnd(*tag, false));
    // On a closed curve this lookup finds the vertex that the line before has found or entered,
    // and both members hold the same one.
    m_endVertex = get_IGES_VertexTag(curveEnd(*tag, true));
}

void IGES_EdgeTag::verticesAtPCurveEnds() {
    iges_genpoint3 start, end;
    // Without surface points the vertices stay as they are; setCurve has emptied them by then, so
    // its edge ends up with none.
    if (!m_coedge || !m_coedge->surfaceEnds(start, end)) return;
    m_startVertex = get_IGES_VertexTag(start);
    m_endVertex = get_IGES_VertexTag(end);
}

void IGES_EdgeTag::abandon() noexcept {
    forgetRingPlace();
    // Keeps the edge alive while the vertices let go of their handles on it.
    const IGES_EdgeTagHandle self(this);
    for (IGES_VertexTagHandle* vertex : {&m_startVertex, &m_endVertex}) {
        if (*vertex) (*vertex)->removeEdge(self);
        *vertex = IGES_VertexTagHandle();
    }
    m_coedge = IGES_CoedgeTagHandle();
}

iges_entityHandle IGES_EdgeTag::getIGESEntity() const {
    const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(m_curve);
    return tag ? tag->getIGESEntity() : iges_entityHandle();
}

iges_ent_infoHandle IGES_EdgeTag::getIGESInfo() const {
    const iges_entityHandle entity = getIGESEntity();
    return entity ? entity->getIGESInfo() : iges_ent_infoHandle();
}

KIVRResult IGES_EdgeTag::GetBoundingBox(KIVOBox3D& box) const { return box.Verify(); }

void IGES_EdgeTag::setIgesCurve(iges_curveHandle& curve) {
    if (!curve) return;
    // A copious form that makes no B-spline empties the caller's handle, and the edge then keeps
    // the curve it had.
    curve = convertedCopious(curve);
    if (curve) m_curve = curveTagOn(curve, false);
}

void IGES_EdgeTag::setCurve(const KIVOSequenceBaseCurveHandle& curve) {
    // Remembered before the members are emptied: the comparison at the end needs the old vertices,
    // and these handles keep them alive until then.
    const IGES_VertexTagHandle oldStart = m_startVertex, oldEnd = m_endVertex;
    m_curve = curve;
    m_startVertex = IGES_VertexTagHandle();
    m_endVertex = IGES_VertexTagHandle();
    if (usableTag(m_curve))
        verticesAtCurveEnds();
    else
        verticesAtPCurveEnds();
    // An old vertex where the edge no longer ends must not report it.
    const IGES_EdgeTagHandle self(this);
    // When a curve from A to B gives way to one from A to C, the lookup finds A again and A keeps
    // the edge; only B drops it. Removing the edge from both before the comparison would lose it
    // at A.
    for (const IGES_VertexTagHandle& old : {oldStart, oldEnd})
        if (old && old != m_startVertex && old != m_endVertex) old->removeEdge(self);
}

KIVOSequenceBaseCurveHandle IGES_EdgeTag::getCurve() const {
    return usableTag(m_curve) ? m_curve : KIVOSequenceBaseCurveHandle();
}

Gk_Domain IGES_EdgeTag::getDomain() const {
    const KIVOSequenceBaseCurveHandle curve = getCurve();
    return curve ? curve->getDomain() : Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
}

KIVOCurve3DHandle IGES_EdgeTag::wrappedCurve() const {
    const KIVOSequenceBaseCurveHandle curve = getCurve();
    if (!curve) return KIVOCurve3DHandle();
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(new IGES_BaseCurve(curve)), Gk_LinMap(1.0, 0.0)));
}

void IGES_EdgeTag::apply(const KIVOMorph3D& morph) {
    if (IGES_CurveTag* tag = usableTag(m_curve)) tag->apply(morph);
}

void IGES_EdgeTag::setCoedge(const IGES_CoedgeTagHandle& coedge) {
    // The places belong to the ring of the former first coedge, and joinRing would go on using
    // them as long as m_ringLast is set.
    forgetRingPlace();
    m_coedge = coedge;
}

// The walk stops at a coedge it has listed already, so a chain that comes
// back to a coedge other than the first ends too.
KIVODynamicArray<IGES_CoedgeTagHandle> IGES_EdgeTag::getCoedges() const {
    KIVODynamicArray<IGES_CoedgeTagHandle> ring(10);
    KIVOHashList<IGES_CoedgeTagHandle> listed;
    for (IGES_CoedgeTagHandle c = m_coedge; c && listed.Add(c); c = c->getPartner()) ring.Add(c);
    return ring;
}

int IGES_EdgeTag::getNumberOfCoedges() const { return getCoedges().Count(); }

// Walks the whole ring on each call; a loop over the members does better to take getCoedges once.
IGES_CoedgeTagHandle IGES_EdgeTag::getCoedgeAt(int i) const {
    const KIVODynamicArray<IGES_CoedgeTagHandle> ring = getCoedges();
    if (i < 0 || i >= ring.Count()) return IGES_CoedgeTagHandle();
    return ring[i];
}

IGES_VertexTagHandle IGES_EdgeTag::get_IGES_VertexTag(const iges_genpoint3& point) {
    return sharedVertex(IGES_EdgeTagHandle(this), point);
}

IGES_VertexTagHandle IGES_EdgeTag::get_IGES_VertexTag(const iges_genpoint3Handle& point) {
    return sharedVertex(IGES_EdgeTagHandle(this), point);
}

void IGES_EdgeTag::unHook() {
    forgetRingPlace();
    m_coedge = IGES_CoedgeTagHandle();
    // This unhooks the vertices themselves, where abandon only takes this one edge out of them.
    if (m_startVertex) m_startVertex->unHook();
    if (m_endVertex) m_endVertex->unHook();
}

void IGES_EdgeTag::forgetRingPlace() noexcept {
    m_ringPlaces.clear();
    // The empty last member is the mark for "not known". Clearing the places alone would read as a
    // ring that has none.
    m_ringLast = IGES_CoedgeTagHandle();
}

// Needs a first coedge, which joinRing checks before the call. In a ring a, b, c, d with only a
// forward, the walk notes b (partner c) and c (partner d) but not d, whose partner is the first
// coedge. Stored in reverse as c, b, the earliest place b is at the back, where joinRing takes it.
void IGES_EdgeTag::learnRing() {
    forgetRingPlace();
    std::vector<IGES_CoedgeTagHandle> places;
    KIVOHashList<IGES_CoedgeTagHandle> listed;
    IGES_CoedgeTagHandle c = m_coedge;
    listed.Add(c);
    // A chain that comes back to a member other than the first ends where
    // it would repeat.
    while (c->m_partner && c->m_partner != m_coedge && listed.Add(c->m_partner)) {
        if (!c->isForward() && !c->m_partner->isForward()) places.push_back(c);
        c = c->m_partner;
    }
    m_ringPlaces.assign(places.rbegin(), places.rend());
    m_ringLast = c;
}

// The coedge must not be in the ring yet, or its link would close on the wrong member. In the ring
// a, b, c, d with the places c, b, a reversed x goes in behind b and the places become c, x, b. A
// forward x goes to the same spot, but b now has a forward partner, so only c is left.
void IGES_EdgeTag::joinRing(const IGES_CoedgeTagHandle& coedge) {
    if (!m_coedge) return;
    if (!m_ringLast) learnRing();
    const IGES_CoedgeTagHandle after = m_ringPlaces.empty() ? m_ringLast : m_ringPlaces.back();
    // A first coedge on its own has no partner; the newcomer then points back to it, and the two
    // form a ring.
    coedge->m_partner = after->m_partner ? after->m_partner : m_coedge;
    after->m_partner = coedge;
    // Only the pairs (after, coedge) and (coedge, its partner) are new.
    const bool reversed = !coedge->m_sense;
    if (!m_ringPlaces.empty()) {
        // `after` stays a place, and the coedge becomes the next, exactly
        // when the coedge is reversed.
        if (reversed)
            m_ringPlaces.insert(m_ringPlaces.end() - 1, coedge);
        else
            m_ringPlaces.pop_back();
    } else {
        // The coedge is the new last member, so its own partner is the first coedge and it cannot
        // be a place itself; only the former last member can become one.
        if (reversed && !after->isForward()) m_ringPlaces.push_back(after);
        m_ringLast = coedge;
    }
}

void IGES_EdgeTag::leaveRing(const IGES_CoedgeTagHandle& coedge) noexcept {
    forgetRingPlace();
    KIVOHashList<IGES_CoedgeTagHandle> listed;
    for (IGES_CoedgeTagHandle c = m_coedge; c && listed.Add(c); c = c->m_partner) {
        if (c->m_partner != coedge) continue;
        // In a ring of two the member left over would become its own partner, so its link is
        // emptied and it stands alone as before the join. The first coedge in m_coedge is not
        // replaced here, so this suits only a coedge that joined later.
        c->m_partner = coedge->m_partner == c ? IGES_CoedgeTagHandle() : coedge->m_partner;
        break;
    }
}
