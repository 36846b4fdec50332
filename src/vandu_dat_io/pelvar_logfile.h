// The log file of the numbered messages: one process-wide log at a time and
// the message callback that writes each message to it with a prefix naming
// its type. Install pelvar_mesg_callback with the message table
// (pelvar_MesgMgr::InitDatMesg) to send the data layer's messages there.
#pragma once

#include <cstddef>
#include <cstdio>

#include "vandu_engine/pelvar_mesg_table.h"

// Opens the log by path, replacing an existing file; the log is owned here and
// closed by close_pelvar_mesg_file whatever it is told. A log opened here
// earlier is closed first. Failures are written to the engine's sink.
void init_pelvar_mesg_file(const char* path);
// Makes an open file the log; it stays its owner's, and a log opened here by
// path is closed and its path released first. A null file changes nothing.
void init_pelvar_mesg_file(FILE* fp);
// A bare null is taken as neither form: it only writes the sink line.
void init_pelvar_mesg_file(std::nullptr_t);

// A message callback: writes `m` to the log. 1 when no log is attached, else 0.
int pelvar_mesg_callback(const pelvarMesg& m);

// Detaches the log. A log opened by path is closed in any case; a handed-over
// file is closed unless `keepOpen`.
void close_pelvar_mesg_file(bool keepOpen);

// The path of the log opened by path, or null. Owned here.
char* getLogFileName();

// Longest log-file name make_iges_logfile_name derives.
constexpr size_t PelvarLogNameMax = 128;

// Derives a log-file name in the current directory from the base name of
// `igesPath` (after its last '/' or '\'): the last three characters become
// "log" (part.igs gives part.log, part.iges part.ilog). A base name of fewer
// than three characters gets ".log" appended instead; one longer than
// PelvarLogNameMax is cut to that length first. `logName` receives a new
// array of PelvarLogNameMax + 1 characters that the caller releases with
// delete[] whatever the answer. Answers 1 when a file of that name can be
// written: it does not exist and can be created, or it exists and can be
// opened for writing; an existing file is never changed. 0 otherwise, and
// for a null path or an empty base name (logName is then empty).
int make_iges_logfile_name(const char* igesPath, char*& logName);
