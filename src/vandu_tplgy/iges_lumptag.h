// The lump of the topology tag tree: one manifold solid (186) and its
// shells, the outer shell first and then the voids that built.
//
// Lumps are made by `make`, which holds the new lump by a handle before its
// shells take handles to it, and which unhooks what it built and empties the
// shell lookups when the build ends in an exception.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_stream.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_solid_handles.h"

class IGES_LumpTag : public IGES_EntityTag {
public:
    // No solid, no shells.
    IGES_LumpTag();
    // Keeps the solid; `make` builds the shells.
    explicit IGES_LumpTag(iges_msbo_186Handle solid);
    ~IGES_LumpTag() override;

    // The lump of the solid with its outer shell and each void shell that
    // builds (a void raising a library exception is left out; an abort ends
    // the build with a new abort exception).
    static IGES_LumpTagHandle make(const iges_msbo_186Handle& solid);
    // Builds and appends the shells; on a lump held by a handle.
    void setShellTagVector();

    iges_entityHandle getIGESEntity() const override { return iges_entityHandle(m_solid); }
    KIVODynamicArray<IGES_ShellTagHandle> getShells() const { return m_shells; }
    // Shell i (0 the outer shell); empty outside 0 .. count - 1.
    IGES_ShellTagHandle getShellAt(int i) const;
    int getNumberOfShells() const { return m_shells.Count(); }
    // Unhooks every shell; shells and solid stay.
    void unHook();
    void dump(KIVOStreamFormatter&) const {}
    // Moves every face, distinct edge and distinct vertex of the lump once;
    // while a file is written, the solid's unique vertex points as well.
    void apply(const KIVOMorph3D& morph);

private:
    iges_msbo_186Handle m_solid;
    KIVODynamicArray<IGES_ShellTagHandle> m_shells;
};
