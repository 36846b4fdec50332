/*
 * Sorts entities by IGES type number into up to three holders, m_solid, m_sheet and m_wire, and
 * answers queries by passing them on to whichever holder exists. The setData, addRoot and
 * addMember entries run inside iges_guarded and end in dispatch or in one of the two shell
 * builders. Faces of a solid that fails its check move to the sheet, while the solid itself stays
 * in m_faceSources so that it can be unhooked later. Tag trees must be unhooked before their
 * handles go, which release, dropKinds and the destructor all do through unHookKinds. The
 * IGES_ShellTag lookups are shared by all bodies, so making or releasing one body empties them for
 * every other.
 */
#include "vandu_tplgy/iges_bodytag.h"

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_dat_io/iges_guarded.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {
constexpr int kManifoldSolid = 186;
constexpr int kFace = 510;
constexpr int kShell = 514;
constexpr int kCurveOnSurface = 142;
constexpr int kPoint = 116;

// Null edges and missing end vertices add nothing. A vertex shared by several edges is visited
// once for each of them, which leaves the box unchanged after the first.
void extendByEdges(KIVOBox3D& box, const KIVODynamicArray<IGES_EdgeTagHandle>& edges) {
    for (const IGES_EdgeTagHandle& edge : edges) {
        if (!edge) continue;
        if (const IGES_VertexTagHandle start = edge->getStartVertex()) box.ExtendTo(start->getPoint());
        if (const IGES_VertexTagHandle end = edge->getEndVertex()) box.ExtendTo(end->getPoint());
    }
}

void setAttribOfAll(const KIVODynamicArray<iges_entityHandle>& entities, iges_entity_attribs& attribs) {
    for (const iges_entityHandle& entity : entities)
        if (entity) entity->setAttrib(attribs);
}

// Each face entry of the shell whose face did not build (it is not among
// `built`) is said on the sink.
void reportFacesLeftOut(const iges_shell_514& shell, const KIVODynamicArray<IGES_FaceTagHandle>& built) {
    // Equal counts mean that every entry gave a face, so the hash is built only when something is
    // missing. With 6 entries and 5 built faces, the hash holds 5 entities and the loop names the
    // sixth. Null entries also make the counts differ, but they are skipped without a line.
    if (built.Count() == shell.faces.Count()) return;
    KIVOHashList<iges_entityHandle> kept(kivoHashSlotsFor(built.Count()));
    for (const IGES_FaceTagHandle& face : built) kept.Add(face->getIGESEntity());
    for (const iges_514_dataHandle& entry : shell.faces) {
        if (!entry || !entry->face || kept.Contains(iges_entityHandle(entry->face))) continue;
        IGES_System::Instance.getSink() << "Entity failed to get converted. DE: " << entry->face->DE_line()
                                        << KIVOStreamFormatter::endl;
    }
}

void appendAll(KIVODynamicArray<iges_entityHandle>& out, const KIVODynamicArray<iges_entityHandle>& from) {
    for (const iges_entityHandle& entity : from) out.Add(entity);
}
}  // namespace

// The lookups belong to no body, so constructing one in the middle of another body's shell build
// would take away what that build has collected.
IGES_BodyTag::IGES_BodyTag() { IGES_ShellTag::emptyLookups(); }

// The delegated constructor has finished before setData runs, so by the language rules an abort
// thrown from setData still runs the destructor, which unhooks what was built so far.
IGES_BodyTag::IGES_BodyTag(const iges_entityHandle& entity) : IGES_BodyTag() { setData(entity); }

IGES_BodyTag::IGES_BodyTag(const KIVODynamicArray<iges_entityHandle>& entities) : IGES_BodyTag() {
    for (const iges_entityHandle& entity : entities) setData(entity);
}

// Nothing leaves a destructor: when emptying the lookups fails, the kinds
// are unhooked all the same so their trees can go.
IGES_BodyTag::~IGES_BodyTag() {
    try {
        release();
    } catch (...) {
        // The second attempt is needed because release can throw before it reaches the kinds. It
        // has its own catch, since an exception leaving a destructor would end the program.
        try {
            unHookKinds();
        } catch (...) {
        }
    }
}

void IGES_BodyTag::setData(const iges_entityHandle& entity) {
    if (!entity) return;
    iges_guarded([&] { dispatch(entity); });
}

