// The offset curve entity 130: a base curve offset in a plane by a constant,
// linear or functional distance. The parameters are kept as read; nothing is
// evaluated: the end points and parameters are the base curve's.
#pragma once

#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_offsetcrv_130);

class iges_offsetcrv_130 : public iges_curve {
public:
    // Base and function curves replaced by their make_copy; the parameters,
    // a copy of the transform and the validity of `other`; the DE fields
    // are the defaults.
    iges_offsetcrv_130(const iges_offsetcrv_130& other);
    // Reads the entity: base and function curves through the factory (null
    // when a pointer leads to no valid curve). Invalid when the Parameter
    // Data cannot be read, the transform chain loops, or the base or
    // function chain leads back to this curve.
    iges_offsetcrv_130(int DE, iges_scan& scan);
    ~iges_offsetcrv_130() override;

    int entity_id() const override { return 130; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Takes `xform` into the own transform (a copy with scale 1 when there
    // is none); D1 and D2 are multiplied by its scale.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // Those of the base curve; the unset point and 0 without one.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override;
    double getEndParam() const override;
    void setStartPoint(const iges_genpoint3&) override {}
    void setEndPoint(const iges_genpoint3&) override {}
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    iges_curveHandle make_copy() const override;
    // Reverses the base curve. A base curve that others hold too is first
    // replaced by a copy of this curve's own, so they do not see it reversed.
    void reverse() override;

    iges_curveHandle getBaseCurve() const { return m_base; }
    iges_curveHandle getFunctionCurve() const { return m_function; }
    int getFlag() const { return m_flag; }
    int getNDim() const { return m_ndim; }
    int getPType() const { return m_ptype; }
    double getD1() const { return m_d1; }
    double getTD1() const { return m_td1; }
    double getD2() const { return m_d2; }
    double getTD2() const { return m_td2; }
    iges_genpoint3 getNormal() const { return m_normal; }
    double getTT1() const { return m_tt1; }
    double getTT2() const { return m_tt2; }

private:
    iges_curveHandle m_base;
    int m_flag = 0;
    iges_curveHandle m_function;
    int m_ndim = 0;
    int m_ptype = 0;
    double m_d1 = 0.0;
    double m_td1 = 0.0;
    double m_d2 = 0.0;
    double m_td2 = 0.0;
    iges_genpoint3 m_normal;
    double m_tt1 = 0.0;
    double m_tt2 = 0.0;
};
