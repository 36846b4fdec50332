/*
 * Holds the process's one engine object, counts its starts and stops, and owns at most one output
 * stream for the message sink.
 */
#include "vandu_engine/iges_system.h"

#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"

IGES_System IGES_System::Instance;

IGES_System::IGES_System() : Gk_Engine(Gk_Marker("Vandu")) {}

// A library unloaded without its last stop still frees the stream it owns.
IGES_System::~IGES_System() { releaseOwnedStream(); }

void IGES_System::startEngine() {
    // Tested before the count rises: start, start, stop, start registers the phases once.
    if (m_startCount == 0) IGES_ObserverUtil::initialize();
    ++m_startCount;
    IGES_OptionDoc::initialize();
}

void IGES_System::stopEngine() {
    IGES_OptionDoc::deleteStartSectionStr();
    if (m_startCount > 0) --m_startCount;
    if (m_startCount > 0) return;
    releaseOwnedStream();
}

void IGES_System::adoptOutputStream(KIVOOutputStream* stream) {
    // Without this return, adopting the same stream again would delete it while the sink still
    // writes to it.
    if (stream == m_ownedStream) return;
    KIVOOutputStream* previous = m_ownedStream;
    m_ownedStream = stream;
    // The sink is switched before the old stream is deleted, so it never holds a freed pointer.
    m_sink.installOutputStream(stream);
    delete previous;
}

void IGES_System::releaseOwnedStream() {
    if (!m_ownedStream) return;
    KIVOOutputStream* owned = m_ownedStream;
    m_ownedStream = nullptr;
    m_sink.installOutputStream(nullptr);
    delete owned;
}
