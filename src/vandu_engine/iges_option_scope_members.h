// The documents of an option scope: the first to join keeps the options'
// state, the last to leave puts it back (the read and the write scope each
// hold one, over the state of their side).
#pragma once

#include <algorithm>
#include <vector>

class IGES_OptionScopeMembers {
public:
    // Whether `document` opens the scope; joining twice, or with null, is
    // nothing.
    bool join(const void* document) {
        if (!document || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end()) return false;
        m_documents.push_back(document);
        return m_documents.size() == 1;
    }
    // Whether `document` was the last of the scope; one that never joined
    // changes nothing.
    bool leave(const void* document) {
        const auto at = std::find(m_documents.begin(), m_documents.end(), document);
        if (at == m_documents.end()) return false;
        m_documents.erase(at);
        return m_documents.empty();
    }

private:
    std::vector<const void*> m_documents;
};

// A scope over its State, which keep() takes and putBack() puts back: the
// first document to join keeps the state, the last to leave puts it back.
template <class State>
class IGES_OptionScope {
public:
    void join(const void* document) {
        if (m_members.join(document)) m_state.keep();
    }
    void leave(const void* document) {
        if (m_members.leave(document)) m_state.putBack();
    }

private:
    IGES_OptionScopeMembers m_members;
    State m_state;
};
