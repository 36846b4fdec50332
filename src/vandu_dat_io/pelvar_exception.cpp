#include "vandu_dat_io/pelvar_exception.h"

#include <cstdarg>

#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

pelvarException::pelvarException(int id, int withArguments, ...) {
    if (withArguments) {
        va_list args;
        va_start(args, withArguments);
        pelvar_MesgMgr::PrintMesg(args, id);
        va_end(args);
    } else {
        pelvar_MesgMgr::PrintMesgWithoutArgs(id);
    }
    m_Mesg = pelvar_MesgMgr::GetLastMesg();
    announce();
}

pelvarException::~pelvarException() = default;

void pelvarException::announce() {
    IGES_System::Instance.getSink() << m_Mesg.m_MesgString << KIVOStreamFormatter::endl;
}
