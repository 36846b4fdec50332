// The user's options of a translation, mapped onto the option document, the
// data layer's masks and header texts, and the options of the other side.
//
// Static operations only; nothing is kept here. An option the user did not
// give, or gave in a type that cannot be read as the one asked, changes
// nothing (a bool and an int stand for each other).
#pragma once

#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_result.h"

class KIVOExportRepresentation;
class KIVOImportRepresentation;
class IGES_DocumentTag;

class KIVOIgesOptionsManager {
public:
    KIVOIgesOptionsManager() = delete;

    // Reading an IGES file: the read flags, flavour, healing and copious
    // options, then both entity masks, which every call replaces (an absent
    // or empty mask text clears that mask). `rep` must not be null. 0.
    static KIVRResult HandleReadUserOptionsForKIVOIGES(KIVOExportRepresentation* rep);
    // The read options that the reader document holds for its own read:
    // "ReleaseGeometryAfterRead" (bool) asks it to give up its solids'
    // B-spline arrays once their bodies stand (askGeometryRelease); absent,
    // the request is withdrawn.
    static void HandleReadDocumentOptions(KIVOExportRepresentation& rep, IGES_DocumentTag& document);
    // What the target of a read from IGES needs: repair, sewing and
    // tolerance options; with the read processor "BELM" also the kernel's
    // tolerance and zero. 0.
    static KIVRResult HandleReadOptionsForTargetSystem(KIVOOptions& options);

    // Writing an IGES file: output types, flavour, spline and curve
    // preferences, the header and Start texts and the write unit.
    // KIVR_MISSING for a null `rep` (nothing changed), else 0.
    static KIVRResult HandleWriteUserOptionsForKIVOIGES(KIVOImportRepresentation* rep);
    // Five options of the source of a write, set where the source offers
    // them. KIVR_UNSUPPORTED for a null `rep`, else 0.
    static KIVRResult HandleWriteOptionsForTargetSystem(KIVOExportRepresentation* rep);

    // A mask text: blanks and commas separate tokens; "T" and "F" set the
    // inclusive flag (each one character); a token that is an integer is
    // appended, any other token is skipped. `count` receives the number of
    // values; when it is above 0, `values` receives a new array (delete[])
    // of them, else it is left alone. A null text gives no value.
    static void parseInputString(const char* text, bool& inclusive, int& count, int*& values);
};