// Has no guard of its own: a failure in a builder leaves through here to the iges_guarded call of
// setData, addRoot or addMember, so any new caller must supply one too.
void IGES_BodyTag::dispatch(const iges_entityHandle& entity) {
    const int type = entity->entity_id();
    if (type == kManifoldSolid) {
        // One body holds at most one solid, so two 186 entities give one solid with an added lump,
        // and checkTopology is called from here for the first only.
        if (m_solid) {
            m_solid->addLump(entity);
            return;
        }
        // Kept before the check, so a check that fails part-way leaves the
        // solid with its flag false.
        m_solid = Iges_SolidBodyHandle(new Iges_SolidBody(entity));
        m_solid->checkTopology();
        return;
    }
    if (IGES_GeomUtil::isASurface(type) || type == kFace) {
        // The handle is set only after the constructor returns. An entity that throws there leaves
        // the body without a sheet, and the next surface tries again; the wire below behaves
        // alike.
        if (m_sheet)
            m_sheet->addFace(entity);
        else
            m_sheet = Iges_SheetBodyHandle(new Iges_SheetBody(entity));
        return;
    }
    if (IGES_GeomUtil::isACurve(type) || type == kCurveOnSurface || type == kPoint) {
        if (m_wire)
            m_wire->addWire(entity);
        else
            m_wire = Iges_WireBodyHandle(new Iges_WireBody(entity));
    }
}

void IGES_BodyTag::addRoot(const iges_entityHandle& entity) {
    if (!entity) return;
    iges_guarded([&] {
        if (entity->entity_id() == kShell)
            addShell(entity);
        else
            dispatch(entity);
    });
}

void IGES_BodyTag::addMember(const iges_entityHandle& entity) {
    if (!entity) return;
    iges_guarded([&] {
        // Leaves before the flag test below, because addShellAsSolid checks its solid itself and
        // has already chosen between solid and sheet.
        if (entity->entity_id() == kShell) {
            addShellAsSolid(entity);
            return;
        }
        dispatch(entity);
        // Not reached when the check throws inside dispatch: the solid then stays in place as a
        // solid.
        if (m_solid && m_solid->isTopolBad()) {
            // The local handle keeps the solid alive while m_solid is emptied. Left in m_solid, it
            // would win every query that asks the solid first, and the next 186 would join it as a
            // lump. Afterwards getIgesEntType gives 1, not 0.
            const Iges_SolidBodyHandle failed = m_solid;
            m_solid = Iges_SolidBodyHandle();
            reportSolidAsSheet(*failed, *entity);
            takeFacesOf(failed);
        }
    });
}

// A free shell: its faces are built together, so they share their edges as
// a shell's faces do, and only the valid ones join the sheet, each with its
// own 510. A shell without a valid face makes no sheet.
void IGES_BodyTag::addShell(const iges_entityHandle& entity) {
    const iges_shell_514Handle shell = kivoHandleCast<iges_shell_514>(entity);
    if (!shell) return;
    // The empty lump handle marks the shell as belonging to no solid. No topology check follows,
    // so an open shell is welcome here.
    const IGES_ShellTagHandle built = IGES_ShellTag::make(shell, IGES_LumpTagHandle());
    reportFacesLeftOut(*shell, built->getFaces());
    if (built->getNumberOfFaces() == 0) return;
    Iges_SheetBody& kept = sheet();
    for (const IGES_FaceTagHandle& face : built->getFaces()) kept.addFreeSurfaceFace(face, face->getIGESEntity());
}

// The shell stands as the outer shell of a solid of its own, which carries
// the shell's Directory Entry (not its transform: the solid places nothing).
// The faces are built once, as a solid's; when they do not close into a
// solid that checks (an open shell), they make the sheet.
void IGES_BodyTag::addShellAsSolid(const iges_entityHandle& entity) {
    const iges_shell_514Handle shell = kivoHandleCast<iges_shell_514>(entity);
    if (!shell) return;
    const iges_msbo_186Handle outer(new iges_msbo_186());
    IGES_GeomUtil::transferEntityInfo(entity, iges_entityHandle(outer.get()));
    // Must follow the transfer, so that a transform brought over from the shell cannot remain on
    // the new solid.
    outer->setTransform(iges_xform_124Handle());
    outer->shell = shell;
    outer->sof = 1;
    const Iges_SolidBodyHandle built(new Iges_SolidBody(iges_entityHandle(outer.get())));
    try {
        reportFacesLeftOut(*shell, built->getFaces());
        if (built->getNumberOfFaces() == 0) {
            // No member holds this solid yet, so unHookKinds would never reach it. It has to be
            // unhooked here, as in the catch below, or its tag tree would keep itself alive.
            built->unHook();
            return;
        }
        built->checkTopology();
    } catch (...) {
        built->unHook();
        throw;
    }
    // A good solid also goes to the sheet when the body already has one: with a solid present, a
    // second closed shell of 6 faces offers those 6 to the sheet and getIgesEntType stays 0.
    // Either branch makes the body responsible for unhooking the solid.
    if (!built->isTopolBad() && !m_solid)
        m_solid = built;
    else
        takeFacesOf(built);
}

