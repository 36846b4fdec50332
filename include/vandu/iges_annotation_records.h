// The annotation records a host receives through its annotation hooks: plain
// classes holding copies of what an IGES annotation entity carries, with no
// reference to the entity itself and no handle classes.
//
// Every record owns what it points to: its texts, coordinate lists, text
// records and sub-records. Text is zero-terminated wide text (wchar_t) made
// through KIVOString: element i is charAt(i), then a 0.
//
// Copies are deep but never carry the transform and colour records; an
// assignment leaves the target's transform and colour records as they were.
// operator== compares the numbers and the identity of the owned parts (the
// same pointer, or both null), never their contents; operator= does nothing
// when the two records compare equal.
#pragma once

class KIVOIGES_TransformEnt;
class KIVOIGES_ColorInfo;

// The Directory Entry information of the entity a record was made from; the
// base of every record but the text strings of a note.
class KIVOIGES_EntInfo {
public:
    KIVOIGES_EntInfo();
    // A null or empty label leaves the label null.
    KIVOIGES_EntInfo(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                     short subordEntStatus, short entityUseFlag, const char* label, int colorNumber, int lineFont,
                     int lineWeight);
    // The eleven values and a label of its own; no transform, no colour record.
    KIVOIGES_EntInfo(const KIVOIGES_EntInfo& other);
    // The eleven values and a new copy of the label; the target keeps its own
    // transform and colour records.
    KIVOIGES_EntInfo& operator=(const KIVOIGES_EntInfo& other);
    // The ten numbers equal and the two labels the same pointer.
    bool operator==(const KIVOIGES_EntInfo& other) const;
    virtual ~KIVOIGES_EntInfo();

    int getEntityId() const { return m_entityId; }
    int getFormId() const { return m_formId; }
    int getDirectoryEntry() const { return m_directoryEntry; }
    int getLevel() const { return m_level; }
    int getBlankStatus() const { return m_blankStatus; }
    int getSubordEntStatus() const { return m_subordEntStatus; }
    int getEntityUseFlag() const { return m_entityUseFlag; }
    const wchar_t* getEntityLabel() const { return m_entityLabel; }
    int getColorNumber() const { return m_colorNumber; }
    int getLineFont() const { return m_lineFont; }
    int getLineWeight() const { return m_lineWeight; }

    // Set by the builders with a heap object the record then owns.
    KIVOIGES_TransformEnt* transformEnt;
    KIVOIGES_ColorInfo* colorInfo;

private:
    int m_entityId;
    short m_formId;
    int m_directoryEntry;
    int m_level;
    int m_blankStatus;
    short m_subordEntStatus;
    short m_entityUseFlag;
    wchar_t* m_entityLabel;
    int m_colorNumber;
    int m_lineFont;
    int m_lineWeight;
};

// A colour definition: its three components in percent and its name.
class KIVOIGES_ColorInfo {
public:
    // Components -1, -1, -1 and no name.
    KIVOIGES_ColorInfo();
    // Three doubles from `components`; no name.
    explicit KIVOIGES_ColorInfo(const double* components);
    // A null or empty name leaves the name null.
    KIVOIGES_ColorInfo(const double* components, const char* name);
    KIVOIGES_ColorInfo(const KIVOIGES_ColorInfo& other);
    KIVOIGES_ColorInfo& operator=(const KIVOIGES_ColorInfo&) = delete;
    ~KIVOIGES_ColorInfo();

    double colorComponents[3];
    wchar_t* colorName;
};

// A transformation matrix as the entity 124 holds it, row by row.
class KIVOIGES_TransformEnt {
public:
    // Every element 0 but (3, 3), which is 1 (not the identity); form -1.
    KIVOIGES_TransformEnt();
    // Rows 0 to 2 from `rows`; row 3 is 0, 0, 0, 1 whatever `rows` holds.
    explicit KIVOIGES_TransformEnt(const double (*rows)[4]);
    // Rows 0 to 2 and the form of `other`; row 3 is 0, 0, 0, 1.
    KIVOIGES_TransformEnt(const KIVOIGES_TransformEnt& other);
    // Rows 0 to 2 of `other`, row 3 0, 0, 0, 1; the target keeps its form.
    KIVOIGES_TransformEnt& operator=(const KIVOIGES_TransformEnt& other);
    virtual ~KIVOIGES_TransformEnt();

