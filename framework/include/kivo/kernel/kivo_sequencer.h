// Curves that a curve sequencer can chain, and the link records the
// sequencer keeps for them.
#pragma once

#include "kivo/base/gk_domain.h"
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