void IGES_BodyTag::takeFacesOf(const Iges_SolidBodyHandle& solid) {
    // Recorded before any face moves, so that if adding a face throws, unHookKinds still finds the
    // solid.
    m_faceSources.Add(solid);
    Iges_SheetBody& kept = sheet();
    for (const IGES_FaceTagHandle& face : solid->getFaces()) kept.addFreeSurfaceFace(face, face->getIGESEntity());
}

void IGES_BodyTag::reportMemberLeftOut(const iges_entity& owner, const iges_entity& member) {
    IGES_System::Instance.getSink() << "Entity failed to get converted as member of DE " << owner.DE_line()
                                    << ". DE: " << member.DE_line() << KIVOStreamFormatter::endl;
}

void IGES_BodyTag::reportSolidAsSheet(const Iges_SolidBody& solid, const iges_entity& entity) {
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink << "Solid read as the sheet of its faces, its topology check failed: " << solid.topolFaultText();
    // A face number of 0 means that no face is known for the fault, and the bracket is left out.
    if (solid.topolFaultFace() > 0) sink << " (face DE " << solid.topolFaultFace() << ")";
    sink << ". DE: " << entity.DE_line() << KIVOStreamFormatter::endl;
}

void IGES_BodyTag::bakeOwnTransform(const iges_entityHandle& entity) {
    if (!entity) return;
    const int type = entity->entity_id();
    if (type == 186 || type == 144 || type == 143) entity->apply();
}

void IGES_BodyTag::applyGroup(iges_associate_402& group) {
    // The order matters because the two motions do not commute. Take a member that turns 90
    // degrees about z in a group that shifts x by 10: the point (1,0,0) goes to (0,1,0) and then
    // (10,1,0). With the group first it would go to (11,0,0) and end at (0,11,0).
    for (const iges_entityHandle& member : group.members) bakeOwnTransform(member);
    group.apply();
}

// Calling this makes IsSheetBody true even if no face follows, so queries test m_sheet instead.
// The reference holds only until dropKinds.
Iges_SheetBody& IGES_BodyTag::sheet() {
    if (!m_sheet) m_sheet = Iges_SheetBodyHandle(new Iges_SheetBody());
    return *m_sheet;
}

// Runs unguarded, unlike setData: a failure reaches the caller.
void IGES_BodyTag::addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity) {
    sheet().addFreeSurfaceFace(face, entity);
}

void IGES_BodyTag::addTopolFaceasTrim(const IGES_BodyTagHandle& body) { sheet().addMSBOFace(body); }

// The list only grows. A tag given twice is held and counted twice, and neither release nor
// dropKinds clears it.
void IGES_BodyTag::keepLinkedTag(const IGES_EntityTagHandle& tag) {
    if (tag) m_linkedTags.Add(tag);
}

// The handles stay set, so IsTopologyBody and its like answer as before; dropKinds is the call
// that empties the body.
void IGES_BodyTag::release() {
    // An abort or a lack of memory leaves at once, the kinds still hooked.
    iges_guarded([] { IGES_ShellTag::emptyLookups(); });
    unHookKinds();
}

void IGES_BodyTag::dropKinds() {
    // Must come first: once the handles are emptied, nothing here could reach the trees to cut
    // their links.
    unHookKinds();
    m_wire = Iges_WireBodyHandle();
    m_sheet = Iges_SheetBodyHandle();
    m_solid = Iges_SolidBodyHandle();
    m_faceSources.Clear();
}

// May run more than once on the same kinds, for example by release and again by the destructor, so
// each kind's unHook has to bear repetition. The sources need no null test, as takeFacesOf adds
// only solids its callers have already used.
void IGES_BodyTag::unHookKinds() {
    if (m_solid) m_solid->unHook();
    if (m_sheet) m_sheet->unHook();
    if (m_wire) m_wire->unHook();
    for (const Iges_SolidBodyHandle& source : m_faceSources) source->unHook();
}

