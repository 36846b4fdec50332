// Hooks of the document library that a plug-in sets or copies when it is
// loaded: the architecture hook and the control panel's read-unit callback.
#pragma once

#include "kivo/base/gk_unit.h"

using KIVOArchitectureFunction = int (*)(void);

// The active architecture hook: null until a plug-in's loader copies the
// backup into it.
extern KIVOArchitectureFunction KIVOArchitecture_fct;
// Set when the framework is loaded to a function answering the width of a
// pointer in bits.
extern KIVOArchitectureFunction KIVOArchitecture_fctBackup;

class KIVOUtlControlPanel {
public:
    // Told the unit of a file being read; null when the host set none.
    using ReadUnitCallback = void (*)(KIVOUnit);
    static ReadUnitCallback readUnitCallback;
};
