/*
 * Breaks a leader into a flat list of curves, tail first and arrowhead second. Tail and arrowhead
 * both go into one shared list, which is not cleared between calls, so a second run appends a
 * second set. The form picks an arrowhead method, which asks aim() for a frame, has the arrowhead
 * built in that frame and appends the result. The tail must come first because form 11 takes back
 * the first tail line, which the tail step remembers for it.
 */
#include "vandu_annotation_geom/iges_leader_util.h"

#include <algorithm>

#include "kivo/base/gk_def.h"
#include "vandu_annotation_geom/iges_leader_arrowheads.h"
#include "vandu_dat_ent/iges_line_110.h"

using iges_annotation_geom::curve_list;
using iges_annotation_geom::leader_frame;

namespace {

KIVOPoint2D point_of(const iges_genpoint2& p) { return KIVOPoint2D(p.x(), p.y()); }

}  // namespace

IGES_LeaderUtil::IGES_LeaderUtil(iges_leader_214Handle leader)
    : leader_handle(leader), curves(iges_annotation_geom::new_curve_list()) {}

void IGES_LeaderUtil::spliteLeaderIntoCurves() {
    createTailSegments();
    createHead();
}

KIVODynamicArray<iges_entityHandle> IGES_LeaderUtil::getCurves() const { return curves; }

void IGES_LeaderUtil::createTailSegments() {
    // Forgets the line of an earlier run, so that form 11 cannot remove a line this tail did not
    // draw.
    m_firstTailLine = iges_entityHandle();
    if (!leader_handle) return;
    const iges_leader_214& leader = *leader_handle;
    const double zt = leader.zDepth;
    iges_genpoint2 from = leader.arrowHead;
    // N as read may promise more points than the record held.
    const int count = std::min(leader.segmentCount, leader.tailPoints.Count());
    for (int i = 0; i < count; ++i) {
        const iges_genpoint2 to = leader.getTailCoord(i);
        // Measured from the previous point, even if that one's segment was skipped: short steps
        // are not added up, so a run of them draws nothing however far it goes.
        if (iges_genpoint2(to.x() - from.x(), to.y() - from.y()).length() >= Gk_Def::FuzzPos) {
            iges_entityHandle line(new iges_line_110(iges_genpoint3Handle(new iges_genpoint3(from.x(), from.y(), zt)),
                                                     iges_genpoint3Handle(new iges_genpoint3(to.x(), to.y(), zt)),
                                                     nullptr));
            iges_annotation_geom::append_drawn_curve(curves, leader_handle, line);
            // Stays empty when the first segment is too short, even if later segments are drawn.
            if (i == 0) m_firstTailLine = line;
        }
        from = to;
    }
}

void IGES_LeaderUtil::createHead() {
    if (!leader_handle) return;
    switch (leader_handle->form()) {
    case 1: createHeadForm1(); break;
    case 2: createHeadForm2(); break;
    case 3: createHeadForm3(); break;
    case 5: createHeadForm5(); break;
    case 6: createHeadForm6(); break;
    case 7: createHeadForm7(); break;
    case 8: createHeadForm8(); break;
    case 9: createHeadForm9(); break;
    case 10: createHeadForm10(); break;
    case 11: createHeadForm11(); break;
    case 12: createHeadForm12(); break;
    default: break;  // 0, 4 and anything else: no arrowhead
    }
}

std::optional<leader_frame> IGES_LeaderUtil::aim() const {
    if (!leader_handle) return std::nullopt;
    const iges_leader_214& leader = *leader_handle;
    // Both the promised and the held number of points are tested before point 0 is read.
    if (leader.segmentCount < 1 || leader.tailPoints.IsEmpty()) return std::nullopt;
    leader_frame frame(point_of(leader.arrowHead), point_of(leader.getTailCoord(0)), leader.arrowHeight,
                       leader.arrowWidth);
    if (!frame.aims()) return std::nullopt;
    return frame;
}

void IGES_LeaderUtil::append_head(const curve_list& head) {
    for (const iges_entityHandle& curve : head) iges_annotation_geom::append_drawn_curve(curves, leader_handle, curve);
}

void IGES_LeaderUtil::createHeadForm1() {
    // An engaged frame also proves that the leader handle is set, so the depth can be read here;
    // the other forms rely on the same check in aim().
    if (auto frame = aim()) append_head(iges_annotation_geom::wedge_head(*frame, leader_handle->zDepth, false));
}

void IGES_LeaderUtil::createHeadForm2() {
    if (auto frame = aim()) append_head(iges_annotation_geom::wedge_head(*frame, leader_handle->zDepth, true));
}

void IGES_LeaderUtil::createHeadForm3() { createHeadForm2(); }

void IGES_LeaderUtil::createHeadForm4() {}

void IGES_LeaderUtil::createHeadForm5() {
    if (auto frame = aim()) append_head(iges_annotation_geom::circle_head(*frame, leader_handle->zDepth));
}

void IGES_LeaderUtil::createHeadForm6() { createHeadForm5(); }

void IGES_LeaderUtil::createHeadForm7() {
    if (auto frame = aim()) append_head(iges_annotation_geom::rectangle_head(*frame, leader_handle->zDepth));
}

void IGES_LeaderUtil::createHeadForm8() { createHeadForm7(); }

void IGES_LeaderUtil::createHeadForm9() {
    if (auto frame = aim()) append_head(iges_annotation_geom::slash_head(*frame, leader_handle->zDepth));
}

void IGES_LeaderUtil::createHeadForm10() { createHeadForm9(); }

void IGES_LeaderUtil::createHeadForm11() {
    auto frame = aim();
    if (!frame) return;
    const curve_list head = iges_annotation_geom::open_triangle_head(*frame, leader_handle->zDepth);
    // Tested before the removal below, so an arrowhead that could not be built leaves the tail
    // whole.
    if (head.IsEmpty()) return;
    // Only the line this leader's tail drew from H to T1 gives way to the
    // line from the base point.
    if (m_firstTailLine) {
        // For a tail H, T1, T2 the list goes from H-T1, T1-T2 to T1-T2 alone, and then gains the
        // three triangle lines and B-T1.
        const int at = curves.Find(m_firstTailLine);
        if (at >= 0) curves.RemoveAt(at);
        // Cleared so that another call finds no tail line to replace.
        m_firstTailLine = iges_entityHandle();
    }
    append_head(head);
}

void IGES_LeaderUtil::createHeadForm12() {
    if (auto frame = aim())
        append_head(iges_annotation_geom::circle_and_centre_line_head(*frame, leader_handle->zDepth));
}
