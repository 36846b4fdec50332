// B-spline control nets: a tensor-product rational B-spline surface held as
// a polygon curve in u whose control elements are rows along v (row i is u
// index i), with a second partition, periodic flag and pole setting for v.
//
// Validation and the periodic form are those of the polygon curve, applied
// per direction: counts that disagree in either direction, rows of unequal
// length or numbers that are not finite give an empty net; a direction whose
// periodic flag is set is clamped over its domain and its last row (column)
// snapped onto the first when they meet within FuzzPos. Operations in v work
// on the columns as control elements, so both directions share one set of
// algorithms.
#pragma once

#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_flat.h"
#include "kivo/kernel/kivo_bspline.h"

class KIVOBSplineNetDef3D : public KIVOBSplineDefPolygon3D {
public:
    // How the net reports its collapsed boundary rows and columns: None
    // reports nothing, Low, High and Both report the named ends as declared,
    // Detect finds the collapsed ones itself (FuzzPos).
    enum Pole { None = 0, Low = 1, High = 2, Both = 3, Detect = 4 };

    // An empty net.
    KIVOBSplineNetDef3D() = default;
    // The closed flags are the periodic flags of u and v; the last flag is
    // not used. Full-form partitions (N + p + 1 knots) are taken to kernel
    // form.
    KIVOBSplineNetDef3D(const Gk_Partition& uPart, const Gk_Partition& vPart, const KIVOPolygonNetWeight3D& net,
                        bool closedU, bool closedV, Pole uPole = Detect, Pole vPole = Detect, bool unused = false);
    // A polygon curve in u taken as a net, with the v data added.
    KIVOBSplineNetDef3D(const KIVOBSplineDefPolygon3D& uCurve, bool closedV, const Gk_Partition& vPart,
                        Pole uPole = Detect, Pole vPole = Detect);

    // The u and v knot domains (periodic ones when periodic); two empty
    // domains for an empty net.
    Gk_Span span() const noexcept;
    Gk_Domain uDomain() const noexcept { return domain(); }
    Gk_Domain vDomain() const noexcept;
    const KIVOPolygonNetWeight3D& controlNet() const noexcept { return m_poles; }
    // Point (i, j) of row i; a default point outside the net.
    KIVOWeightPoint3D controlPoint(int i, int j) const;
    const Gk_Partition& uKnots() const noexcept { return m_knots; }
    const Gk_Partition& vKnots() const noexcept { return m_vKnots; }
    int uDegree() const noexcept { return m_knots.degree(); }
    int vDegree() const noexcept { return m_vKnots.degree(); }
    int uSize() const noexcept { return m_poles.size(); }
    int vSize() const noexcept { return m_poles.rowLength(); }
    bool isUPeriodic() const noexcept { return isPeriodic(); }
    bool isVPeriodic() const noexcept { return m_vPeriodic; }
    // Some column (u) or row (v) holds weights that differ from its first
    // by more than FuzzReal.
    bool isURational() const noexcept;
    bool isVRational() const noexcept;
    bool isRational() const noexcept { return isURational() || isVRational(); }
    Pole uPole() const noexcept { return m_uPole; }
    Pole vPole() const noexcept { return m_vPole; }

    // Turns the periodic form of v on (normalising) or off.
    void setVPeriodicFlag(bool periodic);
    // The u direction reversed: knot k ↦ −k, rows in reverse order.
    void reverseU() { KIVOBSplineDefPolygon3D::reverse(); }
    // The same for v, in every row.
    void reverseV();
    // The v knots moved by f, as apply moves the u knots (a reversing f
    // reverses the columns' order).
    void applyV(const Gk_LinMap& f);
    // u and v exchanged: row j of the result is column j of this net.
    KIVOBSplineNetDef3D transposed() const;

    // Knot operations per direction; each keeps the surface. The u ones are
    // those of the polygon curve (insertKnot, refineKnotVector, ...).
    bool insertVKnot(double v, int r);
    bool insertPeriodicVKnots(double v, int r);
    void refineVKnotVector(const Gk_Partition& other);
    // The net over the span (clipped to the knot domains; an empty domain
    // means the whole direction), clamped at the cut ends; periodic
    // directions are opened at the cut, as curves are.
    KIVOBSplineNetDef3D restricted(const Gk_Span& s) const;

    // The point at (u, v) and the partial derivatives up to the frame's
    // order (tensor de Boor on homogeneous points, then the rational
    // quotient rule). Non-periodic directions clamp to the domain, periodic
    // ones wrap. Allocates nothing; an empty net gives the origin.
    KIVOPoint3D eval(double u, double v, Gk_Flat3* flat = nullptr) const;
    // The same for a net already known to be consistent (isConsistentNet),
    // without asking again: for a holder that asks once.
    KIVOPoint3D evalConsistent(double u, double v, Gk_Flat3* flat = nullptr) const;
    // The exact iso-parametric curves: isoU(c) runs in v at u = c, isoV(c)
    // runs in u at v = c. An empty definition for an empty net.
    KIVOBSplineDef3D isoU(double c) const;
    KIVOBSplineDef3D isoV(double c) const;
    // The collapsed sides, as the pole settings say.
    KIVODynamicArray<Gk_Pole> getPoles() const;

    void dump(KIVOStreamFormatter& out) const override;

    // Counts and numbers agree in both directions.
    bool isConsistentNet() const noexcept;

protected:
    Gk_Partition m_vKnots;
    bool m_vPeriodic = false;
    Pole m_uPole = Detect;
    Pole m_vPole = Detect;

private:
    void validateV(bool closedV);
    void makeEmpty();
    // The v direction as a polygon curve of columns, and back.
    KIVOBSplineDefPolygon3D vCurve() const;
    void setFromVCurve(const KIVOBSplineDefPolygon3D& c);
    template <class Op>
    bool onColumns(Op op);
};

class KIVOBSplineNetPoint3D : public KIVOBSplineNetDef3D {
public:
    KIVOBSplineNetPoint3D() = default;
    KIVOBSplineNetPoint3D(const Gk_Partition& uPart, const Gk_Partition& vPart, const KIVOPolygonNetWeight3D& net,
                          bool closedU, bool closedV, Pole uPole = Detect, Pole vPole = Detect)
        : KIVOBSplineNetDef3D(uPart, vPart, net, closedU, closedV, uPole, vPole) {}
    KIVOBSplineNetPoint3D(const KIVOBSplineDefPolygon3D& uCurve, bool closedV, const Gk_Partition& vPart)
        : KIVOBSplineNetDef3D(uCurve, closedV, vPart) {}
    KIVOBSplineNetPoint3D(const KIVOBSplineNetDef3D& net) : KIVOBSplineNetDef3D(net) {}
};

// Rows ↔ columns: entry (i, j) of the input is entry (j, i) of the result.
// Rows shorter than row 0 are padded with default points.
KIVOPolygonNetWeight3D kivoTransposeNet(const KIVOPolygonNetWeight3D& net);
