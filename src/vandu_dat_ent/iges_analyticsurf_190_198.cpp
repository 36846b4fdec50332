/*
 * Reads, builds, moves, copies and writes the plane, cylinder, cone, sphere and torus surfaces of
 * an IGES file. Reading goes from the directory entry to the parameter record, then to the point
 * and directions it names, and calls accept() only once the needed members are there. Building
 * from data makes fresh members and is valid at once. apply() changes nothing until its
 * iges_apply_pass lets the surface in, while copy() shares the point and directions with the
 * original. The form number ties these together: it decides which parameters are read and which
 * are written.
 */
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"

#include <initializer_list>

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

namespace {

const double kTwoPi = 6.283185307179586;
// About 1.5708, the sphere's latitude limit on either side of its equator.
const double kHalfPi = kTwoPi / 4.0;
const double kRadiansPerDegree = 0.017453292519943295;
const int kParametrised = 1;

// Whether the pointer is the first line of an entry of `type`.
bool names(int DE, int type, iges_scan& scan) { return DE % 2 == 1 && get_entity_id(DE, scan) == type; }

// A point or direction of the surface's own, read at the pointer; null when
// the pointer names no valid entity of that type.
iges_point_116Handle readPoint(int DE, iges_scan& scan) {
    // Only a positive odd pointer goes on to the entity lookup: 0 % 2 is 0 and -3 % 2 is -1, so
    // neither equals 1. A missing pointer, a wrong type and an invalid point all give the same
    // null handle.
    if (!names(DE, 116, scan)) return iges_point_116Handle();
    iges_point_116Handle point(new iges_point_116(DE, scan));
    return point->checkValidity() ? point : iges_point_116Handle();
}

iges_direction_123Handle readDirection(int DE, iges_scan& scan) {
    if (!names(DE, 123, scan)) return iges_direction_123Handle();
    iges_direction_123Handle direction(new iges_direction_123(DE, scan));
    // An invalid direction is dropped together with its local handle, so the surface constructors
    // need to test for null alone.
    return direction->checkValidity() ? direction : iges_direction_123Handle();
}

// The members a surface built from data makes for itself: a point with the
// default entry, and directions marked physically dependent definitions.
iges_point_116Handle newPoint(const iges_genpoint3& p) {
    // The null transform handle leaves the point without a transform of its own; the one given to
    // a surface is attached to the surface itself.
    return iges_point_116Handle(new iges_point_116(p, iges_xform_124Handle()));
}

iges_direction_123Handle newDirection(const iges_genpoint3& v) {
    iges_direction_123Handle direction(new iges_direction_123(v, iges_xform_124Handle()));
    direction->set_iges_status(1);
    direction->set_entity_use(2);
    return direction;
}

// Null in gives null out. The constructors choose the form from the same pointer, so form 1 and a
// held reference direction go together.
iges_direction_123Handle newDirection(const iges_genpoint3* v) {
    return v ? newDirection(*v) : iges_direction_123Handle();
}

// Moves the location by the pass's transform and turns the directions by
// its rotation alone (a copy with scale 1; a direction drops the
// translation itself).
void moveMembers(iges_apply_pass& pass, const iges_point_116Handle& location,
                 std::initializer_list<iges_direction_123*> directions) {
    pass.move(location.get());
    // Works on a copy, since setScale on the pass's own transform would also change how later
    // members move. With the scale left in, a transform of scale 10 would turn the direction (0,
    // 0, 1) into one of length 10.
    iges_xform_124 turn(pass.xform());
    turn.setScale(1.0);
    // The list may hold null entries: a form 0 surface passes its empty reference direction along,
    // and pass.move is called for it too.
    for (iges_direction_123* direction : directions) pass.move(direction, turn);
}

// Writes through all four pointers without a test, so none may be null. The low end of u is fixed
// at 0; only the sphere passes a vLow of its own.
void setRanges(double* u0, double* u1, double* v0, double* v1, double uHigh, double vHigh, double vLow = 0.0) {
    *u0 = 0.0;
    *u1 = uHigh;
    *v0 = vLow;
    *v1 = vHigh;
}

// A form 1 surface whose reference direction (for the sphere, its axis or
// its reference direction) names no valid direction is read as the same
// surface of form 0, which needs neither, and says so: its faces stay.
// Answers whether it was turned.
bool readAsForm0(iges_surface& surface, bool parametrisationMissing) {
    // A surface of another form has no reference direction either, so the missing flag is normally
    // set for it as well. The form test keeps such a surface from being reported and changed.
    if (surface.form() != kParametrised || !parametrisationMissing) return false;
    IGES_System::Instance.getSink() << "Surface #" << surface.entity_id() << " (DE: " << surface.DE_line()
                                    << ") of form 1 has no valid reference direction: read as form 0."
                                    << KIVOStreamFormatter::endl;
    // From here on the surface is written as form 0 too, so its record goes out without the
    // reference parameters.
    surface.set_form(0);
    return true;
}

// Opens the record of the surface at DE; false when it cannot be read.
struct Record {
    // The place and length of the record come from the surface's directory entry, so DE_read()
    // must hold before a Record is made.
    Record(iges_scan& scan, const iges_base_entity& surface, int DE)
        : parameters(scan, surface.get_PD_pointer(), surface.get_PD_line_count(), DE, ok, 0) {}
    // Must stay declared before `parameters`. Members are initialised in declaration order, and
    // the buffer's constructor reports its result in `ok`; declared after it, the 0 here would
    // overwrite that result and each record would count as unreadable.
    int ok = 0;
    iges_parbuf parameters;
};

}  // namespace

