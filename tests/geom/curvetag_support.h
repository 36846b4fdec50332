// What the curve-tag tests share: tags made on the curves of a composed
// file, the parameters of a 126 and the spline built of it, matrices
// written exactly, and the point of a kernel curve moved as the entity
// model moves points.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "kivo/kernel/kivo_curve.h"
#include "spline_support.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_curvetag.h"

namespace curvetag_test {

// A real written with every digit it has.
inline std::string real(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    std::string s = text;
    if (s.find_first_of(".eE") == std::string::npos) s += ".";
    return s;
}

// The parameters of a 126: degree, PROP2 (closed), PROP3 (polynomial),
// PROP4 (periodic), knots, weights, points, V0, V1.
inline std::string params126(int degree, int closed, int polynomial, int periodic, const std::vector<double>& knots,
                             const std::vector<double>& weights, const std::vector<spline_test::P4>& points, double v0,
                             double v1) {
    std::string s = std::to_string(points.size() - 1) + "," + std::to_string(degree) + ",0," +
                    std::to_string(closed) + "," + std::to_string(polynomial) + "," + std::to_string(periodic);
    for (double k : knots) s += "," + real(k);
    for (double w : weights) s += "," + real(w);
    for (const spline_test::P4& q : points) s += "," + real(q.x) + "," + real(q.y) + "," + real(q.z);
    return s + "," + real(v0) + "," + real(v1);
}

// The kernel B-spline a tag on a 126 built.
inline const KIVOBSCurve3D& splineOf(const IGES_CurveTag& t) {
    return static_cast<const KIVOBSCurve3D&>(*t.gkCurve->getBase());
}

// The twelve parameters of a 124 with these rows.
inline std::string matrixParams(const double (*rows)[4]) {
    std::string s;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) s += (s.empty() ? "" : ",") + real(rows[i][j]);
    return s;
}

// A tag on the curve at DE, held by a sequence-curve handle.
inline KIVOSequenceBaseCurveHandle tagOn(int DE, iges_scan& scan) {
    return KIVOSequenceBaseCurveHandle(new IGES_CurveTag(get_new_iges_curve(DE, scan), false, false));
}

inline IGES_CurveTag& tag(const KIVOSequenceBaseCurveHandle& h) { return *IGES_CurveTag::getTagPointer(h); }

// p moved by the matrix as the entity model moves its points.
inline KIVOPoint3D moved(const KIVOPoint3D& p, const iges_xform_124& xform) {
    iges_genpoint3 q(p.x(), p.y(), p.z());
    q.apply(xform);
    return KIVOPoint3D(q.x(), q.y(), q.z());
}

// The DE of the last entity of `type` in a scanned file; 0 when none.
inline int lastOfType(iges_scan& scan, int type) {
    int de = 0;
    for (int d = 1; d < scan.section_line_count(iges_scan::DirectorySection); d += 2)
        if (get_entity_id(d, scan) == type) de = d;
    return de;
}

inline double distance(const KIVOPoint3D& a, const KIVOPoint3D& b) { return (a - b).Length(); }

}  // namespace curvetag_test
