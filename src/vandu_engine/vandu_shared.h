// What the host reaches into the library through: its abort test and the
// translator layer's message manager. The library sets neither.
#pragma once

class vandu_Mesg_Mngr;

class vandu_Shared {
public:
    // The host's abort test; non-zero means "abort".
    typedef int (*AbortCallback)();

    vandu_Shared() = default;

    // Status word kept for the host; the library neither reads nor writes it.
    static int m_ProgressStatus;
    // The translator's message manager, through which vandu_Exception
    // reports; null until the host installs one, and the host keeps it alive.
    static vandu_Mesg_Mngr* m_pMesgMngr;
    static AbortCallback m_AbortCallback;

    // False when no callback is set or it answers 0; when it answers
    // non-zero, throws vandu_Exception with identifier -1 (the abort message)
    // and does not return. Never answers true.
    static bool IsAborted();
};
