// One conversion through the host driver: the reading road (with the
// old-style assembly representation, which the target's assembly importer
// takes), the writing road, and the release of both, between the
// framework's start and end conversion events. Every read-side
// ProcessUserOptions runs before any write-side one: the reading side
// writes options the writing side reads.
#pragma once

#include <string>

#include "kivo/base/kivo_result.h"
#include "kivo/host/kivo_read_road.h"
#include "kivo/host/kivo_write_road.h"

class KIVOHostDriver;

class KIVOConversion {
public:
    enum Outcome {
        Done,        // saved
        SameFile,    // the output names the input: refused, nothing ran
        ReadEnded,   // the reading road ended early: see readRoad()
        WriteEnded,  // the writing road ended without a save, or the save failed: see writeRoad()
    };

    explicit KIVOConversion(KIVOHostDriver& driver) : m_driver(driver) {}

    // Runs the conversion; the roads are released when it returns (what
    // they read back stays), unless setReleasesRoads(false) was called. The
    // request's assembly type is replaced by "OldAssembly".
    Outcome run(const KIVOReadRequest& read, const KIVOWriteRequest& write);
    // Whether run releases the roads (the default). A process that ends
    // right after the conversion may leave both documents to its exit;
    // releaseRoads() releases them later.
    void setReleasesRoads(bool releases) noexcept { m_releases = releases; }
    void releaseRoads();

    Outcome outcome() const noexcept { return m_outcome; }
    // The result the end conversion event carried: 0 when saved, 2 when
    // nothing was there to translate or add, else 0x1000002.
    KIVRResult result() const noexcept { return m_result; }
    const KIVOReadRoad& readRoad() const noexcept { return m_read; }
    const KIVOWriteRoad& writeRoad() const noexcept { return m_write; }

    // Whether two paths name one existing file (hard links and other
    // spellings included).
    static bool sameFile(const std::string& a, const std::string& b);

private:
    KIVOHostDriver& m_driver;
    Outcome m_outcome = ReadEnded;
    KIVRResult m_result = KIVR_FAILURE;
    bool m_releases = true;
    KIVOReadRoad m_read;
    KIVOWriteRoad m_write;
};
