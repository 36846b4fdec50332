/*
 * Runs one conversion: a driver reads the source, and its result is passed on to be written. The
 * outcome says where the run ended and m_result says how, and both roads stay in members so that
 * they can be released together.
 */
#include "kivo/host/kivo_conversion.h"

#include <sys/stat.h>

#include "kivo/base/kivo_events.h"
#include "kivo/host/kivo_host_driver.h"

// Compares device and inode, so links and differently spelled paths to one file match. If either
// stat fails, as for an output that does not exist yet, the answer is false.
bool KIVOConversion::sameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

KIVOConversion::Outcome KIVOConversion::run(const KIVOReadRequest& read, const KIVOWriteRequest& write) {
    m_read = KIVOReadRoad();
    m_write = KIVOWriteRoad();
    m_result = KIVR_FAILURE;
    // Writing over the file being read would destroy the source.
    if (write.path != "-" && sameFile(read.path, write.path)) {
        // This exit comes before the start event, so neither event is fired. Marking both roads
        // released leaves releaseRoads nothing to do.
        m_read.error = m_write.error = "the output is the input file";
        m_read.released = m_write.released = true;
        m_outcome = SameFile;
        return m_outcome;
    }

    KIVOEventBus::Fire(KIVOStartConversionTaskEvent());
    // A copy, because the caller's request is const; its assemblyType is overridden here.
    KIVOReadRequest request = read;
    request.assemblyType = "OldAssembly";
    m_read = m_driver.read(request);
    if (m_read.outcome != KIVOReadRoad::Done) {
        m_outcome = ReadEnded;
        if (m_read.outcome == KIVOReadRoad::NothingToTranslate) m_result = KIVR_NOTHING;
    } else {
        // The roads are released when the conversion ends: nothing reads
        // the source's bodies after their import.
        KIVOWriteRequest request = write;
        request.releaseSourceBodies = true;
        m_write = m_driver.write(m_read, request);
        // NothingAdded gives WriteEnded with KIVR_NOTHING; other unfinished writes keep
        // KIVR_FAILURE.
        m_outcome = m_write.outcome == KIVOWriteRoad::Done ? Done : WriteEnded;
        if (m_write.outcome == KIVOWriteRoad::Done) m_result = KIVR_SUCCESS;
        if (m_write.outcome == KIVOWriteRoad::NothingAdded) m_result = KIVR_NOTHING;
    }
    // Release comes first, so handlers of the end event run after it.
    if (m_releases) releaseRoads();
    KIVOEventBus::Fire(KIVOEndConversionTaskEvent(m_write.summary, m_result));
    return m_outcome;
}

void KIVOConversion::releaseRoads() {
    // One unreleased road is enough to pass both to the driver.
    if (!m_read.released || !m_write.released) m_driver.release(m_read, m_write);
}
