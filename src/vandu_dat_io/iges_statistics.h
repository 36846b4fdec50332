// Counters of entities by kind, each for three stages: 0 before the read,
// 1 after the read, 2 after the conversion. Offered to the host; nothing in
// the library counts into them.
#pragma once

class iges_statistics {
public:
    enum Quantity {
        Total, NonGeometric, Hidden, Masked, FreePoints, FreeCurves, FreeSurfaces, ManifoldSolids, TrimmedSurfaces,
        QuantityCount
    };
    static constexpr int StageCount = 3;

    iges_statistics();
    virtual ~iges_statistics();

    void incrementTotalEntCount(int stage) { add(Total, stage); }
    void incrementNonGeomCount(int stage) { add(NonGeometric, stage); }
    void incrementHiddenEntCount(int stage) { add(Hidden, stage); }
    void incrementMaskedEntCount(int stage) { add(Masked, stage); }
    void incrementFreePointCount(int stage) { add(FreePoints, stage); }
    void incrementFreeCurveCount(int stage) { add(FreeCurves, stage); }
    void incrementFreeSurfCount(int stage) { add(FreeSurfaces, stage); }
    void incrementMSBOsCount(int stage) { add(ManifoldSolids, stage); }
    void incrementTrimSurfCount(int stage) { add(TrimmedSurfaces, stage); }

    int getTotalEntCount(int stage) const { return get(Total, stage); }
    int getNonGeomEntCount(int stage) const { return get(NonGeometric, stage); }
    int getHiddenEntCount(int stage) const { return get(Hidden, stage); }
    int getMaskedEntCount(int stage) const { return get(Masked, stage); }
    int getFreePointCount(int stage) const { return get(FreePoints, stage); }
    int getFreeCurveCount(int stage) const { return get(FreeCurves, stage); }
    int getFreeSurfCount(int stage) const { return get(FreeSurfaces, stage); }
    int getMSBOsCount(int stage) const { return get(ManifoldSolids, stage); }
    int getTrimSurfCount(int stage) const { return get(TrimmedSurfaces, stage); }

    // The nine quantities of a stage: total, trimmed surfaces, manifold
    // solids, free surfaces, free curves, free points, hidden, masked,
    // non-geometric.
    void getStatisticsBeforeRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                                 int& hidden, int& masked, int& nongeom) const;
    void getStatisticsAfterRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                                int& hidden, int& masked, int& nongeom) const;
    void getStatisticsAfterConversion(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                      int& points, int& hidden, int& masked, int& nongeom) const;

    void setTotalEntCount(int n) { m_counts[Total][0] = n; }
    void setConvEntCount(int n) { m_counts[Total][2] = n; }

private:
    // A stage outside 0 to 2 counts nothing.
    void add(Quantity q, int stage) {
        if (stage >= 0 && stage < StageCount) ++m_counts[q][stage];
    }
    int get(Quantity q, int stage) const { return (stage >= 0 && stage < StageCount) ? m_counts[q][stage] : 0; }
    void stage(int s, int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points, int& hidden,
               int& masked, int& nongeom) const;

    int m_counts[QuantityCount][StageCount];
};

// The one process-wide instance, all counters 0 at load.
extern iges_statistics stats;
