/*
 * Passes kernel curve queries on to the tag an adapter holds, for space curves and for
 * parameter-space curves. The shared queries are template members that fetch the tag and
 * substitute an empty answer when it is null. Both apply methods, and copy and period of
 * IGES_BaseCurve, go through assertAfterPoll instead of asking the tag.
 */
#include "vandu_geom/iges_basecurve.h"

#include "kivo/base/gk_errmgr.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"

namespace {

// The position that copy and period give the assertion: fixed values naming the curve tag's
// source, which do not follow edits here.
constexpr const char* kTagSource = "ProtectedInterfaces/iges_curvetag";
constexpr int kCopyLine = 104;
constexpr int kPeriodLine = 129;

void assertAfterPoll(const char* source, int line) {
    // Polled first: if the poll throws, the assertion is not reached.
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert(source, line);
}

}  // namespace

// m_tag stays matched to the handle because curveTag is const and cannot be pointed at another tag
// later.
template <class S, class Tag>
IGES_BaseCurveOf<S, Tag>::IGES_BaseCurveOf(const KIVOSequenceBaseCurveHandle& tag)
    : curveTag(tag), m_tag(Tag::getTagPointer(tag)) {}

template <class S, class Tag>
IGES_BaseCurveOf<S, Tag>::~IGES_BaseCurveOf() = default;

template <class S, class Tag>
typename S::Point IGES_BaseCurveOf<S, Tag>::eval(double t, Derivatives* d) const {
    const Tag* held = tag();
    return held ? held->eval(t, d) : Point();
}

template <class S, class Tag>
double IGES_BaseCurveOf<S, Tag>::invert(const Point& p, Derivatives* d) const {
    const Tag* held = tag();
    return held ? held->invert(p, d) : 0.0;
}

template <class S, class Tag>
Gk_Domain IGES_BaseCurveOf<S, Tag>::principalRange() const {
    const Tag* held = tag();
    return held ? held->principalRange() : Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
}

template <class S, class Tag>
KIVRResult IGES_BaseCurveOf<S, Tag>::GetBoundingBox(const Gk_Domain& d, typename S::Box& box) const {
    const Tag* held = tag();
    // Without a tag the caller's box is not filled; the result only judges what the box already
    // held.
    return held ? held->GetBoundingBox(d, box) : box.Verify();
}

template <class S, class Tag>
typename S::BSplineDef IGES_BaseCurveOf<S, Tag>::bspline(const Gk_Domain& d, double, double*) const {
    // `err` is left unwritten, so a caller must not read an error from it.
    return bspline(d);
}

template <class S, class Tag>
typename S::BSplineDef IGES_BaseCurveOf<S, Tag>::bspline(const Gk_Domain& d) const {
    const Tag* held = tag();
    return held ? held->bspline(d) : typename S::BSplineDef();
}

template <class S, class Tag>
bool IGES_BaseCurveOf<S, Tag>::traverse(typename S::Callback* cb) const {
    const Tag* held = tag();
    return held ? held->traverse(cb) : false;
}

// The member bodies live in this source file, so an adapter for another space or tag needs its own
// instantiation here to link.
template class IGES_BaseCurveOf<KIVOCurveSpace3D, IGES_CurveTag>;
template class IGES_BaseCurveOf<KIVOCurveSpace2D, IGES_PCurveTag>;

double IGES_BaseCurve::length(const Gk_Domain& d) const {
    const IGES_CurveTag* held = tag();
    return held ? held->length(d) : 0.0;
}

void IGES_BaseCurve::apply(const KIVOMorph3D&) { assertAfterPoll("vandu_geom.m/src/iges_basecurve", 128); }

IGES_BaseCurve* IGES_BaseCurve::copy() const {
    assertAfterPoll(kTagSource, kCopyLine);
    // Reached only if the assertion returns; the caller gets a new object whose queries give the
    // empty answers.
    return new IGES_BaseCurve(KIVOSequenceBaseCurveHandle());
}

double IGES_BaseCurve::period() const {
    assertAfterPoll(kTagSource, kPeriodLine);
    return 0.0;
}

double IGES_BasePCurve::length(const Gk_Domain&) const { return 0.0; }

void IGES_BasePCurve::apply(const KIVOMorph2D&) { assertAfterPoll("vandu_geom.m/src/iges_basepcurve", 130); }

IGES_BasePCurve* IGES_BasePCurve::copy() const {
    const IGES_PCurveTag* held = tag();
    return new IGES_BasePCurve(held ? held->copy() : KIVOSequenceBaseCurveHandle());
}
