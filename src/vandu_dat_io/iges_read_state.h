// The process-wide state that a read of a file leaves behind: the sending
// system and tolerances, the unit, line-end length and Start text of the file
// read, the read counters and the copious-data switch. A read nested in
// another one (the file an external reference names) changes all of it; the
// outer read must go on with its own.
#pragma once

#include <string>

// Saves that state when made and puts it back when destroyed, whatever way
// the nested read ends (an exception included).
class iges_saved_read_state {
public:
    iges_saved_read_state();
    ~iges_saved_read_state();
    iges_saved_read_state(const iges_saved_read_state&) = delete;
    iges_saved_read_state& operator=(const iges_saved_read_state&) = delete;

private:
    double m_sendingVersion;
    int m_receivingSystem;
    int m_sendingSystem;
    int m_unitId;
    double m_surftolerance;
    double m_geomtolerance;
    double m_statedResolution;
    double m_curvetolerance;
    double m_tolerance;

    int m_readUnit;
    int m_eolLength;
    bool m_hasStartText;
    std::string m_startText;
    int m_totalEntities;
    int m_lines;
    int m_linesScanned;
    int m_copiousToMany;
};
