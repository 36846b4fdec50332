// The dimension builders: each dimension record with the records of its
// note, leaders and witness lines, each sub-record built from its own entity
// (its own DE number, attributes, colour and transform), and for the point
// and curve dimensions the measured curves as the text of their Parameter
// Data in the file.
#include <memory>
#include <string>

#include "vandu_annotation/iges_annot_fill.h"
#include "vandu_annotation/iges_annot_util.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_parbuf.h"

using iges_annot_fill::EntityInfo;

namespace {

// The leader fields hold generic handles; anything but a leader gives none.
iges_leader_214Handle asLeader(const iges_entityHandle& entity) { return kivoHandleCast<iges_leader_214>(entity); }

using LeaderRecord = std::unique_ptr<KIVOIGES_LeaderEnt>;
using WitnessRecord = std::unique_ptr<KIVOIGES_WitnessLineEnt>;
using NoteRecord = std::unique_ptr<KIVOIGES_GeneralNoteEnt>;

// An absent leader and an entity of another type end the same way: the cast gives a null handle,
// the allocating make_leader answers null, and the pointer returned is empty.
LeaderRecord leaderRecord(const iges_entityHandle& leader) {
    return LeaderRecord(KIVOIGES_AnnotUtil::make_leader(asLeader(leader)));
}
// Empty for a null curve and for any curve that is not a 106 form 40 witness line, so a dimension
// can name a witness curve and still get a null slot.
WitnessRecord witnessRecord(const iges_curveHandle& curve) {
    return WitnessRecord(KIVOIGES_AnnotUtil::make_witness(curve));
}
NoteRecord noteRecord(const iges_generalnote_212Handle& note) {
    return NoteRecord(KIVOIGES_AnnotUtil::make_notes(note));
}

// The text of a curve's Parameter Data as the file holds it: its lines
// joined without line-end delimiters, the record delimiter replaced by the
// parameter delimiter. None for a null curve, and for one with no lines of
// its own in the file: a curve the reader made in place of the file's entity
// (no Parameter Data pointer or line count), or one whose DE names no entry.
class CurveText {
public:
    // Each early return leaves m_present false, so get() answers null. The null test comes first
    // because the other checks read the curve.
    CurveText(iges_scan& scan, const iges_curveHandle& curve) {
        if (!curve || factory_entry_type(curve->DE_line(), scan) == 0) return;
        if (curve->get_PD_pointer() < 1 || curve->get_PD_line_count() < 1) return;
        // The buffer's status is not consulted: what text it holds is handed on.
        int ok = 0;
        iges_parbuf parameters(scan, curve->get_PD_pointer(), curve->get_PD_line_count(), curve->DE_line(), ok, 0);
        // The text is taken into a string of this object's own, because the parameter buffer ends
        // with the constructor.
        m_text = parameters.text();
        // Set even when the text came out empty, so get() then gives an empty string and not null.
        m_present = true;
    }
    // The pointer lasts only as long as this object. The builders therefore keep each CurveText in
    // a named local until new_record has returned.
    const char* get() const { return m_present ? m_text.c_str() : nullptr; }

private:
    // Tells a curve without text from one whose text is empty, which m_text alone could not do.
    bool m_present = false;
    std::string m_text;
};

// The pattern of all the dimension builders: each sub-record is first held by a unique_ptr, so
// that if building a later one throws, those already made are destroyed. Ownership is given up by
// release() only in the call that makes the dimension record.
KIVOIGES_PointDimensionEnt* newPoint(iges_scan& scan, const iges_pointdim_220& d, const EntityInfo& info) {
    LeaderRecord leader = leaderRecord(d.leader);
    NoteRecord note = noteRecord(d.genNote);
    const CurveText geometry(scan, d.geometry);
    return iges_annot_fill::new_record<KIVOIGES_PointDimensionEnt>(220, info, note.release(), leader.release(),
                                                                   geometry.get());
}

// The record takes both curve texts first, then the note, the leaders and the witness lines. Two
// leaders, two witness lines or two texts share a type, so the compiler does not notice a swap of
// first and second.
KIVOIGES_CurveDimensionEnt* newCurve(iges_scan& scan, const iges_curvedim_204& d, const EntityInfo& info) {
    LeaderRecord first = leaderRecord(d.firstLeader);
    LeaderRecord second = leaderRecord(d.secondLeader);
    WitnessRecord firstWitness = witnessRecord(d.firstWitness);
    WitnessRecord secondWitness = witnessRecord(d.secondWitness);
    NoteRecord note = noteRecord(d.genNote);
    // The texts are independent: if only one curve has Parameter Data in the file, the other
    // argument is null and keeps its position.
    const CurveText firstCurve(scan, d.firstCurve);
    const CurveText secondCurve(scan, d.secondCurve);
    return iges_annot_fill::new_record<KIVOIGES_CurveDimensionEnt>(
        204, info, firstCurve.get(), secondCurve.get(), note.release(), first.release(), second.release(),
        firstWitness.release(), secondWitness.release());
}

// One field of the entity serves two slots of the record, and the type number decides which. A 214
// fills the leader slot and leaves the witness null; a 106 form 40 does the reverse; any other
// entity, or none, leaves both null.
KIVOIGES_OrdinateDimensionEnt* newOrdinate(const iges_oordinatedim_218& d, const EntityInfo& info) {
    LeaderRecord leader;
    WitnessRecord witness;
    if (d.leaderOrWitness && d.leaderOrWitness->entity_id() == 214)
        leader = leaderRecord(d.leaderOrWitness);
    else
        witness = witnessRecord(kivoHandleCast<iges_curve>(d.leaderOrWitness));
    NoteRecord note = noteRecord(d.genNote);
    // Both slots are passed every time; release() on an empty pointer simply gives null.
    return iges_annot_fill::new_record<KIVOIGES_OrdinateDimensionEnt>(218, info, note.release(), leader.release(),
                                                                      witness.release());
}

// Here the leaders go before the witness lines, the opposite of the angular record, so an argument
// list cannot be carried over from one builder to the other.
KIVOIGES_LinearDimensionEnt* newLinear(const iges_lineardim_216& d, const EntityInfo& info) {
    LeaderRecord first = leaderRecord(d.firstLeader);
    LeaderRecord second = leaderRecord(d.secondLeader);
    WitnessRecord firstWitness = witnessRecord(d.firstWitness);
    WitnessRecord secondWitness = witnessRecord(d.secondWitness);
    NoteRecord note = noteRecord(d.genNote);
    return iges_annot_fill::new_record<KIVOIGES_LinearDimensionEnt>(216, info, note.release(), first.release(),
                                                                    second.release(), firstWitness.release(),
                                                                    secondWitness.release());
}

// The radius (222) and diameter (206) dimensions: one layout.
template <int Type, class Record, class Entity>
Record* newArcCentre(const Entity& d, const EntityInfo& info) {
    // Type only supplies the number stored in the record; Record and Entity choose the classes.
    // Both entity classes must therefore name their centre, leader and note fields alike, and both
    // record constructors must take them in the order used below.
    LeaderRecord first = leaderRecord(d.firstLeader);
    LeaderRecord second = leaderRecord(d.secondLeader);
    NoteRecord note = noteRecord(d.genNote);
    // With only a second leader present, the call passes null for the first and the record for the
    // second, so the position still tells which leader it is.
    return iges_annot_fill::new_record<Record>(Type, info, d.arcCenterX, d.arcCenterY, note.release(),
                                               first.release(), second.release());
}

// The locals are built leaders first, but that order has no effect on the record; only the
// argument order of the constructor call does.
KIVOIGES_AngularDimensionEnt* newAngular(const iges_angulardim_202& d, const EntityInfo& info) {
    LeaderRecord first = leaderRecord(d.firstLeader);
    LeaderRecord second = leaderRecord(d.secondLeader);
    WitnessRecord firstWitness = witnessRecord(d.firstWitness);
    WitnessRecord secondWitness = witnessRecord(d.secondWitness);
    NoteRecord note = noteRecord(d.genNote);
    // The record takes the witness lines before the leaders.
    return iges_annot_fill::new_record<KIVOIGES_AngularDimensionEnt>(
        202, info, d.vertexX, d.vertexY, d.radius, note.release(), firstWitness.release(), secondWitness.release(),
        first.release(), second.release());
}

}  // namespace

