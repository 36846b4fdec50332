// One translated body: the component that the document keeps, that an
// assembly places and that the framework walks down to its lumps, faces,
// edges and vertices. It holds no geometry itself: `setData` sends each
// entity to one of its kinds (a solid for manifold solids, a sheet for
// surfaces and faces, a wire for curves and points), and the queries are
// answered by the kind that owns the answer. A body may hold several kinds
// at once; the queries across kinds take them in the order solid, sheet,
// wire.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_assemblycomponent.h"
#include "vandu_tplgy/iges_body_handles.h"
#include "vandu_tplgy/iges_solidbody.h"
#include "vandu_tplgy/iges_tplgy_handles.h"
#include "vandu_tplgy/iges_wirebody.h"

class iges_associate_402;
class iges_entity_attribs;
class IGES_VertexTag;

class IGES_BodyTag : public KIVOIgesAssemblyComponentDefinition {
public:
    // No kind; the shell lookups emptied.
    IGES_BodyTag();
    // As the empty body, then setData with the entity.
    explicit IGES_BodyTag(const iges_entityHandle& entity);
    // As the empty body, then setData with each entity in order.
    explicit IGES_BodyTag(const KIVODynamicArray<iges_entityHandle>& entities);
    // release, then the kinds go.
    ~IGES_BodyTag() override;

    // ---- Filling ----
    // The entity joins the kind of its type, which is made on first need:
    // 186 the solid (checked when it is made), surfaces and 510 the sheet,
    // curves, 142 and 116 the wire; any other type (a 514 among them) leaves
    // the body as it is. A null handle does nothing.
    // A failure of the kind drops the entity (the abort and a lack of memory
    // go on as new exceptions of their kinds).
    void setData(const iges_entityHandle& entity);
    void addEnt(iges_entityHandle entity) { setData(entity); }
    // A root of a file: as setData, except that a shell (a free or orphaned
    // 514) gives the sheet its valid faces, built together so that they
    // share their edges; a face of the shell that does not build is
    // reported on the sink and left out.
    void addRoot(const iges_entityHandle& entity);
    // A member of a group or of a part definition, read whole: as addRoot,
    // except that a shell is built as the outer shell of a solid of its own
    // and gives that solid when its faces close and the solid checks (and
    // the body holds no solid yet), else the sheet of its valid faces; and
    // that a solid whose topology check failed is offered as the sheet of
    // its faces (and said on the sink).
    void addMember(const iges_entityHandle& entity);
    // Says on the sink that `member` of `owner` (a group or a part
    // definition) gave no body.
    static void reportMemberLeftOut(const iges_entity& owner, const iges_entity& member);
    // Says on the sink that the solid of `entity` goes as the sheet of its
    // faces because `solid` failed its topology check, and why: the same
    // line whether the solid is a root, a group member or a part member.
    static void reportSolidAsSheet(const Iges_SolidBody& solid, const iges_entity& entity);
    // Moves what a solid (186), trimmed surface (144) or bounded surface
    // (143) holds by the entity's own matrix, which it then drops, before a
    // body is built of it: the builders read those entities' members, not
    // their matrices (curves and surfaces are moved by their own as their
    // tags build them). Any other entity is left as it is. What such an
    // entity holds is its own (the factory reads it apart), so the move
    // reaches no other entity's geometry.
    static void bakeOwnTransform(const iges_entityHandle& entity);
    // A group's members each in its own place first (bakeOwnTransform),
    // then the group's matrix carried into them (its `apply`).
    static void applyGroup(iges_associate_402& group);
    // A ready-made face and its source entity into the sheet, made on first
    // need.
    void addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
    // The faces of the body's solid into this body's sheet, made on first
    // need: for a solid whose topology check failed.
    void addTopolFaceasTrim(const IGES_BodyTagHandle& body);
    // Empties the shell lookups, then unhooks the solid, the sheet, the wire
    // and the solids whose faces the sheet took, so that their tag trees can
    // be freed.
    void release();
    // Unhooks the kinds and lets them go: the body is empty after (the shell
    // lookups are kept, which other bodies' builds may still use).
    void dropKinds();

    // ---- Kinds ----
    bool IsTopologyBody() const { return bool(m_solid); }
    bool IsSheetBody() const { return bool(m_sheet); }
    // A wire without dot vertex; a wire with one is a vertex body.
    bool IsWireBody() const;
    bool IsVertexBody() const;
    // The body itself when it holds the kind, else null. A plain pointer: a
    // counted handle made here would free a body that no handle holds yet.
    IGES_BodyTag* fetchTplgy() { return IsTopologyBody() ? this : nullptr; }
    IGES_BodyTag* fetchTrim() { return IsSheetBody() ? this : nullptr; }
    IGES_BodyTag* fetchWire() { return IsWireBody() ? this : nullptr; }
    Iges_SolidBodyHandle getSolid() const { return m_solid; }
    Iges_SheetBodyHandle getSheet() const { return m_sheet; }
    Iges_WireBodyHandle getWire() const { return m_wire; }
    // True when every kind the body holds is empty (a solid without lump, a
    // sheet without face, a wire without edge or dot vertex), and when it
    // holds none.
    bool isEmpty() const;
    // The solid's bad-topology flag; false without a solid.
    bool isTopolBad() const;
    // Why the solid's check failed and the face where it did ("" and 0
    // without a solid or when it passed).
    const char* topolFaultText() const;
    int topolFaultFace() const;

