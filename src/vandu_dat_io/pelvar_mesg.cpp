#include "vandu_dat_io/pelvar_mesg.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TableEntry {
    int type;
    int id;
    const char* text;
};

const TableEntry kMessageTable[] = {
    {-1, 800, "Pelvar failed to initiate properly"},
    {-1, 801, "Binary IGES File, could not be handled."},
    {-1, 802, "Compressed ASCII IGES File, could not be handled."},
    {-1, 803, "No Entities available to Write to IGES File."},
    {0, 820, "Not a valid IGES file: %s"},
    {0, 822, "File open failed: %s"},
    {0, 826, "File reading failed at %ld bytes."},
    {0, 821, "Unknown Section Identifier %c found on line %d."},
    {0, 823, "Failed to determine End of Line Characeter Length."},
    {0, 824, "Line %d cannot be accessed."},
    {0, 825, "Temporary Data File could not be opened for writing."},
    {0, 827, "No entities in Directory Entry section."},
    {0, 829, "No Parameter Delimitor found at PD Section Line: %d"},
    {0, 830, "Entity #%d (DE: %d) is not a Surface. Ignored."},
    {0, 831, "Entity #%d (DE: %d) is not a Curve. Ignored."},
    {0, 832, "Entity #%d (DE: %d) is not supported. Ignored."},
    {0, 834, "Entity #108 (DE: %d) Free unbounded plane surface is not supported. Ignored."},
    {0, 836, "Entity #106(DE: %d) Form %d is not supported."},
    {0, 837, "Entity #402(DE: %d) Form %d is not supported."},
    {0, 838, "Directrix for surface #%d is composite curve, not supported."},
    {1, 851, "Message file failed to open: %s"},
    {1, 850, "Log file failed to open: %s"},
    {1, 852, "Message not found, id: %d"},
    {1, 851, "Terminate section not found."},
    {1, 853, "Incorrect Section Sequence No. at Line no. %d."},
    {1, 855, "No. of lines in actual file and in terminate section do not match, terminate section ignored."},
    {1, 856, "Start Section Not Found."},
    {1, 857, "No Model Scale given in Global Section. Assumed 1.0."},
    {1, 858, "Minimum Resolution Not Specified."},
    {1, 859, "Maximum Coordinate Not Specified."},
    {1, 860, "IGES Specifications Version Not Specified. Assumed 5.2."},
    {2, 874, "File check sucessful: %s"},
    {2, 870, "Reading IGES File: %s"},
    {2, 872, "Writing IGES File: %s"},
    {2, 890, "Pelvar log file is written by Pelvar Library."},
    {2, 891, "Pelvar Library: IGES data layer of the Vandu translator."},
    {2, 892, "------------------------------Pelvar Read Options---------------------------------"},
    {2, 896, "------------------------------File Scan Summary---------------------------------"},
    {2, 899, "--------------------------------------------------------------------------------"},
    {2, 897, "%80s"},
    {2, 894, "------------------------IGES File Header Information---------------------------"},
    {2, 895, "%-80s"},
    {2, 871, "End of Line character %d bytes long."},
    {2, 873, "\nTotal No. of Root Entities Read  : %d"},
    {2, 875, "Log file generated for IGES file %s"},
    {2, 876, "\nTotal No. of Root  Entities   Written: %d\n"},
    {2, 877, "Partial Conversion during IGES Write, %d entities received, %d entities written."},
    {2, 893, "%-80s"},
    {2, 900, "No. Sheets(144/143)     Written: %d"},
    {2, 901, "No. Manfold Solids(186) Written: %d"},
    {2, 902, "No  Free Curves         Written: %d"},
    {2, 903, "No. Free Points         Written: %d"},
    {2, 904, "Total No. of Entity 144/143  Read: %d"},
    {2, 905, "Total No. of Entity 186      Read: %d"},
    {2, 906, "Total No. of Free Surf       Read: %d"},
    {2, 907, "Total No. of Free Curve      Read: %d"},
    {2, 908, "Total No. of Assemblies      Read: %d"},
    {2, 909, "Total No. of Free Points     Read: %d"},
    {2, 910, "Total No. of Hidden Entities Read: %d"},
    {2, 911, "Total No. of Non Geom        Read: %d"},
    {2, 912, "Total No. of Entity 144/143  Conv: %d"},
    {2, 913, "Total No. of Entity 186      Conv: %d"},
    {2, 914, "Total No. of Free Surf       Conv: %d"},
    {2, 915, "Total No. of Free Curve      Conv: %d"},
    {2, 916, "Total No. of Assemblies      Conv: %d"},
    {2, 917, "Total No. of Free Points     Conv: %d"},
    {2, 918, "Total No. of Hidden          Conv: %d"},
    {2, 919, "Total No. of Non Geom        Conv: %d"},
    {2, 920, "\n----------------------------CONVERSION SUMMARY-------------------------------\n"},
    {2, 921, "\n------------------------------ENTITY SUMMARY---------------------------------"},
    {2, 922, "\n------------------------------HEADER SUMMARY---------------------------------\n"},
    {2, 923, "Trimmed/Bounded Read  : %i       Converted : %i"},
    {2, 924, "Manifold Solids Read  : %i       Converted : %i"},
    {2, 925, "Free Surfaces   Read  : %i       Converted : %i"},
    {2, 926, "Free Curves     Read  : %i       Converted : %i"},
    {2, 927, "Free Points     Read  : %i       Converted : %i"},
    {2, 928, "\nPercentage Conversion : %i"},
    {2, 854, "Total No. of Unsupported entities: %d"},
    {2, 929, "\n------------------------------LINES SUMMARY-------------------------------\n"},
    {2, 930, "Line Count For Start     Section : %d"},
    {2, 931, "Line Count For Global    Section : %d"},
    {2, 932, "Line Count For Directory Section : %d"},
    {2, 933, "Line Count For Data      Section : %d"},
    {2, 934, "Line Count For Terminate Section : 1"},
};

