// The copious data entity 106: an ordered list of points (a path, a point
// set, or the strokes of an annotation line), in five classes by form:
//
//   iges_copsdata_106_form12     forms 2, 12       x, y, z per tuple
//   iges_copsdata_106_form3_13   form 13           x, y, z and a vector i, j, k
//   iges_copsdata_106_form11_63  forms 1, 11, 63   x, y at a common z ZT
//   iges_copsdata_106_form20_38  forms 20, 21, 31-38 (centre and section lines)
//   iges_copsdata_106_form40     form 40 (witness line)
//
// The classes never look at the form: it is the Directory Entry's, written
// back as held. IP and N are written back as read. A record shorter than its
// N announces is invalid. N is the number of points held, except that a
// negative N read from a file is kept with no point.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"

KIVO_DECLARE_HANDLE(iges_copsdata_106_form12);
KIVO_DECLARE_HANDLE(iges_copsdata_106_form3_13);
KIVO_DECLARE_HANDLE(iges_copsdata_106_planar);
KIVO_DECLARE_HANDLE(iges_copsdata_106_form11_63);
KIVO_DECLARE_HANDLE(iges_copsdata_106_form20_38);
KIVO_DECLARE_HANDLE(iges_copsdata_106_form40);

// Forms 2 and 12: points in space.
class iges_copsdata_106_form12 : public iges_curve {
public:
    // Reads the entity; two points closer than FuzzPos are invalid.
    iges_copsdata_106_form12(int DE, iges_scan& scan);
    // From values: IP 2, N `n`, the given point objects themselves, the
    // transform (shared), form 12; valid. `n` must be the number of points.
    iges_copsdata_106_form12(int n, const KIVODynamicArray<iges_genpoint3Handle>& points,
                             const iges_xform_124Handle& xform);
    // IP, N and the point objects (shared) of `other`, a copy of its
    // transform and its validity; the DE fields are the defaults.
    iges_copsdata_106_form12(const iges_copsdata_106_form12& other);
    ~iges_copsdata_106_form12() override;

    int entity_id() const override { return 106; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves every point; an own transform has its translation scaled by the
    // scale of `xform`.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;

    // The first (last) point; the unset point without any.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return 0.0; }
    double getEndParam() const override { return 1.0; }
    // A copy of p before the first (after the last) point: one point more.
    void setStartPoint(const iges_genpoint3& p) override;
    void setEndPoint(const iges_genpoint3& p) override;
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    iges_curveHandle make_copy() const override;
    void reverse() override {}

    // Point i itself (changes through it change the entity); null outside
    // 0 to N - 1.
    iges_genpoint3Handle getPoint(int i) const;
    iges_genpoint3Handle operator[](int i) const { return getPoint(i); }

    int IP;
    int N;

protected:
    // Reads IP, N and N tuples of `tupleSize` parameters, x, y, z first.
    // False (nothing more to do: invalid) when the Parameter Data cannot be
    // read or holds fewer tuples than N. `tuple` receives the parameters of
    // each tuple after x, y, z.
    template <class Extra>
    bool read_tuples(iges_scan& scan, int tupleSize, Extra tuple);
    // The number of points the operations index: N, bounded by those held.
    int held() const;
    // Writes IP, N and per point x, y, z and `tuple(k)` (the rest of the tuple).
    template <class Extra>
    int write_tuples(FILE* de, FILE* pd, Extra tuple);
    // Inserts a copy of p at `at`; N becomes the number of points held.
    void insert_point(int at, const iges_genpoint3& p);

    // For the member-wise copy of form 13.
    iges_copsdata_106_form12();
    // Reads the Directory Entry only; the caller reads the tuples.
    struct EntryOnly {};
    iges_copsdata_106_form12(int DE, iges_scan& scan, EntryOnly);

    KIVODynamicArray<iges_genpoint3Handle> m_points;
};

// Form 13: points in space with a vector each. The vectors are kept and
// written back, so the record keeps its six values per tuple.
class iges_copsdata_106_form3_13 : public iges_copsdata_106_form12 {
public:
    // Reads the entity (no two-point test).
    iges_copsdata_106_form3_13(int DE, iges_scan& scan);
    // Member-wise: every Directory Entry field and flag, the transform and
    // colour definition objects, IP, N, the point and vector objects.
    iges_copsdata_106_form3_13(const iges_copsdata_106_form3_13& other);
    ~iges_copsdata_106_form3_13() override;

    int write_to_iges_file(FILE* de, FILE* pd) override;
    // The points stay; `xform` becomes, or is composed into, the own transform.
    void apply(const iges_xform_124& xform) override;
    iges_entityHandle copy() override;
    // As for form 12; the new point's vector is (0, 0, 0).
    void setStartPoint(const iges_genpoint3& p) override;
    void setEndPoint(const iges_genpoint3& p) override;
    using iges_copsdata_106_form12::setEndPoint;
    using iges_copsdata_106_form12::setStartPoint;
    iges_curveHandle make_copy() const override;