// ---- 190 ----

iges_planesurf_190::iges_planesurf_190(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    // Without a directory entry there is no record to look for: the surface keeps its null members
    // and does not reach accept().
    if (!DE_read()) return;
    Record record(scan, *this, DE);
    if (!record.ok) return;
    iges_parbuf& p = record.parameters;
    location = readPoint(p.get_int(1), scan);
    normal = readDirection(p.get_int(2), scan);
    if (form() == kParametrised) refDirection = readDirection(p.get_int(3), scan);
    // Comes before the test of the required members, because a lost reference direction only
    // lowers the form, while a lost location or normal ends the reading. entity_id() already
    // answers 190 inside the helper, as the base part is complete when this body runs.
    readAsForm0(*this, !refDirection);
    if (!location || !normal) return;
    accept(scan);
}

// Unlike reading, this tests none of its arguments: the surface is marked valid whatever the point
// and normal hold.
iges_planesurf_190::iges_planesurf_190(const iges_genpoint3& point, const iges_genpoint3& n,
                                       const iges_genpoint3* refdir, const iges_xform_124Handle& xform)
    : location(newPoint(point)), normal(newDirection(n)), refDirection(newDirection(refdir)) {
    set_form(refdir ? kParametrised : 0);
    setTransform(xform);
    setValidity(true);
}

iges_planesurf_190::~iges_planesurf_190() = default;

void iges_planesurf_190::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // A refused entry leaves the whole surface as it is. The members and the own translation must
    // change together, so nothing may be moved ahead of this test.
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    moveMembers(pass, location, {normal.get(), refDirection.get()});
    // The own translation has to grow with the location. For a pure scale of 10, a location at x =
    // 2 and an own translation of 5 place the point at 7; scaled they give 20 + 50 = 70, which is
    // ten times 7.
    scale_own_translation(xform);
}

iges_entityHandle iges_planesurf_190::copy() {
    iges_planesurf_190Handle copied(new iges_planesurf_190());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    // Handles are assigned, not the objects behind them, so moving the location through the copy
    // moves it for the original too.
    copied->location = location;
    copied->normal = normal;
    copied->refDirection = refDirection;
    return iges_entityHandle(copied.get());
}

// A plane has no natural end, so the unit square serves as a nominal range and not as the extent
// of a face.
void iges_planesurf_190::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    setRanges(u0, u1, v0, v1, 1.0, 1.0);
}

int iges_planesurf_190::write_to_iges_file(FILE* de, FILE* pd) {
    // All three pointers fit in one list, since no real number stands between them in the record:
    // they are parameters 1, 2 and 3, as the constructor reads them.
    if (form() == kParametrised) return write_record(de, pd, 190, {location.get(), normal.get(), refDirection.get()}, {}, {});
    return write_record(de, pd, 190, {location.get(), normal.get()}, {}, {});
}

// ---- 192 ----

iges_cylsurf_192::iges_cylsurf_192(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    Record record(scan, *this, DE);
    if (!record.ok) return;
    iges_parbuf& p = record.parameters;
    location = readPoint(p.get_int(1), scan);
    axis = readDirection(p.get_int(2), scan);
    // The radius is taken as it stands and is no condition for reaching accept() in this
    // constructor; only the location and the axis are.
    radius = p.get_double(3);
    if (form() == kParametrised) refDirection = readDirection(p.get_int(4), scan);
    readAsForm0(*this, !refDirection);
    if (!location || !axis) return;
    accept(scan);
}

iges_cylsurf_192::iges_cylsurf_192(const iges_genpoint3& point, const iges_genpoint3& a, double r,
                                   const iges_genpoint3* refdir, const iges_xform_124Handle& xform)
    : location(newPoint(point)), axis(newDirection(a)), radius(r), refDirection(newDirection(refdir)) {
    set_form(refdir ? kParametrised : 0);
    setTransform(xform);
    setValidity(true);
}

iges_cylsurf_192::~iges_cylsurf_192() = default;

