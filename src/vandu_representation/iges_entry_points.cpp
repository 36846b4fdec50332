#include "vandu/iges_entry_points.h"

#include "kivo/document/kivo_architecture.h"
#include "vandu_representation/iges_system.h"
#include "vandu_tplgy/iges_shelltag.h"

extern "C" int KIVOIgesLoader() {
    IGES_System::Instance.startEngine();
    KIVOArchitecture_fct = KIVOArchitecture_fctBackup;
    return 0;
}

extern "C" int KIVOIgesUnloader() {
    IGES_System::Instance.stopEngine();
    // The shell's lookups hold the tags of the last tree built: released
    // with the library's other state.
    IGES_ShellTag::releaseLookups();
    return 0;
}
