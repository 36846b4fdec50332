// The angular dimension 202 as curves: its witness lines, each leader's
// curves with the straight segment from its head point to its first tail
// point replaced by an arc about the vertex through those two points, and
// its note.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "vandu_annotation_geom/iges_annotation_members.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_geomutil.h"

using iges_annotation_geom::append_all;
using iges_annotation_geom::curve_list;
using iges_annotation_geom::new_curve_list;

namespace {

// Whether `curve` is the line from `head` to `tail` at the leader's depth:
// the first tail segment, as the leader conversion draws it.
bool is_first_segment(const iges_entityHandle& curve, const iges_genpoint2& head, const iges_genpoint2& tail) {
    auto* line = dynamic_cast<iges_line_110*>(curve.get());
    if (!line) return false;
    const iges_genpoint3 a = line->getStartPoint(), b = line->getEndPoint();
    return a.x() == head.x() && a.y() == head.y() && b.x() == tail.x() && b.y() == tail.y();
}

// `point` moved along the ray from `centre` to the distance `radius`, so
// that an arc's two ends lie on one circle; unchanged within the position
// tolerance. False when the point lies on the centre and so gives no ray.
bool onto_circle(const iges_genpoint2& centre, double radius, iges_genpoint2& point) {
    const double dx = point.x() - centre.x(), dy = point.y() - centre.y();
    const double distance = std::hypot(dx, dy);
    if (std::fabs(distance - radius) <= Gk_Def::FuzzPos) return true;
    if (distance <= Gk_Def::FuzzPos) return false;
    point = iges_genpoint2(centre.x() + dx * (radius / distance), centre.y() + dy * (radius / distance));
    return true;
}

// One leader's curves without its first segment, then its arc about V:
// from the head point to the first tail point for the first leader
// (`headFirst`), from the tail point to the head point for the second. A
// leader without tail points gives no arc.
curve_list leader_with_arc(const iges_entityHandle& member, const iges_genpoint2& vertex, bool headFirst) {
    curve_list curves = IGES_GeomUtil::make_curves_from_leader_entity(member);
    const iges_leader_214Handle leader = iges_annotation_geom::held_as<iges_leader_214>(member, 214);
    if (!leader) return curves;
    const iges_genpoint2 head = leader->arrowHead;
    const iges_genpoint2 tail = leader->getTailCoord(0);
    if (!curves.IsEmpty() && is_first_segment(curves[0], head, tail)) curves.RemoveAt(0);
    if (leader->segmentCount < 1) return curves;
    const iges_genpoint2 start = headFirst ? head : tail;
    iges_genpoint2 end = headFirst ? tail : head;
    const double radius = std::hypot(start.x() - vertex.x(), start.y() - vertex.y());
    if (!onto_circle(vertex, radius, end)) return curves;
    iges_entityHandle arc(new iges_arc_100(vertex, start, end, leader->zDepth, iges_xform_124Handle()));
    iges_annotation_geom::append_drawn_curve(curves, member, arc);
    return curves;
}

// Both leaders of the dimension with their arcs, the first leader's first.
curve_list make_curve_from_leader_for_angular_dim_entity(iges_angulardim_202Handle dimension) {
    const iges_genpoint2 vertex(dimension->vertexX, dimension->vertexY);
    curve_list curves = leader_with_arc(dimension->firstLeader, vertex, true);
    append_all(curves, leader_with_arc(dimension->secondLeader, vertex, false));
    return curves;
}

}  // namespace

KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_angular_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_angulardim_202Handle dimension = iges_annotation_geom::held_as<iges_angulardim_202>(entity, 202);
    if (!dimension) return curves;
    append_all(curves, make_lines_from_section_witness_copious(dimension->firstWitness));
    append_all(curves, make_lines_from_section_witness_copious(dimension->secondWitness));
    append_all(curves, make_curve_from_leader_for_angular_dim_entity(dimension));
    iges_annotation_geom::append_note(curves, dimension->genNote);
    return curves;
}
