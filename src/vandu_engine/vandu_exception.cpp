/*
 * Reports a numbered message through the installed manager, takes back what the manager recorded
 * as its last message, and writes that text to the engine's sink.
 */
#include "vandu_engine/vandu_exception.h"

#include <cstdarg>

#include "vandu_engine/vandu_mesg.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/vandu_shared.h"

vandu_Exception::vandu_Exception(int id, int withArguments, ...)
    : m_Mesg(pelvarMesg::Informative, 0, "Default Message", 2) {
    if (vandu_Mesg_Mngr* manager = vandu_Shared::m_pMesgMngr) {
        if (withArguments) {
            va_list args;
            va_start(args, withArguments);
            manager->PrintMesg(args, id);
            va_end(args);
        } else {
            manager->PrintMesgWithoutArgs(id);
        }
        // For an identifier the table lacks, this picks up the manager's fallback message, so
        // GetExcepId() answers 0 instead of `id`.
        m_Mesg = manager->GetLastMesg();
    }
    announce();
}

vandu_Exception::~vandu_Exception() = default;

void vandu_Exception::announce() {
    IGES_System::Instance.getSink() << m_Mesg.m_MesgString << KIVOStreamFormatter::endl;
}
