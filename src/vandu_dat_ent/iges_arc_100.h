// The circular arc entity 100: an arc in the plane z = ZT of its definition
// space, running counter-clockwise about its centre from its start point to
// its end point. Start equal to end is a full circle.
#pragma once

#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_arc_100);

class iges_arc_100 : public iges_curve {
public:
    // A full circle: angles 0 and 2 pi; the end points stay unset until the
    // parameter setters place them. Valid.
    iges_arc_100(const iges_genpoint2& centre, double zt, double radius, const iges_xform_124Handle& xform);
    // The arc through its three points; radius and angles follow from them.
    // Valid.
    iges_arc_100(const iges_genpoint2& centre, const iges_genpoint2& start, const iges_genpoint2& end, double zt,
                 const iges_xform_124Handle& xform);
    // The data and validity of `other` with a copy of its transform; the DE
    // fields are the defaults.
    iges_arc_100(const iges_arc_100& other);
    // Reads the entity; invalid only when its Parameter Data cannot be read
    // or its transform chain runs into a cycle.
    iges_arc_100(int DE, iges_scan& scan);
    ~iges_arc_100() override;

    int entity_id() const override { return 100; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // The transform is carried as the line carries it; with a scale other
    // than 1, ZT, the points and the radius are scaled. Angles stay.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // (x, y, ZT) of the start (end) point.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    // The start (end) angle about the centre, radians.
    double getStartParam() const override { return m_startAngle; }
    double getEndParam() const override { return m_endAngle; }
    // Not supported (an arc cannot pass through any point): the assertion is
    // raised, then the point is kept and its angle taken about the centre.
    void setStartPoint(const iges_genpoint3& p) override;
    void setEndPoint(const iges_genpoint3& p) override;
    // The start (end) point becomes centre + radius (cos t, sin t) and the
    // angle t.
    void setStartPoint(double t) override;
    void setEndPoint(double t) override;
    // The start and end angles alone, the stored points left where they
    // are: a face cut from a surface of revolution over this arc takes its
    // bounds from the angles, and the arc must come back unchanged.
    void setAngles(double start, double end) {
        m_startAngle = start;
        m_endAngle = end;
    }
    iges_curveHandle make_copy() const override;
    // The same points, run from the end to the start: the frame is turned
    // over (iges_curve::turn_frame) and the centre, the swapped ends and ZT
    // are mapped into it; the radius stays.
    void reverse() override;

    double zt() const { return m_zt; }
    const iges_genpoint2& centre() const { return m_centre; }
    const iges_genpoint2& start() const { return m_start; }
    const iges_genpoint2& end() const { return m_end; }
    double radius() const { return m_radius; }

private:
    // The angles of the start and end points, the end above the start.
    void set_angles();
    // Brings the end angle into (start, start + 2 pi].
    void order_angles();

    double m_zt;
    iges_genpoint2 m_centre;
    iges_genpoint2 m_start;
    iges_genpoint2 m_end;
    double m_radius;
    double m_startAngle;
    double m_endAngle;
};
