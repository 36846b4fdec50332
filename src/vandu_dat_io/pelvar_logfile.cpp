#include "vandu_dat_io/pelvar_logfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vandu_engine/iges_system.h"

namespace {

// Copy of the path of a log opened by path; null when the log was handed
// over or there is none. Whether it is set decides who owns the log.
char* pelvar_mesg_file = nullptr;
// The log; null when there is none.
FILE* pelvar_mesg_fp = nullptr;

void sinkLine(const char* text) { IGES_System::Instance.getSink() << text << KIVOStreamFormatter::endl; }

// Closes a log that was opened here and releases its path; a handed-over log
// is left to its owner.
void releaseOwnedLog() {
    if (!pelvar_mesg_file) return;
    delete[] pelvar_mesg_file;
    pelvar_mesg_file = nullptr;
    if (pelvar_mesg_fp) std::fclose(pelvar_mesg_fp);
    pelvar_mesg_fp = nullptr;
}

char* copyText(const char* text) {
    size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

const char* const kNoFileName = "No IGES Message file name specified";

// True when `name` can be written without destroying anything: a new file is
// created exclusively and removed again; an existing one is only opened.
bool canWrite(const char* name) {
    int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(name);
        return true;
    }
    if (errno != EEXIST) return false;
    fd = ::open(name, O_WRONLY | O_NONBLOCK);  // no O_TRUNC: the file stays as it is
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

void init_pelvar_mesg_file(const char* path) {
    if (!path) {
        sinkLine(kNoFileName);
        return;
    }
    // Copied first: `path` may be the held path itself (getLogFileName()).
    char* copy = copyText(path);
    releaseOwnedLog();
    pelvar_mesg_file = copy;
    pelvar_mesg_fp = std::fopen(copy, "w");
    if (!pelvar_mesg_fp) {
        IGES_System::Instance.getSink() << copy << ": Can't open Pelvar Message file" << KIVOStreamFormatter::endl;
        delete[] pelvar_mesg_file;
        pelvar_mesg_file = nullptr;
    }
}

void init_pelvar_mesg_file(FILE* fp) {
    if (!fp) {
        sinkLine(kNoFileName);
        return;
    }
    releaseOwnedLog();
    pelvar_mesg_fp = fp;
}

void init_pelvar_mesg_file(std::nullptr_t) { sinkLine(kNoFileName); }

int pelvar_mesg_callback(const pelvarMesg& m) {
    if (!pelvar_mesg_fp) return 1;
    const char* text = m.m_MesgString.c_str();
    switch (m.m_Type) {
        case pelvarMesg::FatalError: std::fprintf(pelvar_mesg_fp, "(FATAL ERROR): %s\n", text); break;
        case pelvarMesg::Error: std::fprintf(pelvar_mesg_fp, "(ERROR): %s\n", text); break;
        case pelvarMesg::Warning: std::fprintf(pelvar_mesg_fp, "(Warning): %s\n", text); break;
        case pelvarMesg::Informative: std::fprintf(pelvar_mesg_fp, "%s\n", text); break;
        default: break;
    }
    std::fflush(pelvar_mesg_fp);
    return 0;
}

void close_pelvar_mesg_file(bool keepOpen) {
    if (pelvar_mesg_file) {
        releaseOwnedLog();
        return;
    }
    if (pelvar_mesg_fp && !keepOpen) std::fclose(pelvar_mesg_fp);
    pelvar_mesg_fp = nullptr;
}

char* getLogFileName() { return pelvar_mesg_file; }

int make_iges_logfile_name(const char* igesPath, char*& logName) {
    logName = new char[PelvarLogNameMax + 1];
    logName[0] = '\0';
    if (!igesPath) return 0;

    const char* base = igesPath;
    for (const char* p = igesPath; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;

    size_t n = std::strlen(base);
    if (n == 0) return 0;
    if (n > PelvarLogNameMax) n = PelvarLogNameMax;
    std::memcpy(logName, base, n);
    logName[n] = '\0';
    if (n < 3)
        std::strcat(logName, ".log");  // at most 2 + 4 characters
    else
        std::memcpy(logName + n - 3, "log", 3);
    return canWrite(logName) ? 1 : 0;
}
