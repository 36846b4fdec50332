// B-spline definitions and splines. A definition holds a kernel-form knot
// partition, a control polygon and a periodic flag; the same template
// serves curves of weighted points and curves whose control elements are
// whole rows (the u direction of a net).
//
// Every constructor validates: a degree outside 1..kMaxDegree, counts that
// disagree (kernel form needs N + p − 1 knots for N ≥ p + 1 poles, full form
// N + p + 1), a multiplicity below 1, a domain of no length, rows of unequal
// length or a number that is not finite give an empty definition. Periodic
// data are normalised to the periodic form: clamped over one period, no
// knot outside the domain, and the last pole equal to the first when the
// data close within FuzzPos.
#pragma once

#include <utility>

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_partition.h"
#include "kivo/kernel/kivo_curve_derivs.h"
#include "kivo/kernel/kivo_polygon.h"

class KIVOBSplineDef {
public:
    static constexpr int kMaxDegree = 32;

    virtual ~KIVOBSplineDef();

    int degree() const noexcept { return m_knots.degree(); }
    const Gk_Partition& knots() const noexcept { return m_knots; }
    // The partition's domain, with the periodic end condition when periodic.
    Gk_Domain domain() const noexcept;
    bool isPeriodic() const noexcept { return m_periodic; }
    // First and last break of multiplicity ≥ p, and no knot outside the domain.
    bool isClampedEnds() const noexcept;

    virtual bool isEmpty() const = 0;
    // Number of control elements.
    virtual int size() const = 0;
    // True normalises the data to the periodic form (the curve over its
    // domain does not change); false only clears the flag.
    virtual void setPeriodicFlag(bool periodic) = 0;
    // Every knot k becomes f(k); a reversing f reverses knots and poles, so
    // that C′(f(s)) = C(s). A map of scale 0 changes nothing.
    virtual void apply(const Gk_LinMap& f) = 0;
    // Knots mapped linearly so that the domain becomes [d.low, d.high].
    virtual void reparametrize(const Gk_Domain& d) = 0;

protected:
    KIVOBSplineDef() noexcept : m_periodic(false) {}
    // Copied and moved member by member (a moved definition hands over its
    // knots as its derived classes hand over their poles).
    KIVOBSplineDef(const KIVOBSplineDef&) = default;
    KIVOBSplineDef(KIVOBSplineDef&&) noexcept = default;
    KIVOBSplineDef& operator=(const KIVOBSplineDef&) = default;
    KIVOBSplineDef& operator=(KIVOBSplineDef&&) noexcept = default;
    Gk_Partition m_knots;
    bool m_periodic;
};

template <class W>
class KIVOBSplineDefOf : public KIVOBSplineDef {
public:
    using Element = W;
    using Polygon = KIVOPolygon<W>;

    // An empty definition.
    KIVOBSplineDefOf() = default;
    // A full-form partition of N + p + 1 knots is taken to kernel form.
    KIVOBSplineDefOf(const Gk_Partition& knots, const Polygon& poles, bool periodic);

    const Polygon& controlPoints() const noexcept { return m_poles; }
    // Element i; a default element outside the polygon.
    W controlPoint(int i) const { return i >= 0 && i < m_poles.size() ? m_poles[i] : W(); }

    bool isEmpty() const override { return m_poles.isEmpty(); }
    int size() const override { return m_poles.size(); }
    void setPeriodicFlag(bool periodic) override;
    void apply(const Gk_LinMap& f) override;
    void reparametrize(const Gk_Domain& d) override;
    // Knot k ↦ −k with knots and poles in reverse order: [lo, hi] becomes
    // [−hi, −lo].
    virtual void reverse();
    virtual void dump(KIVOStreamFormatter& out) const;

    // Knot operations; each keeps the shape.
    // Inserts u up to r times, capped so the multiplicity stays ≤ p. False
    // when nothing was inserted (u outside the domain, or already there).
    bool insertKnot(double u, int r);
    // On the periodic form: insertion up to min(r, p), the form kept; false
    // at a domain end. On other splines ordinary insertion.
    bool insertPeriodicKnots(double u, int r);
    // Inserts the breaks of `other` that this lacks (within the tolerance)
    // and raises existing ones to the other's multiplicity, capped at p.
    void refineKnotVector(const Gk_Partition& other);
    // Raises the degree by t; interior multiplicities become m_i + t where
    // that is exact. The curve is clamped to its domain first.
    bool degreeElevate(int t);
    // The curve over d, exactly, clamped at both ends; d is clipped to the
    // domain and an empty d means the domain. A periodic curve is returned
    // whole, flag included, when d covers its domain, and is otherwise
    // opened at d.low first. Never extrapolates.
    KIVOBSplineDefOf restricted(const Gk_Domain& d) const;
    // The restriction of the split utilities: an end of d that is the
    // domain's own end keeps its knots; the others are cut and clamped; a
    // periodic curve is opened at d.low; a zero-length d gives an empty curve.
    KIVOBSplineDefOf subset(const Gk_Domain& d) const;

protected:
    // Raw access for derived splines; no validation or normalisation.
    Gk_Partition& partitionRef() noexcept { return m_knots; }
    Polygon& polygonRef() noexcept { return m_poles; }
    void setPeriodicRaw(bool periodic) noexcept { m_periodic = periodic; }
    // Counts and numbers agree; knots in kernel form.
    bool isConsistent() const noexcept;

    Polygon m_poles;

private:
    void validate();
    void normalisePeriodic();
    KIVOBSplineDefOf subsetWithEnds(const Gk_Domain& d, bool clampBoth) const;
};

