// The output of a write by path. The path is followed through its symbolic
// links to the file it names (the target), which a write replaces and the
// links keep naming. A regular target (or a new one) is written beside it
// under a name of its own (the target's name and a mark, or the mark alone
// where the target's name leaves no room) that takes the target's name only
// when the write finished it, so a failed or aborted write leaves no partial
// file and an older file whole. A target whose folder takes no new name is
// written to an unnamed temporary file and copied into the target once
// whole; anything else (a device, a pipe) is written in place.
#pragma once

#include <cstdio>
#include <string>

// Why a write by path to `path` is refused, in the system's words, or ""
// when it may go ahead: "cannot write PATH: REASON" for a target that is
// there (a folder; a file that may not be written, also one no write
// permission bit allows, which not even the superuser's write replaces),
// "cannot create PATH: REASON" for a new one (its folder missing, not a
// folder, or not writable), "cannot follow PATH: REASON" for links that
// lead nowhere a file can be (a loop). Nothing is created or changed.
std::string iges_output_refusal(const char* path);

class iges_output_file {
public:
    // Opens the output of `path` (null: nothing is opened); a refused target
    // is not opened, and why is kept.
    explicit iges_output_file(const char* path);
    // Closes the file; removes what was written unless it was kept.
    ~iges_output_file();
    iges_output_file(const iges_output_file&) = delete;
    iges_output_file& operator=(const iges_output_file&) = delete;

    FILE* get() const { return m_file; }
    // Closes the file and gives it the target's name; false, and nothing
    // kept, when the close lost data or the name could not be taken.
    bool keep();
    // Why the output was not opened or not kept, in the form of
    // iges_output_refusal; "" when nothing failed.
    const std::string& failure() const { return m_failure; }
    // Records the system error `error` of a write to the open file as its
    // failure (a device that is full).
    void writeFailed(int error);

private:
    // Copies the file written aside into the target; false with errno set.
    bool copyIn();

    const char* m_path;
    std::string m_target;     // the file the path names, its links followed
    std::string m_temporary;  // the name written under, when not the target itself
    std::string m_failure;
    FILE* m_file = nullptr;
    bool m_copiedIn = false;  // written aside, copied into the target when kept
    bool m_kept = false;
};
