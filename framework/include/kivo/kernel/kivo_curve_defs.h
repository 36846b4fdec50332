// Definitions of the kernel's curve kinds: lines, ellipses and B-spline
// curves, in 3D and 2D. Definitions are values; curves hold them.
#pragma once

#include <utility>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/kivo_bspline.h"

// root + t·direction; the direction is not normalised.
template <class P, class M>
class KIVOLineDefOf {
public:
    KIVOLineDefOf() = default;
    KIVOLineDefOf(const P& root, const P& direction) : m_root(root), m_direction(direction) {}

    const P& rootPoint() const noexcept { return m_root; }
    const P& direction() const noexcept { return m_direction; }
    // The root moves as a point, the direction as a vector.
    void apply(const M& m) {
        m_root = m.Transform(m_root, false);
        m_direction = m.Transform(m_direction, true);
    }

protected:
    P m_root;
    P m_direction;
};

// center + cos t·major + sin t·minor.
template <class P, class M>
class KIVOEllipseDefOf {
public:
    KIVOEllipseDefOf() = default;
    KIVOEllipseDefOf(const P& center, const P& major, const P& minor) : m_center(center), m_major(major), m_minor(minor) {}

    const P& center() const noexcept { return m_center; }
    const P& majorAxis() const noexcept { return m_major; }
    const P& minorAxis() const noexcept { return m_minor; }
    double majorRadius() const { return m_major.Length(); }
    // |minor|/|major|; 0 when the major axis has no length.
    double radiusRatio() const {
        double r = m_major.Length();
        return r > 0.0 ? m_minor.Length() / r : 0.0;
    }
    void apply(const M& m) {
        m_center = m.Transform(m_center, false);
        m_major = m.Transform(m_major, true);
        m_minor = m.Transform(m_minor, true);
    }

protected:
    P m_center;
    P m_major;
    P m_minor;
};

class KIVOLineDef3D : public KIVOLineDefOf<KIVOPoint3D, KIVOMorph3D> {
public:
    using KIVOLineDefOf::KIVOLineDefOf;
    // The point on b nearest to a, with cross = a.direction × b.direction;
    // b's root when |cross| ≤ FuzzReal (parallel lines).
    static KIVOPoint3D intersectPlanarLines(const KIVOPoint3D& cross, const KIVOLineDef3D& a, const KIVOLineDef3D& b);
};

class KIVOLineDef2D : public KIVOLineDefOf<KIVOPoint2D, KIVOMorph2D> {
public:
    using KIVOLineDefOf::KIVOLineDefOf;
};

class KIVOEllipseDef3D : public KIVOEllipseDefOf<KIVOPoint3D, KIVOMorph3D> {
public:
    using KIVOEllipseDefOf::KIVOEllipseDefOf;
    // unit(major × minor); zero for degenerate axes.
    KIVOPoint3D normal() const { return m_major.cross(m_minor).Normalize(); }
};

class KIVOEllipseDef2D : public KIVOEllipseDefOf<KIVOPoint2D, KIVOMorph2D> {
public:
    using KIVOEllipseDefOf::KIVOEllipseDefOf;
};

// A B-spline curve definition as handed to callbacks.
template <class D>
class KIVOBSCurveDefOf {
public:
    KIVOBSCurveDefOf() = default;
    explicit KIVOBSCurveDefOf(const D& data) : m_data(data) {}
    explicit KIVOBSCurveDefOf(D&& data) noexcept : m_data(std::move(data)) {}
    const D& getData() const noexcept { return m_data; }
    // The data handed over, the definition left empty.
    D takeData() noexcept { return std::move(m_data); }

private:
    D m_data;
};

class KIVOBSCurveDef3D : public KIVOBSCurveDefOf<KIVOBSplineDef3D> {
public:
    using KIVOBSCurveDefOf::KIVOBSCurveDefOf;
};

class KIVOBSCurveDef2D : public KIVOBSCurveDefOf<KIVOBSplineDef2D> {
public:
    using KIVOBSCurveDefOf::KIVOBSCurveDefOf;
};
