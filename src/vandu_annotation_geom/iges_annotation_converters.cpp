// The converters of leaders, notes, symbols, sectional areas and of the
// radius, point, diameter, linear and ordinate dimensions and general
// labels into curve lists. Each joins the lists of its members in a fixed
// order; the curves carry what their own conversion gave them, and nothing
// of the annotation's own attributes or transform.
#include "vandu_annotation_geom/iges_annotation_members.h"
#include "vandu_annotation_geom/iges_gennote_util.h"
#include "vandu_annotation_geom/iges_leader_util.h"
#include "vandu_geom/iges_geomutil.h"

using iges_annotation_geom::append_all;
using iges_annotation_geom::curve_list;
using iges_annotation_geom::held_as;
using iges_annotation_geom::new_curve_list;

namespace iges_annotation_geom {

// The note member is already typed as a 212 handle, so no type test is needed here as there is in
// make_entities_from_general_note_entity. IGES_GenNoteUtil draws in its constructor, which is why
// a temporary can be asked for its list at once.
void append_note(curve_list& to, const iges_generalnote_212Handle& note) {
    if (note) append_all(to, IGES_GenNoteUtil(note).getCurves());
}

}  // namespace iges_annotation_geom

// The other converters pass their leader members here unchecked and rely on this early return:
// held_as gives null for an empty handle or a type other than 214, and the caller then appends an
// empty list. A dimension with one leader needs no branch of its own.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_leader_entity(iges_entityHandle entity) {
    const iges_leader_214Handle leader = held_as<iges_leader_214>(entity, 214);
    if (!leader) return new_curve_list();
    IGES_LeaderUtil util(leader);
    // The splitting is a step of its own and must come before getCurves, unlike the note utility,
    // which has drawn everything once it is constructed.
    util.spliteLeaderIntoCurves();
    return util.getCurves();
}

// Entry point for a note that arrives as a plain entity; the drawing is the same as that of
// append_note.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_entities_from_general_note_entity(iges_entityHandle entity) {
    const iges_generalnote_212Handle note = held_as<iges_generalnote_212>(entity, 212);
    if (!note) return new_curve_list();
    return IGES_GenNoteUtil(note).getCurves();
}

// The order is geometries, then the note, then leaders. The general label puts its leaders before
// the note, so positions in the two results do not correspond.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_general_symb_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_generalsymbol_228Handle symbol = held_as<iges_generalsymbol_228>(entity, 228);
    if (!symbol) return curves;
    // With a geometryCount of 5 and 3 geometries held the loop runs 3 times; a count of -1 gives
    // 0.
    const int geometries = iges_annotation_geom::members_held(symbol->geometryCount, symbol->geometries);
    const int leaders = iges_annotation_geom::members_held(symbol->leaderCount, symbol->leaders);
    // Geometries go in as getGeometry gives them, without conversion or a change of attributes,
    // whereas the note and the leaders are drawn as new curves.
    for (int i = 0; i < geometries; ++i) curves.Add(symbol->getGeometry(i));
    iges_annotation_geom::append_note(curves, symbol->genNote);
    for (int j = 0; j < leaders; ++j) append_all(curves, make_curves_from_leader_entity(symbol->getLeader(j)));
    return curves;
}

// The exterior curve is at index 0 and the islands follow in their stored order, so a caller can
// tell the boundary from the holes by position alone. Nothing else of the area is read, so no
// hatching is drawn.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_section_area_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_sectionarea_230Handle area = held_as<iges_sectionarea_230>(entity, 230);
    if (!area) return curves;
    curves.Add(iges_entityHandle(area->exteriorCurve));
    const int islands = iges_annotation_geom::members_held(area->islandCount, area->islands);
    for (int i = 0; i < islands; ++i) curves.Add(iges_entityHandle(area->getIsland(i)));
    return curves;
}

// The leader's curves precede those of the note. If the first leader is empty, the list holds the
// note alone.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_radius_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_radiusdim_222Handle dimension = held_as<iges_radiusdim_222>(entity, 222);
    if (!dimension) return curves;
    // The second leader of form 1 is not drawn.
    append_all(curves, make_curves_from_leader_entity(dimension->firstLeader));
    iges_annotation_geom::append_note(curves, dimension->genNote);
    return curves;
}

// The geometry sits between the leader and the note and is added as it is held, not redrawn.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_point_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_pointdim_220Handle dimension = held_as<iges_pointdim_220>(entity, 220);
    if (!dimension) return curves;
    append_all(curves, make_curves_from_leader_entity(dimension->leader));
    curves.Add(iges_entityHandle(dimension->geometry));
    iges_annotation_geom::append_note(curves, dimension->genNote);
    return curves;
}

// A label with no leaders still yields its note, since the loop then adds nothing.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_general_label_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_generallabel_210Handle label = held_as<iges_generallabel_210>(entity, 210);
    if (!label) return curves;
    const int leaders = iges_annotation_geom::members_held(label->leaderCount, label->leaders);
    for (int i = 0; i < leaders; ++i) append_all(curves, make_curves_from_leader_entity(label->getLeader(i)));
    iges_annotation_geom::append_note(curves, label->genNote);
    return curves;
}

KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_diameter_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_diameterdim_206Handle dimension = held_as<iges_diameterdim_206>(entity, 206);
    if (!dimension) return curves;
    // The note is drawn first and comes last.
    curve_list note = new_curve_list();
    // A separate list lets the note be drawn now yet stand after both leaders; writing straight
    // into curves would put it in front.
    iges_annotation_geom::append_note(note, dimension->genNote);
    append_all(curves, make_curves_from_leader_entity(dimension->firstLeader));
    append_all(curves, make_curves_from_leader_entity(dimension->secondLeader));
    append_all(curves, note);
    return curves;
}

// One member serves as either a leader or a witness line, and its type number decides which
// converter draws it. With an empty member only the note is drawn.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_oordinate_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_oordinatedim_218Handle dimension = held_as<iges_oordinatedim_218>(entity, 218);
    if (!dimension) return curves;
    const iges_entityHandle& member = dimension->leaderOrWitness;
    // Type 214 goes to the leader converter. Every other type is taken as a witness line and cast
    // to a curve first, because that converter is given a curve handle.
    if (member && member->entity_id() == 214)
        append_all(curves, make_curves_from_leader_entity(member));
    else if (member)
        append_all(curves, make_lines_from_section_witness_copious(kivoHandleCast<iges_curve>(member)));
    iges_annotation_geom::append_note(curves, dimension->genNote);
    return curves;
}

// Both witness lines come first, then both leaders, then the note, so the text is at the end of
// the list as in the other dimensions.
KIVODynamicArray<iges_entityHandle> IGES_GeomUtil::make_curves_from_linear_dim_entity(iges_entityHandle entity) {
    curve_list curves = new_curve_list();
    const iges_lineardim_216Handle dimension = held_as<iges_lineardim_216>(entity, 216);
    if (!dimension) return curves;
    append_all(curves, make_lines_from_section_witness_copious(dimension->firstWitness));
    append_all(curves, make_lines_from_section_witness_copious(dimension->secondWitness));
    append_all(curves, make_curves_from_leader_entity(dimension->firstLeader));
    append_all(curves, make_curves_from_leader_entity(dimension->secondLeader));
    iges_annotation_geom::append_note(curves, dimension->genNote);
    return curves;
}
