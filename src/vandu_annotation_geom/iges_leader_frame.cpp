/*
 * Turns a head point and a first tail point into a direction, a base point and an orientation,
 * from which side points are worked out on request.
 */
#include "vandu_annotation_geom/iges_leader_frame.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"

namespace iges_annotation_geom {

leader_frame::leader_frame(const KIVOPoint2D& head, const KIVOPoint2D& firstTail, double height, double width)
    : H(head), T1(firstTail), AH(height), AW(width), u((firstTail - head).Normalize()), B(head + height * u),
      m(0.0), kind(general) {
    // Testing x first keeps a near-zero run out of the slope's division in the last branch.
    if (Gk_Func::equal(u.x(), 0.0, Gk_Def::FuzzReal))
        kind = vertical;
    else if (Gk_Func::equal(u.y(), 0.0, Gk_Def::FuzzReal))
        kind = horizontal;
    else
        m = (T1.y() - H.y()) / (T1.x() - H.x());
}

bool leader_frame::aims() const {
    return H.Distance(T1) >= Gk_Def::FuzzPos && u.LengthSquared() > 0.5;
}

KIVOPoint2D leader_frame::side(const KIVOPoint2D& p, double k) const {
    // An axis leader puts its first side point on the positive side.
    switch (kind) {
    case vertical: return KIVOPoint2D(p.x() - k * AW, p.y());
    case horizontal: return KIVOPoint2D(p.x(), p.y() - k * AW);
    case general: break;
    }
    // The leader is y = m x + c0 and its parallel y = m x + c. With H and P at (0, 0), m = 0.75,
    // AW = 2 and k = 0.5, c is 1.25 and the result (-0.6, 0.8), one unit from P.
    const double c0 = H.y() - m * H.x();
    const double c = c0 + std::sqrt(m * m + 1.0) * (k * AW);
    const double d = m * m + 1.0;
    return KIVOPoint2D((p.x() + m * p.y() - m * c) / d, (c + m * p.x() + m * m * p.y()) / d);
}

}  // namespace iges_annotation_geom
