// Counted point values of the entity model: two- and three-dimensional points
// with tolerant comparison, written as Parameter Data reals and moved by a
// transformation matrix.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_refcount.h"

class iges_xform_124;

KIVO_DECLARE_HANDLE(iges_genpoint);
KIVO_DECLARE_HANDLE(iges_genpoint2);
KIVO_DECLARE_HANDLE(iges_genpoint3);

// True when |v| < 1e-6: the tolerance of point comparison.
bool isZero(double v);
// Moves the point (xyz[0], xyz[1], xyz[2]) in place as iges_genpoint3::apply
// moves one: for points held as plain coordinates.
void apply_to_xyz(const iges_xform_124& xform, double* xyz);

class iges_genpoint : public KIVOReferenceCount {
public:
    // Coordinates of a point nobody set.
    static constexpr double Unset = -11111.0;

    iges_genpoint() : m_x(Unset), m_y(Unset) {}
    iges_genpoint(double x, double y) : m_x(x), m_y(y) {}
    iges_genpoint(const iges_genpoint& other) : KIVOReferenceCount(), m_x(other.m_x), m_y(other.m_y) {}
    iges_genpoint& operator=(const iges_genpoint& other) {
        m_x = other.m_x;
        m_y = other.m_y;
        return *this;
    }
    ~iges_genpoint() override;

    virtual double x() const = 0;
    virtual double y() const = 0;
    // Each coordinate as one real parameter, a comma before it, to a stream
    // or to the record buffer.
    virtual void write_to_iges_file(FILE* stream) const;
    virtual void write_to_iges_file(char*& cursor) const;
    virtual double length() const = 0;
    virtual void apply(const iges_xform_124& xform) = 0;
    virtual void scale(double s) = 0;

    // Equal within 1e-10 in x and y; a difference that is not a number is
    // never equal.
    bool operator==(const iges_genpoint& other) const;
    // x decides unless the x values are equal within 1e-10, then y.
    bool operator<(const iges_genpoint& other) const;

protected:
    double m_x;
    double m_y;
};

class iges_genpoint2 : public iges_genpoint {
public:
    iges_genpoint2() = default;
    iges_genpoint2(double x, double y) : iges_genpoint(x, y) {}
    iges_genpoint2(const iges_genpoint2& other) = default;
    iges_genpoint2& operator=(const iges_genpoint2& other) = default;
    ~iges_genpoint2() override;

    double x() const override { return m_x; }
    double y() const override { return m_y; }
    double length() const override;
    // The point in the z = 0 plane moved by rows and columns 0 and 1 of the
    // matrix: (R p) x scale + t.
    void apply(const iges_xform_124& xform) override;
    void scale(double s) override;

    iges_genpoint2 operator+(const iges_genpoint2& other) const { return iges_genpoint2(m_x + other.m_x, m_y + other.m_y); }
    iges_genpoint2 operator-(const iges_genpoint2& other) const { return iges_genpoint2(m_x - other.m_x, m_y - other.m_y); }
    // Equal when every difference isZero.
    bool operator==(const iges_genpoint2& other) const;
    bool operator<(const iges_genpoint2& other) const;
};

class iges_genpoint3 : public iges_genpoint {
public:
    iges_genpoint3() : m_z(Unset) {}
    iges_genpoint3(double x, double y, double z) : iges_genpoint(x, y), m_z(z) {}
    iges_genpoint3(const iges_genpoint3& other) = default;
    // x and y of the held 2D point, z = 0; the unset point for a null handle.
    explicit iges_genpoint3(const iges_genpoint2Handle& p);
    // A copy of the held point; the unset point for a null handle.
    explicit iges_genpoint3(const iges_genpoint3Handle& p);
    iges_genpoint3& operator=(const iges_genpoint3& other) = default;
    ~iges_genpoint3() override;

    double x() const override { return m_x; }
    double y() const override { return m_y; }
    virtual double z() const { return m_z; }
    void write_to_iges_file(FILE* stream) const override;
    void write_to_iges_file(char*& cursor) const override;
    double length() const override;
    // (R p) x scale + t with the matrix's rotation rows, translation and scale.
    void apply(const iges_xform_124& xform) override;
    void scale(double s) override;
    void set_geometry(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }

    iges_genpoint3 operator+(const iges_genpoint3& other) const {
        return iges_genpoint3(m_x + other.m_x, m_y + other.m_y, m_z + other.m_z);
    }
    iges_genpoint3 operator-(const iges_genpoint3& other) const {
        return iges_genpoint3(m_x - other.m_x, m_y - other.m_y, m_z - other.m_z);
    }
    // Equal when every difference isZero; the order is x, then y, then z, the
    // first coordinate whose difference is not isZero deciding. Two points
    // within 1e-6 in every coordinate are one key of a search tree.
    bool operator==(const iges_genpoint3& other) const;
    bool operator<(const iges_genpoint3& other) const;

private:
    double m_z;
};
