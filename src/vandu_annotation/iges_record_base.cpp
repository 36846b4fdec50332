/*
 * Supplies the base values, colour and transform of the annotation records, and the copy functions
 * through which records own their text and numbers. 8-bit text enters through wide_text, is
 * widened by way of KIVOString and is held as a new[] block that the owning record frees with
 * delete[]. Assignment goes through the retake functions, which finish the new copy before they
 * free the old block. Owned text is compared by address and not by content.
 */
#include <cstddef>

#include "kivo/base/gk_string.h"
#include "vandu/iges_annotation_records.h"
#include "vandu_annotation/iges_record_parts.h"

namespace iges_record_parts {

namespace {

// The block holds length + 1 elements because the last one is the closing 0; a text of length 2
// takes 3. The caller owns it and must release it with delete[].
wchar_t* from_string(const KIVOString& text) {
    const int length = text.length();
    wchar_t* out = new wchar_t[static_cast<size_t>(length) + 1];
    for (int i = 0; i < length; ++i) out[i] = text.charAt(i);
    out[length] = 0;
    return out;
}

}  // namespace

wchar_t* wide_text(const char* text, bool emptyIsNull) {
    if (!text || (emptyIsNull && *text == '\0')) return nullptr;
    return from_string(KIVOString(text));
}

wchar_t* wide_copy(const wchar_t* text) { return text ? from_string(KIVOString(text)) : nullptr; }

int wide_length(const wchar_t* text) {
    int length = 0;
    if (text)
        while (text[length] != 0) ++length;
    return length;
}

void retake_text(wchar_t*& mine, const wchar_t* theirs) {
    // The copy comes before the delete because theirs may point at the very block that mine holds;
    // freeing first would leave nothing to read.
    wchar_t* copy = wide_copy(theirs);
    delete[] mine;
    mine = copy;
}

double* copy_doubles(const double* values, int count) {
    if (count <= 0) return nullptr;
    // The trailing () sets each element to 0.0, which is the result when values is null and count
    // is positive.
    double* out = new double[static_cast<size_t>(count)]();
    if (values)
        for (int i = 0; i < count; ++i) out[i] = values[i];
    return out;
}

void retake_doubles(double*& mine, const double* theirs, int count) {
    // A null source must end as null here, while copy_doubles alone would return count zeros for
    // it.
    double* copy = theirs ? copy_doubles(theirs, count) : nullptr;
    delete[] mine;
    mine = copy;
}

}  // namespace iges_record_parts

using namespace iges_record_parts;

// ---- KIVOIGES_EntInfo ----

KIVOIGES_EntInfo::KIVOIGES_EntInfo()
    : transformEnt(nullptr),
      colorInfo(nullptr),
      m_entityId(0),
      m_formId(0),
      m_directoryEntry(0),
      m_level(0),
      m_blankStatus(0),
      m_subordEntStatus(0),
      m_entityUseFlag(0),
      m_entityLabel(nullptr),
      m_colorNumber(0),
      m_lineFont(0),
      m_lineWeight(0) {}

KIVOIGES_EntInfo::KIVOIGES_EntInfo(int entityId, short formId, int directoryEntry, int level, int blankStatus,
                                   short subordEntStatus, short entityUseFlag, const char* label, int colorNumber,
                                   int lineFont, int lineWeight)
    : transformEnt(nullptr),
      colorInfo(nullptr),
      m_entityId(entityId),
      m_formId(formId),
      m_directoryEntry(directoryEntry),
      m_level(level),
      m_blankStatus(blankStatus),
      m_subordEntStatus(subordEntStatus),
      m_entityUseFlag(entityUseFlag),
      m_entityLabel(wide_text(label, true)),
      m_colorNumber(colorNumber),
      m_lineFont(lineFont),
      m_lineWeight(lineWeight) {}

// colorInfo and transformEnt start as null instead of being taken from other: the destructor
// deletes both, so sharing the pointers would free them twice. The label gets a block of its own.
KIVOIGES_EntInfo::KIVOIGES_EntInfo(const KIVOIGES_EntInfo& other)
    : transformEnt(nullptr),
      colorInfo(nullptr),
      m_entityId(other.m_entityId),
      m_formId(other.m_formId),
      m_directoryEntry(other.m_directoryEntry),
      m_level(other.m_level),
      m_blankStatus(other.m_blankStatus),
      m_subordEntStatus(other.m_subordEntStatus),
      m_entityUseFlag(other.m_entityUseFlag),
      m_entityLabel(wide_copy(other.m_entityLabel)),
      m_colorNumber(other.m_colorNumber),
      m_lineFont(other.m_lineFont),
      m_lineWeight(other.m_lineWeight) {}

