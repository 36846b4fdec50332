// The parametric spline curve entity 112: N polynomial segments between N + 1
// break points. Each segment's coefficients are held for a local parameter u
// running from 0 to 1 over the segment (read from the file's polynomials in
// t - T(i) and scaled back on writing).
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_parsplcrv_112);

class iges_parsplcrv_112 : public iges_curve {
public:
    // Coefficient slots per component and segment.
    static constexpr int Stride = 4;

    // Reads the entity. Invalid when the interrupt flag is set, the Parameter
    // Data cannot be read, N is negative, the record holds fewer parameters
    // than N segments need, or the transform chain runs into a cycle.
    iges_parsplcrv_112(int DE, iges_scan& scan);
    // The segments, continuity, dimension and validity of `other` with a copy
    // of its transform; the DE fields are the defaults, no colour definition.
    iges_parsplcrv_112(const iges_parsplcrv_112& other);
    ~iges_parsplcrv_112() override;

    int entity_id() const override { return 112; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Refuses (0) a spline without segments: its record would have no
    // spline type.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // The coefficients stay: `xform` becomes (or is composed, scales
    // multiplied, into) the own transform.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // The first segment at u = 0 and the last at u = 1; the unset point
    // without segments.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    // T(1) and T(N + 1).
    double getStartParam() const override;
    double getEndParam() const override;
    void setStartPoint(const iges_genpoint3&) override {}
    void setEndPoint(const iges_genpoint3&) override {}
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    iges_curveHandle make_copy() const override;
    void reverse() override {}
    // True for a spline without segments.
    bool isParametric() const override { return m_segments == 0; }

    int max_order() const;
    int max_ord_of_seg() const { return max_order(); }
    // The 0-based segment holding t: 0 below T(2), the last one up to 1e-6
    // past the end, 0 beyond that.
    int segment_index(double t) const;
    // (t - T(seg + 1)) / (T(seg + 2) - T(seg + 1)); seg = -1 finds the
    // segment, and then t below the start gives 0, t at the end (within
    // 1e-6) 1, beyond it 0.
    double local_param(double t, int seg) const;

    int getNoOfSegments() const { return m_segments; }
    int getDimension() const { return m_dimension; }
    // The continuity H as read.
    int getContinuity() const { return m_continuity; }
    int getStride() const { return Stride; }
    // Order (2, 3 or 4) of segment i.
    int getSegmentOrder(int i) const { return i >= 0 && i < m_segments ? m_orders[i] : 0; }
    // T(1) ... T(N + 1).
    const KIVODynamicArray<double>& getBreakPoints() const { return m_breaks; }
    // Per segment s: x at 12 s ... 12 s + 3, y at 12 s + 4 ..., z at
    // 12 s + 8 ...; coefficient k is the factor of u^k.
    const KIVODynamicArray<double>& getCoefficients() const { return m_coefs; }
    // Component c (0 x, 1 y, 2 z) of segment s at local parameter u.
    double evaluate(int s, int c, double u) const;

private:
    int m_segments;
    int m_continuity;
    int m_dimension;
    KIVODynamicArray<int> m_orders;
    KIVODynamicArray<double> m_breaks;
    KIVODynamicArray<double> m_coefs;
};
