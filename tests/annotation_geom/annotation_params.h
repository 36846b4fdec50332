// Parameter texts of the annotation entities the tests compose: leaders and
// general notes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/iges_composer.h"

namespace annotation_params {

// A real written with every digit it has.
inline std::string real(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
}

// A leader 214: N, AH, AW, ZT, the head point, the tail points (x, y, ...).
inline std::string leader(double ah, double aw, double zt, double xh, double yh, const std::vector<double>& tail) {
    std::string text = std::to_string(tail.size() / 2) + "," + real(ah) + "," + real(aw) + "," + real(zt) + "," +
                       real(xh) + "," + real(yh);
    for (double v : tail) text += "," + real(v);
    return text;
}

// One text string of a general note 212.
struct Text {
    std::string text;
    double wt = 4.0, ht = 2.0;
    int font = 1001;
    double slant = 0.0, angle = 0.0;
    int mirror = 0, rotate = 0;
    double xs = 0.0, ys = 0.0, zs = 0.0;
};

// A general note 212 of the strings given.
inline std::string note(const std::vector<Text>& strings) {
    std::string p = std::to_string(strings.size());
    for (const Text& t : strings)
        p += "," + std::to_string(t.text.size()) + "," + real(t.wt) + "," + real(t.ht) + "," + std::to_string(t.font) +
             "," + real(t.slant) + "," + real(t.angle) + "," + std::to_string(t.mirror) + "," +
             std::to_string(t.rotate) + "," + real(t.xs) + "," + real(t.ys) + "," + real(t.zs) + "," +
             vandu_test::hollerith(t.text);
    return p;
}

}  // namespace annotation_params
