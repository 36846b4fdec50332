#include "vandu/vandu_version.h"

extern "C" const char* vandu_iges_version() { return "0.1.0"; }
