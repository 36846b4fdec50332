/*
 * Reads leaders, dimensions, labels, symbols and sectional areas from the parameter records of an
 * IGES file. Each constructor hands read_entity its type number and a lambda that picks the
 * parameters by position; the steps after it, such as marking the entity as a root, run only when
 * read_entity succeeds. Notes and leaders are built anew for their holder, while curves come
 * through the shared cache. A pointer that yields nothing usually leaves a null member and does
 * not stop the reading, so users must test members for null.
 */
#include "vandu_dat_ent/iges_annotation_ent.h"

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"

using iges_annotation::members_in_record;

namespace {

// The note or the leader a pointer parameter names, built for this holder.
iges_generalnote_212Handle noteAt(iges_parbuf& parameters, int i, iges_scan& scan) {
    // Parameter 0 means no note and is answered without asking the factory.
    const int pointer = parameters.get_int(i);
    return pointer != 0 ? new_iges_generalnote_212(pointer, scan) : iges_generalnote_212Handle();
}

iges_entityHandle leaderAt(iges_parbuf& parameters, int i, iges_scan& scan) {
    const int pointer = parameters.get_int(i);
    // Null for an entry of another type. A 214 entry gives a leader object even when its own
    // record could not be read, as validity is not tested on this path.
    return pointer != 0 ? new_iges_leader_214(pointer, scan) : iges_entityHandle();
}

// The curve a pointer parameter names, shared through the cache.
iges_curveHandle curveAt(iges_parbuf& parameters, int i, iges_scan& scan) {
    const int pointer = parameters.get_int(i);
    // Since the curve is shared, a change made through one dimension shows in the others that name
    // the same entry.
    return pointer != 0 ? get_new_iges_curve(pointer, scan) : iges_curveHandle();
}

template <class Handle>
Handle entryAt(const KIVODynamicArray<Handle>& list, int i) {
    // The lists may themselves hold null handles, so a null answer does not prove that the index
    // was out of range.
    return i >= 0 && i < list.Count() ? list[i] : Handle();
}

// The leaders of parameters `first` on: `count` entries (lowered to what
// the record holds), a null one for each pointer that names no leader.
void readLeaders(iges_parbuf& parameters, int first, int& count, iges_scan& scan,
                 KIVODynamicArray<iges_entityHandle>& leaders, const iges_annotation_entity& holder,
                 const char* name) {
    // The leaders take one parameter each: with first = 3 and two leaders, parameters 3 and 4 are
    // read. Null leaders keep their slot, so position k always stands for parameter first + k.
    const int n = members_in_record(count, parameters, first, 1, holder, name, "leaders");
    leaders.Reserve(n);
    for (int k = 0; k < n; ++k) leaders.Add(leaderAt(parameters, first + k, scan));
}

}  // namespace

// ---- iges_leader_214 ----

iges_leader_214::iges_leader_214(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), segmentCount(0), arrowHeight(0.0), arrowWidth(0.0), zDepth(0.0),
      tailPoints(10) {
    // The numeric fields are zeroed in the initialiser list beforehand, so they hold defined
    // values even when the record is not read.
    const bool valid = read_entity(214, scan, Record::Required, [this](iges_parbuf& parameters) {
        segmentCount = parameters.get_int(1);
        arrowHeight = parameters.get_double(2);
        arrowWidth = parameters.get_double(3);
        zDepth = parameters.get_double(4);
        arrowHead = iges_genpoint2(parameters.get_double(5), parameters.get_double(6));
        // Each tail point takes two parameters, hence the 2 here and in the index below: point 0
        // is read from 7 and 8, point 1 from 9 and 10.
        const int n = members_in_record(segmentCount, parameters, 7, 2, *this, "Leader", "tail points");
        tailPoints.Reserve(n);
        for (int i = 0; i < n; ++i)
            tailPoints.Add(iges_genpoint2(parameters.get_double(7 + 2 * i), parameters.get_double(8 + 2 * i)));
    });
    // Leaders also occur as members of dimensions, labels and symbols, so only an independent one
    // becomes a root; the other entities here are marked without that test.
    if (valid && independent()) set_root(1);
}

iges_leader_214::~iges_leader_214() = default;

// An index out of range gives a default point, which looks like any other point; callers have to
// check the index against the count.
iges_genpoint2 iges_leader_214::getTailCoord(int index) const {
    return index >= 0 && index < tailPoints.Count() ? tailPoints[index] : iges_genpoint2();
}

