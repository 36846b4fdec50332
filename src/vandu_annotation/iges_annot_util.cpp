// The common filling of every record, and the leader, witness line and note
// builders the dimension builders use for their sub-records.
#include "vandu_annotation/iges_annot_util.h"

#include <climits>
#include <vector>

#include "kivo/base/gk_string.h"
#include "vandu_annotation/iges_annot_fill.h"
#include "vandu_dat_ent/iges_copsdata_106.h"

using iges_annot_fill::EntityInfo;

namespace iges_annot_fill {

// The colour test compares as unsigned, so one comparison turns away negative values too: 8 stays
// 8, 9 gives 0, and -5 becomes a huge unsigned number and gives 0. The label is held as a bare
// pointer, not copied here; fill and allocate use this object only while they work on the entity
// it came from.
EntityInfo::EntityInfo(const iges_entity& entity)
    : form(static_cast<short>(entity.form())),
      DE(entity.DE_line()),
      level(entity.level()),
      blank(entity.hidden()),
      subordinate(static_cast<short>(entity.iges_status())),
      use(static_cast<short>(entity.entity_use())),
      label(entity.name()),
      colour(static_cast<unsigned>(entity.color()) <= 8u ? static_cast<int>(entity.color()) : 0),
      lineFont(entity.line_font()),
      lineWeight(entity.line_weight()) {}

// Both fill and allocate call this last, on the finished record. The two halves are independent:
// an entity with a matrix but no colour definition changes the transform record and leaves the
// colour record alone.
void attach_colour_and_transform(const iges_entity& entity, KIVOIGES_EntInfo& record) {
    const iges_color_314Handle colour = entity.get_colorEnt();
    // Both conditions count: a definition held beside a colour value of 0 to 8 is ignored, and an
    // RGB colour value without a definition held leaves the record's colour as it was.
    if (entity.color() == iges_entity_attribs::IGES_RGB_COLOR && colour) {
        const double components[3] = {colour->get_color_component(0), colour->get_color_component(1),
                                      colour->get_color_component(2)};
        KIVOIGES_ColorInfo* info = new KIVOIGES_ColorInfo(components, colour->get_color_name());
        // The old colour record goes only once the new one is complete, so an exception while
        // building it leaves the record's pointer valid. Deleting a null pointer does nothing.
        delete record.colorInfo;
        record.colorInfo = info;
    }
    if (const iges_xform_124Handle xform = entity.get_xform()) {
        KIVOIGES_TransformEnt* transform = new KIVOIGES_TransformEnt();
        transform->transformForm = xform->form();
        // Elements are copied by row and column through the accessors, so the storage order of the
        // two matrices does not matter here.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transform->setElement(row, column, xform->getElement(row, column));
        delete record.transformEnt;
        record.transformEnt = transform;
    }
}

// Pairing is by position. In fill both lists come from the same sub_records overload, so index i
// names the same slot on each side.
void move_sub_record_links(const SubRecords& from, const SubRecords& to) {
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        // A slot that is empty on either side is skipped without shifting the pairs after it.
        if (!from[i] || !to[i]) continue;
        // The getters hand sub-records out as const; both records are the
        // builder's own, made or filled by it, so their parts may change.
        auto* source = const_cast<KIVOIGES_EntInfo*>(from[i]);
        auto* target = const_cast<KIVOIGES_EntInfo*>(to[i]);
        delete target->colorInfo;
        target->colorInfo = source->colorInfo;
        // The source must let go of the pointer: fill destroys the record made right after this
        // call, and two records would otherwise hold the same object. The transform below is
        // handed over the same way.
        source->colorInfo = nullptr;
        delete target->transformEnt;
        target->transformEnt = source->transformEnt;
        source->transformEnt = nullptr;
    }
}

// The order within a list is free, but it must not depend on the record's contents. Absent
// sub-records stay in the list as null entries; dropping them would pair a leader with a witness
// line in move_sub_record_links.
SubRecords sub_records(const KIVOIGES_AngularDimensionEnt& r) {
    return {r.getGenNote(), r.getFirstWitness(), r.getSecondWitness(), r.getFirstLeader(), r.getSecondLeader()};
}
SubRecords sub_records(const KIVOIGES_CurveDimensionEnt& r) {
    return {r.getGenNote(), r.getFirstLeader(), r.getSecondLeader(), r.getFirstWitness(), r.getSecondWitness()};
}
SubRecords sub_records(const KIVOIGES_DiameterDimensionEnt& r) {
    return {r.getGenNote(), r.getFirstLeader(), r.getSecondLeader()};
}
SubRecords sub_records(const KIVOIGES_LinearDimensionEnt& r) {
    return {r.getGenNote(), r.getFirstLeader(), r.getSecondLeader(), r.getFirstWitness(), r.getSecondWitness()};
}
// An ordinate dimension built here has at most one of leader and witness line, so at least one of
// the last two entries is null.
SubRecords sub_records(const KIVOIGES_OrdinateDimensionEnt& r) { return {r.getGenNote(), r.getLeader(), r.getWitness()}; }
SubRecords sub_records(const KIVOIGES_PointDimensionEnt& r) { return {r.getGenNote(), r.getLeader()}; }
SubRecords sub_records(const KIVOIGES_RadiusDimensionEnt& r) {
    return {r.getGenNote(), r.getFirstLeader(), r.getSecondLeader()};
}

}  // namespace iges_annot_fill

