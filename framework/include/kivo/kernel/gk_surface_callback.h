// Surface callbacks: visitors over the kinds of kernel surfaces. A traversal
// calls exactly one doCallback with the surface's definition and the sense
// of the traversal, the product of the sense flags of every enclosing mapped
// surface (Gk_Surface3). The parameter map then takes the parameters of the
// definition received to those of the outermost traversed surface.
#pragma once

#include "kivo/base/gk_linmap.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/kernel/gk_flat.h"

class Gk_BaseSurface3;
class Gk_Plane3Def;
class Gk_BSSurface3Def;
class Gk_Ellipsoid3Def;
class Gk_Cone3Def;
class Gk_Torus3Def;
class Gk_SpunSurface3Def;
class Gk_SweptSurface3Def;
class Gk_OffsetSurface3Def;
class KIVOBlendEdgeSurfaceDef;
class KIVOCurveCallback3D;
class KIVOCurveCallback2D;

class Gk_SurfaceCallback3 {
public:
    Gk_SurfaceCallback3() = default;
    Gk_SurfaceCallback3(const Gk_SurfaceCallback3&) = default;
    Gk_SurfaceCallback3& operator=(const Gk_SurfaceCallback3&) = default;
    virtual ~Gk_SurfaceCallback3();

    // One per kind, in this order; all do nothing here.
    virtual void doCallback(const Gk_Plane3Def&, bool) {}
    virtual void doCallback(const Gk_BSSurface3Def&, bool) {}
    virtual void doCallback(const Gk_Ellipsoid3Def&, bool) {}
    virtual void doCallback(const Gk_Cone3Def&, bool) {}
    virtual void doCallback(const Gk_Torus3Def&, bool) {}
    virtual void doCallback(const Gk_SpunSurface3Def&, bool) {}
    virtual void doCallback(const Gk_SweptSurface3Def&, bool) {}
    virtual void doCallback(const Gk_OffsetSurface3Def&, bool) {}
    virtual void doCallback(const KIVOBlendEdgeSurfaceDef&, bool) {}
    // Surfaces of kinds without a definition of their own; does nothing.
    virtual void doDefaultCallback(const Gk_BaseSurface3*) {}

    // No curve visitors are offered.
    KIVOCurveCallback3D* objCurveCallback() { return nullptr; }
    KIVOCurveCallback2D* parCurveCallback() { return nullptr; }

    KIVOMorph3D& morph() noexcept { return m_morph; }
    const KIVOMorph3D& morph() const noexcept { return m_morph; }
    Gk_BiLinMap& parameterMap() noexcept { return m_parameterMap; }
    const Gk_BiLinMap& parameterMap() const noexcept { return m_parameterMap; }
    Gk_Span& span() noexcept { return m_span; }
    const Gk_Span& span() const noexcept { return m_span; }
    double& tolerance() noexcept { return m_tolerance; }
    double tolerance() const noexcept { return m_tolerance; }
    Gk_SurfApproxInfoHandle& approxInfo() noexcept { return m_approxInfo; }
    const Gk_SurfApproxInfoHandle& approxInfo() const noexcept { return m_approxInfo; }
    bool& senseFlag() noexcept { return m_senseFlag; }
    bool senseFlag() const noexcept { return m_senseFlag; }

protected:
    KIVOMorph3D m_morph;         // identity
    Gk_BiLinMap m_parameterMap;  // identity
    Gk_Span m_span;              // two empty domains
    double m_tolerance = 0.0;
    Gk_SurfApproxInfoHandle m_approxInfo;
    bool m_senseFlag = true;

private:
    friend class Gk_BaseSurface3;
    // The sense of the traversal under way, kept apart from the sense flag
    // that callbacks use for their own purposes.
    bool m_traversalSense = true;
};
