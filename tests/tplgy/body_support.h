// What the body tests share: a plane for trimmed surfaces and the box check
// of the unit cube.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vandu_tplgy/iges_bodytag.h"

namespace body_test {

// The parameters of a bilinear B-spline plane 128 over the unit square in
// z = 0.
inline std::string unitPlane() {
    return "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
           "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.";
}

// The body's box, from an empty one, is the unit cube moved by `shift`.
inline void expectUnitCubeBox(const IGES_BodyTag& body, const KIVOPoint3D& shift = KIVOPoint3D(0, 0, 0)) {
    KIVOBox3D box;
    EXPECT_EQ(body.GetBoundingBox(box), KIVRResult(0));
    EXPECT_EQ(box.low(), shift);
    EXPECT_EQ(box.high(), KIVOPoint3D(1, 1, 1) + shift);
}

}  // namespace body_test
