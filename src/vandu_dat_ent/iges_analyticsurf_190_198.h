// The analytic surface entities: plane surface 190, right circular cylinder
// 192, right circular cone 194, sphere 196 and torus 198. Each holds a
// location point (116), one or two directions (123) and up to two reals.
//
// Form 1 is the parametrised form with a reference direction; every other
// form number is read as form 0 and written back as it is. The point and
// directions are read anew for each surface (they are its own objects); a
// member-wise copy shares them.
//
// A pointer that does not name a valid entity of its type (116 for the
// location, 123 for a direction) makes the surface invalid, as does a
// Parameter Data record that cannot be read or a transform chain that loops.
// A missing parameter reads as 0.
//
// apply(xform): the location moves by `xform` in full, the directions turn
// by its rotation (a copy with scale 1, no translation, not renormalised),
// the radii are multiplied by its scale, and the own transform's
// translation too. A cone's semi-angle never changes.
#pragma once

#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_planesurf_190);
KIVO_DECLARE_HANDLE(iges_cylsurf_192);
KIVO_DECLARE_HANDLE(iges_conesurf_194);
KIVO_DECLARE_HANDLE(iges_sphsurf_196);
KIVO_DECLARE_HANDLE(iges_torsurf_198);

// The plane surface 190: a location and a normal. u and v run 0 to 1.
class iges_planesurf_190 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_planesurf_190() = default;
    iges_planesurf_190(int DE, iges_scan& scan);
    // From data: a point and direction of its own (form 1 with `refdir`,
    // else 0), the transform handle as given; valid.
    iges_planesurf_190(const iges_genpoint3& point, const iges_genpoint3& normal, const iges_genpoint3* refdir,
                       const iges_xform_124Handle& xform);
    ~iges_planesurf_190() override;

    int entity_id() const override { return 190; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    iges_point_116Handle location;
    iges_direction_123Handle normal;
    iges_direction_123Handle refDirection;
};

// The right circular cylinder 192: a point on the axis, the axis and the
// radius. u runs 0 to 1, v 0 to 2 pi.
class iges_cylsurf_192 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_cylsurf_192() = default;
    iges_cylsurf_192(int DE, iges_scan& scan);
    iges_cylsurf_192(const iges_genpoint3& point, const iges_genpoint3& axis, double radius,
                     const iges_genpoint3* refdir, const iges_xform_124Handle& xform);
    ~iges_cylsurf_192() override;

    int entity_id() const override { return 192; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    iges_point_116Handle location;
    iges_direction_123Handle axis;
    double radius = 0.0;
    iges_direction_123Handle refDirection;
};

// The right circular cone 194: a point on the axis, the axis, the radius at
// that point and the semi-angle (as read, in the file's unit; times pi/180
// while the AutoCAD read option is on). u runs 0 to 1, v 0 to 2 pi.
class iges_conesurf_194 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_conesurf_194() = default;
    iges_conesurf_194(int DE, iges_scan& scan);
    iges_conesurf_194(const iges_genpoint3& point, const iges_genpoint3& axis, double radius, double angle,
                      const iges_genpoint3* refdir, const iges_xform_124Handle& xform);
    ~iges_conesurf_194() override;

    int entity_id() const override { return 194; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    iges_point_116Handle location;
    iges_direction_123Handle axis;
    double radius = 0.0;
    double semiAngle = 0.0;
    iges_direction_123Handle refDirection;
};

// The sphere 196: the centre and the radius; form 1 adds the axis and the
// reference direction. u and v run 0 to 2 pi.
class iges_sphsurf_196 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_sphsurf_196() = default;
    iges_sphsurf_196(int DE, iges_scan& scan);
    // From data: the axis is (0, 0, 1) when `axis` is null, so the surface
    // always holds one; form 1 with `refdir`, else 0.
    iges_sphsurf_196(const iges_genpoint3& centre, double radius, const iges_genpoint3* axis,
                     const iges_genpoint3* refdir, const iges_xform_124Handle& xform);
    ~iges_sphsurf_196() override;

    int entity_id() const override { return 196; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Form 1: centre, radius, axis, reference direction. Any other form:
    // centre and radius only, whatever axis the sphere holds.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    iges_point_116Handle location;
    double radius = 0.0;
    iges_direction_123Handle axis;
    iges_direction_123Handle refDirection;
};

// The torus 198: the centre, the axis and the two radii. u and v run 0 to
// 2 pi.
class iges_torsurf_198 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_torsurf_198() = default;
    iges_torsurf_198(int DE, iges_scan& scan);
    iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& axis, double major, double minor,
                     const iges_genpoint3* refdir, const iges_xform_124Handle& xform);
    ~iges_torsurf_198() override;

    int entity_id() const override { return 198; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    iges_point_116Handle location;
    iges_direction_123Handle axis;
    double majorRadius = 0.0;
    double minorRadius = 0.0;
    iges_direction_123Handle refDirection;
};
