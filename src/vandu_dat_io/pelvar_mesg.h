// Numbered messages of the data layer: one process-wide table of messages
// 800 to 934, the last message reported, and the one message callback.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"
#include "vandu_engine/pelvar_mesg_table.h"

// The message manager. All state is static and shared by the whole process;
// objects carry nothing and exist to install the table.
class pelvar_MesgMgr {
public:
    explicit pelvar_MesgMgr(pelvar_MesgCallback callback);
    // Leaves the shared table alone: other users of the process still report
    // through it.
    virtual ~pelvar_MesgMgr();

    // Installs the table and the callback on the first call only; answers 0.
    static int InitDatMesg(pelvar_MesgCallback callback);

    // A copy of the table entry, or the "not found" result (warning 852).
    static pelvarMesg GetMesg(int id);

    // Reports message `id`, formatted with the arguments that follow. Answers 0
    // while the table is not installed, else the callback's result (1 when
    // there is no callback).
    static int PrintMesg(int id, ...);
    // The same with an argument list the caller has started; does not test
    // whether the table is installed.
    static int PrintMesg(va_list args, int id);
    // Hands `m` to the callback unchanged; the last message stays.
    static int PrintMesg(const pelvarMesg& m);
    // Reports message `id` for a caller that has no arguments to give: as
    // PrintMesg(id), but a text with placeholders is delivered as it stands
    // instead of reading arguments that were never passed.
    static int PrintMesgWithoutArgs(int id);

    static pelvarMesg GetLastMesg();
    static int GetLastMesgId();

    // 0 on success; the last message identifier after reporting 850 when the
    // file cannot be opened or written.
    static int WriteDatMesgToFile(Gk_String path);
    // Replaces table texts by those of a message file. A text whose printf
    // conversions differ from the built-in text's (in number or kind) is
    // refused and the built-in text stays.
    static int ReadDatMesgFromFile(Gk_String path);

    static bool IsInitialized() { return isInitialized != 0; }
    // Back to the state of a freshly loaded library: no table, no callback,
    // no last message, no message file; the next InitDatMesg installs again.
    // For test programs, which run many users of the table in one process.
    static void Uninstall();

    // Longest formatted text kept, in characters.
    static constexpr int MaxTextLength = pelvar_mesg_table::MaxTextLength;

private:
    static int report(const pelvarMesg& m, const Gk_String& text);

    static KIVODynamicArray<pelvarMesg> vec_mesg;
    static pelvarMesg last_mesg;
    static pelvar_MesgCallback m_MesgCallback;
    static int isInitialized;
    static int is_first_time;
    static Gk_String m_MesgFileName;
    static FILE* m_pMesgFile;
};
