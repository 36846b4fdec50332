// Curve callbacks: visitors over the kinds of kernel curves. A traversal
// calls exactly one doCallback with the curve's definition; the callback's
// parameter map tells how the traversed curve's parameter relates to the
// definition's (see KIVOCurveOf::traverse).
#pragma once

#include "kivo/base/gk_linmap.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_defs.h"

template <class S>
class KIVOCurveCallbackOf {
public:
    KIVOCurveCallbackOf() = default;
    KIVOCurveCallbackOf(const KIVOCurveCallbackOf&) = default;
    KIVOCurveCallbackOf& operator=(const KIVOCurveCallbackOf&) = default;
    virtual ~KIVOCurveCallbackOf();

    virtual void doCallback(const typename S::LineDef&) {}
    virtual void doCallback(const typename S::EllipseDef&) {}
    virtual void doCallback(const typename S::BSCurveDef&) {}
    // Curves of other kinds: their B-spline over the principal range, when
    // they have one, goes to the B-spline callback.
    virtual void doDefaultCallback(const typename S::BaseCurve* curve);

    Gk_LinMap& map() noexcept { return m_map; }
    const Gk_LinMap& map() const noexcept { return m_map; }

protected:
    Gk_LinMap m_map;  // the identity at construction
};

class KIVOCurveCallback3D : public KIVOCurveCallbackOf<KIVOCurveSpace3D> {};
class KIVOCurveCallback2D : public KIVOCurveCallbackOf<KIVOCurveSpace2D> {};

// The kind of the last curve seen: 1 line, 2 ellipse, 3 B-spline, 0 none.
class KIVOCurveType {
public:
    virtual ~KIVOCurveType();
    int getType() const noexcept { return m_type; }

protected:
    int m_type = 0;
};

class KIVOCurveTypeCallback3D : public KIVOCurveCallback3D, public KIVOCurveType {
public:
    void doCallback(const KIVOLineDef3D&) override { m_type = 1; }
    void doCallback(const KIVOEllipseDef3D&) override { m_type = 2; }
    void doCallback(const KIVOBSCurveDef3D&) override { m_type = 3; }
};