const char* const kUninitialized = "Uninitialized message";

// Formats `format` with `args` into at most MaxTextLength characters.
Gk_String formatText(const char* format, va_list args) {
    char buffer[pelvar_MesgMgr::MaxTextLength + 1];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return Gk_String(format);
    return Gk_String(buffer);
}

Gk_String formatWithInt(const char* format, int value) {
    char buffer[pelvar_MesgMgr::MaxTextLength + 1];
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return Gk_String(format);
    return Gk_String(buffer);
}

// The argument kinds a printf format consumes, one letter each; false when
// the format holds something we refuse to take from a file (`*`, `%n`, an
// unfinished conversion).
bool conversionKinds(const char* format, std::string& kinds) {
    kinds.clear();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        if (*p == '*') return false;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') return false;
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
        char kind;
        switch (*p) {
            case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': kind = 'i'; break;
            case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': kind = 'f'; break;
            case 's': kind = 's'; break;
            case 'p': kind = 'p'; break;
            default: return false;  // %n, an unknown letter or the end of the text
        }
        if (kind == 'i' && *p == 'c' && !length.empty()) return false;  // wide characters
        kinds += length;
        kinds += kind;
        kinds += ';';
    }
    return true;
}

}  // namespace

bool pelvar_same_conversions(const char* reference, const char* candidate) {
    std::string a, b;
    return conversionKinds(reference ? reference : "", a) && conversionKinds(candidate ? candidate : "", b) && a == b;
}

KIVODynamicArray<pelvarMesg> pelvar_MesgMgr::vec_mesg(10);
pelvarMesg pelvar_MesgMgr::last_mesg;
pelvar_MesgCallback pelvar_MesgMgr::m_MesgCallback = nullptr;
int pelvar_MesgMgr::isInitialized = 0;
int pelvar_MesgMgr::is_first_time = 1;
Gk_String pelvar_MesgMgr::m_MesgFileName;
FILE* pelvar_MesgMgr::m_pMesgFile = nullptr;

pelvar_MesgMgr::pelvar_MesgMgr(pelvar_MesgCallback callback) { InitDatMesg(callback); }

pelvar_MesgMgr::~pelvar_MesgMgr() = default;

int pelvar_MesgMgr::InitDatMesg(pelvar_MesgCallback callback) {
    if (!is_first_time) return 0;
    m_MesgCallback = callback;
    last_mesg = pelvarMesg(pelvarMesg::Informative, 0, kUninitialized, 1);
    for (const TableEntry& e : kMessageTable) vec_mesg.Add(pelvarMesg(e.type, e.id, e.text, 1));
    is_first_time = 0;
    isInitialized = 1;
    return 0;
}

pelvarMesg pelvar_MesgMgr::GetMesg(int id) {
    int found = vec_mesg.Find(pelvarMesg(0, id, "", 1));
    if (found >= 0) return vec_mesg[found];
    if (id != 852) {
        PrintMesg(852, id);
        pelvarMesg notFound = GetMesg(852);
        notFound.m_MesgString = formatWithInt(notFound.m_MesgString.c_str(), id);
        return notFound;
    }
    return pelvarMesg(pelvarMesg::Informative, 0, kUninitialized, 1);
}

int pelvar_MesgMgr::PrintMesg(int id, ...) {
    if (!isInitialized) return 0;
    va_list args;
    va_start(args, id);
    int result = PrintMesg(args, id);
    va_end(args);
    return result;
}

