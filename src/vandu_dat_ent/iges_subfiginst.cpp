/*
 * Places shared subfigure definitions in the model, singly or as rectangular and circular arrays.
 * A single instance holds a definition, an offset and a scale. An array reads its common fields
 * through one routine, to which each kind passes a function for its own fields, and later expands
 * into single instances by asking its kind for the number of positions and for the place of each.
 * A list in the record can restrict the expansion to some positions or exclude them, and a limit
 * on the instance count applies both when reading and when expanding.
 */
#include "vandu_dat_ent/iges_subfiginst.h"

#include <algorithm>
#include <cmath>

#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

namespace {

// The definition an instance or array names: only a 308 entry, and not one
// being read now (the instance would place the definition inside itself).
bool definition_pointer_usable(int DE, iges_scan& scan) {
    // The order matters: the directory is looked up only for a positive pointer.
    return DE >= 1 && get_entity_id(DE, scan) == 308 && !iges_structure::is_being_read(DE, scan);
}

}  // namespace

// ---- iges_subfiginst_408 ----

iges_subfiginst_408::iges_subfiginst_408() : X(0.0), Y(0.0), Z(0.0), S(0.0) {}

iges_subfiginst_408::iges_subfiginst_408(int DE, iges_scan& scan)
    : iges_entity(DE, scan), X(0.0), Y(0.0), Z(0.0), S(0.0) {
    if (!DE_read() || DE_type() != 408) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    // Open while the definition is read, so that a definition listing this
    // instance again passes it over.
    iges_structure::reading_scope guard(DE, scan);
    if (!guard.entered()) return;
    const int pointer = parameters.get_int(1);
    if (!definition_pointer_usable(pointer, scan)) return;
    definition = get_new_iges_subfigdef_308(pointer, scan);
    X = parameters.get_double(2);
    Y = parameters.get_double(3);
    Z = parameters.get_double(4);
    S = parameters.get_double(5);
    if (!take_links(scan)) return;
    mark_read(scan);
    // An instance is only as valid as its definition: one that kept no members makes the instance
    // invalid too.
    setValidity(definition && definition->checkValidity());
}

iges_subfiginst_408::iges_subfiginst_408(const iges_subfigdef_308Handle& def, double x, double y, double z,
                                         double s)
    : definition(def), X(x), Y(y), Z(z), S(s) {
    setValidity(static_cast<bool>(definition));
}

// Wraps a group in a definition of its own and places it at the origin at full size, hence S of 1
// where the empty instance has 0.
iges_subfiginst_408::iges_subfiginst_408(const iges_associate_402Handle& group) : X(0.0), Y(0.0), Z(0.0), S(1.0) {
    if (!group) return;
    definition = new iges_subfigdef_308(group);
    if (group->get_colorEnt())
        definition->setColorEnt(group->get_colorEnt());
    else
        definition->set_color(group->color());
    // The definition gets the group's colour only after its constructor has filled the members, so
    // the colour has to be handed down here.
    definition->propogateColor();
    setValidity(true);
}

iges_subfiginst_408::~iges_subfiginst_408() = default;

int iges_subfiginst_408::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    // The links go first, then the definition, then this record, which needs the definition's DE
    // line.
    write_links(de, pd);
    // Without its definition in the file the instance would point into nothing.
    if (!definition || definition->write_to_iges_file(de, pd) != 1) return 0;
    char* cursor = nullptr;
    if (!begin_record(cursor, 408)) return 0;
    KIVDynamicSprintf(cursor, ",%d", definition->DE_line());
    for (double v : {X, Y, Z, S}) write_float_obj_new(cursor, v);
    return end_record(cursor, de, pd, 408);
}

void iges_subfiginst_408::apply() {
    // Acts on the shared definition, so every instance of it sees the change. The definition drops
    // its transform on the first call, which makes calls from further instances harmless.
    if (definition) definition->apply();
}

// Splits `xform` in two: its scale goes into the offset, the rest into the instance's transform.
// The definition and S stay as they are.
void iges_subfiginst_408::apply(const iges_xform_124& xform) {
    if (iges_xform_124Handle own = get_xform()) {
        own->apply(xform, false);
    } else {
        iges_xform_124Handle taken(new iges_xform_124(xform));
        // The scale is taken out of the copy because the offset below receives it. With a scale of
        // 2, the offset (1, 0, 3) becomes (2, 0, 6).
        taken->setScale(1.0);
        setTransform(taken);
    }
    const double s = xform.getScale();
    X *= s;
    Y *= s;
    Z *= s;
}

