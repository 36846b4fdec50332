#include "vandu/iges_entry_points.h"

#include "kivo/document/kivo_architecture.h"
#include "vandu_representation/iges_system.h"

extern "C" int KIVOIgesLoader() {
    IGES_System::Instance.startEngine();
    KIVOArchitecture_fct = KIVOArchitecture_fctBackup;
    return 0;
}

extern "C" int KIVOIgesUnloader() {
    IGES_System::Instance.stopEngine();
    return 0;
}
