// A composed file of surfaces and what they refer to (points, directions,
// matrices, curves), read through the surface factory.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_surface.h"

namespace vandu_test {

// Reals as Parameter Data text, each with all its digits and a decimal
// point: "1.,0.5,-2.".
std::string reals(std::initializer_list<double> values);

class SurfaceFile {
public:
    // Each adder answers the entity's DE number.
    int point(double x, double y, double z);
    int direction(double x, double y, double z);
    // A matrix of three rows (rotation part and translation column).
    int transform(const double (&rows)[3][4], int form = 0);
    // Any entity, by its parameter text, form and own matrix (0: none).
    int entity(int type, const std::string& params, int form = 0, int transform = 0);

    // The surface at `DE` through the surface factory. The first call
    // composes and scans the file; add nothing after it.
    iges_surfaceHandle read(int DE);
    iges_scan& scan();

private:
    IgesComposer m_composer;
    std::unique_ptr<ComposedFile> m_file;
};

}  // namespace vandu_test
