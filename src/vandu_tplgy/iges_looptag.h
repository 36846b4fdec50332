// The loop of the topology tag tree: a ring of coedges that bounds a face,
// with the boundary entity it was built from and the curves it trusts.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_LoopTag : public IGES_EntityTag {
public:
    // No face, no coedges, outer, no entity, not valid, no preference.
    IGES_LoopTag();
    ~IGES_LoopTag() override;

    IGES_FaceTagHandle getFace() const { return m_face; }
    iges_entityHandle getEnt() { return m_entity; }
    KIVODynamicArray<IGES_CoedgeTagHandle> getCoedges() const { return m_coedges; }
    // The coedge at a 0-based position; empty outside 0 .. count - 1.
    IGES_CoedgeTagHandle getCoedgeAt(int i) const;
    int getNumberOfCoedges() const { return m_coedges.Count(); }
    bool isOuterLoop() const { return m_outer; }
    bool isValidLoop() { return m_valid; }
    // 0 the parameter-space curves are trusted, 1 the model-space curves,
    // 2 neither more than the other.
    Gk_Region::preferedCurve getTrimCrvPref() const { return m_trimCrvPref; }
    void setTrimCrvPref(Gk_Region::preferedCurve pref) { m_trimCrvPref = pref; }
    bool is2dLoopCorrect() { return true; }
    // Takes the coedges as they are: the caller has linked them.
    void setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle> coedges);

private:
    IGES_FaceTagHandle m_face;
    KIVODynamicArray<IGES_CoedgeTagHandle> m_coedges;
    // Set by the builders once the loop has coedges.
    bool m_ringBuilt = false;
    bool m_outer = true;
    iges_entityHandle m_entity;
    bool m_valid = false;
    Gk_Region::preferedCurve m_trimCrvPref = Gk_Region::NoPreference;
};
