// The engine object of the translator and its message sink.
#pragma once

#include "kivo/base/kivo_stream.h"

// One engine per process, constructed when the library is loaded. Every part
// of the library writes its warnings and failures to the engine's sink as text
// lines: the text, then the sink's end-of-line object.
class IGES_System {
public:
    static IGES_System Instance;

    // The message sink. It has no output stream until the host installs one;
    // the lines written are kept and can be read back.
    KIVOStreamFormatter& getSink() noexcept { return m_sink; }

    IGES_System(const IGES_System&) = delete;
    IGES_System& operator=(const IGES_System&) = delete;

private:
    IGES_System() = default;

    KIVOStreamFormatter m_sink;
};