    // Row and column run from 0 to 3; they are not tested.
    double getElement(int row, int column) const { return elements[row][column]; }
    void setElement(int row, int column, double value) { elements[row][column] = value; }

    double elements[4][4];
    int transformForm;

private:
    void takeRows(const double (*rows)[4]);
};

// A leader (arrow): the arrowhead and the tail points of its segments.
class KIVOIGES_LeaderEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_LeaderEnt();
    // Copies `arraySize` doubles from `coords` into a list of its own; a size
    // of 0 or less gives no list (the size is kept as given).
    KIVOIGES_LeaderEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                       short subordEntStatus, short entityUseFlag, const char* label, int colorNumber, int lineFont,
                       int lineWeight, int numSeg, double arrowHeight, double arrowWidth, double zDepth, double headX,
                       double headY, int arraySize, const double* coords);
    KIVOIGES_LeaderEnt(const KIVOIGES_LeaderEnt& other);
    KIVOIGES_LeaderEnt& operator=(const KIVOIGES_LeaderEnt& other);
    bool operator==(const KIVOIGES_LeaderEnt& other) const;
    ~KIVOIGES_LeaderEnt() override;

    int getNumSeg() const { return m_numSeg; }
    double getArrowHeight() const { return m_arrowHeight; }
    double getArrowWidth() const { return m_arrowWidth; }
    double getZdepth() const { return m_zDepth; }
    double getArrowHdXcoord() const { return m_headX; }
    double getArrowHdYcoord() const { return m_headY; }
    int getArraySize() const { return m_arraySize; }
    // x then y of each tail point; null when there is none.
    const double* getTailCoordinatePairList() const { return m_coords; }

private:
    int m_numSeg;
    double m_arrowHeight;
    double m_arrowWidth;
    double m_zDepth;
    double m_headX;
    double m_headY;
    int m_arraySize;
    double* m_coords;
};

// A witness line: copied only by construction.
class KIVOIGES_WitnessLineEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_WitnessLineEnt();
    // As the leader: `arraySize` doubles copied, none for a size of 0 or less.
    KIVOIGES_WitnessLineEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                            short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                            int lineFont, int lineWeight, int interpretationFlag, double zDisplacement, int arraySize,
                            const double* coords);
    KIVOIGES_WitnessLineEnt(const KIVOIGES_WitnessLineEnt& other);
    KIVOIGES_WitnessLineEnt& operator=(const KIVOIGES_WitnessLineEnt&) = delete;
    ~KIVOIGES_WitnessLineEnt() override;

    int getIntepretationFlag() const { return m_interpretationFlag; }
    double getZdisplacement() const { return m_zDisplacement; }
    int getArraySize() const { return m_arraySize; }
    const double* getcoordList() const { return m_coords; }

private:
    int m_interpretationFlag;
    double m_zDisplacement;
    int m_arraySize;
    double* m_coords;
};

// One text string of a note. Its character count is always the length of
// its own text (0 without text).
class KIVOIGES_GeneralText {
public:
    // Font code 1, every other number 0, no text.
    KIVOIGES_GeneralText();
    // `numChar` is not used: the count is the length of the converted text. A
    // null text leaves the text null, an empty one gives one 0 element.
    KIVOIGES_GeneralText(int numChar, double boxWidth, double boxHeight, int fontCode, double slantAngle,
                         double rotAngle, int mirrorFlag, int intTextFlag, double startX, double startY,
                         double zDepth, const char* text);
    KIVOIGES_GeneralText(const KIVOIGES_GeneralText& other);
    KIVOIGES_GeneralText& operator=(const KIVOIGES_GeneralText& other);
    bool operator==(const KIVOIGES_GeneralText& other) const;
    ~KIVOIGES_GeneralText();