namespace {

// Twice a count of points, for the x, y lists; the counts come bounded by
// the record, the clamp only keeps the product an int.
int coordinateCount(int points) { return points <= 0 ? 0 : (points > INT_MAX / 2 ? INT_MAX - 1 : 2 * points); }

KIVOIGES_LeaderEnt* newLeader(const iges_leader_214& leader, const EntityInfo& info) {
    const int points = leader.tailPoints.Count();
    std::vector<double> coords(static_cast<size_t>(coordinateCount(points)));
    // The bound comes from the array, not the point count, and is computed in size_t. With 3 tail
    // points the array has 6 values: i = 2 writes indices 4 and 5, and i = 3 stops because 7 is
    // not below 6.
    for (int i = 0; 2 * static_cast<size_t>(i) + 1 < coords.size(); ++i) {
        const iges_genpoint2 tail = leader.getTailCoord(i);
        coords[2 * i] = tail.x();
        coords[2 * i + 1] = tail.y();
    }
    const iges_genpoint2 head = leader.arrowHead;
    // The segment count goes in as the entity gives it, while the array length is that of the
    // points held, so the two may disagree.
    return iges_annot_fill::new_record<KIVOIGES_LeaderEnt>(
        214, info, leader.segmentCount, leader.arrowHeight, leader.arrowWidth, leader.zDepth, head.x(), head.y(),
        static_cast<int>(coords.size()), coords.data());
}

KIVOIGES_GeneralNoteEnt* newNote(const iges_generalnote_212& note, const EntityInfo& info) {
    const int strings = note.textStrings.Count();
    std::vector<KIVOIGES_GeneralText> texts(static_cast<size_t>(strings));
    // The loop runs over the strings held, not over stringCount, which is only passed on to the
    // record below.
    for (int i = 0; i < strings; ++i) {
        const iges_generaltext string = note.getTextString(i);
        const Gk_String text(string.getText());
        const iges_genpoint3& start = string.getStartPoint();
        texts[i] = KIVOIGES_GeneralText(string.getNumChars(), string.getBoxWidth(), string.getBoxHeight(),
                                        string.getFontCode(), string.getSlantAngle(), string.getRotationAngle(),
                                        string.getMirrorFlag(), string.getRotateFlag(), start.x(), start.y(),
                                        start.z(), text.c_str());
    }
    return iges_annot_fill::new_record<KIVOIGES_GeneralNoteEnt>(212, info, note.stringCount, strings, texts.data());
}

}  // namespace

void KIVOIGES_AnnotUtil::make_leader(iges_leader_214Handle leader, KIVOIGES_LeaderEnt& record) {
    iges_annot_fill::fill(leader.get(), record, newLeader);
}

KIVOIGES_LeaderEnt* KIVOIGES_AnnotUtil::make_leader(iges_leader_214Handle leader) {
    return iges_annot_fill::allocate<KIVOIGES_LeaderEnt>(leader.get(), newLeader);
}

// A null curve and a curve of another class both leave the cast pointer null, and allocate turns
// that into a null record without calling the lambda.
KIVOIGES_WitnessLineEnt* KIVOIGES_AnnotUtil::make_witness(iges_curveHandle curve) {
    // A witness line field may name any curve; only the copious data form
    // that is a witness line has the record's layout.
    const auto* witness = dynamic_cast<const iges_copsdata_106_form40*>(curve.get());
    return iges_annot_fill::allocate<KIVOIGES_WitnessLineEnt>(
        witness, [](const iges_copsdata_106_form40& line, EntityInfo info) {
            // The lambda takes its EntityInfo by value so that it can set the form here; the class
            // of the entity decides the form, whatever its own form field says.
            info.form = 40;
            const int points = line.held();
            std::vector<double> coords(static_cast<size_t>(coordinateCount(points)));
            for (int i = 0; 2 * static_cast<size_t>(i) + 1 < coords.size(); ++i) {
                // A missing point keeps its place as 0, 0, since the array starts zeroed. Three
                // points with the middle one missing give x0, y0, 0, 0, x2, y2.
                if (const iges_genpoint2Handle p = line.getPoint(i)) {
                    coords[2 * i] = p->x();
                    coords[2 * i + 1] = p->y();
                }
            }
            return iges_annot_fill::new_record<KIVOIGES_WitnessLineEnt>(106, info, 1, line.ZT,
                                                                        static_cast<int>(coords.size()), coords.data());
        });
}

void KIVOIGES_AnnotUtil::make_notes(iges_generalnote_212Handle note, KIVOIGES_GeneralNoteEnt& record) {
    iges_annot_fill::fill(note.get(), record, newNote);
}

KIVOIGES_GeneralNoteEnt* KIVOIGES_AnnotUtil::make_notes(iges_generalnote_212Handle note) {
    return iges_annot_fill::allocate<KIVOIGES_GeneralNoteEnt>(note.get(), newNote);
}
