// The shell of the topology tag tree and the two process-wide lookups
// through which the faces of one shell, sheet face or wire share their edge
// and vertex tags. Edges and vertices are shared within the one item being
// built and never across items: every builder empties both lookups before
// it starts.
//
// Shells are made by `make`, which holds the new shell by a handle before
// its faces are built; a face that ends invalid or raises a library
// exception is withdrawn from the shared edges and left out, and a build
// that ends in an exception unhooks the faces kept and empties the lookups.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_edgelistmap.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"
#include "vandu_tplgy/iges_vertexrefmap.h"

class IGES_ShellTag : public IGES_EntityTag {
public:
    // No shell entity, no lump, no faces; the lookups are left alone.
    IGES_ShellTag();
    // Sets the fields only; `make` builds the faces.
    IGES_ShellTag(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump);
    // Empties both lookups, then the members go. Nothing leaves it: a
    // destructor that throws while an exception unwinds ends the process.
    ~IGES_ShellTag() override;

    // Empties both lookups, then builds the faces of the shell entity.
    static IGES_ShellTagHandle make(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump);
    // Builds and appends the valid faces; on a shell held by a handle.
    void setFaceTagVector();

    iges_shell_514Handle getEnt() { return m_shell; }
    // The lump until unHook; empty afterwards.
    IGES_LumpTagHandle getLump() const { return m_lump; }
    IGES_ShellTagHandle getNext() const { return IGES_ShellTagHandle(); }
    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const { return m_faces; }
    // Face i; empty outside 0 .. count - 1.
    IGES_FaceTagHandle getFaceAt(int i) const;
    int getNumberOfFaces() const { return m_faces.Count(); }
    // The first face; empty without faces.
    IGES_FaceTagHandle getFace() const { return getFaceAt(0); }
    // The distinct edges of the faces' coedges in first-appearance order;
    // coedges without edge are passed over.
    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const;
    // Empties the lump link and unhooks every face; faces and entity stay.
    void unHook();

    // The edge tag made for each edge of an edge list. Made on first use and
    // destroyed when the library is unloaded.
    static IGES_edgelist_map& edgeListMap();
    // The vertex tags of the item being built, by coordinates and by point
    // object. Made on first use and destroyed when the library is unloaded.
    static IGES_VertexRefMap& vertMap();
    // Empties both lookups: the edge-list map back to its 17 free slots, the
    // vertex map cleaned. The tags they alone held are released.
    static void emptyLookups();
    // Empties both lookups and releases their storage (at unload).
    static void releaseLookups();

private:
    iges_shell_514Handle m_shell;
    IGES_LumpTagHandle m_lump;
    KIVODynamicArray<IGES_FaceTagHandle> m_faces;
};