    int getNumChar() const { return m_numChar; }
    double getBoxWidth() const { return m_boxWidth; }
    double getBoxHeight() const { return m_boxHeight; }
    int getFontCode() const { return m_fontCode; }
    double getSlantAngle() const { return m_slantAngle; }
    double getRotAngle() const { return m_rotAngle; }
    int getMirrorFlag() const { return m_mirrorFlag; }
    int getIntTextFlag() const { return m_intTextFlag; }
    double getStartX() const { return m_startX; }
    double getStartY() const { return m_startY; }
    double getZdepth() const { return m_zDepth; }
    const wchar_t* getText() const { return m_text; }

private:
    // Every value of `other` and a copy of its text.
    void copyFrom(const KIVOIGES_GeneralText& other);

    int m_numChar;
    double m_boxWidth;
    double m_boxHeight;
    int m_fontCode;
    double m_slantAngle;
    double m_rotAngle;
    int m_mirrorFlag;
    int m_intTextFlag;
    double m_startX;
    double m_startY;
    double m_zDepth;
    wchar_t* m_text;
};

// A general note: its text strings in order.
class KIVOIGES_GeneralNoteEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_GeneralNoteEnt();
    // `arraySize` text records, each assigned from `texts` in order; a size
    // of 0 or less gives no array (the size is kept as given).
    KIVOIGES_GeneralNoteEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                            short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                            int lineFont, int lineWeight, int numTextStrings, int arraySize,
                            const KIVOIGES_GeneralText* texts);
    KIVOIGES_GeneralNoteEnt(const KIVOIGES_GeneralNoteEnt& other);
    KIVOIGES_GeneralNoteEnt& operator=(const KIVOIGES_GeneralNoteEnt& other);
    bool operator==(const KIVOIGES_GeneralNoteEnt& other) const;
    ~KIVOIGES_GeneralNoteEnt() override;

    int getNumTextStrings() const { return m_numTextStrings; }
    int getArraySize() const { return m_arraySize; }
    // A copy of text record `index`; a default text record (font code 1, no
    // text) for an index outside the array, a negative one included.
    KIVOIGES_GeneralText getText(int index) const;

private:
    int m_numTextStrings;
    int m_arraySize;
    KIVOIGES_GeneralText* m_textArray;
};

// ---- Dimensions ----
// Each owns its note, leaders, witnesses and texts: sub-records handed to a
// constructor (heap objects, or null) belong to the record from then on.

class KIVOIGES_AngularDimensionEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_AngularDimensionEnt();
    // The witnesses before the leaders.
    KIVOIGES_AngularDimensionEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                 short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                                 int lineFont, int lineWeight, double vertexX, double vertexY, double radius,
                                 KIVOIGES_GeneralNoteEnt* genNote, KIVOIGES_WitnessLineEnt* firstWitness,
                                 KIVOIGES_WitnessLineEnt* secondWitness, KIVOIGES_LeaderEnt* firstLeader,
                                 KIVOIGES_LeaderEnt* secondLeader);
    KIVOIGES_AngularDimensionEnt(const KIVOIGES_AngularDimensionEnt& other);
    KIVOIGES_AngularDimensionEnt& operator=(const KIVOIGES_AngularDimensionEnt& other);
    bool operator==(const KIVOIGES_AngularDimensionEnt& other) const;
    ~KIVOIGES_AngularDimensionEnt() override;

    double getVertexXcoord() const { return m_vertexX; }
    double getVertexYcoord() const { return m_vertexY; }
    double getRadius() const { return m_radius; }
    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_WitnessLineEnt* getFirstWitness() const { return m_firstWitness; }
    const KIVOIGES_WitnessLineEnt* getSecondWitness() const { return m_secondWitness; }
    const KIVOIGES_LeaderEnt* getFirstLeader() const { return m_firstLeader; }
    const KIVOIGES_LeaderEnt* getSecondLeader() const { return m_secondLeader; }

