// What the defaults left out of a run, in the words a user acts on: the
// entities a read option kept out of the read and the option that reads
// them, and what a conversion did not write only because an option was not
// given (solids as faces, colours, layers and names, points), each said once
// with the option that keeps it.
#pragma once

#include <string>
#include <vector>

#include "read_report.h"
#include "kivo/host/kivo_user_options.h"

namespace vandu_cli {

// "2 free points (-o TranslateFreePoints=true reads them)", one per kind
// the read options kept out of the last read.
std::vector<std::string> unreadNotices();

// What the writer left out of the source's bodies because an option was
// not given; `written` says whether the file was written.
std::vector<std::string> conversionNotices(const ReadReport& source, const KIVOUserOptions& options, bool written);

}  // namespace vandu_cli
