// The writer of the kernel surface of one face of a sheet that goes out as
// a trimmed (144) or bounded (143) surface, a surface callback: made with
// the face's parameter span and its 3D box, traversed by the face's kernel
// surface, asked for the entity and the parameter map.
//
// Unbounded kinds get a finite extent that covers the face: planes become a
// tabulated cylinder 122 over a line 110 (or a plane 108 by the options),
// cones surfaces of revolution 120 over a line; a degenerate span is grown
// from the box first. Ellipsoids and tori become 120 too. B-spline nets,
// and swept and spun surfaces (after that growth), are written by the
// solid-face translator, offset surfaces as a 140 over a base written by a nested trim
// translator. A face that stays without width is rejected with a line on
// the engine's sink, and `getSurface()` then stays null.
//
// Every writer leaves in the parameter map the map from the written
// entity's parameters to the face's; the caller inverts it to carry the
// face's boundary curves into the entity's parameters.
#pragma once

#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_affine.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_surface.h"

class IGES_TrimSurfaceTranslator : public Gk_SurfaceCallback3 {
public:
    IGES_TrimSurfaceTranslator(const Gk_Span& span, const KIVOBox3D& box);
    ~IGES_TrimSurfaceTranslator() override;

    // Blends and the default reach the base's operations, which write nothing.
    using Gk_SurfaceCallback3::doCallback;
    // A 122 by default; a 108 when planes are not written as sweeps or
    // planar sheets are written as bounded planes.
    void doCallback(const Gk_Plane3Def& def, bool sense) override;
    void doCallback(const Gk_BSSurface3Def& def, bool sense) override;
    // Ellipsoids, tori and cones as 120: the revolution of a half meridian,
    // of the tube circle (or its arc) and of a generator line.
    void doCallback(const Gk_Ellipsoid3Def& def, bool sense) override;
    void doCallback(const Gk_Torus3Def& def, bool sense) override;
    void doCallback(const Gk_Cone3Def& def, bool sense) override;
    // Swept and spun surfaces grown from the box when their span is
    // degenerate, then written by the solid-face translator.
    void doCallback(const Gk_SpunSurface3Def& def, bool sense) override;
    void doCallback(const Gk_SweptSurface3Def& def, bool sense) override;
    void doCallback(const Gk_OffsetSurface3Def& def, bool sense) override;
    // The plane 108 of the face's plane.
    void doCallbackPlaneAsPlane(const Gk_Plane3Def& def, bool sense);

    iges_surfaceHandle getSurface() const { return result; }
    // The kernel surface that reading the entity back gives; empty without.
    Gk_BaseSurface3Handle getData() const;

    iges_surfaceHandle result;
    // The face's span; the writers map it into the definition's parameters
    // and grow it in place.
    Gk_Span faceSpan;
    KIVOBox3D box;

private:
    // Toggles the sense flag when the map's direction differs from `sense`.
    void applySenseRule(bool sense);
    // The parameter map becomes this ∘ (first, second).
    void composeMap(const Gk_LinMapExt& first, const Gk_LinMapExt& second);
    // Extends `s` by the parameters of the box's eight corners on
    // `surface`.
    void growSpan(const Gk_BaseSurface3& surface, Gk_Span& s) const;
    // The span in the definition's parameters, grown from the box by
    // `surface`, then given the u range of `profile` and the v range `v`,
    // and mapped back into the face's parameters.
    void growSweptSpan(const Gk_BaseSurface3& surface, const KIVOBaseCurve3DHandle& profile, bool widenV,
                       const Gk_Domain& v);
    // The shared start of the revolution writers: the span into the
    // definition's parameters and the sense rule.
    void beginRevolution(bool sense);
    // The 120 of the axis and the generatrix over the full turn; nothing
    // without a generatrix.
    void writeRevolution(const KIVOPoint3D& axisFrom, const KIVOPoint3D& axisTo, const iges_curveHandle& generatrix);
    // The shared start of both plane writers: the span in the plane's
    // parameters, grown and widened when degenerate, the sense rule and the
    // map from the entity's [0, 1] × [0, 1]. False, after the message, for
    // a face without width.
    bool planeSpan(const Gk_Plane3Def& def, bool sense);
    // The solid-face translator's conversion on a translator of its own
    // that starts with this map and flag; its result and map are taken over.
    template <class Def>
    void delegate(const Def& def, bool sense);
};

// The point of the cone at axial parameters (u, v): on the generator
// through the base-ellipse point at the angle 2π − v, at the distance u·R
// from the base plane on the side away from the base normal.
KIVOPoint3D EvalConeAxially(const Gk_Cone3& cone, const KIVOPoint2D& uv);
// The axial parameters of a point: u its distance from the base plane (away
// from the normal) over R, v 2π less its base-ellipse angle.
KIVOPoint2D InvertConeAxially(const Gk_Cone3& cone, const KIVOPoint3D& p);
// The rotation by `angle` about `axis`, counter-clockwise when the axis
// points at the viewer, for column vectors.
KIVOAffine3D rotationAffine(double angle, const KIVOPoint3D& axis);
