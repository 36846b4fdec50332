/*
 * Looks up numbered messages in the manager's own table, fills in their arguments and hands them
 * to the callback. The reporting overloads meet in PrintMesg(const pelvarMesg&), which records the
 * last message before calling out. The file functions work on the same table and report their
 * failures by the same path.
 */
#include "vandu_engine/vandu_mesg.h"

namespace {

// An entry is type, identifier and text; PrintMesg(690) finds its entry by the second number.
const pelvar_mesg_table::Entry kVanduTable[] = {
    {-1, -1, "User called abort in IGES. Exiting..."},
    {0, 630, "User called abort in vandu. Exiting..."},
    {0, 624, "Edge (ID: %d) has no 3D curve"},
    {0, 632, "Enitity is not supported as a root. %s(%d, %d), ID = %d"},
    {1, 661, "Degenerate Edge is removed from the loop. Face Id = %d"},
    {1, 660, "Enitity is not supported for conversion. %s(%d, %d), ID = %d"},
    {1, 654, "3D curve created for Edge (ID: %d)"},
    {2, 690, "Log file is written by vandu Library."},
};

const int kLayer = 2;
// Longest field of a message-file line that counts for the identifier.
const int kMaxFieldLength = 31;

}  // namespace

vandu_Mesg_Mngr::vandu_Mesg_Mngr(pelvar_MesgCallback callback)
    : m_MesgCallback(callback),
      m_pMesgFile(nullptr),
      last_mesg(pelvarMesg::Informative, 0, "Default Message", kLayer),
      vec_mesg(10) {
    pelvar_mesg_table::append(vec_mesg, kVanduTable, sizeof kVanduTable / sizeof kVanduTable[0], kLayer);
    // The table has to be filled first, because this looks 690 up in it. The callback therefore
    // runs before the constructor has returned.
    PrintMesg(690);
}

vandu_Mesg_Mngr::~vandu_Mesg_Mngr() = default;

pelvarMesg vandu_Mesg_Mngr::GetMesg(int id) {
    return pelvar_mesg_table::lookup(vec_mesg, id, missingReporter());
}

pelvar_mesg_table::MissingReport vandu_Mesg_Mngr::missingReporter() {
    return [this](int missing) { PrintMesg(pelvar_mesg_table::NotFoundId, missing); };
}

int vandu_Mesg_Mngr::PrintMesg(int id, ...) {
    va_list args;
    va_start(args, id);
    int result = PrintMesg(args, id);
    va_end(args);
    return result;
}

int vandu_Mesg_Mngr::PrintMesg(va_list args, int id) {
    pelvarMesg m = GetMesg(id);
    // `m` is a copy, so the table keeps its placeholders for the next report.
    m.m_MesgString = pelvar_mesg_table::format(m.m_MesgString.c_str(), args);
    return PrintMesg(m);
}

int vandu_Mesg_Mngr::PrintMesgWithoutArgs(int id) {
    pelvarMesg m = GetMesg(id);
    m.m_MesgString = pelvar_mesg_table::formatWithoutArguments(m.m_MesgString.c_str());
    return PrintMesg(m);
}

int vandu_Mesg_Mngr::PrintMesg(const pelvarMesg& m) {
    // Recorded before the callback runs, so a callback that asks GetLastMesg() already sees this
    // message; without a callback it is recorded all the same.
    last_mesg = m;
    if (!m_MesgCallback) return 1;
    return m_MesgCallback(m);
}

int vandu_Mesg_Mngr::WriteVanduMesgToFile(Gk_String path) {
    if (pelvar_mesg_table::writeListingFile(path.c_str(), true, vec_mesg,
                                            "//vandu Message file is written by vandu Library"))
        return 0;
    PrintMesg(851, path.c_str());
    return FileFailure;
}

int vandu_Mesg_Mngr::ReadVanduMesgFromFile(Gk_String path) {
    // Set before the read, so the name of a file that could not be opened is kept too.
    m_MesgFileName = path;
    if (pelvar_mesg_table::readTextsFile(path.c_str(), m_pMesgFile, vec_mesg, kMaxFieldLength, missingReporter()))
        return 0;
    PrintMesg(851, path.c_str());
    return FileFailure;
}
