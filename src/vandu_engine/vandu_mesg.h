// Numbered messages of the translator layer: a small table of its own, held
// by each manager object, reported to the manager's callback with layer 2.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"
#include "vandu_engine/pelvar_mesg_table.h"

class vandu_Mesg_Mngr {
public:
    // Builds the table and reports 690 to `callback`.
    explicit vandu_Mesg_Mngr(pelvar_MesgCallback callback);
    virtual ~vandu_Mesg_Mngr();

    vandu_Mesg_Mngr(const vandu_Mesg_Mngr&) = delete;
    vandu_Mesg_Mngr& operator=(const vandu_Mesg_Mngr&) = delete;

    // A copy of the table entry. This table holds no 852, so a miss delivers
    // "Uninitialized message" once and answers it (type 2, identifier 0,
    // layer 1).
    pelvarMesg GetMesg(int id);

    // Reports message `id` formatted with the arguments that follow.
    int PrintMesg(int id, ...);
    // The same with an argument list the caller has started.
    int PrintMesg(va_list args, int id);
    // The last message becomes `m`; answers the callback's result, or 1 when
    // there is no callback.
    int PrintMesg(const pelvarMesg& m);
    // Reports message `id` without arguments: a text with placeholders is
    // delivered as it stands instead of reading arguments never passed.
    int PrintMesgWithoutArgs(int id);

    pelvarMesg GetLastMesg() const { return last_mesg; }
    int GetLastMesgId() const { return last_mesg.m_Id; }

    // Appends a complete listing of the table to `path`. 0 on success;
    // FileFailure when the file cannot be opened or written, after the
    // failure was reported as 851.
    int WriteVanduMesgToFile(Gk_String path);
    // Replaces table texts by those of a message file; texts whose printf
    // conversions differ from the built-in text's are refused. 0 on success,
    // FileFailure when the file cannot be opened. The file is closed before
    // returning.
    int ReadVanduMesgFromFile(Gk_String path);

    // The failure answer of the message-file functions: the identifier of
    // the failure report. This table has no 851, so the last message after
    // the report is "Uninitialized message" with identifier 0, which would
    // read as success.
    static constexpr int FileFailure = 851;

private:
    // Reports an identifier the table lacks as 852, through this manager.
    pelvar_mesg_table::MissingReport missingReporter();

    pelvar_MesgCallback m_MesgCallback;
    FILE* m_pMesgFile;  // open only while ReadVanduMesgFromFile reads
    Gk_String m_MesgFileName;
    pelvarMesg last_mesg;
    KIVODynamicArray<pelvarMesg> vec_mesg;
};
