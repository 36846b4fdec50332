// The translator layer's exception: a numbered message of the translator's
// table, reported through the manager that vandu_Shared::m_pMesgMngr holds.
// Deliberately not a std::exception, like the framework's abort exception:
// handlers that catch std::exception must not swallow it.
#pragma once

#include "vandu_engine/pelvar_mesg_table.h"

class vandu_Exception {
public:
    // `withArguments` is the flag, a named parameter so that a thrower
    // cannot leave it out: non-zero, the arguments after it fill the
    // placeholders of the message text; zero, nothing more is read and a
    // text with placeholders keeps them. Reports the message, keeps the
    // manager's last message and writes its text as one line to the engine's
    // sink. With no manager installed the exception carries the default
    // message (type 2, identifier 0, layer 2, "Default Message").
    vandu_Exception(int id, int withArguments, ...);
    ~vandu_Exception();

    // The message text, valid while the exception lives.
    const char* what() const { return m_Mesg.m_MesgString.c_str(); }
    int GetExcepId() const { return m_Mesg.m_Id; }
    // The whole message: type, identifier, layer and text.
    const pelvarMesg& GetMesg() const { return m_Mesg; }

private:
    void announce();

    pelvarMesg m_Mesg;
};
