// The process-wide state that a read of a file leaves behind: the sending
// system and tolerances, the unit, line-end length and Start text of the file
// read, the read counters and the copious-data switch. A read nested in
// another one (the file an external reference names) changes all of it; the
// outer read must go on with its own.
#pragma once

#include <string>

#include "vandu_engine/iges_kept_values.h"

// Saves that state when made and puts it back when destroyed, whatever way
// the nested read ends (an exception included).
class iges_saved_read_state {
public:
    iges_saved_read_state();
    ~iges_saved_read_state();
    iges_saved_read_state(const iges_saved_read_state&) = delete;
    iges_saved_read_state& operator=(const iges_saved_read_state&) = delete;

private:
    IGES_KeptValues m_values;
    bool m_hasStartText;
    std::string m_startText;
};
