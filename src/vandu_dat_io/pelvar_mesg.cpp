#include "vandu_dat_io/pelvar_mesg.h"

namespace {

const pelvar_mesg_table::Entry kMessageTable[] = {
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
    {0, 828, "Entity #%d (DE: %d) has a Directory Entry field wider than 8 columns, IGES File not written."},
    {0, 833, "Section %c would have more than 9999999 lines, IGES File not written."},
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

void reportMissing(int id) { pelvar_MesgMgr::PrintMesg(pelvar_mesg_table::NotFoundId, id); }

}  // namespace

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
    pelvar_mesg_table::append(vec_mesg, kMessageTable, sizeof kMessageTable / sizeof kMessageTable[0], 1);
    is_first_time = 0;
    isInitialized = 1;
    return 0;
}

void pelvar_MesgMgr::Uninstall() {
    vec_mesg.Clear();
    last_mesg = pelvarMesg();
    m_MesgCallback = nullptr;
    isInitialized = 0;
    is_first_time = 1;
    m_MesgFileName = Gk_String();
    m_pMesgFile = nullptr;
}

pelvarMesg pelvar_MesgMgr::GetMesg(int id) { return pelvar_mesg_table::lookup(vec_mesg, id, reportMissing); }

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
    return report(m, pelvar_mesg_table::format(m.m_MesgString.c_str(), args));
}

int pelvar_MesgMgr::PrintMesgWithoutArgs(int id) {
    if (!isInitialized) return 0;
    pelvarMesg m = GetMesg(id);
    return report(m, pelvar_mesg_table::formatWithoutArguments(m.m_MesgString.c_str()));
}

int pelvar_MesgMgr::report(const pelvarMesg& m, const Gk_String& text) {
    last_mesg.m_Type = m.m_Type;
    last_mesg.m_Id = m.m_Id;
    last_mesg.m_MesgString = text;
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
    if (pelvar_mesg_table::writeListingFile(path.c_str(), false, vec_mesg,
                                            "//Pelvar Message file is written by Pelvar Library"))
        return 0;
    PrintMesg(850, path.c_str());
    return GetLastMesgId();
}

int pelvar_MesgMgr::ReadDatMesgFromFile(Gk_String path) {
    m_MesgFileName = path;
    if (pelvar_mesg_table::readTextsFile(path.c_str(), m_pMesgFile, vec_mesg, 255, reportMissing)) return 0;
    PrintMesg(850, path.c_str());
    return GetLastMesgId();
}
