// The engine object of the translator and its message sink.
#pragma once

#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_engine.h"

// One engine per process, constructed when the library is loaded; its
// component name is "Vandu". The loader entry point starts it and the
// unloader stops it, as often as the host loads and unloads the library.
// Every part of the library writes its warnings and failures to the engine's
// sink as text lines: the text, then the sink's end-of-line object.
class IGES_System : public Gk_Engine {
public:
    static IGES_System Instance;

    ~IGES_System() override;

    IGES_System(const IGES_System&) = delete;
    IGES_System& operator=(const IGES_System&) = delete;

    // Kept for the host; the library gives it no meaning.
    void setAmbient(bool ambient) override { m_ambient = ambient; }
    bool isAmbient() const noexcept { return m_ambient; }

    // The progress phases on a start that finds the engine stopped, then the
    // option document's registrations and defaults on every start.
    void startEngine() override;
    // Frees the Start-section text of the last read on every stop. At the
    // last stop the owned output stream, if any, is deleted and the sink
    // left without a stream. A stop of an engine that is not started changes
    // no count, so the next start still registers the phases.
    void stopEngine() override;

    // Starts minus stops, never below 0.
    int startCount() const noexcept { return m_startCount; }

    // The message sink. It has no output stream until the host installs one;
    // the lines written are kept and can be read back.
    KIVOStreamFormatter& getSink() noexcept { return m_sink; }

    // Hands the engine an output stream to own: the sink writes to it until
    // the last stop, which deletes it. A stream owned before is deleted.
    void adoptOutputStream(KIVOOutputStream* stream);
    KIVOOutputStream* ownedOutputStream() const noexcept { return m_ownedStream; }

private:
    IGES_System();

    void releaseOwnedStream();

    int m_startCount = 0;
    bool m_ambient = false;
    KIVOStreamFormatter m_sink;
    KIVOOutputStream* m_ownedStream = nullptr;
};
