/*
 * Implements the leader, the witness line and the note with its text pieces, which are the parts
 * that dimension records own and copy. Leader, witness line and note each keep an array of their
 * own with its length in m_arraySize, filled from the caller's array and duplicated on copying.
 * The text pieces of a note each own their wide text and derive the character count from it.
 * Readers of an array have to go by m_arraySize, as m_numSeg and m_numTextStrings are stored
 * unchecked.
 */
#include <cstddef>

#include "vandu/iges_annotation_records.h"
#include "vandu_annotation/iges_record_parts.h"

using namespace iges_record_parts;

// ---- KIVOIGES_LeaderEnt ----

KIVOIGES_LeaderEnt::KIVOIGES_LeaderEnt()
    : m_numSeg(-1),
      m_arrowHeight(-1.0),
      m_arrowWidth(-1.0),
      m_zDepth(-1.0),
      m_headX(-1.0),
      m_headY(-1.0),
      m_arraySize(-1),
      m_coords(nullptr) {}

// coords is copied, so the caller keeps its array, which must hold arraySize doubles. With null
// coords and an arraySize of 4 the record gets four zeros; with 0 or less m_coords is null while
// m_arraySize keeps the value passed.
KIVOIGES_LeaderEnt::KIVOIGES_LeaderEnt(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                       short subordEntStatus, short entityUseFlag, const char* label,
                                       int colorNumber, int lineFont, int lineWeight, int numSeg,
                                       double arrowHeight, double arrowWidth, double zDepth, double headX,
                                       double headY, int arraySize, const double* coords)
    : KIVOIGES_EntInfo(entityId, formId, directoryEntry, level, blankStatus, subordEntStatus, entityUseFlag, label,
                       colorNumber, lineFont, lineWeight),
      m_numSeg(numSeg),
      m_arrowHeight(arrowHeight),
      m_arrowWidth(arrowWidth),
      m_zDepth(zDepth),
      m_headX(headX),
      m_headY(headY),
      m_arraySize(arraySize),
      m_coords(copy_doubles(coords, arraySize)) {}

// The null test keeps a record without coordinates as it is; copy_doubles alone would turn null
// with a positive size into an array of zeros.
KIVOIGES_LeaderEnt::KIVOIGES_LeaderEnt(const KIVOIGES_LeaderEnt& other)
    : KIVOIGES_EntInfo(other),
      m_numSeg(other.m_numSeg),
      m_arrowHeight(other.m_arrowHeight),
      m_arrowWidth(other.m_arrowWidth),
      m_zDepth(other.m_zDepth),
      m_headX(other.m_headX),
      m_headY(other.m_headY),
      m_arraySize(other.m_arraySize),
      m_coords(other.m_coords ? copy_doubles(other.m_coords, other.m_arraySize) : nullptr) {}

