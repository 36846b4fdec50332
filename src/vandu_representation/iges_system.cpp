/*
 * Holds the single definition of the static engine object.
 */
#include "vandu_representation/iges_system.h"

IGES_System IGES_System::Instance;
