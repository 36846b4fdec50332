// The transformation matrix entity 124: a rotation and a translation, with a
// scale of our own. A point p maps to (R p) x scale + t. A chain of matrices
// in the file (a matrix whose DE field 7 names another) is composed into one
// when it is read, so every matrix in memory stands alone.
#pragma once

#include "vandu_dat_ent/iges_base_entity.h"

KIVO_DECLARE_HANDLE(iges_xform_124);

class iges_xform_124 : public iges_base_entity {
public:
    // The identity, scale 1, not valid.
    iges_xform_124();
    // Rows 0 to 2 from `rows`; row 3 is (0, 0, 0, 1); scale 1; valid.
    explicit iges_xform_124(const double (*rows)[4]);
    // The matrix, scale and validity of `other`; the DE fields are the
    // defaults.
    iges_xform_124(const iges_xform_124& other);
    // Reads the matrix and composes its chain. Invalid when the Parameter
    // Data cannot be read, is not a 124's, the chain runs into a cycle, or
    // the composed matrix has values that are not finite or a singular
    // rotation part (said on the sink, once per read).
    iges_xform_124(int DE, iges_scan& scan);
    ~iges_xform_124() override;

    int entity_id() const override { return 124; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Writes a new record on every call (each referring entity points to its
    // own); nothing, and 0, when the matrix is the identity. The scale is not
    // written.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Element (row, column), 0 to 3 each; 0 outside the matrix.
    double getElement(int row, int column) const;
    double getScale() const { return m_scale; }
    void setScale(double s) { m_scale = s; }
    // Rows 0 to 2 from three rows of four values.
    void set(const double (*rows)[4]);
    // This matrix becomes (this) x B; the scale stays.
    void multiply(const iges_xform_124& b);
    void multiply(const iges_xform_124Handle& b);
    // Multiplies the translation by s.
    void scaleTrans(double s);
    // Composes P after this matrix: [Rp R, Rp (sp t) + tp]; the scale becomes
    // s x sp when `withScale`, else it stays.
    void apply(const iges_xform_124& p, bool withScale);
    // Turns the local frame over: columns 0 and 1 of R exchanged, column 2
    // negated.
    void reverse();
    // True when the matrix with its scale maps every point to itself (within
    // the framework's tolerance).
    bool isIdentity() const;
    // True when the matrix turns space over (a mirror: the determinant of
    // its rotation part is negative), so a shape it moves comes out as the
    // mirror image and its handedness turns.
    bool reversesOrientation() const;

private:
    void setRow3();
    // Why the matrix places nothing (values that are not finite, a rotation
    // part that is singular); null for a matrix that places.
    const char* placementFault() const;
    // Says on the sink, once per read, that the matrix is refused and why.
    void refuse(iges_scan& scan, const char* fault);

    double m_matrix[4][4];
    double m_scale;
};

// The matrix at DE pointer `DE`, read anew on every call; null for a pointer
// below 1 or a matrix that is not valid.
iges_xform_124Handle get_iges_transform(int DE, iges_scan& scan);
