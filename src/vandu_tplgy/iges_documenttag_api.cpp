// The document's own programming interface for hosts that drive it directly:
// header reads, the message table, masks, the header texts to write, the
// read flags, the end-of-line length and the write unit. Each forwards to
// the data layer or the options facade; the flags and texts they set are
// process-wide, and none touches the document's bodies or assemblies.
#include <memory>

#include "vandu/iges_api.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// The read flags answer 1 whatever their setter answers.
template <class R>
int setFlag(R (*set)(bool), bool on) {
    set(on);
    return 1;
}

}  // namespace

// A record that the file check refused (a binary or compressed file) holds
// no header either, so only a read that succeeded hands one out.
IGES_FILE_INFO* IGES_DocumentTag::getFileHeader(const char* path) {
    std::unique_ptr<IGES_FILE_INFO> record(new IGES_FILE_INFO());
    if (api_iges_read_header(path, record.get()) != 1) return nullptr;
    return record.release();
}

int IGES_DocumentTag::init(PELVAR_CallbackStr& callbacks) {
    pelvar_MesgMgr::InitDatMesg(callbacks.mesgCallback);
    return 1;
}

int IGES_DocumentTag::mask_By_DE(int n, int* numbers) { return api_iges_mask_entities_with_DE(n, numbers); }

int IGES_DocumentTag::mask_Entities(int n, int* types) { return api_iges_mask_entities(n, types); }

int IGES_DocumentTag::setheader(const char* author, const char* organisation, const char* sender,
                                const char* receiver) {
    int result = api_iges_define_header(author, organisation, sender, receiver);
    newHeader = 1;
    return result;
}

int IGES_DocumentTag::getNewheader(char*& author, char*& organisation, char*& sender, char*& receiver) {
    if (!newHeader) return 0;
    return api_iges_get_header_new(author, organisation, sender, receiver);
}

int IGES_DocumentTag::setReadUntrimmedSurfacesFromFile(bool on) {
    return setFlag(IGES_OptionDoc::setReadUntrimmedSurfacesFromFile, on);
}

int IGES_DocumentTag::setReadFacesFromFile(bool on) { return setFlag(IGES_OptionDoc::setReadFacesFromFile, on); }

int IGES_DocumentTag::setReadSolidsFromFile(bool on) { return setFlag(IGES_OptionDoc::setReadSolidsFromFile, on); }

int IGES_DocumentTag::setReadCurvesFromFile(bool on) { return setFlag(IGES_OptionDoc::setReadCurvesFromFile, on); }

int IGES_DocumentTag::setReadGroupEntFromFile(bool on) { return setFlag(IGES_OptionDoc::setReadGroupEntFromFile, on); }

int IGES_DocumentTag::setReadSubfigEntFromFile(bool on) {
    return setFlag(IGES_OptionDoc::setReadSubfigEntFromFile, on);
}

int IGES_DocumentTag::setReadMaskInclusive(bool on) { return setFlag(IGES_OptionDoc::setReadMaskInclusive, on); }

bool IGES_DocumentTag::getReadUntrimmedSurfacesFromFile() { return IGES_OptionDoc::getReadUntrimmedSurfacesFromFile(); }

bool IGES_DocumentTag::getReadFacesFromFile() { return IGES_OptionDoc::getReadFacesFromFile(); }

bool IGES_DocumentTag::getReadSolidsFromFile() { return IGES_OptionDoc::getReadSolidsFromFile(); }

bool IGES_DocumentTag::getReadCurvesFromFile() { return IGES_OptionDoc::getReadCurvesFromFile(); }

bool IGES_DocumentTag::getReadGroupEntFromFile() { return IGES_OptionDoc::getReadGroupEntFromFile(); }

int IGES_DocumentTag::setEOLcharLenForWrite(int length) {
    return IGES_OptionDoc::setEOLcharLenForWrite(length) ? 1 : 0;
}

int IGES_DocumentTag::getEOLcharLenForWrite(int& length) { return IGES_OptionDoc::getEOLcharLenForWrite(length); }

int IGES_DocumentTag::setIGESUnitForWrite(char* name) { return IGES_OptionDoc::setIGESUnitForWrite(name); }

int IGES_DocumentTag::getIGESUnitForWrite(char*& name) { return IGES_OptionDoc::getIGESUnitForWrite(name); }