// Changes lengths only: an instance without a transform gets none, unlike in apply(xform).
void iges_subfiginst_408::applyUnit(iges_xform_124 xform) {
    const double s = xform.getScale();
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(s);
    X *= s;
    Y *= s;
    Z *= s;
}

iges_entityHandle iges_subfiginst_408::copy() {
    iges_subfiginst_408Handle instance(new iges_subfiginst_408());
    instance->copy_entity_from(*this);
    // The copy shares the definition, while offset and scale are its own.
    instance->definition = definition;
    instance->X = X;
    instance->Y = Y;
    instance->Z = Z;
    instance->S = S;
    return instance;
}

// ---- iges_subfig_array ----

iges_subfig_array::iges_subfig_array() : LC(0), SF(0), list(10) {}

iges_subfig_array::iges_subfig_array(int DE, iges_scan& scan) : iges_entity(DE, scan), LC(0), SF(0), list(10) {}

iges_subfig_array::~iges_subfig_array() = default;

// Must be called from the body of the derived constructor: the instance count relies on
// positions(), which the derived class supplies from the values `fields` has just stored. `fields`
// returns the index of the parameter that holds LC.
void iges_subfig_array::read(iges_scan& scan, int type, const std::function<int(iges_parbuf&)>& fields) {
    if (!DE_read() || DE_type() != type) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE_line(), ok, 0);
    if (!ok) return;
    {
        // The array stays open only while its definition is read; the fields after it lead to no
        // other entity.
        iges_structure::reading_scope guard(DE_line(), scan);
        if (!guard.entered()) return;
        const int pointer = parameters.get_int(1);
        if (!definition_pointer_usable(pointer, scan)) return;
        definition = get_new_iges_subfigdef_308(pointer, scan);
    }
    const int index = fields(parameters);
    LC = parameters.get_int(index);
    // Without a list there is no flag to read, and SF stays 0.
    SF = LC != 0 ? parameters.get_int(index + 1) : 0;
    const int present = iges_structure::pointers_present(parameters, index + 2, LC);
    for (int i = 0; i < present; ++i) list.Add(parameters.get_int(index + 2 + i));
    // Checked after the fields and the list are in, since the count depends on both. The array is
    // left not valid.
    if (instance_count() > MaxInstances) {
        // Refused, and said so: the model loses these instances.
        IGES_System::Instance.getSink() << "Subfigure Array #" << type << " (DE: " << DE_line() << ") declares "
                                        << instance_count() << " instances, more than " << MaxInstances
                                        << ": not read." << KIVOStreamFormatter::endl;
        return;
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

// Gives the listed positions in ascending order, without repeats and without those outside 1 to n.
// With 6 positions, a list of 5, 2, 2, 9 gives 2, 5. Dropping repeats keeps the subtraction in
// instance_count right, and the order allows the binary search in getInstances.
KIVODynamicArray<long long> iges_subfig_array::listed_positions() const {
    const long long n = positions();
    KIVODynamicArray<long long> listed(list.Count());
    if (LC <= 0) return listed;
    for (int p : list)
        if (p >= 1 && p <= n) listed.Add(p);
    std::sort(listed.begin(), listed.end());
    // unique only moves the distinct values to the front, so the array is cut to their number.
    listed.SetCount(static_cast<int>(std::unique(listed.begin(), listed.end()) - listed.begin()));
    return listed;
}

// Counts without building anything. With 6 positions and 2 and 5 listed, SF 0 places the listed
// ones and gives 2, while SF 1 leaves them out and gives 4. LC 0 gives all 6, and any other SF
// gives none.
long long iges_subfig_array::instance_count() const {
    const long long n = positions();
    if (n < 1) return 0;
    if (LC == 0) return n;
    const long long listed = listed_positions().Count();
    if (SF == 0) return listed;
    if (SF == 1) return n - listed;
    return 0;
}

// Appends to `out` without clearing it, and adds nothing when the count is zero or above the
// limit.
void iges_subfig_array::getInstances(KIVODynamicArray<iges_entityHandle>& out) const {
    const long long count = instance_count();
    if (count <= 0 || count > MaxInstances) return;
    const iges_xform_124Handle own = get_xform();
    auto make = [&](long long p) {
        double x = 0.0, y = 0.0, z = 0.0, scale = 1.0;
        place(p, x, y, z, scale);
        iges_subfiginst_408Handle instance(new iges_subfiginst_408(definition, x, y, z, scale));
        instance->setInlist(true);
        instance->set_iges_status(0);
        // The positions are in the array's own space: each instance carries
        // the array's transform, as a matrix of its own.
        if (own) instance->setTransform(iges_xform_124Handle(new iges_xform_124(*own)));
        out.Add(instance);
    };
    const KIVODynamicArray<long long> listed = listed_positions();
    if (LC != 0 && SF == 0) {
        for (long long p : listed) make(p);
        return;
    }
    const long long n = positions();
    // Only two cases get here: no list, where every position is made, and SF 1, where the listed
    // ones are skipped. Another SF has already returned with a count of 0.
    for (long long p = 1; p <= n; ++p)
        if (LC == 0 || !std::binary_search(listed.begin(), listed.end(), p)) make(p);
}

// ---- iges_rectangular_subfiginst_412 ----

iges_rectangular_subfiginst_412::iges_rectangular_subfiginst_412()
    : S(0.0), NC(0), NR(0), X(0.0), Y(0.0), Z(0.0), DY(0.0), DX(0.0), A(0.0) {}

iges_rectangular_subfiginst_412::iges_rectangular_subfiginst_412(int DE, iges_scan& scan)
    : iges_subfig_array(DE, scan), S(0.0), NC(0), NR(0), X(0.0), Y(0.0), Z(0.0), DY(0.0), DX(0.0), A(0.0) {
    read(scan, 412, [this](iges_parbuf& p) {
        S = p.get_double(2);
        X = p.get_double(3);
        Y = p.get_double(4);
        Z = p.get_double(5);
        NC = p.get_int(6);
        NR = p.get_int(7);
        DX = p.get_double(8);
        DY = p.get_double(9);
        A = p.get_double(10);
        // The fields end at index 10, so LC follows at 11.
        return 11;
    });
}

iges_rectangular_subfiginst_412::~iges_rectangular_subfiginst_412() = default;

long long iges_rectangular_subfiginst_412::positions() const {
    if (NC < 1 || NR < 1) return 0;
    // Widened before multiplying: 100000 columns by 100000 rows would overflow an int.
    return static_cast<long long>(NC) * static_cast<long long>(NR);
}

// Positions run along the columns first, starting at 1. With NC 3, position 8 lies in column 1,
// row 2. With DX 10 and DY 5 that is 10 across and 10 up, and an angle A of a quarter turn carries
// it to X - 10, Y + 10. NC must be at least 1, which holds for callers that stay within
// positions().
void iges_rectangular_subfiginst_412::place(long long p, double& x, double& y, double& z, double& scale) const {
    const long long column = (p - 1) % NC;
    const long long row = (p - 1) / NC;
    const double u = static_cast<double>(column) * DX;
    const double w = static_cast<double>(row) * DY;
    const double d = std::sqrt(u * u + w * w);
    // The first position has no distance from the origin and so no direction of its own; it lands
    // on X, Y whatever A is.
    const double b = p == 1 ? 0.0 : std::atan2(w, u);
    const double theta = b + A;
    x = X + d * std::cos(theta);
    y = Y + d * std::sin(theta);
    z = Z;
    scale = S;
}

// ---- iges_circular_subfiginst_414 ----

iges_circular_subfiginst_414::iges_circular_subfiginst_414()
    : NE(0), X(0.0), Y(0.0), Z(0.0), R(0.0), A(0.0), DELTA(0.0) {}

iges_circular_subfiginst_414::iges_circular_subfiginst_414(int DE, iges_scan& scan)
    : iges_subfig_array(DE, scan), NE(0), X(0.0), Y(0.0), Z(0.0), R(0.0), A(0.0), DELTA(0.0) {
    read(scan, 414, [this](iges_parbuf& p) {
        NE = p.get_int(2);
        X = p.get_double(3);
        Y = p.get_double(4);
        Z = p.get_double(5);
        R = p.get_double(6);
        A = p.get_double(7);
        DELTA = p.get_double(8);
        return 9;
    });
}

iges_circular_subfiginst_414::~iges_circular_subfiginst_414() = default;

// A count below 1 becomes 0, so that the expansion makes nothing.
long long iges_circular_subfiginst_414::positions() const { return NE < 1 ? 0 : NE; }

void iges_circular_subfiginst_414::place(long long p, double& x, double& y, double& z, double& scale) const {
    // Angles are in radians, and position 1 sits at A itself. With A 0 and DELTA a quarter turn,
    // position 3 is at half a turn, which is X - R, Y.
    const double theta = A + static_cast<double>(p - 1) * DELTA;
    x = X + R * std::cos(theta);
    y = Y + R * std::sin(theta);
    z = Z;
    // This kind reads no scale from its record, so its instances keep full size.
    scale = 1.0;
}
