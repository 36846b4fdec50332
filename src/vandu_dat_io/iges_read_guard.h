// The guard of the read in progress against reference cycles and runaway
// nesting in the file: transform chains, composite members, subfigures and
// external references all read what they refer to while they are being read,
// so a file whose references lead back to an entity already being read would
// recurse without end.
//
// Every such reader opens a scope on (context, id) before it reads what it
// refers to: the context is the scanner of the file (or any object that
// names the file, see context_of), the id the Directory Entry number. A scope
// that finds its key open already is refused (a cycle), and so is one that
// would nest deeper than MaxDepth; the reader then leaves its entity invalid.
// The first scope refused for its depth in a read is reported on the engine's
// sink with its Directory Entry number and that of the outermost entity open
// in the same file, since the cut leaves that root out of the read.
//
// The open keys are process-wide, like the rest of the read state, so the
// read of an external reference nested in another read shares the guard. A
// key is open only while its scope lives, so nothing is left over between
// reads.
#pragma once

#include <string>

class iges_read_guard {
public:
    iges_read_guard() = delete;

    // Deepest nesting of open scopes a read may reach.
    static constexpr int MaxDepth = 200;

    class scope {
    public:
        scope(const void* context, long long id);
        ~scope();
        scope(const scope&) = delete;
        scope& operator=(const scope&) = delete;
        // False when the key was open already or the nesting is too deep:
        // the caller must not read on.
        bool entered() const { return m_entered; }
        // True when a scope refused while this one was open found its key
        // open at this scope or at one outside it that is still on the
        // cycle: this scope's entity refers, through the file, back to itself.
        bool in_cycle() const;

    private:
        const void* m_context;
        long long m_id;
        bool m_entered;
    };

    // Starts the reports of a new read: its first cut for depth is reported.
    static void begin_read();

    // Scopes open now.
    static int depth();
    static bool is_open(const void* context, long long id);
    // Scopes refused so far. A reader compares the count before and after it
    // reads what it refers to, to learn whether a cycle was cut inside.
    static long refused();
    // A context standing for a text (a file name): the same pointer for
    // equal texts, for as long as the process runs.
    static const void* context_of(const std::string& text);
};