// The lambda adapts newPoint, which also needs the scan, to the two arguments fill gives its
// builder. Capturing the scan by reference is enough because fill runs the lambda before it
// returns.
void KIVOIGES_AnnotUtil::make_pointdim(int, iges_scan& scan, iges_pointdim_220Handle dimension,
                                       KIVOIGES_PointDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record,
                          [&scan](const iges_pointdim_220& d, const EntityInfo& info) { return newPoint(scan, d, info); });
}

// Record must be named explicitly, since it appears only in the return type of allocate and in no
// argument; the entity type is deduced from the pointer.
KIVOIGES_PointDimensionEnt* KIVOIGES_AnnotUtil::make_pointdim(int, iges_scan& scan, iges_pointdim_220Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_PointDimensionEnt>(
        dimension.get(), [&scan](const iges_pointdim_220& d, const EntityInfo& info) { return newPoint(scan, d, info); });
}

// Through fill, the colour and transform records of the five sub-records are moved over from the
// temporary record, while the two curve texts come across with the assignment alone.
void KIVOIGES_AnnotUtil::make_curvedim(int, iges_scan& scan, iges_curvedim_204Handle dimension,
                                       KIVOIGES_CurveDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record,
                          [&scan](const iges_curvedim_204& d, const EntityInfo& info) { return newCurve(scan, d, info); });
}

