// The sheet kind of a body: faces in the order they were added, each with
// the IGES entity it stands for (a trimmed, bounded or free surface, a 510,
// the surface a split piece was cut from). Faces built here share no edge or
// vertex with one another; faces taken from a solid keep what they share.
// (The write-side sheet seeder, `IGES_SheetBody`, is in iges_sheetseeder.h.)
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_body_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class Iges_SheetBody : public KIVOReferenceCount {
public:
    // No faces.
    Iges_SheetBody();
    // No faces, then addFace with the entity.
    explicit Iges_SheetBody(const iges_entityHandle& entity);
    // The entities go, then the faces; the faces are not unhooked here.
    ~Iges_SheetBody() override;

    // Builds one face over a surface or face entity, the shell lookups
    // emptied first; keeps it with the entity when it is valid, else unhooks
    // it and writes "Entity failed to get converted. DE: " and the entity's
    // number to the sink. An exception of the build passes on, nothing kept.
    void addFace(const iges_entityHandle& entity);
    // A ready-made face and its source entity, unchecked.
    void addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
    // Every face of the body's solid, each once, each with its own entity;
    // the very tags of the solid, nothing rebuilt.
    void addMSBOFace(const IGES_BodyTagHandle& body);

    KIVODynamicArray<IGES_FaceTagHandle> getTrimFaces() const { return m_faces; }
    int getNumberOfTrimFaces() const { return m_faces.Count(); }
    // Face i; empty outside 0 .. count - 1.
    IGES_FaceTagHandle getTrimFaceAt(int i) const;
    // The record of face number i counted from 1; empty outside 1 .. count.
    iges_ent_infoHandle getIGESInfo(int i) const;
    int getNumEnt() const { return m_entities.Count(); }
    KIVODynamicArray<iges_entityHandle> getEntities() const { return m_entities; }
    // The edges of every face, each once, in order of first appearance.
    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const;

    // Every face's surface, then every distinct edge curve and every
    // distinct vertex once.
    void apply(KIVOMorph3D morph);
    // Every face unhooked in order.
    void unHook();

private:
    KIVODynamicArray<IGES_FaceTagHandle> m_faces;
    KIVODynamicArray<iges_entityHandle> m_entities;
};
