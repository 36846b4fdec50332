// The guard around work whose failure drops only that work: the abort and
// a lack of memory go on to the caller as new exceptions of the framework's
// kinds; any other failure only ends the work.
#pragma once

#include <new>

#include "kivo/base/gk_errmgr.h"

// Runs `work`; true when it finished, false when it threw anything but the
// abort or an allocation failure.
template <class Work>
bool iges_guarded(Work&& work) {
    try {
        work();
        return true;
    } catch (const KIVOAbortException&) {
        throw KIVOAbortException();
    } catch (const KIVOAllocException&) {
        throw KIVOAllocException();
    } catch (const std::bad_alloc&) {
        throw KIVOAllocException();
    } catch (...) {
        return false;
    }
}
