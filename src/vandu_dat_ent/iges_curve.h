// The abstract base of every curve entity: end points and end parameters,
// trimming, copying and reversing.
#pragma once

#include "kivo/base/kivo_array.h"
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

protected:
    // Turns the local frame of a planar curve over, so that its plane is seen
    // from the other side: the own transform times the matrix that swaps x
    // and y and negates z (a half turn about the x = y diagonal), or that
    // matrix as a new transform. The caller maps its data by the same swap.
    void turn_frame();
    // (y, x): the swap of the turned frame within the plane.
    static iges_genpoint2 swap_xy(const iges_genpoint2& p) { return iges_genpoint2(p.y(), p.x()); }
    // Moves every point object of the list by `xform`, once each, also when
    // the list holds one object at several places (a closed curve made in
    // memory may).
    static void apply_to_points(const KIVODynamicArray<iges_genpoint3Handle>& points, const iges_xform_124& xform);
};
