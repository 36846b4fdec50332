#include "output_path.h"

#include <cstdio>
#include <deque>

#include "plugin_session.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/host/kivo_conversion.h"
#include "kivo/host/kivo_host_driver.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_output_file.h"

namespace vandu_cli {

int checkOutput(const std::string& in, const std::string& out) {
    // Writing over the file being read would destroy the source.
    if (in != "-" && KIVOConversion::sameFile(in, out)) {
        std::fprintf(stderr, "vandu-iges: error: %s and %s are the same file\n", in.c_str(), out.c_str());
        return 2;
    }
    const std::string refused = iges_output_refusal(out.c_str());
    if (refused.empty()) return 0;
    std::fprintf(stderr, "vandu-iges: error: %s\n", refused.c_str());
    return 1;
}

bool printErrorReportsSince(long before) {
    const std::deque<std::string>& lines = KIVOError::Lines();
    const long fresh = KIVOError::LineCount() - before;
    const size_t shown = fresh < static_cast<long>(lines.size()) ? static_cast<size_t>(fresh) : lines.size();
    for (size_t i = lines.size() - shown; i < lines.size(); ++i)
        std::fprintf(stderr, "vandu-iges: %s\n", lines[i].c_str());
    return shown > 0;
}

namespace {

int abortRequested() { return Gk_ErrMgr::isAbortRequested() ? 1 : 0; }

}  // namespace

int runInterruptibly(const std::function<int()>& command) {
    // The data layer's reads stop at the callback's answer, its writes at
    // the abort exception; both unwind, so their temporaries are removed.
    KIVOHostDriver::installInterruptHandler();
    iges_set_callback_function(abortRequested);
    int exit = 0;
    try {
        exit = command();
    } catch (const KIVOAbortException&) {
        exit = -1;
    }
    iges_set_callback_function(nullptr);
    KIVOHostDriver::restoreInterruptHandler();
    // A file that was finished stands, even when the signal came at its end.
    if (exit == 0 || (exit > 0 && !Gk_ErrMgr::isAbortRequested())) return exit;
    std::fprintf(stderr, "vandu-iges: error: interrupted\n");
    return interruptedExit();
}

}  // namespace vandu_cli
