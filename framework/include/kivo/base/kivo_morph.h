// Motions: x ↦ s·A·x + t. The linear part A is applied first, the scale s
// multiplies it, and the translation t is added unscaled, which is what an
// IGES-style transformation matrix with a scale factor means. Vectors map to
// s·A·v.
#pragma once

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_affine.h"
#include "kivo/base/kivo_point.h"

// The one implementation behind KIVOMorph2D and KIVOMorph3D; A is the linear
// map type and P the point type.
template <class A, class P>
class KIVOMorphOf {
public:
    KIVOMorphOf() noexcept : m_scale(1.0) {}
    KIVOMorphOf(const A& affine, const P& translation, double scale = 1.0) noexcept
        : m_affine(affine), m_translation(translation), m_scale(scale) {}
    // A translation by v.
    explicit KIVOMorphOf(const P& v) noexcept : m_translation(v), m_scale(1.0) {}
    // A uniform scale about the origin.
    explicit KIVOMorphOf(double scale) noexcept : m_scale(scale) {}

    const A& affine() const noexcept { return m_affine; }
    const P& translation() const noexcept { return m_translation; }
    double scaleFactor() const noexcept { return m_scale; }
    void setAffine(const A& a) noexcept { m_affine = a; }
    void setTranslation(const P& t) noexcept { m_translation = t; }
    // Changes s only; t stays.
    void setScale(double s) noexcept { m_scale = s; }

    // s·A·p + t, or s·A·p as a direction.
    P Transform(const P& p, bool asDirection = false) const noexcept {
        P q = m_affine.Transform(p) * m_scale;
        return asDirection ? q : q + m_translation;
    }
    P TransformVector(const P& v) const noexcept { return Transform(v, true); }

    bool isInvertible() const noexcept { return m_scale != 0.0 && std::isfinite(m_scale) && m_affine.isInvertible(); }
    // Within FuzzReal element-wise.
    bool isIdentity() const noexcept {
        const double tol = Gk_Def::FuzzReal;
        if (!m_affine.isIdentity(tol) || !(std::fabs(m_scale - 1.0) <= tol)) return false;
        for (int i = 0; i < m_translation.dim(); ++i)
            if (!(std::fabs(m_translation[i]) <= tol)) return false;
        return true;
    }
    // The linear part turns orientation over (det A < 0).
    bool isMirror() const noexcept { return m_affine.Determinant() < 0.0; }

protected:
    // (a ∘ b)(x) = s_a·A_a·(s_b·A_b·x + t_b) + t_a.
    KIVOMorphOf productWith(const KIVOMorphOf& b) const noexcept {
        return KIVOMorphOf(m_affine.multiply(b.m_affine), Transform(b.m_translation), m_scale * b.m_scale);
    }
    // x = A⁻¹·(y − t)/s; the identity when there is none.
    KIVOMorphOf inverted() const noexcept {
        if (!isInvertible()) return KIVOMorphOf();
        A inv = m_affine.inverse();
        return KIVOMorphOf(inv, -(inv.Transform(m_translation) / m_scale), 1.0 / m_scale);
    }

private:
    A m_affine;
    P m_translation;
    double m_scale;
};

class KIVOMorph3D : public KIVOMorphOf<KIVOAffine3D, KIVOPoint3D> {
public:
    using KIVOMorphOf::KIVOMorphOf;
    KIVOMorph3D() noexcept = default;
    KIVOMorph3D(const KIVOMorphOf& m) noexcept : KIVOMorphOf(m) {}
    // this ∘ b: b is applied first.
    KIVOMorph3D multiply(const KIVOMorph3D& b) const noexcept { return productWith(b); }
    // The inverse motion; the identity (and isInvertible() false) when there is none.
    KIVOMorph3D inverse() const noexcept { return inverted(); }
};

class KIVOMorph2D : public KIVOMorphOf<KIVOAffine2D, KIVOPoint2D> {
public:
    using KIVOMorphOf::KIVOMorphOf;
    KIVOMorph2D() noexcept = default;
    KIVOMorph2D(const KIVOMorphOf& m) noexcept : KIVOMorphOf(m) {}
    KIVOMorph2D multiply(const KIVOMorph2D& b) const noexcept { return productWith(b); }
    KIVOMorph2D inverse() const noexcept { return inverted(); }
};

inline KIVOMorph3D operator*(const KIVOMorph3D& a, const KIVOMorph3D& b) noexcept { return a.multiply(b); }
inline KIVOMorph2D operator*(const KIVOMorph2D& a, const KIVOMorph2D& b) noexcept { return a.multiply(b); }
