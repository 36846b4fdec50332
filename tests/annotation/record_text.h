// The whole contents of an annotation record as one text: every number, the
// lists, the texts, the colour and transform records and the sub-records,
// "-" for a null part. Two records with equal texts have equal contents,
// which the records' own operator== (identity of owned parts) does not say.
#pragma once

#include <sstream>
#include <string>

#include "vandu/iges_annotation_records.h"

namespace record_text {

// Writes an annotation record as a string, so that a test can compare whole records with one
// string comparison. The overloads named of() each handle one record type: they write the common
// part through info(), then their own fields, and call of() again for owned parts, so one call
// walks the whole tree. Missing parts come out as a bare dash, so callers need not check for null,
// and an empty text comes out as two quotes, which keeps it apart from a null one. Fields are
// written in a fixed order, without which equal records would not give equal strings.
inline std::string narrow(const wchar_t* text) {
    if (!text) return "-";
    std::string out = "\"";
    for (; *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
    return out + "\"";
}

// Writes {1, 2} as " [1,2]" and a null list as " [-]". With a size of zero or less the loop does
// not run, so a default record with size -1 is handled too.
inline void list(std::ostringstream& out, const double* values, int size) {
    out << " [";
    if (!values) out << "-";
    for (int i = 0; values && i < size; ++i) out << (i ? "," : "") << values[i];
    out << "]";
}

inline std::string info(const KIVOIGES_EntInfo& r) {
    std::ostringstream out;
    out << "type=" << r.getEntityId() << " form=" << r.getFormId() << " de=" << r.getDirectoryEntry()
        << " level=" << r.getLevel() << " blank=" << r.getBlankStatus() << " sub=" << r.getSubordEntStatus()
        << " use=" << r.getEntityUseFlag() << " label=" << narrow(r.getEntityLabel())
        << " colour=" << r.getColorNumber() << " font=" << r.getLineFont() << " weight=" << r.getLineWeight();
    // Colour and transform are followed through their pointers and written by value, so two
    // records with separate but equal colour records give the same text.
    if (r.colorInfo) {
        const KIVOIGES_ColorInfo& c = *r.colorInfo;
        out << " rgb=" << c.colorComponents[0] << "," << c.colorComponents[1] << "," << c.colorComponents[2]
            << " name=" << narrow(c.colorName);
    } else {
        out << " rgb=-";
    }
    if (r.transformEnt) {
        out << " xform=" << r.transformEnt->transformForm;
        // The matrix goes out as one run of 16 numbers, row after row: element (1, 2) stands at
        // position 4 * 1 + 2 = 6, counted from 0.
        list(out, &r.transformEnt->elements[0][0], 16);
    } else {
        out << " xform=-";
    }
    return out.str();
}

inline std::string of(const KIVOIGES_LeaderEnt* r) {
    if (!r) return "-";
    std::ostringstream out;
    out << "{leader " << info(*r) << " n=" << r->getNumSeg() << " ah=" << r->getArrowHeight()
        << " aw=" << r->getArrowWidth() << " zt=" << r->getZdepth() << " head=" << r->getArrowHdXcoord() << ","
        << r->getArrowHdYcoord() << " size=" << r->getArraySize();
    // The size is written before the list as well, because it can be 0 or -1 with no list, and the
    // list alone would not show which.
    list(out, r->getTailCoordinatePairList(), r->getArraySize());
    return out.str() + "}";
}

inline std::string of(const KIVOIGES_WitnessLineEnt* r) {
    if (!r) return "-";
    std::ostringstream out;
    out << "{witness " << info(*r) << " ip=" << r->getIntepretationFlag() << " zt=" << r->getZdisplacement()
        << " size=" << r->getArraySize();
    list(out, r->getcoordList(), r->getArraySize());
    return out.str() + "}";
}

// Takes a reference where the other overloads take pointers, since getText returns a text by
// value; there is no null case.
inline std::string of(const KIVOIGES_GeneralText& t) {
    std::ostringstream out;
    out << "(" << t.getNumChar() << " " << t.getBoxWidth() << " " << t.getBoxHeight() << " " << t.getFontCode() << " "
        << t.getSlantAngle() << " " << t.getRotAngle() << " " << t.getMirrorFlag() << " " << t.getIntTextFlag() << " "
        << t.getStartX() << "," << t.getStartY() << "," << t.getZdepth() << " " << narrow(t.getText()) << ")";
    return out.str();
}

inline std::string of(const KIVOIGES_GeneralNoteEnt* r) {
    if (!r) return "-";
    std::ostringstream out;
    out << "{note " << info(*r) << " ns=" << r->getNumTextStrings() << " size=" << r->getArraySize();
    // The array size bounds the loop, not the number of text strings, which is written separately,
    // so a difference between the two shows in the output.
    for (int i = 0; i < r->getArraySize(); ++i) out << " " << of(r->getText(i));
    return out.str() + "}";
}

inline std::string of(const KIVOIGES_AngularDimensionEnt* r) {
    if (!r) return "-";
    std::ostringstream out;
    // The parts follow the order of the constructor arguments: note, witness lines, leaders. The
    // curve and linear overloads write the leaders first.
    out << "{angular " << info(*r) << " vertex=" << r->getVertexXcoord() << "," << r->getVertexYcoord()
        << " radius=" << r->getRadius() << " " << of(r->getGenNote()) << " " << of(r->getFirstWitness()) << " "
        << of(r->getSecondWitness()) << " " << of(r->getFirstLeader()) << " " << of(r->getSecondLeader()) << "}";
    return out.str();
}

inline std::string of(const KIVOIGES_CurveDimensionEnt* r) {
    if (!r) return "-";
    return "{curve " + info(*r) + " " + narrow(r->getFirstCurve()) + " " + narrow(r->getSecondCurve()) + " " +
           of(r->getGenNote()) + " " + of(r->getFirstLeader()) + " " + of(r->getSecondLeader()) + " " +
           of(r->getFirstWitness()) + " " + of(r->getSecondWitness()) + "}";
}

// Serves both dimensions with an arc centre; the type number is deduced from the base class of the
// argument.
template <int Type>
std::string of(const KIVOIGES_ArcCentreDimension<Type>* r) {
    if (!r) return "-";
    std::ostringstream out;
    out << "{arc " << info(*r) << " centre=" << r->getArcCenterX() << "," << r->getArcCenterY() << " "
        << of(r->getGenNote()) << " " << of(r->getFirstLeader()) << " " << of(r->getSecondLeader()) << "}";
    return out.str();
}

inline std::string of(const KIVOIGES_LinearDimensionEnt* r) {
    if (!r) return "-";
    return "{linear " + info(*r) + " " + of(r->getGenNote()) + " " + of(r->getFirstLeader()) + " " +
           of(r->getSecondLeader()) + " " + of(r->getFirstWitness()) + " " + of(r->getSecondWitness()) + "}";
}

inline std::string of(const KIVOIGES_OrdinateDimensionEnt* r) {
    if (!r) return "-";
    return "{ordinate " + info(*r) + " " + of(r->getGenNote()) + " " + of(r->getLeader()) + " " +
           of(r->getWitness()) + "}";
}

inline std::string of(const KIVOIGES_PointDimensionEnt* r) {
    if (!r) return "-";
    // The curve is held as text, not as a record, so it goes through narrow() and appears in
    // quotes.
    return "{point " + info(*r) + " " + of(r->getGenNote()) + " " + of(r->getLeader()) + " " +
           narrow(r->getCurve()) + "}";
}

inline std::string of(const KIVOIGES_DiameterDimensionEnt* r) {
    // The cast selects the template above. Without it the call would match this same overload
    // again and never end. A null pointer stays null through the cast and comes out as a dash.
    return of(static_cast<const KIVOIGES_ArcCentreDimension<206>*>(r));
}
inline std::string of(const KIVOIGES_RadiusDimensionEnt* r) {
    return of(static_cast<const KIVOIGES_ArcCentreDimension<222>*>(r));
}

}  // namespace record_text