KIVOIGES_LeaderEnt& KIVOIGES_LeaderEnt::operator=(const KIVOIGES_LeaderEnt& other) {
    if (*this == other) return *this;
    m_numSeg = other.m_numSeg;
    m_arrowHeight = other.m_arrowHeight;
    m_arrowWidth = other.m_arrowWidth;
    m_zDepth = other.m_zDepth;
    m_headX = other.m_headX;
    m_headY = other.m_headY;
    m_arraySize = other.m_arraySize;
    // The length has to be that of other, since its array is the one being read. m_arraySize and
    // m_coords must change together, because one is the bound of the other.
    retake_doubles(m_coords, other.m_coords, other.m_arraySize);
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

bool KIVOIGES_LeaderEnt::operator==(const KIVOIGES_LeaderEnt& other) const {
    return m_numSeg == other.m_numSeg && m_arrowHeight == other.m_arrowHeight &&
           m_arrowWidth == other.m_arrowWidth && m_zDepth == other.m_zDepth && m_headX == other.m_headX &&
           m_headY == other.m_headY && m_arraySize == other.m_arraySize && m_coords == other.m_coords &&
           KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_LeaderEnt::~KIVOIGES_LeaderEnt() { delete[] m_coords; }

// ---- KIVOIGES_WitnessLineEnt ----

KIVOIGES_WitnessLineEnt::KIVOIGES_WitnessLineEnt()
    : m_interpretationFlag(-1), m_zDisplacement(-1.0), m_arraySize(-1), m_coords(nullptr) {}

// arraySize counts single doubles and not points, because it goes straight to copy_doubles as the
// element count.
KIVOIGES_WitnessLineEnt::KIVOIGES_WitnessLineEnt(int entityId, short formId, int directoryEntry, int level,
                                                 int blankStatus, short subordEntStatus, short entityUseFlag,
                                                 const char* label, int colorNumber, int lineFont, int lineWeight,
                                                 int interpretationFlag, double zDisplacement, int arraySize,
                                                 const double* coords)
    : KIVOIGES_EntInfo(entityId, formId, directoryEntry, level, blankStatus, subordEntStatus, entityUseFlag, label,
                       colorNumber, lineFont, lineWeight),
      m_interpretationFlag(interpretationFlag),
      m_zDisplacement(zDisplacement),
      m_arraySize(arraySize),
      m_coords(copy_doubles(coords, arraySize)) {}

// copy_of and retake call this constructor when a dimension is copied, so a new member must be
// added here or copied dimensions lose it.
KIVOIGES_WitnessLineEnt::KIVOIGES_WitnessLineEnt(const KIVOIGES_WitnessLineEnt& other)
    : KIVOIGES_EntInfo(other),
      m_interpretationFlag(other.m_interpretationFlag),
      m_zDisplacement(other.m_zDisplacement),
      m_arraySize(other.m_arraySize),
      m_coords(other.m_coords ? copy_doubles(other.m_coords, other.m_arraySize) : nullptr) {}

KIVOIGES_WitnessLineEnt::~KIVOIGES_WitnessLineEnt() { delete[] m_coords; }

// ---- KIVOIGES_GeneralText ----

KIVOIGES_GeneralText::KIVOIGES_GeneralText()
    : m_numChar(0),
      m_boxWidth(0.0),
      m_boxHeight(0.0),
      m_fontCode(1),
      m_slantAngle(0.0),
      m_rotAngle(0.0),
      m_mirrorFlag(0),
      m_intTextFlag(0),
      m_startX(0.0),
      m_startY(0.0),
      m_zDepth(0.0),
      m_text(nullptr) {}

// The first argument is unnamed and ignored: the character count comes from the text itself. For
// the text AB m_numChar becomes 2 whatever was passed, and for a null text 0.
KIVOIGES_GeneralText::KIVOIGES_GeneralText(int, double boxWidth, double boxHeight, int fontCode, double slantAngle,
                                           double rotAngle, int mirrorFlag, int intTextFlag, double startX,
                                           double startY, double zDepth, const char* text)
    : m_numChar(0),
      m_boxWidth(boxWidth),
      m_boxHeight(boxHeight),
      m_fontCode(fontCode),
      m_slantAngle(slantAngle),
      m_rotAngle(rotAngle),
      m_mirrorFlag(mirrorFlag),
      m_intTextFlag(intTextFlag),
      m_startX(startX),
      m_startY(startY),
      m_zDepth(zDepth),
      m_text(wide_text(text, false)) {
    m_numChar = wide_length(m_text);
}

// m_text must be null before copyFrom runs, because retake_text deletes the old pointer and would
// otherwise delete an indeterminate one. The other members need no start value, as copyFrom writes
// them all.
KIVOIGES_GeneralText::KIVOIGES_GeneralText(const KIVOIGES_GeneralText& other) : m_text(nullptr) { copyFrom(other); }

KIVOIGES_GeneralText& KIVOIGES_GeneralText::operator=(const KIVOIGES_GeneralText& other) {
    // Texts at different addresses count as different, so two separate objects that each own a
    // text are copied even when the words match.
    if (!(*this == other)) copyFrom(other);
    return *this;
}

bool KIVOIGES_GeneralText::operator==(const KIVOIGES_GeneralText& other) const {
    return m_numChar == other.m_numChar && m_boxWidth == other.m_boxWidth && m_boxHeight == other.m_boxHeight &&
           m_fontCode == other.m_fontCode && m_slantAngle == other.m_slantAngle &&
           m_rotAngle == other.m_rotAngle && m_mirrorFlag == other.m_mirrorFlag &&
           m_intTextFlag == other.m_intTextFlag && m_startX == other.m_startX && m_startY == other.m_startY &&
           m_zDepth == other.m_zDepth && m_text == other.m_text;
}

KIVOIGES_GeneralText::~KIVOIGES_GeneralText() { delete[] m_text; }

// Serves both the copy constructor and the assignment, and needs m_text to be null or owned on
// entry. A member added to the class has to be copied here as well.
void KIVOIGES_GeneralText::copyFrom(const KIVOIGES_GeneralText& other) {
    m_boxWidth = other.m_boxWidth;
    m_boxHeight = other.m_boxHeight;
    m_fontCode = other.m_fontCode;
    m_slantAngle = other.m_slantAngle;
    m_rotAngle = other.m_rotAngle;
    m_mirrorFlag = other.m_mirrorFlag;
    m_intTextFlag = other.m_intTextFlag;
    m_startX = other.m_startX;
    m_startY = other.m_startY;
    m_zDepth = other.m_zDepth;
    retake_text(m_text, other.m_text);
    // Counted again from the new text instead of copied, so m_numChar fits m_text even if the
    // count in other was changed on its own.
    m_numChar = wide_length(m_text);
}

// ---- KIVOIGES_GeneralNoteEnt ----

namespace {

// `count` text records assigned from `texts` (default ones where `texts` is
// null); null for a count of 0 or less.
KIVOIGES_GeneralText* copy_texts(const KIVOIGES_GeneralText* texts, int count) {
    if (count <= 0) return nullptr;
    KIVOIGES_GeneralText* out = new KIVOIGES_GeneralText[static_cast<size_t>(count)];
    if (texts)
        for (int i = 0; i < count; ++i) out[i] = texts[i];
    return out;
}

}  // namespace

// With a size of -1, getText returns a default text for whatever index it is given.
KIVOIGES_GeneralNoteEnt::KIVOIGES_GeneralNoteEnt() : m_numTextStrings(-1), m_arraySize(-1), m_textArray(nullptr) {}

// texts is copied element by element and must hold arraySize entries unless it is null; the caller
// keeps its own array. numTextStrings is stored without being compared to arraySize.
KIVOIGES_GeneralNoteEnt::KIVOIGES_GeneralNoteEnt(int entityId, short formId, int directoryEntry, int level,
                                                 int blankStatus, short subordEntStatus, short entityUseFlag,
                                                 const char* label, int colorNumber, int lineFont, int lineWeight,
                                                 int numTextStrings, int arraySize,
                                                 const KIVOIGES_GeneralText* texts)
    : KIVOIGES_EntInfo(entityId, formId, directoryEntry, level, blankStatus, subordEntStatus, entityUseFlag, label,
                       colorNumber, lineFont, lineWeight),
      m_numTextStrings(numTextStrings),
      m_arraySize(arraySize),
      m_textArray(copy_texts(texts, arraySize)) {}

KIVOIGES_GeneralNoteEnt::KIVOIGES_GeneralNoteEnt(const KIVOIGES_GeneralNoteEnt& other)
    : KIVOIGES_EntInfo(other),
      m_numTextStrings(other.m_numTextStrings),
      m_arraySize(other.m_arraySize),
      m_textArray(other.m_textArray ? copy_texts(other.m_textArray, other.m_arraySize) : nullptr) {}

KIVOIGES_GeneralNoteEnt& KIVOIGES_GeneralNoteEnt::operator=(const KIVOIGES_GeneralNoteEnt& other) {
    if (*this == other) return *this;
    // The new array is complete before the old one is deleted, so a failed allocation leaves the
    // contents of this note unchanged.
    KIVOIGES_GeneralText* texts = other.m_textArray ? copy_texts(other.m_textArray, other.m_arraySize) : nullptr;
    delete[] m_textArray;
    m_textArray = texts;
    m_numTextStrings = other.m_numTextStrings;
    m_arraySize = other.m_arraySize;
    KIVOIGES_EntInfo::operator=(other);
    return *this;
}

bool KIVOIGES_GeneralNoteEnt::operator==(const KIVOIGES_GeneralNoteEnt& other) const {
    return m_numTextStrings == other.m_numTextStrings && m_arraySize == other.m_arraySize &&
           m_textArray == other.m_textArray && KIVOIGES_EntInfo::operator==(other);
}

KIVOIGES_GeneralNoteEnt::~KIVOIGES_GeneralNoteEnt() { delete[] m_textArray; }

KIVOIGES_GeneralText KIVOIGES_GeneralNoteEnt::getText(int index) const {
    // Indexes start at 0: with an m_arraySize of 2, 0 and 1 give a stored text and 2 gives a
    // default one, which the caller cannot tell from a stored default. The result is a copy, so it
    // stays usable after the note is gone.
    if (index < 0 || index >= m_arraySize || !m_textArray) return KIVOIGES_GeneralText();
    return m_textArray[index];
}