    // ---- The solid ----
    int getNumberOfLumps() const;
    IGES_LumpTagHandle getLumpAt(int i) const;
    int getNumberOfFaces() const;
    IGES_FaceTagHandle getFaceAt(int i) const;
    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const;
    int getNumberOfEdges() const;
    IGES_EdgeTagHandle getEdgeAt(int i) const;
    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const;

    // ---- The sheet ----
    int getNumberOfTrimFaces() const;
    IGES_FaceTagHandle getTrimFaceAt(int i) const;
    KIVODynamicArray<IGES_FaceTagHandle> getTrimFaces() const;

    // ---- The wire ----
    // The wire kind answers these; without it they give 0, null or empty.
    int getNumberOfWireEdges() const;
    IGES_EdgeTagHandle getWireEdgeAt(int i) const;
    KIVODynamicArray<IGES_EdgeTagHandle> getWireEdges() const;
    int getNumberOfDotVertices() const;
    IGES_VertexTagHandle getDotVertexAt(int i) const;
    KIVODynamicArray<IGES_VertexTagHandle> getDotVertices() const;
    int GetNumberOfWireVertices() const;
    IGES_VertexTag* GetWireVertexAt(int i) const;
    // Always null.
    IGES_VertexTagHandle getPointVertex() const { return IGES_VertexTagHandle(); }

    // ---- Across the kinds ----
    // A solid: its first entity's record whatever the index; else a sheet:
    // face number i counted from 1; else a wire: edge number i counted from
    // 1; null outside those ranges and without a kind.
    iges_ent_infoHandle getIGESInfo(int i) const;
    // The first entity of the first kind present; null without one.
    iges_entityHandle getIGESEntity() const override;
    // The entities of every kind present, solid, sheet, wire.
    KIVODynamicArray<iges_entityHandle> getElements() const;
    KIVODynamicArray<iges_entityHandle> getEnt() const { return getElements(); }
    // The entity counts of all kinds added up.
    int getNumEnt() const;
    // 0 solid, 1 sheet, 2 wire, 3 none: the first kind present.
    int getIgesEntType() const;

    // ---- Whole body ----
    // The solid, the sheet and the wire each move by a copy of the morph.
    void apply(const KIVOMorph3D& morph);
    // Into the solid's first entity, every entity of the sheet and of the
    // wire.
    void setAttribs(iges_entity_attribs& attribs) override;
    // Widens the box by the vertex points of every kind (the solid's and the
    // sheet's edges, the wire's edges and dot vertices); the curves are not
    // sampled. Answers success.
    virtual KIVRResult GetBoundingBox(KIVOBox3D& box) const;
    // A new envelope over this body (iges_nativeenvelope.h), which holds the
    // body through a counted handle.
    Gk_EnvelopeHandle getEnvelope() const;
    // A body is not copied: both give an empty handle.
    IGES_BodyTagHandle copy() const { return IGES_BodyTagHandle(); }
    IGES_BodyTagHandle Copy() const { return IGES_BodyTagHandle(); }
    void dump(KIVOStreamFormatter&) const {}
    int getType() const override { return 0; }

    // ---- Tags handed to the host ----
    // A tag that a callback linked to a source element (the solid body
    // creator's edge and face tags, which are not part of the tag tree)
    // lives as long as the body: the host may follow the link while it can
    // reach the body. A null handle is ignored.
    void keepLinkedTag(const IGES_EntityTagHandle& tag);
    int getNumberOfLinkedTags() const { return m_linkedTags.Count(); }

private:
    void dispatch(const iges_entityHandle& entity);
    void addShell(const iges_entityHandle& entity);
    void addShellAsSolid(const iges_entityHandle& entity);
    // The faces of `solid` join the sheet; the solid stays behind it.
    void takeFacesOf(const Iges_SolidBodyHandle& solid);
    Iges_SheetBody& sheet();
    void unHookKinds();

    // Solids that failed their check and whose faces the sheet took: they
    // hold the faces' shells, and their trees are unhooked with the body's.
    KIVODynamicArray<Iges_SolidBodyHandle> m_faceSources;

    KIVODynamicArray<IGES_EntityTagHandle> m_linkedTags;
    Iges_SolidBodyHandle m_solid;
    Iges_SheetBodyHandle m_sheet;
    // Declared last, so the wire goes first, then the sheet, then the solid.
    Iges_WireBodyHandle m_wire;
};
