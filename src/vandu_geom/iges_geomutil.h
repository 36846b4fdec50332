// Geometry helpers of the translator, as static members of one class. Each
// member lives with the module that uses it; this file gathers their
// declarations.
#pragma once

#include "kivo/base/kivo_affine.h"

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
};
