/*
 * Collects reported messages in one process-wide list, filled by the callback that
 * recordMessages() installs and read by the query functions.
 */
#include "support/mesg_recorder.h"

namespace vandu_test {

namespace {

std::vector<pelvarMesg>& store() {
    // Built on first use, so it exists whenever the callback runs.
    static std::vector<pelvarMesg> messages;
    return messages;
}

int keep(const pelvarMesg& m) {
    store().push_back(m);
    return 1;
}

}  // namespace

void recordMessages() {
    pelvar_MesgMgr::InitDatMesg(keep);
    // Drops anything reported during the installation itself.
    store().clear();
}

const std::vector<pelvarMesg>& recordedMessages() { return store(); }

void clearMessages() { store().clear(); }

int messageCount(int id) {
    int n = 0;
    for (const pelvarMesg& m : store()) n += m.m_Id == id;
    return n;
}

std::vector<std::string> messageTexts(int id) {
    std::vector<std::string> texts;
    for (const pelvarMesg& m : store())
        if (m.m_Id == id) texts.push_back(m.m_MesgString.str());
    return texts;
}

}  // namespace vandu_test
