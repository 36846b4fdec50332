#include "kivo/document/kivo_architecture.h"

#include <climits>

namespace {

int pointerWidthInBits() { return static_cast<int>(sizeof(void*) * CHAR_BIT); }

}  // namespace

KIVOArchitectureFunction KIVOArchitecture_fct = nullptr;
KIVOArchitectureFunction KIVOArchitecture_fctBackup = pointerWidthInBits;

KIVOUtlControlPanel::ReadUnitCallback KIVOUtlControlPanel::readUnitCallback = nullptr;
