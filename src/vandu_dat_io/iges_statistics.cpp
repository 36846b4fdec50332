/*
 * Defines the process-wide counter object and its three bulk getters, which differ only in the
 * stage they hand to one shared helper.
 */
#include "vandu_dat_io/iges_statistics.h"

iges_statistics stats;

// Zeroes all 27 counters, nine quantities at three stages.
iges_statistics::iges_statistics() : m_counts{} {}

iges_statistics::~iges_statistics() = default;

// The parameters follow a different order from the Quantity enum, so each is fetched by name. All
// nine are int references, so the compiler will not notice two swapped arguments; keep the order
// the same here, in the getters and in their callers.
void iges_statistics::stage(int s, int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                            int& hidden, int& masked, int& nongeom) const {
    total = get(Total, s);
    trimmed = get(TrimmedSurfaces, s);
    solids = get(ManifoldSolids, s);
    surfaces = get(FreeSurfaces, s);
    curves = get(FreeCurves, s);
    points = get(FreePoints, s);
    hidden = get(Hidden, s);
    masked = get(Masked, s);
    nongeom = get(NonGeometric, s);
}

void iges_statistics::getStatisticsBeforeRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                              int& points, int& hidden, int& masked, int& nongeom) const {
    stage(0, total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom);
}

void iges_statistics::getStatisticsAfterRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                             int& points, int& hidden, int& masked, int& nongeom) const {
    stage(1, total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom);
}

void iges_statistics::getStatisticsAfterConversion(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                                   int& points, int& hidden, int& masked, int& nongeom) const {
    stage(2, total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom);
}