private:
    double m_vertexX;
    double m_vertexY;
    double m_radius;
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_WitnessLineEnt* m_firstWitness;
    KIVOIGES_WitnessLineEnt* m_secondWitness;
    KIVOIGES_LeaderEnt* m_firstLeader;
    KIVOIGES_LeaderEnt* m_secondLeader;
};

class KIVOIGES_CurveDimensionEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_CurveDimensionEnt();
    // The leaders before the witnesses. The curve texts are the Parameter
    // Data text of the measured curves; null stays null, empty gives one 0.
    KIVOIGES_CurveDimensionEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                               short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                               int lineFont, int lineWeight, const char* firstCurve, const char* secondCurve,
                               KIVOIGES_GeneralNoteEnt* genNote, KIVOIGES_LeaderEnt* firstLeader,
                               KIVOIGES_LeaderEnt* secondLeader, KIVOIGES_WitnessLineEnt* firstWitness,
                               KIVOIGES_WitnessLineEnt* secondWitness);
    KIVOIGES_CurveDimensionEnt(const KIVOIGES_CurveDimensionEnt& other);
    KIVOIGES_CurveDimensionEnt& operator=(const KIVOIGES_CurveDimensionEnt& other);
    bool operator==(const KIVOIGES_CurveDimensionEnt& other) const;
    ~KIVOIGES_CurveDimensionEnt() override;

    const wchar_t* getFirstCurve() const { return m_firstCurve; }
    const wchar_t* getSecondCurve() const { return m_secondCurve; }
    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_LeaderEnt* getFirstLeader() const { return m_firstLeader; }
    const KIVOIGES_LeaderEnt* getSecondLeader() const { return m_secondLeader; }
    const KIVOIGES_WitnessLineEnt* getFirstWitness() const { return m_firstWitness; }
    const KIVOIGES_WitnessLineEnt* getSecondWitness() const { return m_secondWitness; }

private:
    wchar_t* m_firstCurve;
    wchar_t* m_secondCurve;
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_LeaderEnt* m_firstLeader;
    KIVOIGES_LeaderEnt* m_secondLeader;
    KIVOIGES_WitnessLineEnt* m_firstWitness;
    KIVOIGES_WitnessLineEnt* m_secondWitness;
};

// The diameter (206) and radius (222) dimension records hold the same
// parts: the arc centre, the note and two leaders. `Type` tells them apart.
template <int Type>
class KIVOIGES_ArcCentreDimension : public KIVOIGES_EntInfo {
public:
    // Centre -1, -1; no note, no leaders.
    KIVOIGES_ArcCentreDimension();
    KIVOIGES_ArcCentreDimension(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                                int lineFont, int lineWeight, double arcCenterX, double arcCenterY,
                                KIVOIGES_GeneralNoteEnt* genNote, KIVOIGES_LeaderEnt* firstLeader,
                                KIVOIGES_LeaderEnt* secondLeader);
    KIVOIGES_ArcCentreDimension(const KIVOIGES_ArcCentreDimension& other);
    KIVOIGES_ArcCentreDimension& operator=(const KIVOIGES_ArcCentreDimension& other);
    bool operator==(const KIVOIGES_ArcCentreDimension& other) const;
    ~KIVOIGES_ArcCentreDimension() override;

    double getArcCenterX() const { return m_arcCenterX; }
    double getArcCenterY() const { return m_arcCenterY; }
    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_LeaderEnt* getFirstLeader() const { return m_firstLeader; }
    const KIVOIGES_LeaderEnt* getSecondLeader() const { return m_secondLeader; }

private:
    double m_arcCenterX;
    double m_arcCenterY;
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_LeaderEnt* m_firstLeader;
    KIVOIGES_LeaderEnt* m_secondLeader;
};

// Both kinds are built in the library (iges_record_dimensions.cpp).
extern template class KIVOIGES_ArcCentreDimension<206>;
extern template class KIVOIGES_ArcCentreDimension<222>;

class KIVOIGES_DiameterDimensionEnt : public KIVOIGES_ArcCentreDimension<206> {
public:
    using KIVOIGES_ArcCentreDimension<206>::KIVOIGES_ArcCentreDimension;
    KIVOIGES_DiameterDimensionEnt() = default;
};

