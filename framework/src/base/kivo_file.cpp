#include "kivo/base/kivo_file.h"

namespace {

void closeFile(FILE* file) {
    if (file) std::fclose(file);
}

void keepFile(FILE*) {}

}  // namespace

KIVOFileHandle::KIVOFileHandle(FILE* file, bool ownsFile) {
    if (file) m_file = std::shared_ptr<FILE>(file, ownsFile ? closeFile : keepFile);
}
