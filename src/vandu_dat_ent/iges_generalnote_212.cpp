/*
 * Reads a general note into a list of text strings, each of which owns its characters. The note's
 * constructor walks the parameter record with a moving index, because the place of one string
 * depends on the text of the string before it. The strings are value objects: adding one to the
 * list or returning one from getTextString copies its text, and the destructor frees that copy.
 * The factory function at the end checks the entry type before it builds a note.
 */
#include "vandu_dat_ent/iges_generalnote_212.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

// The terminator is copied with the text. The array comes from new[], which the delete[] in
// copyFrom and in the destructor relies on.
char* copyText(const char* text) {
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* out = new char[length + 1];
    std::memcpy(out, text, length + 1);
    return out;
}

// The parameters of one text string after its NC: WT, HT, FC, SL, A, M, VH,
// XS, YS, ZS, then the text.
constexpr int kTextOffset = 11;

}  // namespace

// ---- iges_generaltext ----

iges_generaltext::iges_generaltext()
    : numChars(0),
      boxWidth(0.0),
      boxHeight(0.0),
      fontCode(1),
      slantAngle(0.0),
      rotationAngle(0.0),
      mirrorFlag(0),
      rotateFlag(0),
      text(nullptr) {}

iges_generaltext::iges_generaltext(double boxWidth_, double boxHeight_, int fontCode_, double slantAngle_,
                                   double rotationAngle_, int mirrorFlag_, int rotateFlag_,
                                   const iges_genpoint3& startPoint_, const char* text_)
    : numChars(text_ ? static_cast<int>(std::strlen(text_)) : 0),
      boxWidth(boxWidth_),
      boxHeight(boxHeight_),
      fontCode(fontCode_),
      slantAngle(slantAngle_),
      rotationAngle(rotationAngle_),
      mirrorFlag(mirrorFlag_),
      rotateFlag(rotateFlag_),
      startPoint(startPoint_),
      text(copyText(text_)) {}

// `text` must start as null because copyFrom deletes the old one. The reference count base is
// built fresh, so the copy does not take over the holders of `other`.
iges_generaltext::iges_generaltext(const iges_generaltext& other) : KIVOReferenceCount(), text(nullptr) {
    copyFrom(other);
}

// Strings with the same characters in different arrays compare unequal and are simply copied
// again.
iges_generaltext& iges_generaltext::operator=(const iges_generaltext& other) {
    if (!(*this == other)) copyFrom(other);
    return *this;
}

// Since every string with a text owns its array, a copy of such a string does not equal its
// source. Two separate strings can be equal only when neither has a text. The numbers are compared
// exactly, without a tolerance.
bool iges_generaltext::operator==(const iges_generaltext& other) const {
    return numChars == other.numChars && boxWidth == other.boxWidth && boxHeight == other.boxHeight &&
           fontCode == other.fontCode && slantAngle == other.slantAngle && rotationAngle == other.rotationAngle &&
           mirrorFlag == other.mirrorFlag && rotateFlag == other.rotateFlag && startPoint.x() == other.startPoint.x() &&
           startPoint.y() == other.startPoint.y() && startPoint.z() == other.startPoint.z() && text == other.text;
}

iges_generaltext::~iges_generaltext() { delete[] text; }

void iges_generaltext::copyFrom(const iges_generaltext& other) {
    boxWidth = other.boxWidth;
    boxHeight = other.boxHeight;
    fontCode = other.fontCode;
    slantAngle = other.slantAngle;
    rotationAngle = other.rotationAngle;
    mirrorFlag = other.mirrorFlag;
    rotateFlag = other.rotateFlag;
    startPoint = other.startPoint;
    // The new text is made before the old one is deleted, so the source is still there if `other`
    // is this very object, and the old text survives if the allocation throws.
    char* copy = copyText(other.text);
    delete[] text;
    text = copy;
    numChars = text ? static_cast<int>(std::strlen(text)) : other.numChars;
}

// ---- iges_generalnote_212 ----

iges_generalnote_212::iges_generalnote_212(int DE, iges_scan& scan)
    : iges_annotation_entity(DE, scan), stringCount(0), textStrings(10) {
    // The lambda fills the members from the parameters, while the result tells whether the note
    // itself is valid; a note may be valid and hold no strings.
    const bool valid = read_entity(212, scan, Record::Optional, [this](iges_parbuf& parameters) {
        stringCount = parameters.get_int(1);
        // Twelve parameters a string at the least: no more strings than
        // those that begin in the record, and one more whose parameters are
        // all missing.
        const int parameterCount = parameters.GetParameterCount();
        // Limits the reserve and the loop by the size of the record instead of trusting the count:
        // 25 parameters allow 25 / 12 + 1 = 3 strings even if the count says 1000. A count of zero
        // or less gives none, though stringCount keeps it as read.
        const int present = stringCount <= 0 ? 0 : std::min(stringCount, parameterCount / 12 + 1);
        textStrings.Reserve(present);
        std::string text;
        // `b` is the index of a string's NC. Parameter 1 is the string count, so the first string
        // has its NC at 2 and its text at 2 + 11 = 13.
        for (int i = 0, b = 2; i < present; ++i) {
            // NC is read and not used: the count is the length of the text.
            const double boxWidth = parameters.get_double(b + 1);
            const double boxHeight = parameters.get_double(b + 2);
            const int fontCode = parameters.get_int(b + 3);
            const double slant = parameters.get_double(b + 4);
            const double rotation = parameters.get_double(b + 5);
            const int mirror = parameters.get_int(b + 6);
            const int rotate = parameters.get_int(b + 7);
            const iges_genpoint3 start(parameters.get_double(b + 8), parameters.get_double(b + 9),
                                       parameters.get_double(b + 10));
            // A text that cannot be read does not end the loop: the string is kept with its box,
            // font and angles, so later strings keep their index. `text` is reused between rounds,
            // and this also replaces what the last one left.
            if (!parameters.get_hollerith_text(b + kTextOffset, text)) text = "Unknown";
            // Passing c_str() means that a zero byte inside the text ends it, and the character
            // count stops there too.
            textStrings.Add(iges_generaltext(boxWidth, boxHeight, fontCode, slant, rotation, mirror, rotate, start,
                                             text.c_str()));
            // The next string begins after every delimiter this text holds.
            b = parameters.parameter_after_string(b + kTextOffset);
        }
    });
    if (valid && independent()) set_root(1);
}

iges_generalnote_212::~iges_generalnote_212() = default;

iges_generaltext iges_generalnote_212::getTextString(int index) const {
    if (index < 0 || index >= textStrings.Count()) return iges_generaltext();
    // Returned by value with its own text, so it stays usable after the note is gone.
    return textStrings[index];
}

iges_generalnote_212Handle new_iges_generalnote_212(int DE, iges_scan& scan) {
    if (factory_entry_type(DE, scan) != 212) return iges_generalnote_212Handle();
    return iges_generalnote_212Handle(new iges_generalnote_212(DE, scan));
}