int pelvar_MesgMgr::PrintMesg(va_list args, int id) {
    pelvarMesg m = GetMesg(id);
    last_mesg.m_Type = m.m_Type;
    last_mesg.m_Id = m.m_Id;
    last_mesg.m_MesgString = formatText(m.m_MesgString.c_str(), args);
    last_mesg.m_Layer = 1;
    return PrintMesg(last_mesg);
}

int pelvar_MesgMgr::PrintMesg(const pelvarMesg& m) {
    if (!m_MesgCallback) return 1;
    return m_MesgCallback(m);
}

pelvarMesg pelvar_MesgMgr::GetLastMesg() { return last_mesg; }

int pelvar_MesgMgr::GetLastMesgId() { return last_mesg.m_Id; }

int pelvar_MesgMgr::WriteDatMesgToFile(Gk_String path) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        PrintMesg(850, path.c_str());
        return GetLastMesgId();
    }
    const std::string rule = "//" + std::string(78, '-');
    std::fprintf(f, "%s\n", rule.c_str());
    std::fprintf(f, "//Pelvar Message file is written by Pelvar Library\n");
    std::fprintf(f, "%s\n", rule.c_str());
    std::fprintf(f, "//Two consecutive 'Forward slash' marks are used for comments\n");
    std::fprintf(f, "//Message Types are...\n");
    std::fprintf(f, "//\t%d: Fatal Error Message\n", -1);
    std::fprintf(f, "//\t%d: Error Message\n", 0);
    std::fprintf(f, "//\t%d: Warning Message\n", 1);
    std::fprintf(f, "//\t%d: Informative Message\n", 2);
    std::fprintf(f, "//File is formated as...\n");
    std::fprintf(f, "//(Message Identifier) (Message Type) (Message String)\n");
    std::fprintf(f, "%s\n", rule.c_str());
    for (const pelvarMesg& m : vec_mesg)
        std::fprintf(f, "%13d %16d         %s\n", m.m_Id, m.m_Type, m.m_MesgString.c_str());
    std::fprintf(f, "%s\n", rule.c_str());
    bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0) failed = true;
    if (failed) {
        PrintMesg(850, path.c_str());
        return GetLastMesgId();
    }
    return 0;
}

namespace {

// Splits one message-file line into identifier and text. Answers false for
// comments and for lines with fewer than two fields.
bool parseMessageLine(const char* line, int& id, std::string& text) {
    const char* p = line;
    auto skipSpace = [&p] { while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p; };
    auto fieldEnd = [](const char* q) { while (*q && !std::isspace(static_cast<unsigned char>(*q))) ++q; return q; };

    skipSpace();
    const char* first = p;
    p = fieldEnd(p);
    if (p == first) return false;
    if (first[0] == '/' && first[1] == '/') return false;
    skipSpace();
    const char* second = p;
    p = fieldEnd(p);
    if (p == second) return false;

    long long value = 0;
    for (const char* d = first; d < first + 255 && std::isdigit(static_cast<unsigned char>(*d)); ++d) {
        value = value * 10 + (*d - '0');
        if (value > INT_MAX) { value = INT_MAX; break; }
    }
    id = static_cast<int>(value);

    skipSpace();
    const char* end = p;
    while (*end && std::isprint(static_cast<unsigned char>(*end))) ++end;
    text.assign(p, end);
    return true;
}

}  // namespace

int pelvar_MesgMgr::ReadDatMesgFromFile(Gk_String path) {
    m_MesgFileName = path;
    m_pMesgFile = std::fopen(path.c_str(), "r");
    if (!m_pMesgFile) {
        PrintMesg(850, path.c_str());
        return GetLastMesgId();
    }
    char line[MaxTextLength + 1];
    while (std::fgets(line, sizeof line, m_pMesgFile)) {
        size_t n = std::strlen(line);
        if (n == sizeof line - 1 && line[n - 1] != '\n') {
            // Over-long line: its rest is not a line of its own.
            int c;
            while ((c = std::fgetc(m_pMesgFile)) != EOF && c != '\n') {}
        }
        int id = 0;
        std::string text;
        if (!parseMessageLine(line, id, text)) continue;
        int found = vec_mesg.Find(pelvarMesg(0, id, "", 1));
        if (found < 0) {
            PrintMesg(852, id);
            continue;
        }
        // The text becomes a printf format: it must take the arguments that
        // the reporters of this message pass.
        if (pelvar_same_conversions(vec_mesg[found].m_MesgString.c_str(), text.c_str()))
            vec_mesg[found].m_MesgString = Gk_String(text);
    }
    std::fclose(m_pMesgFile);
    m_pMesgFile = nullptr;
    return 0;
}
