// Read and write ticks: every tenth Directory Entry read (or root written)
// marks a step of the document's "ReadPhase" (or "WritePhase") observable,
// whose maximum is the number of entries (or roots).
#pragma once

class IGES_FileProgressUpdate {
public:
    IGES_FileProgressUpdate() = delete;

    // Ticks since the document's last reset (it sets them to 0 before it
    // loads or saves a file).
    static int readCount;
    static int writeCount;

    // One tick. On the 1st, 11th, 21st ... call, `setDone` of the phase with
    // the count of ticks before this one.
    static void readUpdate();
    static void writeUpdate();
    // The number of ticks a read (Directory Entries) or a write (roots)
    // will make: the phase's maximum, so that a host can show a share.
    static void readTotal(int entries);
    static void writeTotal(int roots);
};
