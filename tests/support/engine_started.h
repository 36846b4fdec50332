// The translator started as a host's start of the plug-in starts it: the
// options registered with their defaults (the loop correction on among
// them) and the phase observers made; stopped when the object goes. A test
// that loads documents the way a host reads them holds one while it loads.
#pragma once

#include "vandu_engine/iges_system.h"

namespace vandu_test {

class EngineStarted {
public:
    EngineStarted() { IGES_System::Instance.startEngine(); }
    ~EngineStarted() { IGES_System::Instance.stopEngine(); }
    EngineStarted(const EngineStarted&) = delete;
    EngineStarted& operator=(const EngineStarted&) = delete;
};

}  // namespace vandu_test
