// The annotation entities but the note: the leader 214, the dimensions 202,
// 204, 206, 216, 218, 220 and 222, the general label 210, the general symbol
// 228 and the sectional area 230. Each reads its Directory Entry and
// Parameter Data once, in its constructor, and keeps the numbers as they
// stand in the file (in the entity's definition space: no transform and no
// unit applied).
//
// Notes and leaders are built anew for each holder and belong to it alone; a
// pointer that does not name a 212 (note) or 214 (leader) entry of the
// Directory Entry section leaves the field null. Witness lines, curves and
// geometry entities come from the factories, shared through the scan's
// entity cache. A pointer of 0 leaves its field null.
//
// A dimension, label, symbol or sectional area whose Parameter Data cannot
// be read is invalid, holds zero numbers and counts and null handles, and
// leaves its Directory Entry unmarked; a valid one is always a root.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_annotation_entity.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_generalnote_212.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_leader_214);
KIVO_DECLARE_HANDLE(iges_angulardim_202);
KIVO_DECLARE_HANDLE(iges_curvedim_204);
KIVO_DECLARE_HANDLE(iges_diameterdim_206);
KIVO_DECLARE_HANDLE(iges_lineardim_216);
KIVO_DECLARE_HANDLE(iges_oordinatedim_218);
KIVO_DECLARE_HANDLE(iges_pointdim_220);
KIVO_DECLARE_HANDLE(iges_radiusdim_222);
KIVO_DECLARE_HANDLE(iges_generallabel_210);
KIVO_DECLARE_HANDLE(iges_generalsymbol_228);
KIVO_DECLARE_HANDLE(iges_sectionarea_230);

// The leader (arrow) 214: the arrowhead and the tail points of its segments.
// Its form (the arrowhead style) is not read here.
class iges_leader_214 : public iges_annotation_entity {
public:
    // Reads the leader at `DE`. When its Parameter Data cannot be joined it
    // is invalid and unmarked, with N, the sizes and the depth 0 and no tail
    // points. An independent leader is a root.
    iges_leader_214(int DE, iges_scan& scan);
    ~iges_leader_214() override;

    int entity_id() const override { return 214; }

    // A copy of tail point `index`; the unset point for an index outside the
    // points held, a negative one included.
    iges_genpoint2 getTailCoord(int index) const;
    iges_genpoint2 operator[](int index) const { return getTailCoord(index); }

    int getSegmentCount() const { return segmentCount; }
    double getArrowHeight() const { return arrowHeight; }
    double getArrowWidth() const { return arrowWidth; }
    double getZDepth() const { return zDepth; }
    const iges_genpoint2& getArrowHead() const { return arrowHead; }

    // N as read.
    int segmentCount;
    double arrowHeight;
    double arrowWidth;
    double zDepth;
    iges_genpoint2 arrowHead;
    // N points (missing parameters read as 0), or as many as the record has
    // parameters when N claims more.
    KIVODynamicArray<iges_genpoint2> tailPoints;
};

// The leader at `DE` built anew for one holder; null unless `DE` names a 214
// entry of the Directory Entry section.
iges_entityHandle new_iges_leader_214(int DE, iges_scan& scan);

class iges_angulardim_202 : public iges_annotation_entity {
public:
    iges_angulardim_202(int DE, iges_scan& scan);
    ~iges_angulardim_202() override;
    int entity_id() const override { return 202; }

    iges_generalnote_212Handle genNote;
    iges_curveHandle firstWitness, secondWitness;
    double vertexX, vertexY;
    double radius;
    iges_entityHandle firstLeader, secondLeader;
};

class iges_curvedim_204 : public iges_annotation_entity {
public:
    iges_curvedim_204(int DE, iges_scan& scan);
    ~iges_curvedim_204() override;
    int entity_id() const override { return 204; }

    iges_generalnote_212Handle genNote;
    iges_entityHandle firstLeader, secondLeader;
    iges_curveHandle firstWitness, secondWitness;
    iges_curveHandle firstCurve, secondCurve;
};

