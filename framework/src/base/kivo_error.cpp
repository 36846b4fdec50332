#include "kivo/base/kivo_error.h"

#include <cstdarg>
#include <cstdio>

#include "base/detail/vformat.h"
#include "kivo/base/kivo_stream.h"

namespace {

KIVOLineRecord& record() {
    static KIVOLineRecord r;
    return r;
}

}  // namespace

void KIVOError::Printf(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    std::string text = kivo_detail::vformat(format, args);
    va_end(args);

    size_t start = 0;
    while (start < text.size()) {
        size_t feed = text.find('\n', start);
        if (feed == std::string::npos) {
            record().add(text.substr(start));
            break;
        }
        record().add(text.substr(start, feed - start));
        start = feed + 1;
    }
    if (text.empty()) record().add(std::string());
}

const std::deque<std::string>& KIVOError::Lines() { return record().lines(); }

long KIVOError::LineCount() { return record().count(); }

std::string KIVOError::LastLine() { return record().last(); }

void KIVOError::Clear() { record().clear(); }
