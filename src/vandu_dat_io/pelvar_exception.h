// The data layer's exception: a numbered message of the data layer's table
// (pelvar_MesgMgr). Thrown nowhere in the library; it is there for hosts.
// Not a std::exception, for the same reason as vandu_Exception.
#pragma once

#include "vandu_engine/pelvar_mesg_table.h"

class pelvarException {
public:
    // `withArguments` is the flag: non-zero, the arguments after it
    // fill the placeholders and the message is reported even before the
    // table is installed; zero, nothing more is read and the report is
    // silent until the table is installed. The exception carries the data
    // layer's last message afterwards and writes its text as one line to the
    // engine's sink.
    pelvarException(int id, int withArguments, ...);
    virtual ~pelvarException();

    // The message text, valid while the exception lives.
    const char* what() const { return m_Mesg.m_MesgString.c_str(); }
    // The whole message: type, identifier, layer and text.
    const pelvarMesg& GetMesg() const { return m_Mesg; }

private:
    void announce();

    pelvarMesg m_Mesg;
};
