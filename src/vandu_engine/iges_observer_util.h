// The engine's seven progress phases: observables of the framework's
// observable document, registered when the engine first starts and advanced
// by the code that does the work (set the number of items, mark items done,
// declare the phase over).
#pragma once

#include "kivo/base/kivo_progress.h"

class IGES_ObserverUtil {
public:
    IGES_ObserverUtil() = delete;

    // Empty (taking every call, doing nothing) until initialize.
    static Gk_ObsWraper IgesReadPhase;                         // the document's load of a file
    static Gk_ObsWraper IgesFacesTranslationPhase;             // shells and faces of solids written
    static Gk_ObsWraper IgesEdgesTranslationPhase;             // edges of solids written
    static Gk_ObsWraper IgesVerticesTranslationPhase;          // vertices of solids written
    static Gk_ObsWraper IgesFaceEdgeVerticesTranslationPhase;  // sheets written
    static Gk_ObsWraper IgesEdgeVerticesTranslationPhase;      // wires written
    static Gk_ObsWraper IgesWritePhase;                        // the document's save

    // Registers the seven phases (observer type 3) under their option names,
    // in the order above, and keeps the wrappers. Run again, it takes the
    // wrappers of the same observables.
    static void initialize();
};
