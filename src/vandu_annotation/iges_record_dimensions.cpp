/*
 * Implements the dimension records, which own a note, leaders, witness lines and, in some types,
 * curve texts on top of the base values. The constructors from values take over the part pointers
 * they are given, the copy constructors and assignments make deep copies, and the destructors
 * delete what is held. The types follow one scheme, so a new owned member has to be added to the
 * constructors, assignment, comparison and destructor together. Parts are compared by address, so
 * a copy that holds a part is unequal to its source.
 */
#include "vandu/iges_annotation_records.h"
#include "vandu_annotation/iges_record_parts.h"

using namespace iges_record_parts;

// The base values of a constructor from values, passed on as they came.
#define IGES_RECORD_BASE_ARGS                                                                                      \
    entityId, formId, directoryEntry, level, blankStatus, subordEntStatus, entityUseFlag, label, colorNumber,      \
        lineFont, lineWeight
// The parameter names have to match those in IGES_RECORD_BASE_ARGS, which forwards them by name,
// and both lists follow the order of the KIVOIGES_EntInfo constructor. Neighbours such as level
// and blankStatus are both int, so a swap in one list would compile and mix up the values.
#define IGES_RECORD_BASE_PARAMS                                                                                    \
    int entityId, short formId, int directoryEntry, int level, int blankStatus, short subordEntStatus,            \
        short entityUseFlag, const char *label, int colorNumber, int lineFont, int lineWeight

// ---- KIVOIGES_AngularDimensionEnt ----

KIVOIGES_AngularDimensionEnt::KIVOIGES_AngularDimensionEnt()
    : m_vertexX(0.0),
      m_vertexY(0.0),
      m_radius(-1.0),
      m_genNote(nullptr),
      m_firstWitness(nullptr),
      m_secondWitness(nullptr),
      m_firstLeader(nullptr),
      m_secondLeader(nullptr) {}

// The five part pointers are stored as given and not copied. Each must be null or come from new,
// and none may be passed twice or deleted by the caller afterwards, because the destructor deletes
// each one.
KIVOIGES_AngularDimensionEnt::KIVOIGES_AngularDimensionEnt(IGES_RECORD_BASE_PARAMS, double vertexX, double vertexY,
                                                           double radius, KIVOIGES_GeneralNoteEnt* genNote,
                                                           KIVOIGES_WitnessLineEnt* firstWitness,
                                                           KIVOIGES_WitnessLineEnt* secondWitness,
                                                           KIVOIGES_LeaderEnt* firstLeader,
                                                           KIVOIGES_LeaderEnt* secondLeader)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS),
      m_vertexX(vertexX),
      m_vertexY(vertexY),
      m_radius(radius),
      m_genNote(genNote),
      m_firstWitness(firstWitness),
      m_secondWitness(secondWitness),
      m_firstLeader(firstLeader),
      m_secondLeader(secondLeader) {}

// copy_of builds a new part through its copy constructor and passes null through, so the new
// dimension lacks the same parts as other and can be destroyed independently of it.
KIVOIGES_AngularDimensionEnt::KIVOIGES_AngularDimensionEnt(const KIVOIGES_AngularDimensionEnt& other)
    : KIVOIGES_EntInfo(other),
      m_vertexX(other.m_vertexX),
      m_vertexY(other.m_vertexY),
      m_radius(other.m_radius),
      m_genNote(copy_of(other.m_genNote)),
      m_firstWitness(copy_of(other.m_firstWitness)),
      m_secondWitness(copy_of(other.m_secondWitness)),
      m_firstLeader(copy_of(other.m_firstLeader)),
      m_secondLeader(copy_of(other.m_secondLeader)) {}

