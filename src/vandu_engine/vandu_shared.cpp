/*
 * Defines the state shared with the host and turns a non-zero abort answer into a thrown
 * exception.
 */
#include "vandu_engine/vandu_shared.h"

#include "vandu_engine/vandu_exception.h"

int vandu_Shared::m_ProgressStatus = 3;
vandu_Mesg_Mngr* vandu_Shared::m_pMesgMngr = nullptr;
vandu_Shared::AbortCallback vandu_Shared::m_AbortCallback = nullptr;

bool vandu_Shared::IsAborted() {
    if (m_AbortCallback && m_AbortCallback() != 0) throw vandu_Exception(-1, 0);
    return false;
}