class KIVOBSplineDef3D : public KIVOBSplineDefOf<KIVOWeightPoint3D> {
public:
    using KIVOBSplineDefOf::KIVOBSplineDefOf;
    KIVOBSplineDef3D() = default;
    KIVOBSplineDef3D(const KIVOBSplineDefOf& d) : KIVOBSplineDefOf(d) {}

    // Some weight differs from the first by more than FuzzReal.
    bool isRational() const noexcept;
    // The Cartesian poles move (as directions when `asDirection`), the
    // weights are kept.
    void Transform(const KIVOMorph3D& m, bool asDirection);
    KIVOBSplineDef3D Copy() const { return *this; }
};

class KIVOBSplineDef2D : public KIVOBSplineDefOf<KIVOWeightPoint2D> {
public:
    using KIVOBSplineDefOf::KIVOBSplineDefOf;
    KIVOBSplineDef2D() = default;
    KIVOBSplineDef2D(const KIVOBSplineDefOf& d) : KIVOBSplineDefOf(d) {}

    bool isRational() const noexcept;
    void Transform(const KIVOMorph2D& m, bool asDirection);
    KIVOBSplineDef2D Copy() const { return *this; }
};

// A B-spline curve: a definition that evaluates and inverts.
class KIVOBSpline3D : public KIVOBSplineDef3D {
public:
    KIVOBSpline3D() = default;
    explicit KIVOBSpline3D(const KIVOBSplineDef3D& d) : KIVOBSplineDef3D(d) {}
    explicit KIVOBSpline3D(KIVOBSplineDef3D&& d) noexcept : KIVOBSplineDef3D(std::move(d)) {}
    KIVOBSpline3D(const Gk_Partition& knots, const KIVOPolygonWeight3D& poles, bool periodic)
        : KIVOBSplineDef3D(knots, poles, periodic) {}

    // The point at t (clamped into the domain, or wrapped when periodic) and
    // derivatives up to the record's order. Allocates nothing; an empty or
    // inconsistent spline gives the origin.
    KIVOPoint3D eval(double t, KIVOCurveDerivatives3D* d = nullptr) const;
    // The parameter of the nearest point (bounded Newton from seeds).
    double invert(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d = nullptr) const;
    // Newton from the given seed only.
    double invertNewton(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d, double seed) const;
};

class KIVOBSpline2D : public KIVOBSplineDef2D {
public:
    KIVOBSpline2D() = default;
    explicit KIVOBSpline2D(const KIVOBSplineDef2D& d) : KIVOBSplineDef2D(d) {}
    explicit KIVOBSpline2D(KIVOBSplineDef2D&& d) noexcept : KIVOBSplineDef2D(std::move(d)) {}
    KIVOBSpline2D(const Gk_Partition& knots, const KIVOPolygonWeight2D& poles, bool periodic)
        : KIVOBSplineDef2D(knots, poles, periodic) {}

    KIVOPoint2D eval(double t, KIVOCurveDerivatives2D* d = nullptr) const;
    double invert(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d = nullptr) const;
    double invertNewton(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d, double seed) const;
};

// A u-direction curve whose control elements are rows of weighted points;
// the control net of a surface read row by row.
class KIVOBSplineDefPolygon3D : public KIVOBSplineDefOf<KIVOPolygonWeight3D> {
public:
    using KIVOBSplineDefOf::KIVOBSplineDefOf;
    KIVOBSplineDefPolygon3D() = default;
    KIVOBSplineDefPolygon3D(const KIVOBSplineDefOf& d) : KIVOBSplineDefOf(d) {}

    const KIVOPolygonNetWeight3D& rows() const noexcept { return m_poles; }
    void Transform(const KIVOMorph3D& m, bool asDirection);
};

class KIVOBSplinePolygon3D : public KIVOBSplineDefPolygon3D {
public:
    KIVOBSplinePolygon3D() = default;
    KIVOBSplinePolygon3D(const Gk_Partition& knots, const KIVOPolygonNetWeight3D& rows, bool periodic)
        : KIVOBSplineDefPolygon3D(knots, rows, periodic) {}
    KIVOBSplinePolygon3D(const KIVOBSplineDefPolygon3D& d) : KIVOBSplineDefPolygon3D(d) {}
};

// Split utilities: each holds a copy of one spline for derived utilities.
class KIVOBSplineSplitUtilWeight3D {
public:
    explicit KIVOBSplineSplitUtilWeight3D(const KIVOBSpline3D& spline) : m_spline(spline) {}
    virtual ~KIVOBSplineSplitUtilWeight3D();
    const KIVOBSpline3D& spline() const noexcept { return m_spline; }

protected:
    KIVOBSpline3D m_spline;
};

class KIVOBSplineSplitUtilPolygonWeight3D {
public:
    explicit KIVOBSplineSplitUtilPolygonWeight3D(const KIVOBSplinePolygon3D& spline) : m_spline(spline) {}
    virtual ~KIVOBSplineSplitUtilPolygonWeight3D();
    const KIVOBSplinePolygon3D& spline() const noexcept { return m_spline; }

protected:
    KIVOBSplinePolygon3D m_spline;
};

class KIVOBSplineSplitUtilWeight2D {
public:
    explicit KIVOBSplineSplitUtilWeight2D(const KIVOBSpline2D& spline) : m_spline(spline) {}
    virtual ~KIVOBSplineSplitUtilWeight2D();
    const KIVOBSpline2D& spline() const noexcept { return m_spline; }
    // The part over d (see KIVOBSplineDefOf::subset).
    KIVOBSplineDef2D subset(const Gk_Domain& d) const { return m_spline.subset(d); }

protected:
    KIVOBSpline2D m_spline;
};