// ---- Kinds ----

bool IGES_BodyTag::IsWireBody() const { return m_wire && m_wire->getNumberOfDotVertices() == 0; }

// A single dot vertex decides: a wire with 3 edges and 1 dot is a vertex body, so fetchWire gives
// null although getWireEdges still lists the 3 edges.
bool IGES_BodyTag::IsVertexBody() const { return m_wire && m_wire->getNumberOfDotVertices() > 0; }

bool IGES_BodyTag::isEmpty() const {
    if (m_solid && m_solid->getNumberOfLumps() > 0) return false;
    if (m_sheet && m_sheet->getNumberOfTrimFaces() > 0) return false;
    if (m_wire && (m_wire->getNumberOfWireEdges() > 0 || m_wire->getNumberOfDotVertices() > 0)) return false;
    return true;
}

// Speaks only of the solid still held. After addMember has turned a failed solid into a sheet this
// is false and the fault text is empty, so the reason survives only on the sink.
bool IGES_BodyTag::isTopolBad() const { return m_solid && m_solid->isTopolBad(); }

const char* IGES_BodyTag::topolFaultText() const { return m_solid ? m_solid->topolFaultText() : ""; }

int IGES_BodyTag::topolFaultFace() const { return m_solid ? m_solid->topolFaultFace() : 0; }

// ---- The solid ----

int IGES_BodyTag::getNumberOfLumps() const { return m_solid ? m_solid->getNumberOfLumps() : 0; }

// The index goes on unchecked, here and in the other indexed getters; the kind decides what an
// index out of range gives.
IGES_LumpTagHandle IGES_BodyTag::getLumpAt(int i) const {
    return m_solid ? m_solid->getLumpAt(i) : IGES_LumpTagHandle();
}

// Counts the solid's faces alone: with 6 in the solid and 2 in the sheet this gives 6, and
// getNumberOfTrimFaces gives 2.
int IGES_BodyTag::getNumberOfFaces() const { return m_solid ? m_solid->getNumberOfFaces() : 0; }

IGES_FaceTagHandle IGES_BodyTag::getFaceAt(int i) const {
    return m_solid ? m_solid->getFaceAt(i) : IGES_FaceTagHandle();
}

KIVODynamicArray<IGES_FaceTagHandle> IGES_BodyTag::getFaces() const {
    return m_solid ? m_solid->getFaces() : KIVODynamicArray<IGES_FaceTagHandle>();
}

int IGES_BodyTag::getNumberOfEdges() const { return m_solid ? m_solid->getNumberOfEdges() : 0; }

IGES_EdgeTagHandle IGES_BodyTag::getEdgeAt(int i) const {
    return m_solid ? m_solid->getEdgeAt(i) : IGES_EdgeTagHandle();
}

KIVODynamicArray<IGES_EdgeTagHandle> IGES_BodyTag::getEdges() const {
    return m_solid ? m_solid->getEdges() : KIVODynamicArray<IGES_EdgeTagHandle>();
}

// ---- The sheet ----

int IGES_BodyTag::getNumberOfTrimFaces() const { return m_sheet ? m_sheet->getNumberOfTrimFaces() : 0; }

IGES_FaceTagHandle IGES_BodyTag::getTrimFaceAt(int i) const {
    return m_sheet ? m_sheet->getTrimFaceAt(i) : IGES_FaceTagHandle();
}

KIVODynamicArray<IGES_FaceTagHandle> IGES_BodyTag::getTrimFaces() const {
    return m_sheet ? m_sheet->getTrimFaces() : KIVODynamicArray<IGES_FaceTagHandle>();
}

// ---- The wire ----

int IGES_BodyTag::getNumberOfWireEdges() const { return m_wire ? m_wire->getNumberOfWireEdges() : 0; }

IGES_EdgeTagHandle IGES_BodyTag::getWireEdgeAt(int i) const {
    return m_wire ? m_wire->getWireEdgeAt(i) : IGES_EdgeTagHandle();
}

KIVODynamicArray<IGES_EdgeTagHandle> IGES_BodyTag::getWireEdges() const {
    return m_wire ? m_wire->getWireEdges() : KIVODynamicArray<IGES_EdgeTagHandle>();
}

