// Three-dimensional points held by value, three reals each in one block:
// the control points of the spline entities. A large file holds millions of
// them, and a counted point object each (its vtable, count and allocation
// block, and the handle to it) took more than twice the memory of the
// coordinates. A point is handed out as an iges_genpoint3 value and changed
// through `set`.
#pragma once

#include <initializer_list>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_genpoint.h"

class iges_xform_124;

class iges_point3_array {
public:
    iges_point3_array() = default;
    // Room for `capacity` points, none held.
    explicit iges_point3_array(int capacity) : m_points(capacity) {}
    iges_point3_array(std::initializer_list<iges_genpoint3> points);

    int Count() const noexcept { return m_points.Count(); }
    bool IsEmpty() const noexcept { return m_points.IsEmpty(); }
    // Point i (0 to Count() - 1).
    iges_genpoint3 operator[](int i) const {
        const Xyz& p = m_points[i];
        return iges_genpoint3(p.x, p.y, p.z);
    }
    void set(int i, double x, double y, double z) { m_points[i] = Xyz{x, y, z}; }
    void set(int i, const iges_genpoint3& p) { set(i, p.x(), p.y(), p.z()); }
    void Add(double x, double y, double z) { m_points.Add(Xyz{x, y, z}); }
    void Add(const iges_genpoint3& p) { Add(p.x(), p.y(), p.z()); }
    // Points added by growing are at the origin.
    void SetCount(int n) { m_points.SetCount(n); }
    void Reserve(int n) { m_points.Reserve(n); }
    void Clear() noexcept { m_points.Clear(); }
    void Reverse() { m_points.Reverse(); }

    // Every point moved by the matrix, as iges_genpoint3::apply moves one.
    void apply(const iges_xform_124& xform);
    // Point i as three real parameters, a comma before each.
    void write_to_iges_file(int i, char*& cursor) const;

private:
    struct Xyz {
        double x, y, z;
    };
    KIVODynamicArray<Xyz> m_points;
};
