// The general note entity 212 and its text strings: each string with its
// box, font, angles, flags, start point and text, as read. A note is read
// only from a file being read (for the host's note hook, or as the note of a
// dimension, label or symbol); it is never written or converted.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_annotation_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

KIVO_DECLARE_HANDLE(iges_generaltext);
KIVO_DECLARE_HANDLE(iges_generalnote_212);

// One text string of a note. Its character count is the length of its text
// whenever it has one (the file's NC is not used).
class iges_generaltext : public KIVOReferenceCount {
public:
    // Font code 1, every other number 0, the unset start point, no text.
    iges_generaltext();
    // A copy of `text` (none for null); the count is its length, 0 without.
    iges_generaltext(double boxWidth, double boxHeight, int fontCode, double slantAngle, double rotationAngle,
                     int mirrorFlag, int rotateFlag, const iges_genpoint3& startPoint, const char* text);
    // Every value and a text of its own (count recomputed from it); without
    // a text the count is copied.
    iges_generaltext(const iges_generaltext& other);
    // Nothing when the two compare equal; otherwise as the copy.
    iges_generaltext& operator=(const iges_generaltext& other);
    // The numbers, the start point and the identity of the text (the same
    // pointer, or both null); the characters are not compared.
    bool operator==(const iges_generaltext& other) const;
    ~iges_generaltext() override;

    int getNumChars() const { return numChars; }
    double getBoxWidth() const { return boxWidth; }
    double getBoxHeight() const { return boxHeight; }
    // A negative code (the pointer form of the standard) as read.
    int getFontCode() const { return fontCode; }
    double getSlantAngle() const { return slantAngle; }
    double getRotationAngle() const { return rotationAngle; }
    int getMirrorFlag() const { return mirrorFlag; }
    int getRotateFlag() const { return rotateFlag; }
    const iges_genpoint3& getStartPoint() const { return startPoint; }
    // The 8-bit text as read, zero-terminated; null when there is none.
    const char* getText() const { return text; }

private:
    void copyFrom(const iges_generaltext& other);

    int numChars;
    double boxWidth;
    double boxHeight;
    int fontCode;
    double slantAngle;
    double rotationAngle;
    int mirrorFlag;
    int rotateFlag;
    iges_genpoint3 startPoint;
    char* text;
};

class iges_generalnote_212 : public iges_annotation_entity {
public:
    // Reads the note at `DE`. Unreadable Parameter Data gives a note of no
    // strings; the note is invalid only when `DE` names no 212 entry or its
    // transform chain leads back into itself. An independent note is a root.
    iges_generalnote_212(int DE, iges_scan& scan);
    ~iges_generalnote_212() override;

    int entity_id() const override { return 212; }

    // A copy of text string `index`; the default string (font code 1, no
    // text, unset start point) for an index outside the strings held.
    iges_generaltext getTextString(int index) const;
    iges_generaltext operator[](int index) const { return getTextString(index); }

    // NS as read (0 when the record cannot be read).
    int stringCount;
    // The strings held, in parameter order: NS of them, or as many as the
    // record's parameters allow.
    KIVODynamicArray<iges_generaltext> textStrings;
};

// The note at `DE` built anew for one holder; null unless `DE` names a 212
// entry of the Directory Entry section.
iges_generalnote_212Handle new_iges_generalnote_212(int DE, iges_scan& scan);
