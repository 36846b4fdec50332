// The subfigure instances: the singular instance 408 places a definition
// (308) at a point with a scale; the rectangular (412) and circular (414)
// arrays place it at every position of a grid or a circle and are read only:
// the reader expands them into singular instances.
#pragma once

#include <functional>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"

class iges_parbuf;

KIVO_DECLARE_HANDLE(iges_subfiginst_408);
KIVO_DECLARE_HANDLE(iges_subfig_array);
KIVO_DECLARE_HANDLE(iges_rectangular_subfiginst_412);
KIVO_DECLARE_HANDLE(iges_circular_subfiginst_414);

class iges_subfiginst_408 : public iges_entity {
public:
    // Reads the instance. Its definition comes from the factory, so every
    // instance of one definition shares it. Invalid when the Parameter Data
    // cannot be read, the pointer is not that of a 308 entry, the definition
    // is being read (the instance would place it inside itself) or is not
    // valid.
    iges_subfiginst_408(int DE, iges_scan& scan);
    // An instance of `definition` at (X, Y, Z) with scale S, without a
    // transform (DE number 0); valid when there is a definition.
    iges_subfiginst_408(const iges_subfigdef_308Handle& definition, double X, double Y, double Z, double S);
    // An instance of a new definition made from the group, in the group's
    // colour, at the origin with scale 1; valid (not for a null group).
    explicit iges_subfiginst_408(const iges_associate_402Handle& group);
    ~iges_subfiginst_408() override;

    int entity_id() const override { return 408; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The transform, the colour definition and the definition first, then
    // the record. 0 as well when the definition cannot be written.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Moves the definition's own transform into its members.
    void apply() override;
    // The instance's transform takes `xform` after it (a copy of `xform` at
    // scale 1 when there is none); X, Y and Z are scaled by its scale.
    void apply(const iges_xform_124& xform) override;
    // Unit conversion: the translation of the own transform and X, Y, Z are
    // scaled by the scale of `xform`.
    void applyUnit(iges_xform_124 xform);
    // Every field copied; the same transform, colour definition and
    // definition objects.
    iges_entityHandle copy() override;

    iges_subfigdef_308Handle definition;
    double X;
    double Y;
    double Z;
    double S;

private:
    iges_subfiginst_408();
};

// What the two arrays share: the definition, the DO-DON'T list and the
// expansion into singular instances.
class iges_subfig_array : public iges_entity {
public:
    // Arrays expanding into more instances are refused when read and give
    // none: the count is the file's word alone, and each instance is an
    // object of its own.
    static constexpr long long MaxInstances = 100000;

    ~iges_subfig_array() override;

    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Arrays are never written.
    int write_to_iges_file(FILE*, FILE*) override { return 1; }

    // The number of positions of the array (0 for a count below 1).
    virtual long long positions() const = 0;
    // The number of instances getInstances gives: every position when LC is
    // 0; with a list, the listed positions (SF 0) or the others (SF 1);
    // none for any other SF. Listed numbers outside the positions select
    // nothing; a position listed twice counts once.
    long long instance_count() const;
    // Appends one new singular instance per selected position, in position
    // order, to `out`: of the array's definition, at the position with its
    // scale, in a list, independent, with DE number 0 and form 0, and
    // carrying a copy of the array's own transform. Nothing when the count
    // passes MaxInstances.
    void getInstances(KIVODynamicArray<iges_entityHandle>& out) const;

    iges_subfigdef_308Handle definition;
    // DO-DON'T list count (0: every position), flag (0: the listed positions
    // only, 1: all but them) and position numbers.
    int LC;
    int SF;
    KIVODynamicArray<int> list;

protected:
    iges_subfig_array();
    iges_subfig_array(int DE, iges_scan& scan);
    // Where position p (1 to positions()) lies and the scale it takes.
    virtual void place(long long p, double& x, double& y, double& z, double& scale) const = 0;
    // The constructor protocol of an array of `type`: the definition at
    // parameter 1 (not valid unless it is a 308 entry that is not being
    // read), the array's own parameters through `fields`, which answers the
    // index of LC; then LC, SF when LC is not 0 and the list entries the
    // record holds when LC is above 0; the links, the read mark and the
    // validity, unless the array is too large to expand.
    void read(iges_scan& scan, int type, const std::function<int(iges_parbuf&)>& fields);

private:
    // The distinct listed positions from 1 to positions(), ascending.
    KIVODynamicArray<long long> listed_positions() const;
};

class iges_rectangular_subfiginst_412 : public iges_subfig_array {
public:
    // Nothing placed, not valid.
    iges_rectangular_subfiginst_412();
    // Reads the array. Invalid when the Parameter Data cannot be read, the
    // definition pointer is not that of a 308 entry or leads back into the
    // definition being read, or the array is too large; valid whether or not
    // the definition is.
    iges_rectangular_subfiginst_412(int DE, iges_scan& scan);
    ~iges_rectangular_subfiginst_412() override;

    int entity_id() const override { return 412; }
    // NC x NR, 0 unless both are 1 or more.
    long long positions() const override;

    double S;
    int NC;
    int NR;
    // The base point (lower left corner).
    double X;
    double Y;
    double Z;
    // Distance between rows, between columns; rotation angle in radians.
    double DY;
    double DX;
    double A;

protected:
    // Row by row from the base point: column (p - 1) mod NC at DX spacing,
    // row (p - 1) div NC at DY spacing, the offset turned by A about the base
    // point; scale S.
    void place(long long p, double& x, double& y, double& z, double& scale) const override;
};

class iges_circular_subfiginst_414 : public iges_subfig_array {
public:
    // Nothing placed, not valid.
    iges_circular_subfiginst_414();
    // Reads the array; invalid as for the rectangular array.
    iges_circular_subfiginst_414(int DE, iges_scan& scan);
    ~iges_circular_subfiginst_414() override;

    int entity_id() const override { return 414; }
    // NE, 0 when it is below 1.
    long long positions() const override;

    int NE;
    // The centre of the circle, its radius, the angle of the first position
    // and the increment, in radians.
    double X;
    double Y;
    double Z;
    double R;
    double A;
    double DELTA;

protected:
    // On the circle at angle A + (p - 1) DELTA; scale 1.
    void place(long long p, double& x, double& y, double& z, double& scale) const override;
};
