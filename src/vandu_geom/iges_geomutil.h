// Geometry helpers of the translator, as static members of one class. Each
// member lives with the module that uses it; this file gathers their
// declarations.
#pragma once

#include "kivo/base/kivo_affine.h"
#include "vandu_dat_ent/iges_curve.h"

class IGES_GeomUtil {
public:
    IGES_GeomUtil() = delete;

    // The linear part of a transformation matrix made usable as a rotation:
    // `a` itself when its determinant is 1 (within FuzzReal); otherwise
    // columns 0 and 1 normalised, and column 2 normalised for a reflection
    // (determinant -1) or rebuilt as column 0 x column 1 for any other matrix,
    // with column 1 then rebuilt as column 2 x column 0 when columns 0 and 1
    // are not perpendicular. `form` does not change the result.
    static KIVOAffine3D getCorrectAffine(const KIVOAffine3D& a, short& form);

    // ---- Entity classification by type number (the form is not looked at) ----
    // 108, 114, 118, 120, 122, 128, 140, 143, 144.
    static bool isASurface(int type);
    // 100, 102, 104, 106, 110, 112, 126, 130.
    static bool isACurve(int type);
    // The surfaces without the bounded and trimmed ones (143, 144).
    static bool isAFreeSurface(int type);

    // ---- Entities standing for others (iges_conversions.cpp) ----
    // Copies the Directory Entry attributes of `from` onto `to`: subordinate
    // switch, DE number, level, line font and weight, blank status, entity
    // use, validity, label, root flag, transform (the same matrix object) and
    // colour (the colour definition when there is one, else the number).
    // Nothing unless both are non-null.
    static void transferEntityInfo(const iges_entityHandle& from, const iges_entityHandle& to);

    // ---- Curve degeneracy (iges_curve_degeneracy.cpp) ----
    // 1 when the curve collapses to (almost) a point within `tol` (model
    // units), by a measure of its own type; a null handle is degenerate. A
    // composite loses its degenerate members on the way.
    static int isCurveDegenerate(const iges_curveHandle& curve, double tol);
};
