/*
 * Open scopes live as keys on one process-wide stack: the constructor of a scope searches it, then
 * either pushes its key or counts a refusal, and the destructor takes the key off again. A refused
 * scope owns no key, so its destructor must leave alone the equal key that an outer scope may
 * hold. The stack has no lock, so reads that share it must not run at the same time.
 */
#include "vandu_dat_io/iges_read_guard.h"

#include <set>
#include <utility>
#include <vector>

#include "vandu_engine/iges_system.h"

namespace {

struct Key {
    const void* context;
    long long id;
    bool inCycle;
};

// The open keys, innermost last. The nesting is bounded by MaxDepth, so a
// linear search is as fast as anything.
std::vector<Key>& openKeys() {
    static std::vector<Key> keys;
    return keys;
}

long g_refused = 0;
bool g_depthReported = false;

// Ids below 1 name a file, not an entity: the readers of files say why
// themselves.
void reportTooDeep(const void* context, long long id) {
    // An id below 1 returns before the flag is set, so the first real entity cut afterwards is
    // still reported.
    if (g_depthReported || id < 1) return;
    g_depthReported = true;
    long long outer = id;
    // The search runs from the outermost key; when no open key shares the context, the entity
    // itself is named.
    for (const Key& k : openKeys())
        if (k.context == context) {
            outer = k.id;
            break;
        }
    IGES_System::Instance.getSink() << "Entity #" << id << " nested deeper than " << iges_read_guard::MaxDepth
                                    << " levels under entity #" << outer << ": not read."
                                    << KIVOStreamFormatter::endl;
}

}  // namespace

iges_read_guard::scope::scope(const void* context, long long id) : m_context(context), m_id(id), m_entered(false) {
    std::vector<Key>& keys = openKeys();
    // Cycles are tested before depth, so a repeated key at full depth is still marked as a cycle.
    // With A, B and C open, a second B marks B and C but not A.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].context == context && keys[i].id == id) {
            // Everything opened from there on leads back here.
            for (size_t j = i; j < keys.size(); ++j) keys[j].inCycle = true;
            ++g_refused;
            return;
        }
    // With 200 scopes open, the 201st is refused.
    if (depth() >= MaxDepth) {
        ++g_refused;
        reportTooDeep(context, id);
        return;
    }
    keys.push_back(Key{context, id, false});
    m_entered = true;
}

iges_read_guard::scope::~scope() {
    if (!m_entered) return;
    std::vector<Key>& keys = openKeys();
    // Keys are unique on the stack, so the first match is this scope's own; it is normally the
    // innermost, found at once.
    for (size_t i = keys.size(); i-- > 0;)
        if (keys[i].context == m_context && keys[i].id == m_id) {
            keys.erase(keys.begin() + static_cast<long>(i));
            break;
        }
}

bool iges_read_guard::scope::in_cycle() const {
    if (!m_entered) return false;
    for (const Key& k : openKeys())
        if (k.context == m_context && k.id == m_id) return k.inCycle;
    return false;
}

void iges_read_guard::begin_read() { g_depthReported = false; }

int iges_read_guard::depth() { return static_cast<int>(openKeys().size()); }

bool iges_read_guard::is_open(const void* context, long long id) {
    for (const Key& k : openKeys())
        if (k.context == context && k.id == id) return true;
    return false;
}

long iges_read_guard::refused() { return g_refused; }

const void* iges_read_guard::context_of(const std::string& text) {
    static std::set<std::string> texts;
    // Set nodes do not move when others are inserted, so the address stays valid, and inserting an
    // equal text yields the element already there.
    return &*texts.insert(text).first;
}
