// A leader 214 drawn as plain curves: its tail as lines from the head point
// through the tail points, then its arrowhead by the leader's form, every
// curve at the leader's depth in its definition plane and given the
// leader's Directory Entry attributes, its transform among them.
#pragma once

#include <optional>

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_annotation_geom/iges_leader_frame.h"
#include "vandu_dat_ent/iges_annotation_ent.h"

class IGES_LeaderUtil {
public:
    // Holds the leader; builds nothing yet. An empty handle draws nothing.
    explicit IGES_LeaderUtil(iges_leader_214Handle leader);

    // The tail, then the arrowhead, appended to what the list holds.
    void spliteLeaderIntoCurves();
    // A copy of the list: the same curves in the same order.
    KIVODynamicArray<iges_entityHandle> getCurves() const;

    // One line per segment of the polyline H, T1, ..., TN, in order, over
    // the tail points the leader holds; a segment shorter than the position
    // tolerance gives none.
    void createTailSegments();
    // The arrowhead of the leader's form (1 to 3 and 5 to 12; none for 0, 4
    // and any other). A leader without tail points, or whose first tail
    // point lies within the position tolerance of its head point, has no
    // direction to aim an arrowhead at, and gets none.
    void createHead();

    void createHeadForm1();  // wedge
    void createHeadForm2();  // triangle
    void createHeadForm3();  // filled triangle, drawn as form 2
    void createHeadForm4();  // no arrowhead: nothing
    void createHeadForm5();  // circle
    void createHeadForm6();  // filled circle, drawn as form 5
    void createHeadForm7();  // rectangle
    void createHeadForm8();  // filled rectangle, drawn as form 7
    void createHeadForm9();  // slash
    void createHeadForm10(); // integral sign, drawn as form 9
    // The open triangle; the tail line from H to T1 that the last tail
    // built is replaced by a line from the base point to T1, appended after
    // the triangle. When no such line was built, nothing is removed.
    void createHeadForm11();
    void createHeadForm12(); // circle with its centre line

private:
    // The arrowhead's frame; none when the leader cannot aim one.
    std::optional<iges_annotation_geom::leader_frame> aim() const;
    // Gives each curve of a built arrowhead the leader's attributes and
    // appends it.
    void append_head(const iges_annotation_geom::curve_list& head);

    iges_leader_214Handle leader_handle;
    KIVODynamicArray<iges_entityHandle> curves;
    // The tail line from H to T1 of the last createTailSegments, while no
    // form 11 arrowhead has replaced it.
    iges_entityHandle m_firstTailLine;
};
