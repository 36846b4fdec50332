// The composite curve entity 102: constituent curves joined end to end, in
// file order.
//
// A composite read from a file hands its level down to members without one
// and bakes its own transform into its members, so that afterwards it carries
// no transform. Members come from the entity factory and are shared with
// every other referrer of the same entry; a member the composite would change
// (its transform baked in, or its level handed down) is read anew for this
// composite alone, so every other referrer still sees the member where the
// file puts it.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_compcur_102);

class iges_compcur_102 : public iges_curve {
public:
    // No members, not valid until the first addCurve.
    iges_compcur_102();
    // Deep copies of the members (copy_curve) and of the transform; the
    // validity of `other`; the DE fields are the defaults.
    iges_compcur_102(const iges_compcur_102& other);
    // Reads the entity: members through the factory, bad members dropped and
    // reported once on the engine's sink. Invalid when the Parameter Data
    // cannot be read, the transform chain loops, or the member chain leads
    // back to this composite.
    iges_compcur_102(int DE, iges_scan& scan);
    // The same, with every member read for this composite alone (deeply: a
    // member composite holds members of its own), for a referrer that will
    // change the composite.
    iges_compcur_102(int DE, iges_scan& scan, bool privateMembers);
    ~iges_compcur_102() override;

    int entity_id() const override { return 102; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Applies the own transform to the members and clears it.
    void apply() override;
    // Applies `xform` to every member; scales the own transform's
    // translation by its scale.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // The start of the first member and the end of the last; the unset point
    // without members.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return 0.0; }
    double getEndParam() const override { return 1.0; }
    void setStartPoint(const iges_genpoint3&) override {}
    void setEndPoint(const iges_genpoint3&) override {}
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    // A new composite of the members' make_copy.
    iges_curveHandle make_copy() const override;
    void reverse() override {}
    // True when there is a member and every member is parametric.
    bool isParametric() const override;

    // Appends a curve (shared, not copied) and makes the composite valid; a
    // null handle is ignored.
    void addCurve(const iges_curveHandle& curve);
    // Removes member i; nothing for an index outside the members.
    void removeCurve(int i);
    // Removes, in one pass, every member for which `drop` holds, the others
    // keeping their order (removing them one by one moves the tail each time:
    // quadratic in a composite of thousands of members).
    template <class Drop>
    void removeCurvesIf(Drop drop) {
        int kept = 0;
        for (int i = 0; i < m_curves.Count(); ++i) {
            if (drop(m_curves[i])) continue;
            if (kept != i) m_curves[kept] = m_curves[i];
            ++kept;
        }
        if (kept == m_curves.Count()) return;
        m_curves.SetCount(kept);
        m_count = kept;
    }
    // Members without a level (below 1) take the composite's level when it
    // has one (above 0).
    void TransmitAttributes();

    // The number of members (after reading: the members kept; a count below 0
    // read from the file stays as read).
    int getNumCurves() const { return m_count; }
    // Member i; null outside the members.
    iges_curveHandle getCurve(int i) const;

private:
    void read(int DE, iges_scan& scan, bool privateMembers);

    int m_count;
    KIVODynamicArray<iges_curveHandle> m_curves;
};