KIVOIGES_AngularDimensionEnt& KIVOIGES_AngularDimensionEnt::operator=(const KIVOIGES_AngularDimensionEnt& other) {
    // Stands in for an address test. An object equals itself as long as none of its doubles is
    // NaN; if one is, the code below runs on the object itself and still works, because retake
    // copies a part before deleting the old one.
    if (*this == other) return *this;
    m_vertexX = other.m_vertexX;
    m_vertexY = other.m_vertexY;
    m_radius = other.m_radius;
    retake(m_genNote, other.m_genNote);
    retake(m_firstWitness, other.m_firstWitness);
    retake(m_secondWitness, other.m_secondWitness);
    retake(m_firstLeader, other.m_firstLeader);
    retake(m_secondLeader, other.m_secondLeader);
    // A user-written assignment does not call the base one by itself; without this line the ids,
    // label and line attributes would keep their old values.
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

// The doubles are compared exactly, without a tolerance, so a radius computed as 0.1 + 0.2 differs
// from one of 0.3. Parts are equal only when both sides hold the same address or both are null.
bool KIVOIGES_AngularDimensionEnt::operator==(const KIVOIGES_AngularDimensionEnt& other) const {
    return m_vertexX == other.m_vertexX && m_vertexY == other.m_vertexY && m_radius == other.m_radius &&
           m_genNote == other.m_genNote && m_firstWitness == other.m_firstWitness &&
           m_secondWitness == other.m_secondWitness && m_firstLeader == other.m_firstLeader &&
           m_secondLeader == other.m_secondLeader && KIVOIGES_EntInfo::operator==(other);
}

// The parts go here; the base destructor runs afterwards and frees the label. Deleting a null part
// does nothing, so a default-built dimension needs no checks.
KIVOIGES_AngularDimensionEnt::~KIVOIGES_AngularDimensionEnt() {
    delete m_secondLeader;
    delete m_firstLeader;
    delete m_secondWitness;
    delete m_firstWitness;
    delete m_genNote;
}

// ---- KIVOIGES_CurveDimensionEnt ----

KIVOIGES_CurveDimensionEnt::KIVOIGES_CurveDimensionEnt()
    : m_firstCurve(nullptr),
      m_secondCurve(nullptr),
      m_genNote(nullptr),
      m_firstLeader(nullptr),
      m_secondLeader(nullptr),
      m_firstWitness(nullptr),
      m_secondWitness(nullptr) {}

// The two curve texts are copied, so the caller keeps its own strings, while the note, leaders and
// witness lines are taken over. Passing false for emptyIsNull keeps an empty curve text as a
// one-element block, unlike the label, where empty becomes null.
KIVOIGES_CurveDimensionEnt::KIVOIGES_CurveDimensionEnt(IGES_RECORD_BASE_PARAMS, const char* firstCurve,
                                                       const char* secondCurve, KIVOIGES_GeneralNoteEnt* genNote,
                                                       KIVOIGES_LeaderEnt* firstLeader,
                                                       KIVOIGES_LeaderEnt* secondLeader,
                                                       KIVOIGES_WitnessLineEnt* firstWitness,
                                                       KIVOIGES_WitnessLineEnt* secondWitness)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS),
      m_firstCurve(wide_text(firstCurve, false)),
      m_secondCurve(wide_text(secondCurve, false)),
      m_genNote(genNote),
      m_firstLeader(firstLeader),
      m_secondLeader(secondLeader),
      m_firstWitness(firstWitness),
      m_secondWitness(secondWitness) {}

// wide_copy keeps the difference between a null curve text and an empty one: null stays null, and
// empty gives a new block with just the closing 0.
KIVOIGES_CurveDimensionEnt::KIVOIGES_CurveDimensionEnt(const KIVOIGES_CurveDimensionEnt& other)
    : KIVOIGES_EntInfo(other),
      m_firstCurve(wide_copy(other.m_firstCurve)),
      m_secondCurve(wide_copy(other.m_secondCurve)),
      m_genNote(copy_of(other.m_genNote)),
      m_firstLeader(copy_of(other.m_firstLeader)),
      m_secondLeader(copy_of(other.m_secondLeader)),
      m_firstWitness(copy_of(other.m_firstWitness)),
      m_secondWitness(copy_of(other.m_secondWitness)) {}