KIVOIGES_EntInfo& KIVOIGES_EntInfo::operator=(const KIVOIGES_EntInfo& other) {
    // True for the object itself, and also for another record with equal values and no label on
    // either side, where nothing needs copying. colorInfo and transformEnt are neither compared
    // nor assigned, so the target keeps its own.
    if (*this == other) return *this;
    m_entityId = other.m_entityId;
    m_formId = other.m_formId;
    m_directoryEntry = other.m_directoryEntry;
    m_level = other.m_level;
    m_blankStatus = other.m_blankStatus;
    m_subordEntStatus = other.m_subordEntStatus;
    m_entityUseFlag = other.m_entityUseFlag;
    retake_text(m_entityLabel, other.m_entityLabel);
    m_colorNumber = other.m_colorNumber;
    m_lineFont = other.m_lineFont;
    m_lineWeight = other.m_lineWeight;
    return *this;
}

bool KIVOIGES_EntInfo::operator==(const KIVOIGES_EntInfo& other) const {
    return m_entityId == other.m_entityId && m_formId == other.m_formId &&
           m_directoryEntry == other.m_directoryEntry && m_level == other.m_level &&
           m_blankStatus == other.m_blankStatus && m_subordEntStatus == other.m_subordEntStatus &&
           m_entityUseFlag == other.m_entityUseFlag && m_colorNumber == other.m_colorNumber &&
           m_lineFont == other.m_lineFont && m_lineWeight == other.m_lineWeight &&
           m_entityLabel == other.m_entityLabel;
}

// Frees the colour and transform records too, so whatever is stored in these two pointers must
// come from new and belong to this record alone.
KIVOIGES_EntInfo::~KIVOIGES_EntInfo() {
    delete[] m_entityLabel;
    delete colorInfo;
    delete transformEnt;
}

// ---- KIVOIGES_ColorInfo ----

KIVOIGES_ColorInfo::KIVOIGES_ColorInfo() : colorComponents{-1.0, -1.0, -1.0}, colorName(nullptr) {}

KIVOIGES_ColorInfo::KIVOIGES_ColorInfo(const double* components) : KIVOIGES_ColorInfo(components, nullptr) {}

KIVOIGES_ColorInfo::KIVOIGES_ColorInfo(const double* components, const char* name)
    : colorComponents{-1.0, -1.0, -1.0}, colorName(wide_text(name, true)) {
    // components must hold at least 3 doubles; when it is null the three values stay at -1.0.
    if (components)
        for (int i = 0; i < 3; ++i) colorComponents[i] = components[i];
}

KIVOIGES_ColorInfo::KIVOIGES_ColorInfo(const KIVOIGES_ColorInfo& other)
    : colorComponents{other.colorComponents[0], other.colorComponents[1], other.colorComponents[2]},
      colorName(wide_copy(other.colorName)) {}

KIVOIGES_ColorInfo::~KIVOIGES_ColorInfo() { delete[] colorName; }

// ---- KIVOIGES_TransformEnt ----

KIVOIGES_TransformEnt::KIVOIGES_TransformEnt() : elements{}, transformForm(-1) { elements[3][3] = 1.0; }

KIVOIGES_TransformEnt::KIVOIGES_TransformEnt(const double (*rows)[4]) : elements{}, transformForm(-1) {
    takeRows(rows);
}

KIVOIGES_TransformEnt::KIVOIGES_TransformEnt(const KIVOIGES_TransformEnt& other)
    : elements{}, transformForm(other.transformForm) {
    takeRows(other.elements);
}

// Assigns the matrix only; transformForm keeps the value the target had, while the copy
// constructor takes it over.
KIVOIGES_TransformEnt& KIVOIGES_TransformEnt::operator=(const KIVOIGES_TransformEnt& other) {
    if (this != &other) takeRows(other.elements);
    return *this;
}

KIVOIGES_TransformEnt::~KIVOIGES_TransformEnt() = default;

// Reads three rows of four values and no fourth, since the last row is set to 0, 0, 0, 1 whatever
// the source holds there. A null pointer clears the twelve upper elements, which does not give an
// identity matrix.
void KIVOIGES_TransformEnt::takeRows(const double (*rows)[4]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) elements[r][c] = rows ? rows[r][c] : 0.0;
    elements[3][0] = elements[3][1] = elements[3][2] = 0.0;
    elements[3][3] = 1.0;
}
