// The rational B-spline curve entity 126, held as the file gives it: K + 1
// control points with their weights, degree M, the four property flags, the
// knots, the parameter range (V0, V1) and the normal of a planar curve. The
// reader checks the structure and evaluates nothing.
#pragma once

#include <optional>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_point3_array.h"

KIVO_DECLARE_HANDLE(iges_bsplinecrv_126);

// Exchanges the two values.
void swap_double(double* a, double* b);

class iges_bsplinecrv_126 : public iges_curve {
public:
    // No control points; V0 = V1 = 0; not valid.
    iges_bsplinecrv_126();
    // Reads the entity. Invalid when the interrupt flag is set, the Parameter
    // Data cannot be read, K or M is not above 0, K + 1 - M + 1 < 1, the
    // record holds fewer parameters than K and M need (through V1), a knot
    // decreases, a value cannot be read, the transform chain runs into a
    // cycle, or a degree 1 curve has two equal control points.
    iges_bsplinecrv_126(int DE, iges_scan& scan);
    // From values: `count` control points (K + 1), degree, PROP1 to PROP4 as
    // given; copies of the arrays; V0 and V1 are 0 until set. Valid; nothing
    // is checked.
    iges_bsplinecrv_126(int count, int degree, int prop1, int prop2, int prop3, int prop4,
                        const KIVODynamicArray<double>& knots, const KIVODynamicArray<double>& weights,
                        const iges_point3_array& points, const iges_genpoint3& normal,
                        const iges_xform_124Handle& xform);
    // The data of `other` (its control points copied) with a copy of its
    // transform; the DE fields are the defaults, no colour definition.
    iges_bsplinecrv_126(const iges_bsplinecrv_126& other);
    ~iges_bsplinecrv_126() override;

    int entity_id() const override { return 126; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The normal is written only for a planar curve (PROP1 not 0).
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves the control points, turns the normal (without translation) and
    // scales the own transform's translation by the scale of `xform`.
    void apply(const iges_xform_124& xform) override;
    // A valid copy of the data that shares the transform; V0 and V1 as
    // here.
    iges_entityHandle copy() override;

    // The first (last) control point; the unset point without any.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return m_v0; }
    double getEndParam() const override { return m_v1; }
    // Not supported: the assertion is raised and nothing changes.
    void setStartPoint(const iges_genpoint3& p) override;
    void setEndPoint(const iges_genpoint3& p) override;
    // V0 (V1).
    void setStartPoint(double t) override { m_v0 = t; }
    void setEndPoint(double t) override { m_v1 = t; }
    iges_curveHandle make_copy() const override;
    // The same point set run from the old end: knots negated in reverse
    // order, points and weights reversed, (V0, V1) becomes (-V1, -V0).
    void reverse() override;

    int getIndex() const { return m_count; }
    int getDegree() const { return m_degree; }
    int isPlanar() const { return m_prop[0]; }
    int isClosed() const { return m_prop[1]; }
    // PROP3 as stored: 1 for a polynomial curve, 0 for a rational one.
    int isRational() const { return m_prop[2]; }
    int isPeriodic() const { return m_prop[3]; }
    iges_genpoint3 getNormal() const { return iges_genpoint3(m_normal[0], m_normal[1], m_normal[2]); }
    int getNoKnots() const { return m_knotCount; }
    int getNoCtrlPts() const { return (m_data.Count() - m_knotCount - m_weightCount) / 3; }
    int getNoWeights() const { return m_weightCount; }
    // New arrays (delete[] them) of copies of the knots, the weights and the
    // control points.
    double* getKnots() const;
    double* getWeights() const;
    iges_genpoint3* getCtrlPoint() const;
    // Gives up the knots, weights and control points (count, degree, flags,
    // normal and range stay): for a read whose bodies hold the curve in their
    // own form and that will write nothing from this entity. No knot, weight
    // or point is held from then on, and a write fails and says why.
    void release_geometry();
    // Control point i; none outside 0 to count - 1.
    std::optional<iges_genpoint3> GetControlPointAt(int i) const;
    // Moves control point i to `p`; nothing outside 0 to count - 1.
    void SetControlPointAt(int i, const iges_genpoint3& p);

private:
    // The lists as appended: knots first, then weights, then points.
    void addKnot(double k) {
        m_data.Add(k);
        ++m_knotCount;
    }
    void addWeight(double w) {
        m_data.Add(w);
        ++m_weightCount;
    }
    void addPoint(double x, double y, double z) {
        m_data.Add(x);
        m_data.Add(y);
        m_data.Add(z);
    }
    double* knots() { return m_data.Data(); }
    double* weights() { return m_data.Data() + m_knotCount; }
    double* coords(int i) { return m_data.Data() + m_knotCount + m_weightCount + 3 * i; }
    const double* coords(int i) const { return m_data.Data() + m_knotCount + m_weightCount + 3 * i; }
    iges_genpoint3 point(int i) const {
        const double* c = coords(i);
        return iges_genpoint3(c[0], c[1], c[2]);
    }

    int m_count;
    int m_degree;
    int m_prop[4];
    // The knots, the weights and the x, y, z of each control point in one
    // block: a file holds hundreds of thousands of these curves, most of a
    // few points, and three blocks each cost more than their values.
    KIVODynamicArray<double> m_data;
    int m_knotCount;
    int m_weightCount;
    double m_v0;
    double m_v1;
    double m_normal[3];
};