KIVOIGES_CurveDimensionEnt& KIVOIGES_CurveDimensionEnt::operator=(const KIVOIGES_CurveDimensionEnt& other) {
    if (*this == other) return *this;
    // The texts need retake_text because they are arrays; retake would create and delete a single
    // object, which does not fit memory from new[].
    retake_text(m_firstCurve, other.m_firstCurve);
    retake_text(m_secondCurve, other.m_secondCurve);
    retake(m_genNote, other.m_genNote);
    retake(m_firstLeader, other.m_firstLeader);
    retake(m_secondLeader, other.m_secondLeader);
    retake(m_firstWitness, other.m_firstWitness);
    retake(m_secondWitness, other.m_secondWitness);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

bool KIVOIGES_CurveDimensionEnt::operator==(const KIVOIGES_CurveDimensionEnt& other) const {
    return m_firstCurve == other.m_firstCurve && m_secondCurve == other.m_secondCurve &&
           m_genNote == other.m_genNote && m_firstLeader == other.m_firstLeader &&
           m_secondLeader == other.m_secondLeader && m_firstWitness == other.m_firstWitness &&
           m_secondWitness == other.m_secondWitness && KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_CurveDimensionEnt::~KIVOIGES_CurveDimensionEnt() {
    delete m_secondWitness;
    delete m_firstWitness;
    delete m_secondLeader;
    delete m_firstLeader;
    delete m_genNote;
    // The texts come from new wchar_t[], so they need delete[], while the parts above are single
    // objects.
    delete[] m_secondCurve;
    delete[] m_firstCurve;
}

// ---- KIVOIGES_LinearDimensionEnt ----

KIVOIGES_LinearDimensionEnt::KIVOIGES_LinearDimensionEnt()
    : m_genNote(nullptr),
      m_firstLeader(nullptr),
      m_secondLeader(nullptr),
      m_firstWitness(nullptr),
      m_secondWitness(nullptr) {}

// Takes the leaders before the witness lines, whereas the angular dimension takes the witness
// lines first. All five parts pass into the ownership of this object.
KIVOIGES_LinearDimensionEnt::KIVOIGES_LinearDimensionEnt(IGES_RECORD_BASE_PARAMS, KIVOIGES_GeneralNoteEnt* genNote,
                                                         KIVOIGES_LeaderEnt* firstLeader,
                                                         KIVOIGES_LeaderEnt* secondLeader,
                                                         KIVOIGES_WitnessLineEnt* firstWitness,
                                                         KIVOIGES_WitnessLineEnt* secondWitness)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS),
      m_genNote(genNote),
      m_firstLeader(firstLeader),
      m_secondLeader(secondLeader),
      m_firstWitness(firstWitness),
      m_secondWitness(secondWitness) {}

KIVOIGES_LinearDimensionEnt::KIVOIGES_LinearDimensionEnt(const KIVOIGES_LinearDimensionEnt& other)
    : KIVOIGES_EntInfo(other),
      m_genNote(copy_of(other.m_genNote)),
      m_firstLeader(copy_of(other.m_firstLeader)),
      m_secondLeader(copy_of(other.m_secondLeader)),
      m_firstWitness(copy_of(other.m_firstWitness)),
      m_secondWitness(copy_of(other.m_secondWitness)) {}

KIVOIGES_LinearDimensionEnt& KIVOIGES_LinearDimensionEnt::operator=(const KIVOIGES_LinearDimensionEnt& other) {
    // A different object can pass this test only with equal base values and the same pointers, in
    // practice all null, so returning early skips no change.
    if (*this == other) return *this;
    retake(m_genNote, other.m_genNote);
    retake(m_firstLeader, other.m_firstLeader);
    retake(m_secondLeader, other.m_secondLeader);
    retake(m_firstWitness, other.m_firstWitness);
    retake(m_secondWitness, other.m_secondWitness);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

// After an assignment that copied a part, this returns false for the two objects, because the
// copies have addresses of their own. It therefore cannot serve to check that a copy succeeded.
bool KIVOIGES_LinearDimensionEnt::operator==(const KIVOIGES_LinearDimensionEnt& other) const {
    return m_genNote == other.m_genNote && m_firstLeader == other.m_firstLeader &&
           m_secondLeader == other.m_secondLeader && m_firstWitness == other.m_firstWitness &&
           m_secondWitness == other.m_secondWitness && KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_LinearDimensionEnt::~KIVOIGES_LinearDimensionEnt() {
    delete m_secondWitness;
    delete m_firstWitness;
    delete m_secondLeader;
    delete m_firstLeader;
    delete m_genNote;
}

// ---- KIVOIGES_OrdinateDimensionEnt ----

KIVOIGES_OrdinateDimensionEnt::KIVOIGES_OrdinateDimensionEnt()
    : m_genNote(nullptr), m_leader(nullptr), m_witness(nullptr) {}

KIVOIGES_OrdinateDimensionEnt::KIVOIGES_OrdinateDimensionEnt(IGES_RECORD_BASE_PARAMS,
                                                             KIVOIGES_GeneralNoteEnt* genNote,
                                                             KIVOIGES_LeaderEnt* leader,
                                                             KIVOIGES_WitnessLineEnt* witness)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS), m_genNote(genNote), m_leader(leader), m_witness(witness) {}

KIVOIGES_OrdinateDimensionEnt::KIVOIGES_OrdinateDimensionEnt(const KIVOIGES_OrdinateDimensionEnt& other)
    : KIVOIGES_EntInfo(other),
      m_genNote(copy_of(other.m_genNote)),
      m_leader(copy_of(other.m_leader)),
      m_witness(copy_of(other.m_witness)) {}

KIVOIGES_OrdinateDimensionEnt& KIVOIGES_OrdinateDimensionEnt::operator=(const KIVOIGES_OrdinateDimensionEnt& other) {
    if (*this == other) return *this;
    // The parts are replaced one at a time. If creating a copy throws, the parts handled earlier
    // hold the new values and the later ones the old, and each can still be deleted.
    retake(m_genNote, other.m_genNote);
    retake(m_leader, other.m_leader);
    retake(m_witness, other.m_witness);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

bool KIVOIGES_OrdinateDimensionEnt::operator==(const KIVOIGES_OrdinateDimensionEnt& other) const {
    return m_genNote == other.m_genNote && m_leader == other.m_leader && m_witness == other.m_witness &&
           KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_OrdinateDimensionEnt::~KIVOIGES_OrdinateDimensionEnt() {
    delete m_witness;
    delete m_leader;
    delete m_genNote;
}

// ---- KIVOIGES_PointDimensionEnt ----

KIVOIGES_PointDimensionEnt::KIVOIGES_PointDimensionEnt() : m_genNote(nullptr), m_leader(nullptr), m_curve(nullptr) {}

// The curve text is copied; the note and leader are owned from here on. A null curve gives a null
// m_curve, an empty one a block with a single 0.
KIVOIGES_PointDimensionEnt::KIVOIGES_PointDimensionEnt(IGES_RECORD_BASE_PARAMS, KIVOIGES_GeneralNoteEnt* genNote,
                                                       KIVOIGES_LeaderEnt* leader, const char* curve)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS),
      m_genNote(genNote),
      m_leader(leader),
      m_curve(wide_text(curve, false)) {}

KIVOIGES_PointDimensionEnt::KIVOIGES_PointDimensionEnt(const KIVOIGES_PointDimensionEnt& other)
    : KIVOIGES_EntInfo(other),
      m_genNote(copy_of(other.m_genNote)),
      m_leader(copy_of(other.m_leader)),
      m_curve(wide_copy(other.m_curve)) {}

KIVOIGES_PointDimensionEnt& KIVOIGES_PointDimensionEnt::operator=(const KIVOIGES_PointDimensionEnt& other) {
    if (*this == other) return *this;
    retake(m_genNote, other.m_genNote);
    retake(m_leader, other.m_leader);
    // m_curve may be null on either side: a null source frees the old text and leaves null, and a
    // null target has nothing to free.
    retake_text(m_curve, other.m_curve);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

bool KIVOIGES_PointDimensionEnt::operator==(const KIVOIGES_PointDimensionEnt& other) const {
    return m_genNote == other.m_genNote && m_leader == other.m_leader && m_curve == other.m_curve &&
           KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_PointDimensionEnt::~KIVOIGES_PointDimensionEnt() {
    delete[] m_curve;
    delete m_leader;
    delete m_genNote;
}

// ---- KIVOIGES_ArcCentreDimension ----

template <int Type>
KIVOIGES_ArcCentreDimension<Type>::KIVOIGES_ArcCentreDimension()
    : m_arcCenterX(-1.0), m_arcCenterY(-1.0), m_genNote(nullptr), m_firstLeader(nullptr), m_secondLeader(nullptr) {}

// Type is not used in the body, so the instances behave alike; it serves to make them separate
// types, each with its own assignment and comparison.
template <int Type>
KIVOIGES_ArcCentreDimension<Type>::KIVOIGES_ArcCentreDimension(IGES_RECORD_BASE_PARAMS, double arcCenterX,
                                                             double arcCenterY, KIVOIGES_GeneralNoteEnt* genNote,
                                                             KIVOIGES_LeaderEnt* firstLeader,
                                                             KIVOIGES_LeaderEnt* secondLeader)
    : KIVOIGES_EntInfo(IGES_RECORD_BASE_ARGS),
      m_arcCenterX(arcCenterX),
      m_arcCenterY(arcCenterY),
      m_genNote(genNote),
      m_firstLeader(firstLeader),
      m_secondLeader(secondLeader) {}

template <int Type>
KIVOIGES_ArcCentreDimension<Type>::KIVOIGES_ArcCentreDimension(const KIVOIGES_ArcCentreDimension& other)
    : KIVOIGES_EntInfo(other),
      m_arcCenterX(other.m_arcCenterX),
      m_arcCenterY(other.m_arcCenterY),
      m_genNote(copy_of(other.m_genNote)),
      m_firstLeader(copy_of(other.m_firstLeader)),
      m_secondLeader(copy_of(other.m_secondLeader)) {}

template <int Type>
KIVOIGES_ArcCentreDimension<Type>& KIVOIGES_ArcCentreDimension<Type>::operator=(const KIVOIGES_ArcCentreDimension& other) {
    if (*this == other) return *this;
    m_arcCenterX = other.m_arcCenterX;
    m_arcCenterY = other.m_arcCenterY;
    retake(m_genNote, other.m_genNote);
    retake(m_firstLeader, other.m_firstLeader);
    retake(m_secondLeader, other.m_secondLeader);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

// The default centre of -1.0, -1.0 is compared like any other value, so two default-built
// dimensions of one Type are equal.
template <int Type>
bool KIVOIGES_ArcCentreDimension<Type>::operator==(const KIVOIGES_ArcCentreDimension& other) const {
    return m_arcCenterX == other.m_arcCenterX && m_arcCenterY == other.m_arcCenterY &&
           m_genNote == other.m_genNote && m_firstLeader == other.m_firstLeader &&
           m_secondLeader == other.m_secondLeader && KIVOIGES_EntInfo::operator==(other);
}

template <int Type>
KIVOIGES_ArcCentreDimension<Type>::~KIVOIGES_ArcCentreDimension() {
    delete m_secondLeader;
    delete m_firstLeader;
    delete m_genNote;
}

// The member definitions are in this source file, so other source files can link only against the
// instances named here. A further Type needs its own line like these two.
template class KIVOIGES_ArcCentreDimension<206>;
template class KIVOIGES_ArcCentreDimension<222>;