class KIVOIGES_LinearDimensionEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_LinearDimensionEnt();
    // The leaders before the witnesses.
    KIVOIGES_LinearDimensionEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                                int lineFont, int lineWeight, KIVOIGES_GeneralNoteEnt* genNote,
                                KIVOIGES_LeaderEnt* firstLeader, KIVOIGES_LeaderEnt* secondLeader,
                                KIVOIGES_WitnessLineEnt* firstWitness, KIVOIGES_WitnessLineEnt* secondWitness);
    KIVOIGES_LinearDimensionEnt(const KIVOIGES_LinearDimensionEnt& other);
    KIVOIGES_LinearDimensionEnt& operator=(const KIVOIGES_LinearDimensionEnt& other);
    bool operator==(const KIVOIGES_LinearDimensionEnt& other) const;
    ~KIVOIGES_LinearDimensionEnt() override;

    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_LeaderEnt* getFirstLeader() const { return m_firstLeader; }
    const KIVOIGES_LeaderEnt* getSecondLeader() const { return m_secondLeader; }
    const KIVOIGES_WitnessLineEnt* getFirstWitness() const { return m_firstWitness; }
    const KIVOIGES_WitnessLineEnt* getSecondWitness() const { return m_secondWitness; }

private:
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_LeaderEnt* m_firstLeader;
    KIVOIGES_LeaderEnt* m_secondLeader;
    KIVOIGES_WitnessLineEnt* m_firstWitness;
    KIVOIGES_WitnessLineEnt* m_secondWitness;
};

class KIVOIGES_OrdinateDimensionEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_OrdinateDimensionEnt();
    KIVOIGES_OrdinateDimensionEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                  short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                                  int lineFont, int lineWeight, KIVOIGES_GeneralNoteEnt* genNote,
                                  KIVOIGES_LeaderEnt* leader, KIVOIGES_WitnessLineEnt* witness);
    KIVOIGES_OrdinateDimensionEnt(const KIVOIGES_OrdinateDimensionEnt& other);
    KIVOIGES_OrdinateDimensionEnt& operator=(const KIVOIGES_OrdinateDimensionEnt& other);
    bool operator==(const KIVOIGES_OrdinateDimensionEnt& other) const;
    ~KIVOIGES_OrdinateDimensionEnt() override;

    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_LeaderEnt* getLeader() const { return m_leader; }
    const KIVOIGES_WitnessLineEnt* getWitness() const { return m_witness; }

private:
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_LeaderEnt* m_leader;
    KIVOIGES_WitnessLineEnt* m_witness;
};

class KIVOIGES_PointDimensionEnt : public KIVOIGES_EntInfo {
public:
    KIVOIGES_PointDimensionEnt();
    // The curve text is the Parameter Data text of the measured geometry.
    KIVOIGES_PointDimensionEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                               short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                               int lineFont, int lineWeight, KIVOIGES_GeneralNoteEnt* genNote,
                               KIVOIGES_LeaderEnt* leader, const char* curve);
    KIVOIGES_PointDimensionEnt(const KIVOIGES_PointDimensionEnt& other);
    KIVOIGES_PointDimensionEnt& operator=(const KIVOIGES_PointDimensionEnt& other);
    bool operator==(const KIVOIGES_PointDimensionEnt& other) const;
    ~KIVOIGES_PointDimensionEnt() override;

    const KIVOIGES_GeneralNoteEnt* getGenNote() const { return m_genNote; }
    const KIVOIGES_LeaderEnt* getLeader() const { return m_leader; }
    const wchar_t* getCurve() const { return m_curve; }

private:
    KIVOIGES_GeneralNoteEnt* m_genNote;
    KIVOIGES_LeaderEnt* m_leader;
    wchar_t* m_curve;
};

class KIVOIGES_RadiusDimensionEnt : public KIVOIGES_ArcCentreDimension<222> {
public:
    using KIVOIGES_ArcCentreDimension<222>::KIVOIGES_ArcCentreDimension;
    KIVOIGES_RadiusDimensionEnt() = default;
};