    // The vector of point i; null outside 0 to N - 1.
    iges_genpoint3Handle getVector(int i) const;

private:
    KIVODynamicArray<iges_genpoint3Handle> m_vectors;
};

// Forms 1, 11, 63, 20, 21, 31-38 and 40: points x, y in the plane z = ZT.
class iges_copsdata_106_planar : public iges_curve {
public:
    ~iges_copsdata_106_planar() override;

    int entity_id() const override { return 106; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // IP, N, ZT (as every real), then x, y per point.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // The points stay; `xform` becomes, or is composed into, the own
    // transform.
    void apply(const iges_xform_124& xform) override;

    // (x, y, ZT) of the first (last) point; the unset point without any.
    iges_genpoint3 getStartPoint() const override;
    iges_genpoint3 getEndPoint() const override;
    double getStartParam() const override { return 0.0; }
    double getEndParam() const override { return 1.0; }
    void setStartPoint(double) override {}
    void setEndPoint(double) override {}
    void reverse() override {}

    iges_genpoint2Handle getPoint(int i) const;
    iges_genpoint2Handle operator[](int i) const { return getPoint(i); }
    // The number of points the operations index: N, bounded by those held
    // (0 for a negative N).
    int held() const;

    int IP;
    int N;
    double ZT;

protected:
    // Reads the Directory Entry only; the class reads the rest (read).
    iges_copsdata_106_planar(int DE, iges_scan& scan);
    // IP, N, ZT and the point objects (shared) of `other`, a copy of its
    // transform and its validity; the DE fields are the defaults.
    iges_copsdata_106_planar(const iges_copsdata_106_planar& other);
    // Reads the entity; `twoPointTest` makes two points closer than FuzzPos
    // (in the plane) invalid. Answers whether it is valid.
    bool read(iges_scan& scan, bool twoPointTest);
    // Replaces the x, y of point i (nothing without points).
    void replace_point(int i, const iges_genpoint3& p);
    // Inserts (x, y) of p at `at`; N becomes the number of points held.
    void insert_point(int at, const iges_genpoint3& p);

    KIVODynamicArray<iges_genpoint2Handle> m_points;
};

// Forms 1, 11 and 63: planar point sets and paths.
class iges_copsdata_106_form11_63 : public iges_copsdata_106_planar {
public:
    // Reads the entity; two points closer than FuzzPos in the plane are invalid.
    iges_copsdata_106_form11_63(int DE, iges_scan& scan);
    iges_copsdata_106_form11_63(const iges_copsdata_106_form11_63& other) = default;
    ~iges_copsdata_106_form11_63() override;
    // As for forms 2 and 12: (x, y) of p before the first (after the last)
    // point, one point more.
    void setStartPoint(const iges_genpoint3& p) override { insert_point(0, p); }
    void setEndPoint(const iges_genpoint3& p) override { insert_point(held(), p); }
    using iges_copsdata_106_planar::setEndPoint;
    using iges_copsdata_106_planar::setStartPoint;
    iges_curveHandle make_copy() const override;
    iges_entityHandle copy() override { return make_copy(); }
};

// Forms 20, 21 (centre lines) and 31 to 38 (section lines): always roots.
class iges_copsdata_106_form20_38 : public iges_copsdata_106_planar {
public:
    iges_copsdata_106_form20_38(int DE, iges_scan& scan);
    iges_copsdata_106_form20_38(const iges_copsdata_106_form20_38& other) = default;
    ~iges_copsdata_106_form20_38() override;
    // The x, y of the first (last) point become p's; N stays.
    void setStartPoint(const iges_genpoint3& p) override { replace_point(0, p); }
    void setEndPoint(const iges_genpoint3& p) override { replace_point(held() - 1, p); }
    using iges_copsdata_106_planar::setEndPoint;
    using iges_copsdata_106_planar::setStartPoint;
    iges_curveHandle make_copy() const override;
    iges_entityHandle copy() override { return make_copy(); }
};

// Form 40 (witness line): never a root.
class iges_copsdata_106_form40 : public iges_copsdata_106_planar {
public:
    iges_copsdata_106_form40(int DE, iges_scan& scan);
    iges_copsdata_106_form40(const iges_copsdata_106_form40& other) = default;
    ~iges_copsdata_106_form40() override;
    void setStartPoint(const iges_genpoint3& p) override { replace_point(0, p); }
    void setEndPoint(const iges_genpoint3& p) override { replace_point(held() - 1, p); }
    using iges_copsdata_106_planar::setEndPoint;
    using iges_copsdata_106_planar::setStartPoint;
    iges_curveHandle make_copy() const override;
    iges_entityHandle copy() override { return make_copy(); }
};
