// Kernel base curves that stand for tags: IGES_BaseCurve over a curve tag,
// IGES_BasePCurve over a parameter-space curve tag. They hold no geometry;
// every query goes to the tag. An adapter without a tag (made by copy)
// answers the empty values: the default point, 0.0, an empty range and
// definition, false.
#pragma once

#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_sequencer.h"

class IGES_CurveTag;
class IGES_PCurveTag;

// The forwarding both adapters share, once per dimension: S the kernel's
// types of the dimension, Tag the tag class.
template <class S, class Tag>
class IGES_BaseCurveOf : public S::BaseCurve {
public:
    using Point = typename S::Point;
    using Derivatives = typename S::Derivatives;

    explicit IGES_BaseCurveOf(const KIVOSequenceBaseCurveHandle& tag);
    ~IGES_BaseCurveOf() override;

    Point eval(double t, Derivatives* d) const override;
    double invert(const Point& p, Derivatives* d) const override;
    Gk_Domain principalRange() const override;
    KIVRResult GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const override;
    // The tolerance and the error output are not used.
    typename S::BSplineDef bspline(const Gk_Domain& d, double tol, double* err) const override;
    typename S::BSplineDef bspline(const Gk_Domain& d) const;
    bool traverse(typename S::Callback* cb) const override;
    typename S::Snapper* getSnapper() const override { return new typename S::Snapper(); }
    // Writes nothing.
    void dump(KIVOStreamFormatter&) const override {}

    const KIVOSequenceBaseCurveHandle curveTag;

protected:
    // The tag held; null for an empty handle or another kind of tag.
    Tag* tag() const { return m_tag; }

private:
    Tag* m_tag;  // curveTag as its class, found once: every query reads it
};

class IGES_BaseCurve : public IGES_BaseCurveOf<KIVOCurveSpace3D, IGES_CurveTag> {
public:
    using IGES_BaseCurveOf::IGES_BaseCurveOf;

    // The tag's chord.
    double length(const Gk_Domain& d) const override;
    // Curves move through their tags: the assertion, nothing moves.
    void apply(const KIVOMorph3D& m) override;
    // The assertion, then a new adapter without a tag.
    IGES_BaseCurve* copy() const;
    // The assertion, then 0.0.
    double period() const;
};

class IGES_BasePCurve : public IGES_BaseCurveOf<KIVOCurveSpace2D, IGES_PCurveTag> {
public:
    using IGES_BaseCurveOf::IGES_BaseCurveOf;

    // Always 0.0.
    double length(const Gk_Domain& d) const override;
    // The assertion, nothing moves.
    void apply(const KIVOMorph2D& m) override;
    // A new adapter over the tag's copy, which is empty.
    IGES_BasePCurve* copy() const;
    double period() const { return 0.0; }
};
