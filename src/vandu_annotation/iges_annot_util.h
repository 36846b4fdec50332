// The record builders: each turns one annotation entity, as its class read
// it, into the annotation record a host hook receives. They only read: no
// entity changes, nothing is reported, nothing is caught.
//
// Every builder but make_witness comes in two forms:
// - filling: the caller's record (a default-constructed one, as the dispatch
//   passes) is assigned the record built, then given the colour and
//   transform records; an empty handle leaves it as it was;
// - allocating: a new record the caller owns and destroys, null for an
//   empty handle.
// Both give the same contents for the same entity.
//
// Every record carries the Directory Entry information of its own entity
// (the sub-records of a dimension that of their own leader, witness line or
// note): the type fixed by the builder, the entity's form, DE number, level,
// blank status, subordinate switch, use flag, label, colour number (the
// colour value when 0 to 8, else 0), line font and weight; a colour record
// when the colour comes from a colour definition the entity holds, and a
// transform record when it holds a transformation matrix. Coordinates are
// copied as the file gives them: the matrix is not applied, it travels as
// the transform record.
//
// Counts are reported as read (a leader's N, a note's NS); the arrays hold
// what the entity holds, so a count of 0 or less, or one the record cannot
// back, never sizes an array beyond the file.
#pragma once

#include "vandu/iges_annotation_records.h"
#include "vandu_dat_ent/iges_annotation_ent.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_generalnote_212.h"

class iges_scan;

class KIVOIGES_AnnotUtil {
public:
    // Type 214: N as read, the arrow sizes, depth and head, 2 x the tail
    // points held and their x, y.
    static void make_leader(iges_leader_214Handle leader, KIVOIGES_LeaderEnt& record);
    static KIVOIGES_LeaderEnt* make_leader(iges_leader_214Handle leader);

    // Type 106, form 40, interpretation flag 1: ZT, 2 x the points held and
    // their x, y. Only a copious data witness line (106 form 40) makes a
    // record; any other curve, and an empty handle, give null.
    static KIVOIGES_WitnessLineEnt* make_witness(iges_curveHandle curve);

    // Type 212: NS as read, one text record per string held.
    static void make_notes(iges_generalnote_212Handle note, KIVOIGES_GeneralNoteEnt& record);
    static KIVOIGES_GeneralNoteEnt* make_notes(iges_generalnote_212Handle note);

    // Type 220: note, leader, and the geometry as the text of its Parameter
    // Data in `scan` (null without geometry). `DE` is not used.
    static void make_pointdim(int DE, iges_scan& scan, iges_pointdim_220Handle dimension,
                              KIVOIGES_PointDimensionEnt& record);
    static KIVOIGES_PointDimensionEnt* make_pointdim(int DE, iges_scan& scan, iges_pointdim_220Handle dimension);

    // Type 204: the two curves as Parameter Data texts, note, two leaders,
    // two witness lines. `DE` is not used.
    static void make_curvedim(int DE, iges_scan& scan, iges_curvedim_204Handle dimension,
                              KIVOIGES_CurveDimensionEnt& record);
    static KIVOIGES_CurveDimensionEnt* make_curvedim(int DE, iges_scan& scan, iges_curvedim_204Handle dimension);

    // Type 218: note, and a leader record when the referenced entity is a
    // leader, else a witness line record.
    static void make_ordinatedim(iges_oordinatedim_218Handle dimension, KIVOIGES_OrdinateDimensionEnt& record);
    static KIVOIGES_OrdinateDimensionEnt* make_ordinatedim(iges_oordinatedim_218Handle dimension);

    // Type 216: note, two leaders, two witness lines.
    static void make_lineardim(iges_lineardim_216Handle dimension, KIVOIGES_LinearDimensionEnt& record);
    static KIVOIGES_LinearDimensionEnt* make_lineardim(iges_lineardim_216Handle dimension);

    // Types 222 and 206: the arc centre, note, two leaders (a null slot
    // stays null; the slots never shift).
    static void make_radiusdim(iges_radiusdim_222Handle dimension, KIVOIGES_RadiusDimensionEnt& record);
    static KIVOIGES_RadiusDimensionEnt* make_radiusdim(iges_radiusdim_222Handle dimension);
    static void make_diameterdim(iges_diameterdim_206Handle dimension, KIVOIGES_DiameterDimensionEnt& record);
    static KIVOIGES_DiameterDimensionEnt* make_diameterdim(iges_diameterdim_206Handle dimension);

    // Type 202: vertex, radius, note, two witness lines, two leaders.
    static void make_angulardim(iges_angulardim_202Handle dimension, KIVOIGES_AngularDimensionEnt& record);
    static KIVOIGES_AngularDimensionEnt* make_angulardim(iges_angulardim_202Handle dimension);
};