// The type is looked up before anything is built, so an entry of another type costs no object. For
// a 214 entry the result is not null but may still be invalid.
iges_entityHandle new_iges_leader_214(int DE, iges_scan& scan) {
    if (factory_entry_type(DE, scan) != 214) return iges_entityHandle();
    return iges_entityHandle(new iges_leader_214(DE, scan));
}

// ---- Dimensions ----

iges_angulardim_202::iges_angulardim_202(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), vertexX(0.0), vertexY(0.0), radius(0.0) {
    // The lambda holds the scan by reference and fills the members directly, so it is meant to run
    // inside this call and must not be kept for later.
    if (!read_entity(202, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            // The order differs between the dimension types: here the witness lines (2, 3) come
            // before the leaders (7, 8), while the linear dimension has its leaders first.
            firstWitness = curveAt(parameters, 2, scan);
            secondWitness = curveAt(parameters, 3, scan);
            vertexX = parameters.get_double(4);
            vertexY = parameters.get_double(5);
            radius = parameters.get_double(6);
            firstLeader = leaderAt(parameters, 7, scan);
            secondLeader = leaderAt(parameters, 8, scan);
        }))
        return;
    set_root(1);
}

iges_angulardim_202::~iges_angulardim_202() = default;

iges_curvedim_204::iges_curvedim_204(int DE, iges_scan& scan) : iges_annotation_entity(DE, scan) {
    if (!read_entity(204, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            firstCurve = curveAt(parameters, 2, scan);
            secondCurve = curveAt(parameters, 3, scan);
            firstLeader = leaderAt(parameters, 4, scan);
            secondLeader = leaderAt(parameters, 5, scan);
            firstWitness = curveAt(parameters, 6, scan);
            secondWitness = curveAt(parameters, 7, scan);
        }))
        return;
    set_root(1);
}

iges_curvedim_204::~iges_curvedim_204() = default;

iges_diameterdim_206::iges_diameterdim_206(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), arcCenterX(0.0), arcCenterY(0.0) {
    if (!read_entity(206, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            firstLeader = leaderAt(parameters, 2, scan);
            secondLeader = leaderAt(parameters, 3, scan);
            // The centre follows two leader pointers, which puts it at 4 and 5; in the radius
            // dimension it follows one leader, at 3 and 4.
            arcCenterX = parameters.get_double(4);
            arcCenterY = parameters.get_double(5);
        }))
        return;
    set_root(1);
}

iges_diameterdim_206::~iges_diameterdim_206() = default;

iges_lineardim_216::iges_lineardim_216(int DE, iges_scan& scan) : iges_annotation_entity(DE, scan) {
    if (!read_entity(216, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            firstLeader = leaderAt(parameters, 2, scan);
            secondLeader = leaderAt(parameters, 3, scan);
            // The witness lines are optional: a 0 at parameter 4 or 5 leaves that handle null and
            // the dimension is still read.
            firstWitness = curveAt(parameters, 4, scan);
            secondWitness = curveAt(parameters, 5, scan);
        }))
        return;
    set_root(1);
}

iges_lineardim_216::~iges_lineardim_216() = default;

iges_oordinatedim_218::iges_oordinatedim_218(int DE, iges_scan& scan) : iges_annotation_entity(DE, scan) {
    if (!read_entity(218, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            const int pointer = parameters.get_int(2);
            // Leaves the lambda only, not the constructor: a dimension with neither leader nor
            // witness line still goes on to set_root when the reading succeeds.
            if (pointer == 0) return;
            // One parameter serves two kinds of entity, so the type of the entry decides. A leader
            // is built for this dimension alone, a witness line comes from the curve cache, and
            // both end up in the same member.
            if (factory_entry_type(pointer, scan) == 214)
                leaderOrWitness = new_iges_leader_214(pointer, scan);
            else
                leaderOrWitness = iges_entityHandle(get_new_iges_curve(pointer, scan).get());
        }))
        return;
    set_root(1);
}

iges_oordinatedim_218::~iges_oordinatedim_218() = default;

iges_pointdim_220::iges_pointdim_220(int DE, iges_scan& scan) : iges_annotation_entity(DE, scan) {
    if (!read_entity(220, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            leader = leaderAt(parameters, 2, scan);
            // The geometry goes through the curve lookup, so the member stays null when the
            // pointer is 0 or yields no curve.
            geometry = curveAt(parameters, 3, scan);
        }))
        return;
    set_root(1);
}

iges_pointdim_220::~iges_pointdim_220() = default;

iges_radiusdim_222::iges_radiusdim_222(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), arcCenterX(0.0), arcCenterY(0.0) {
    if (!read_entity(222, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            firstLeader = leaderAt(parameters, 2, scan);
            arcCenterX = parameters.get_double(3);
            arcCenterY = parameters.get_double(4);
            // Only form 1 has a second leader. For other forms parameter 5 is not looked at and
            // the handle stays null.
            if (form() == 1) secondLeader = leaderAt(parameters, 5, scan);
        }))
        return;
    set_root(1);
}

