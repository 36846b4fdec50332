// The frame in which every arrowhead of a leader 214 is drawn: the head
// point, the first tail point, the arrowhead's height and width, the
// direction from the head toward the tail, the base point, and the side
// points across the leader.
#pragma once

#include "kivo/base/kivo_point.h"

namespace iges_annotation_geom {

class leader_frame {
public:
    // The orientation of the leader, decided on the components of u within
    // the real-number tolerance: vertical first, then horizontal.
    enum orientation { vertical, horizontal, general };

    leader_frame(const KIVOPoint2D& head, const KIVOPoint2D& firstTail, double height, double width);

    // Whether the frame can aim an arrowhead: the first tail point lies at
    // least the position tolerance from the head and the direction between
    // them is a unit vector (not the zero vector of an overflowing
    // difference).
    bool aims() const;

    // The first (on the positive side of an axis leader, on the side of -N
    // of a general one) and second side points of a point P of the leader
    // line, half the width from it across the leader.
    KIVOPoint2D first_side(const KIVOPoint2D& p) const { return side(p, -0.5); }
    KIVOPoint2D second_side(const KIVOPoint2D& p) const { return side(p, 0.5); }

    KIVOPoint2D H;   // the head point, the arrowhead's tip
    KIVOPoint2D T1;  // the first tail point
    double AH;       // arrowhead height, along the leader
    double AW;       // arrowhead width, across it
    KIVOPoint2D u;   // T1 - H normalised
    KIVOPoint2D B;   // H + AH u, the base point
    double m;        // dy/dx of T1 - H; set for a general leader only
    orientation kind;

private:
    // The side point k AW across the leader from P (k = -0.5 or 0.5). A
    // general leader's is the foot of the perpendicular through P on the
    // parallel to the leader at that distance.
    KIVOPoint2D side(const KIVOPoint2D& p, double k) const;
};

}  // namespace iges_annotation_geom