void iges_cylsurf_192::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    moveMembers(pass, location, {axis.get(), refDirection.get()});
    // The radius is a plain number that moveMembers does not reach, so it is scaled here: radius 2
    // under scale 3 becomes 6.
    radius *= xform.getScale();
    scale_own_translation(xform);
}

iges_entityHandle iges_cylsurf_192::copy() {
    iges_cylsurf_192Handle copied(new iges_cylsurf_192());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    copied->location = location;
    copied->axis = axis;
    // The radius is the copy's own value, unlike the shared handles around it.
    copied->radius = radius;
    copied->refDirection = refDirection;
    return iges_entityHandle(copied.get());
}

// u is the angle round the axis, 0 to about 6.2832, and v the nominal range 0 to 1 along it.
void iges_cylsurf_192::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    setRanges(u0, u1, v0, v1, kTwoPi, 1.0);
}

int iges_cylsurf_192::write_to_iges_file(FILE* de, FILE* pd) {
    // The lists go out in the order pointers, reals, pointers. That puts the radius at parameter 3
    // and the reference direction at 4, where the constructor looks for them; one joined pointer
    // list would shift the radius.
    if (form() == kParametrised)
        return write_record(de, pd, 192, {location.get(), axis.get()}, {radius}, {refDirection.get()});
    return write_record(de, pd, 192, {location.get(), axis.get()}, {radius}, {});
}

// ---- 194 ----

iges_conesurf_194::iges_conesurf_194(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    Record record(scan, *this, DE);
    if (!record.ok) return;
    iges_parbuf& p = record.parameters;
    location = readPoint(p.get_int(1), scan);
    axis = readDirection(p.get_int(2), scan);
    radius = p.get_double(3);
    // With the AutoCAD option on, a file value of 30 becomes about 0.5236; with it off, the value
    // is kept as read. The option is consulted once per cone, during reading, so switching it
    // later does not alter cones already held.
    semiAngle = p.get_double(4);
    // AutoCAD writes the angle in degrees.
    if (iges_options::get_ir_read_for_AutoCAD()) semiAngle *= kRadiansPerDegree;
    if (form() == kParametrised) refDirection = readDirection(p.get_int(5), scan);
    readAsForm0(*this, !refDirection);
    if (!location || !axis) return;
    accept(scan);
}

iges_conesurf_194::iges_conesurf_194(const iges_genpoint3& point, const iges_genpoint3& a, double r, double angle,
                                     const iges_genpoint3* refdir, const iges_xform_124Handle& xform)
    : location(newPoint(point)), axis(newDirection(a)), radius(r), semiAngle(angle), refDirection(newDirection(refdir)) {
    set_form(refdir ? kParametrised : 0);
    setTransform(xform);
    setValidity(true);
}

iges_conesurf_194::~iges_conesurf_194() = default;

void iges_conesurf_194::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    moveMembers(pass, location, {axis.get(), refDirection.get()});
    // Location and radius take the same factor, which keeps the cone's shape: a uniform scale
    // leaves the semi-angle alone.
    radius *= xform.getScale();
    scale_own_translation(xform);
}

iges_entityHandle iges_conesurf_194::copy() {
    iges_conesurf_194Handle copied(new iges_conesurf_194());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    copied->location = location;
    copied->axis = axis;
    copied->radius = radius;
    copied->semiAngle = semiAngle;
    copied->refDirection = refDirection;
    return iges_entityHandle(copied.get());
}

// u is the angle round the axis. v covers a nominal 0 to 1, since the cone has no end of its own
// along the axis.
void iges_conesurf_194::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    setRanges(u0, u1, v0, v1, kTwoPi, 1.0);
}

int iges_conesurf_194::write_to_iges_file(FILE* de, FILE* pd) {
    if (form() == kParametrised)
        return write_record(de, pd, 194, {location.get(), axis.get()}, {radius, semiAngle}, {refDirection.get()});
    return write_record(de, pd, 194, {location.get(), axis.get()}, {radius, semiAngle}, {});
}

// ---- 196 ----

iges_sphsurf_196::iges_sphsurf_196(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    Record record(scan, *this, DE);
    if (!record.ok) return;
    iges_parbuf& p = record.parameters;
    location = readPoint(p.get_int(1), scan);
    // The radius is parameter 2 here, not 3, because no axis pointer precedes it; the axis and
    // reference direction follow it at 3 and 4, in form 1 only.
    radius = p.get_double(2);
    if (form() == kParametrised) {
        axis = readDirection(p.get_int(3), scan);
        refDirection = readDirection(p.get_int(4), scan);
    }
    // Form 1 needs both directions, so one missing is enough to turn the sphere. The other is then
    // cleared as well, or a sphere read as form 0 would still hold half of the parametrised data.
    if (readAsForm0(*this, !axis || !refDirection)) {
        axis = iges_direction_123Handle();
        refDirection = iges_direction_123Handle();
    }
    // The axis is not asked for: a form 0 sphere read from a file is accepted with a null one, so
    // users of `axis` must expect null.
    if (!location) return;
    accept(scan);
}