iges_radiusdim_222::~iges_radiusdim_222() = default;

// ---- General label, general symbol, sectional area ----

iges_generallabel_210::iges_generallabel_210(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), leaderCount(0), leaders(10) {
    if (!read_entity(210, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            leaderCount = parameters.get_int(2);
            // The count sits at 2 and the pointers start at 3, so a label with two leaders uses
            // parameters 3 and 4.
            readLeaders(parameters, 3, leaderCount, scan, leaders, *this, "General Label");
        }))
        return;
    set_root(1);
}

iges_generallabel_210::~iges_generallabel_210() = default;

iges_entityHandle iges_generallabel_210::getLeader(int i) const { return entryAt(leaders, i); }

iges_generalsymbol_228::iges_generalsymbol_228(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), geometryCount(0), leaderCount(0), geometries(10), leaders(10) {
    if (!read_entity(228, scan, Record::Required, [&](iges_parbuf& parameters) {
            genNote = noteAt(parameters, 1, scan);
            geometryCount = parameters.get_int(2);
            const int ng =
                members_in_record(geometryCount, parameters, 3, 1, *this, "General Symbol", "geometry entities");
            // ng counts the parameters walked, not the entries stored: a 0 pointer keeps an empty
            // slot, but an entity that cannot be given may add none.
            for (int k = 0; k < ng; ++k) {
                const int pointer = parameters.get_int(3 + k);
                if (pointer == 0) {
                    geometries.Add(iges_entityHandle());
                    continue;
                }
                // The general factory is asked first; the curve factory below is only the second
                // try for type 106, whose result is added even when it is null.
                if (iges_entityHandle entity = get_new_iges_entity(pointer, scan)) {
                    geometries.Add(entity);
                    continue;
                }
                // Copious data the entity factory could not give as a
                // composite is asked of the curve factory; anything else the
                // factories cannot give is left out.
                if (factory_entry_type(pointer, scan) == 106)
                    geometries.Add(iges_entityHandle(get_new_iges_curve(pointer, scan).get()));
            }
            // The place of the leader count depends on the geometry before it. With ng = 2 the
            // geometry takes 3 and 4, the leader count is at 5 and the leaders start at 6. Using
            // the length of the stored list would go wrong as soon as an entity was left out.
            leaderCount = parameters.get_int(3 + ng);
            readLeaders(parameters, 4 + ng, leaderCount, scan, leaders, *this, "General Symbol");
        }))
        return;
    set_root(1);
}

iges_generalsymbol_228::~iges_generalsymbol_228() = default;

// The index is the position in the stored list. If the second of three geometry pointers was left
// out, index 1 gives the third one and index 2 gives null.
iges_entityHandle iges_generalsymbol_228::getGeometry(int i) const { return entryAt(geometries, i); }

iges_entityHandle iges_generalsymbol_228::getLeader(int i) const { return entryAt(leaders, i); }

iges_sectionarea_230::iges_sectionarea_230(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan),
      patternCode(0),
      passPointX(0.0),
      passPointY(0.0),
      passPointZ(0.0),
      lineDistance(0.0),
      lineAngle(0.0),
      islandCount(0),
      islands(10) {
    if (!read_entity(230, scan, Record::Required, [&](iges_parbuf& parameters) {
            // This record starts with the boundary curve; unlike the dimensions it has no general
            // note at parameter 1.
            exteriorCurve = curveAt(parameters, 1, scan);
            patternCode = parameters.get_int(2);
            passPointX = parameters.get_double(3);
            passPointY = parameters.get_double(4);
            passPointZ = parameters.get_double(5);
            lineDistance = parameters.get_double(6);
            lineAngle = parameters.get_double(7);
            islandCount = parameters.get_int(8);
            const int n = members_in_record(islandCount, parameters, 9, 1, *this, "Sectional Area", "islands");
            islands.Reserve(n);
            // Pointers that give no curve are stored as null, so island k always belongs to
            // parameter 9 + k: with three islands, parameters 9, 10 and 11.
            for (int k = 0; k < n; ++k) islands.Add(curveAt(parameters, 9 + k, scan));
        }))
        return;
    set_root(1);
}

iges_sectionarea_230::~iges_sectionarea_230() = default;

// Null stands both for an index out of range and for an island whose pointer gave no curve.
iges_curveHandle iges_sectionarea_230::getIsland(int i) const { return entryAt(islands, i); }
