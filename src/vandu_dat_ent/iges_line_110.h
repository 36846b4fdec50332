// The line entity 110: the segment between two points, whatever its form.
#pragma once

#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_line_110);

class iges_line_110 : public iges_curve {
public:
    // No points, not valid.
    iges_line_110() = default;
    // Holds the given point objects themselves; transform `xform` (none
    // when null); valid.
    iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end, iges_xform_124* xform);
    // Holds copies of the points; transform as above; valid.
    iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end, iges_xform_124* xform);
    // Shares the other line's point objects, copies its transform and its
    // validity; the DE fields are the defaults.
    iges_line_110(const iges_line_110& other);
    // Reads the entity. Invalid when the Parameter Data cannot be read, a
    // coordinate lies beyond 2147483647 in magnitude, or the two points
    // coincide.
    iges_line_110(int DE, iges_scan& scan);
    ~iges_line_110() override;

    int entity_id() const override { return 110; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // The line takes T after its own transform (scales not multiplied) and,
    // when T's scale is not 1, its points are scaled by it.
    void apply(const iges_xform_124& xform) override;
    // New copies of both points and of the transform.
    iges_entityHandle copy() override;

    // Copies of the points; the unset point when there is none.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return 0.0; }
    double getEndParam() const override { return 1.0; }
    void setStartPoint(const iges_genpoint3& p) override { m_start = new iges_genpoint3(p); }
    void setEndPoint(const iges_genpoint3& p) override { m_end = new iges_genpoint3(p); }
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    // A line sharing this line's point objects.
    iges_curveHandle make_copy() const override;
    // Exchanges the point handles.
    void reverse() override;

    // The held point objects (null when there is none).
    iges_genpoint3Handle start_point() const { return m_start; }
    iges_genpoint3Handle end_point() const { return m_end; }

private:
    iges_genpoint3Handle m_start;
    iges_genpoint3Handle m_end;
};