// The form depends on `refdir` alone. An axis given without it is held and moved with the sphere,
// but the form stays 0.
iges_sphsurf_196::iges_sphsurf_196(const iges_genpoint3& centre, double r, const iges_genpoint3* a,
                                   const iges_genpoint3* refdir, const iges_xform_124Handle& xform)
    : location(newPoint(centre)),
      radius(r),
      axis(newDirection(a ? *a : iges_genpoint3(0.0, 0.0, 1.0))),
      refDirection(newDirection(refdir)) {
    set_form(refdir ? kParametrised : 0);
    setTransform(xform);
    setValidity(true);
}

iges_sphsurf_196::~iges_sphsurf_196() = default;

void iges_sphsurf_196::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    moveMembers(pass, location, {axis.get(), refDirection.get()});
    radius *= xform.getScale();
    scale_own_translation(xform);
}

iges_entityHandle iges_sphsurf_196::copy() {
    iges_sphsurf_196Handle copied(new iges_sphsurf_196());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    copied->location = location;
    copied->radius = radius;
    copied->axis = axis;
    copied->refDirection = refDirection;
    return iges_entityHandle(copied.get());
}

// u is the longitude over a full turn; v runs from about -1.5708 to 1.5708, half a turn in all.
void iges_sphsurf_196::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    // The latitude runs from pole to pole: farther would cover the sphere twice.
    setRanges(u0, u1, v0, v1, kTwoPi, kHalfPi, -kHalfPi);
}

int iges_sphsurf_196::write_to_iges_file(FILE* de, FILE* pd) {
    // Only the parametrised form has an axis in its record: a form 0 sphere
    // built from data holds one all the same, and it is not written.
    if (form() == kParametrised)
        return write_record(de, pd, 196, {location.get()}, {radius}, {axis.get(), refDirection.get()});
    return write_record(de, pd, 196, {location.get()}, {radius}, {});
}

// ---- 198 ----

iges_torsurf_198::iges_torsurf_198(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    Record record(scan, *this, DE);
    if (!record.ok) return;
    iges_parbuf& p = record.parameters;
    location = readPoint(p.get_int(1), scan);
    axis = readDirection(p.get_int(2), scan);
    // Major before minor, in reading and writing alike; swapped on one side only, a torus of radii
    // 5 and 1 would come back as 1 and 5.
    majorRadius = p.get_double(3);
    minorRadius = p.get_double(4);
    if (form() == kParametrised) refDirection = readDirection(p.get_int(5), scan);
    readAsForm0(*this, !refDirection);
    if (!location || !axis) return;
    accept(scan);
}

iges_torsurf_198::iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& a, double major,
                                   double minor, const iges_genpoint3* refdir, const iges_xform_124Handle& xform)
    : location(newPoint(centre)),
      axis(newDirection(a)),
      majorRadius(major),
      minorRadius(minor),
      refDirection(newDirection(refdir)) {
    set_form(refdir ? kParametrised : 0);
    setTransform(xform);
    setValidity(true);
}

iges_torsurf_198::~iges_torsurf_198() = default;

void iges_torsurf_198::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    noteFrameTurn(xform);
    moveMembers(pass, location, {axis.get(), refDirection.get()});
    // Both radii take the same factor, so their ratio holds: 5 and 1 under scale 2 become 10 and
    // 2.
    majorRadius *= xform.getScale();
    minorRadius *= xform.getScale();
    scale_own_translation(xform);
}

// The fields of this class are copied by hand. A field added later needs its own line here, or the
// copy starts with that field's default.
iges_entityHandle iges_torsurf_198::copy() {
    iges_torsurf_198Handle copied(new iges_torsurf_198());
    copied->copy_entity_from(*this);
    copied->copyFrameTurn(*this);
    copied->location = location;
    copied->axis = axis;
    copied->majorRadius = majorRadius;
    copied->minorRadius = minorRadius;
    copied->refDirection = refDirection;
    return iges_entityHandle(copied.get());
}

// Both directions are closed circles, so each parameter covers a full turn: u and v end at about
// 6.2832.
void iges_torsurf_198::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    setRanges(u0, u1, v0, v1, kTwoPi, kTwoPi);
}

int iges_torsurf_198::write_to_iges_file(FILE* de, FILE* pd) {
    // The reference direction follows the two radii as parameter 5, the place it is read from.
    if (form() == kParametrised)
        return write_record(de, pd, 198, {location.get(), axis.get()}, {majorRadius, minorRadius},
                            {refDirection.get()});
    return write_record(de, pd, 198, {location.get(), axis.get()}, {majorRadius, minorRadius}, {});
}