int IGES_BodyTag::getNumberOfDotVertices() const { return m_wire ? m_wire->getNumberOfDotVertices() : 0; }

IGES_VertexTagHandle IGES_BodyTag::getDotVertexAt(int i) const {
    return m_wire ? m_wire->getDotVertexAt(i) : IGES_VertexTagHandle();
}

KIVODynamicArray<IGES_VertexTagHandle> IGES_BodyTag::getDotVertices() const {
    return m_wire ? m_wire->getDotVertices() : KIVODynamicArray<IGES_VertexTagHandle>();
}

int IGES_BodyTag::GetNumberOfWireVertices() const { return m_wire ? m_wire->GetNumberOfWireVertices() : 0; }

// A plain pointer that keeps nothing alive, unlike the handles of the other getters.
IGES_VertexTag* IGES_BodyTag::GetWireVertexAt(int i) const { return m_wire ? m_wire->GetWireVertexAt(i) : nullptr; }

// ---- Across the kinds ----

iges_ent_infoHandle IGES_BodyTag::getIGESInfo(int i) const {
    // The first kind present answers alone, so in a body with both a solid and a sheet the records
    // of the sheet's faces cannot be had here.
    if (m_solid) return m_solid->getIGESInfo(i);
    if (m_sheet) return m_sheet->getIGESInfo(i);
    if (m_wire) return m_wire->getIGESInfo(i);
    return iges_ent_infoHandle();
}

iges_entityHandle IGES_BodyTag::getIGESEntity() const {
    KIVODynamicArray<iges_entityHandle> first;
    if (m_solid)
        first = m_solid->getEntities();
    else if (m_sheet)
        first = m_sheet->getEntities();
    else if (m_wire)
        first = m_wire->getEntities();
    // Later kinds are not tried when the chosen one is empty: a solid without entities beside a
    // filled sheet gives null.
    return first.Count() > 0 ? first[0] : iges_entityHandle();
}

KIVODynamicArray<iges_entityHandle> IGES_BodyTag::getElements() const {
    KIVODynamicArray<iges_entityHandle> out(getNumEnt());
    if (m_solid) appendAll(out, m_solid->getEntities());
    if (m_sheet) appendAll(out, m_sheet->getEntities());
    if (m_wire) appendAll(out, m_wire->getEntities());
    return out;
}

int IGES_BodyTag::getNumEnt() const {
    int n = 0;
    if (m_solid) n += m_solid->getNumEnt();
    if (m_sheet) n += m_sheet->getNumEnt();
    if (m_wire) n += m_wire->getNumEnt();
    return n;
}

int IGES_BodyTag::getIgesEntType() const {
    if (m_solid) return 0;
    if (m_sheet) return 1;
    if (m_wire) return 2;
    return 3;
}

// ---- Whole body ----

void IGES_BodyTag::apply(const KIVOMorph3D& morph) {
    if (m_solid) m_solid->apply(KIVOMorph3D(morph));
    // The solids in m_faceSources get no call of their own; the faces taken from them are moved as
    // part of the sheet.
    if (m_sheet) m_sheet->apply(morph);
    if (m_wire) m_wire->apply(morph);
}

void IGES_BodyTag::setAttribs(iges_entity_attribs& attribs) {
    if (m_solid) {
        // The count is tested first because an empty solid has no element 0. With two entities in
        // the solid only the first takes the attributes, whereas two in the sheet both do.
        const iges_entityHandle first = m_solid->getNumEnt() > 0 ? m_solid->getEntities()[0] : iges_entityHandle();
        if (first) first->setAttrib(attribs);
    }
    if (m_sheet) setAttribOfAll(m_sheet->getEntities(), attribs);
    if (m_wire) setAttribOfAll(m_wire->getEntities(), attribs);
}

// The box is widened and never reset, so the caller chooses what it starts from. It can be smaller
// than the body: a full circle of radius 5 about the origin that starts and ends at (5,0,0) adds
// just that point.
KIVRResult IGES_BodyTag::GetBoundingBox(KIVOBox3D& box) const {
    if (m_solid) extendByEdges(box, m_solid->getEdges());
    if (m_sheet) extendByEdges(box, m_sheet->getEdges());
    if (m_wire) {
        extendByEdges(box, m_wire->getWireEdges());
        for (const IGES_VertexTagHandle& dot : m_wire->getDotVertices())
            if (dot) box.ExtendTo(dot->getPoint());
    }
    return KIVRResult(0);
}