class iges_diameterdim_206 : public iges_annotation_entity {
public:
    iges_diameterdim_206(int DE, iges_scan& scan);
    ~iges_diameterdim_206() override;
    int entity_id() const override { return 206; }

    iges_generalnote_212Handle genNote;
    iges_entityHandle firstLeader, secondLeader;
    double arcCenterX, arcCenterY;
};

class iges_lineardim_216 : public iges_annotation_entity {
public:
    iges_lineardim_216(int DE, iges_scan& scan);
    ~iges_lineardim_216() override;
    int entity_id() const override { return 216; }

    iges_generalnote_212Handle genNote;
    iges_entityHandle firstLeader, secondLeader;
    iges_curveHandle firstWitness, secondWitness;
};

// The ordinate dimension (the class name begins with a double o).
class iges_oordinatedim_218 : public iges_annotation_entity {
public:
    iges_oordinatedim_218(int DE, iges_scan& scan);
    ~iges_oordinatedim_218() override;
    int entity_id() const override { return 218; }

    iges_generalnote_212Handle genNote;
    // A new leader when parameter 2 names a 214 entry, else the curve the
    // curve factory gives for it (null for anything that is no curve).
    iges_entityHandle leaderOrWitness;
};

class iges_pointdim_220 : public iges_annotation_entity {
public:
    iges_pointdim_220(int DE, iges_scan& scan);
    ~iges_pointdim_220() override;
    int entity_id() const override { return 220; }

    iges_generalnote_212Handle genNote;
    iges_entityHandle leader;
    iges_curveHandle geometry;
};

class iges_radiusdim_222 : public iges_annotation_entity {
public:
    iges_radiusdim_222(int DE, iges_scan& scan);
    ~iges_radiusdim_222() override;
    int entity_id() const override { return 222; }

    iges_generalnote_212Handle genNote;
    // The second leader is read for form 1 only.
    iges_entityHandle firstLeader, secondLeader;
    double arcCenterX, arcCenterY;
};

// The general label 210: a note with any number of leaders.
class iges_generallabel_210 : public iges_annotation_entity {
public:
    iges_generallabel_210(int DE, iges_scan& scan);
    ~iges_generallabel_210() override;
    int entity_id() const override { return 210; }

    // The leader at position i; null outside the list.
    iges_entityHandle getLeader(int i) const;
    iges_entityHandle operator[](int i) const { return getLeader(i); }

    iges_generalnote_212Handle genNote;
    // NL as read.
    int leaderCount;
    // One entry per leader parameter, null for a pointer that names no
    // leader.
    KIVODynamicArray<iges_entityHandle> leaders;
};

// The general symbol 228: a note, geometry entities and leaders.
class iges_generalsymbol_228 : public iges_annotation_entity {
public:
    iges_generalsymbol_228(int DE, iges_scan& scan);
    ~iges_generalsymbol_228() override;
    int entity_id() const override { return 228; }

    // The entry at position i; null outside the list (an entry may be null).
    iges_entityHandle getGeometry(int i) const;
    iges_entityHandle getLeader(int i) const;

    iges_generalnote_212Handle genNote;
    // NG and NL as read.
    int geometryCount;
    int leaderCount;
    // The geometry entities that could be obtained, a null entry for a
    // pointer of 0; entities the factories cannot give are left out.
    KIVODynamicArray<iges_entityHandle> geometries;
    KIVODynamicArray<iges_entityHandle> leaders;
};

// The sectional area 230: an exterior curve, a fill pattern and islands.
class iges_sectionarea_230 : public iges_annotation_entity {
public:
    iges_sectionarea_230(int DE, iges_scan& scan);
    ~iges_sectionarea_230() override;
    int entity_id() const override { return 230; }

    // The island at position i; null outside the list.
    iges_curveHandle getIsland(int i) const;

    iges_curveHandle exteriorCurve;
    int patternCode;
    double passPointX, passPointY, passPointZ;
    double lineDistance;
    double lineAngle;
    // N as read.
    int islandCount;
    // One entry per island parameter, null for a pointer that names no
    // valid curve.
    KIVODynamicArray<iges_curveHandle> islands;
};
