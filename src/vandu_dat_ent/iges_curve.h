// The abstract base of every curve entity: end points and end parameters,
// trimming, copying and reversing.
#pragma once

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_curve);

class iges_curve : public iges_entity {
public:
    iges_curve() = default;
    iges_curve(int DE, iges_scan& scan) : iges_entity(DE, scan) {}
    ~iges_curve() override;

    // End points in the curve's own coordinates (its transform not applied).
    virtual iges_genpoint3 getStartPoint() const = 0;
    virtual iges_genpoint3 getEndPoint() const = 0;
    virtual double getStartParam() const = 0;
    virtual double getEndParam() const = 0;
    // Move an end to a point, or to a parameter.
    virtual void setStartPoint(const iges_genpoint3& p) = 0;
    virtual void setEndPoint(const iges_genpoint3& p) = 0;
    virtual void setStartPoint(double t) = 0;
    virtual void setEndPoint(double t) = 0;
    // A new curve of the same type (as each class says).
    virtual iges_curveHandle make_copy() const = 0;
    virtual void reverse() = 0;
    // False but for the parametric spline and composite curves.
    virtual bool isParametric() const { return false; }
};