// A null handle answers null before newCurve runs, so the scan is not touched in that case.
KIVOIGES_CurveDimensionEnt* KIVOIGES_AnnotUtil::make_curvedim(int, iges_scan& scan, iges_curvedim_204Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_CurveDimensionEnt>(
        dimension.get(), [&scan](const iges_curvedim_204& d, const EntityInfo& info) { return newCurve(scan, d, info); });
}

// newOrdinate needs nothing beyond the entity and its information, so it is passed directly,
// without a lambda.
void KIVOIGES_AnnotUtil::make_ordinatedim(iges_oordinatedim_218Handle dimension, KIVOIGES_OrdinateDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record, newOrdinate);
}

KIVOIGES_OrdinateDimensionEnt* KIVOIGES_AnnotUtil::make_ordinatedim(iges_oordinatedim_218Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_OrdinateDimensionEnt>(dimension.get(), newOrdinate);
}

void KIVOIGES_AnnotUtil::make_lineardim(iges_lineardim_216Handle dimension, KIVOIGES_LinearDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record, newLinear);
}

KIVOIGES_LinearDimensionEnt* KIVOIGES_AnnotUtil::make_lineardim(iges_lineardim_216Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_LinearDimensionEnt>(dimension.get(), newLinear);
}

// All three template arguments are spelled out because fill accepts any callable, which gives the
// compiler nothing to deduce them from.
void KIVOIGES_AnnotUtil::make_radiusdim(iges_radiusdim_222Handle dimension, KIVOIGES_RadiusDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record, newArcCentre<222, KIVOIGES_RadiusDimensionEnt, iges_radiusdim_222>);
}

KIVOIGES_RadiusDimensionEnt* KIVOIGES_AnnotUtil::make_radiusdim(iges_radiusdim_222Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_RadiusDimensionEnt>(
        dimension.get(), newArcCentre<222, KIVOIGES_RadiusDimensionEnt, iges_radiusdim_222>);
}

// Uses the same builder as the radius dimension. The number and the two classes must be changed
// together: a wrong number would still compile and mark the record with the wrong type.
void KIVOIGES_AnnotUtil::make_diameterdim(iges_diameterdim_206Handle dimension, KIVOIGES_DiameterDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record,
                          newArcCentre<206, KIVOIGES_DiameterDimensionEnt, iges_diameterdim_206>);
}

KIVOIGES_DiameterDimensionEnt* KIVOIGES_AnnotUtil::make_diameterdim(iges_diameterdim_206Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_DiameterDimensionEnt>(
        dimension.get(), newArcCentre<206, KIVOIGES_DiameterDimensionEnt, iges_diameterdim_206>);
}

// Any sub-records the caller's record held are subject to its assignment operator; the colour and
// transform of the dimension itself are replaced afterwards, and only where the entity has them.
void KIVOIGES_AnnotUtil::make_angulardim(iges_angulardim_202Handle dimension, KIVOIGES_AngularDimensionEnt& record) {
    iges_annot_fill::fill(dimension.get(), record, newAngular);
}

// The result is released from its unique_ptr at the end of allocate, so the caller must delete it.
KIVOIGES_AngularDimensionEnt* KIVOIGES_AnnotUtil::make_angulardim(iges_angulardim_202Handle dimension) {
    return iges_annot_fill::allocate<KIVOIGES_AngularDimensionEnt>(dimension.get(), newAngular);
}
