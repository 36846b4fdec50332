// Curves that a curve sequencer can chain, the link records the sequencer
// keeps for them, and the sequencer, which orders curves into chains that
// run head to tail.
#pragma once

#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_refcount.h"

// A sequencer's record of one curve; the counter starts at 1.
class Link {
public:
    Link() noexcept : m_counter(1) {}
    virtual ~Link();
    int counter() const noexcept { return m_counter; }
    void setCounter(int c) noexcept { m_counter = c; }

private:
    int m_counter;
};

// Link records with the curve's two end points.
class Link2D : public Link {
public:
    KIVOPoint2D startPoint;
    KIVOPoint2D endPoint;
};

class Link3D : public Link {
public:
    KIVOPoint3D startPoint;
    KIVOPoint3D endPoint;
};

// The count is a virtual base, so a class that is also counted through
// another base (a translator tag) holds one count for both.
class KIVOSequenceBaseCurve : public virtual KIVOReferenceCount {
public:
    ~KIVOSequenceBaseCurve() override;
    // A new point, owned by the caller; null when the curve cannot be evaluated.
    virtual KIVOPoint* evaluate(double t) const = 0;
    virtual void reverse() = 0;
    // A new link record, owned by the sequencer.
    virtual Link* initializeCurveSequencer() = 0;
    virtual Gk_Domain getDomain() const = 0;
};

KIVO_DECLARE_HANDLE(KIVOSequenceBaseCurve);

// One chain of curves, each running from the previous one's end towards the
// next one's start. Link k is the gap before curve k in cyclic order: link 0
// the closing gap from the last curve's end to the first curve's start.
class crvChain : public KIVOReferenceCount {
public:
    // The end lies within the sequencer's tolerance of the start.
    bool closed() const noexcept { return m_closed; }
    int size() const noexcept { return static_cast<int>(m_members.size()); }
    // Link k's length; −1.0 outside [0, size).
    double getLinklength(int k) const;
    // Curve k; an empty handle outside [0, size).
    KIVOSequenceBaseCurveHandle getLinkCurve(int k) const;
    // The chain's ends (the origin for an empty chain); the 2D forms take
    // the first two coordinates.
    KIVOPoint3D startPoint3() const;
    KIVOPoint3D endPoint3() const;
    KIVOPoint2D startPt() const;
    KIVOPoint2D endPt() const;
    // The curves in chain order.
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> curves() const;

private:
    friend class KIVOCurveSequencer;
    struct Member {
        KIVOSequenceBaseCurveHandle curve;
        KIVOPoint3D start, end;
    };
    std::vector<Member> m_members;
    bool m_closed = false;
};

KIVO_DECLARE_HANDLE(crvChain);

// Orders curves into head-to-tail chains, reversing curves (through their
// own reverse()) where a chain needs it; every reversal is recorded and can
// be undone. Chains grow greedily: a chain starts with the first unused
// curve as it stands and is extended at its end by the unused curve with
// the nearest end within the tolerance (ties to the earlier curve, then to
// no reversal), then at its start the same way; a chain whose end comes back
// to its start stops growing. Above 64 curves the candidates come from a
// uniform grid of the end points, so ordering takes near-linear time.
class KIVOCurveSequencer {
public:
    KIVOCurveSequencer(const KIVODynamicArray<KIVOSequenceBaseCurveHandle>& curves, double tol);
    // Deletes the link records the curves handed out.
    ~KIVOCurveSequencer();
    KIVOCurveSequencer(const KIVOCurveSequencer&) = delete;
    KIVOCurveSequencer& operator=(const KIVOCurveSequencer&) = delete;

    // The number of chains: 0 for no curves, −1 when a curve cannot be
    // evaluated at an end of its domain (or is missing). Orders once; later
    // calls answer the same.
    int order();
    int numChains() const noexcept { return static_cast<int>(m_chains.size()); }
    // Chain i; an empty handle outside.
    crvChainHandle chain(int i) const;
    // The curves of chains first … first + count − 1 in order; each chain
    // after the first is turned (order and curves reversed, recorded) when
    // that brings its start nearer to the previous chain's end.
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> getFlatSeq(int first, int count);
    // Chain c rotated to begin at its curve k (so that link k becomes the
    // closing link; unrotated for a k outside the chain), then chains
    // c + 1 … c + count − 1 as they are.
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> getPosCurve(int c, int count, int k) const;
    // Reverses back every curve the sequencer reversed and clears the record.
    void resetCrvDir();
    // The largest distance between consecutive chains in the order of
    // getFlatSeq over all chains (end of one to start of the next); for a
    // single chain its closing gap; 0 for no curves and Gk_Def::Infinity
    // when ordering failed.
    double gap() const noexcept { return m_gap; }
    // Diagnostics: the number of candidate curves whose ends were measured
    // while ordering.
    long candidatesExamined() const noexcept { return m_examined; }

private:
    struct Entry {
        KIVOSequenceBaseCurveHandle curve;
        Link* link = nullptr;
        KIVOPoint3D start, end;
        bool reversed = false;
        bool used = false;
    };
    class EndGrid;
    struct Candidate {
        int index = -1;
        bool reverse = false;
        double distance = 0.0;
    };

    bool collectEnds();
    void grow(EndGrid* grid);
    Candidate nearest(const KIVOPoint3D& at, bool atChainEnd, EndGrid* grid);
    void consider(int i, const KIVOPoint3D& at, bool atChainEnd, Candidate& best);
    void flip(int i);
    bool closesAlone(int i) const;
    void refresh(int c);
    void computeGap();

    std::vector<Entry> m_entries;
    std::vector<std::vector<int>> m_order;  // curve indices per chain
    std::vector<crvChainHandle> m_chains;
    double m_tol;
    double m_gap = 0.0;
    int m_result = 0;
    bool m_ordered = false;
    long m_examined = 0;
};
