// The conic arc entity 104: an arc of A x^2 + B xy + C y^2 + D x + E y + F = 0
// in the plane z = ZT of its definition space, from a start point to an end
// point.
#pragma once

#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_conicarc_104);

class iges_conicarc_104 : public iges_curve {
public:
    // A to F from `coefficients` (zeros for null), ZT and transform; the end
    // points stay unset until set. Valid.
    iges_conicarc_104(const double* coefficients, double zt, const iges_xform_124Handle& xform);
    // The data and validity of `other` with a copy of its transform; the DE
    // fields are the defaults.
    iges_conicarc_104(const iges_conicarc_104& other);
    // Reads the entity. Invalid when the Parameter Data cannot be read, the
    // transform chain runs into a cycle, or the conic is an ellipse with no
    // real point (A x C - B^2 / 4 > 0, its sign that of A + C, and F >= 0).
    iges_conicarc_104(int DE, iges_scan& scan);
    ~iges_conicarc_104() override;

    int entity_id() const override { return 104; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // The transform is carried as the line carries it; with a scale s other
    // than 1, ZT and the points are scaled, and the coefficients follow
    // (A, B, C over s^2, D, E over s) so that the points stay on the conic.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // (x, y, ZT) of the start (end) point.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return 0.0; }
    double getEndParam() const override { return 1.0; }
    // The point's x and y become the start (end) point; z is dropped.
    void setStartPoint(const iges_genpoint3& p) override { m_start = iges_genpoint2(p.x(), p.y()); }
    void setEndPoint(const iges_genpoint3& p) override { m_end = iges_genpoint2(p.x(), p.y()); }
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    iges_curveHandle make_copy() const override;
    // The same points, run from the end to the start: the frame is turned
    // over (iges_curve::turn_frame) and the conic, the swapped ends and ZT
    // are mapped into it.
    void reverse() override;

    // Coefficient i, 0 to 5 for A to F (0 outside).
    double coefficient(int i) const { return i >= 0 && i < 6 ? m_coef[i] : 0.0; }
    double zt() const { return m_zt; }
    const iges_genpoint2& start() const { return m_start; }
    const iges_genpoint2& end() const { return m_end; }

private:
    double m_coef[6];
    double m_zt;
    iges_genpoint2 m_start;
    iges_genpoint2 m_end;
};
