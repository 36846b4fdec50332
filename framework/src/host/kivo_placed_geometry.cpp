/*
 * Wraps a curve or surface so that evaluating it gives points already moved by a fixed motion,
 * while the wrapped geometry stays as it is. An evaluation runs the inner geometry first, then
 * moves the point and the derivatives it filled in. Inverse queries carry the point back, solve on
 * the inner surface and move the resulting frame forward again.
 */
#include "kivo_placed_geometry.h"

#include "kivo/kernel/gk_flat.h"

namespace {

class PlacedCurve : public KIVOBaseCurve3D {
public:
    PlacedCurve(const KIVOCurve3DHandle& curve, const KIVOMorph3D& placement) : m_curve(curve), m_placement(placement) {}

    bool isDefined() const override { return m_curve->isDefined(); }
    KIVOPoint3D eval(double t, Derivatives* d) const override {
        const KIVOPoint3D p = m_placement.Transform(m_curve->eval(t, d));
        if (d && d->hasValue()) {
            // The inner eval filled d with unplaced values. Orders from 1 up are moved as vectors;
            // order 0 is a position, so it takes the point already moved.
            for (int k = 1; k <= d->order(); ++k) d->set(k, m_placement.TransformVector(d->derivative(k)));
            d->set(0, p);
        }
        return p;
    }
    Gk_Domain principalRange() const override { return m_curve->principalRange(); }
    // Only looked at, never moved.
    void apply(const KIVOMorph3D&) override {}

private:
    KIVOCurve3DHandle m_curve;
    KIVOMorph3D m_placement;
};

class PlacedSurface : public Gk_BaseSurface3 {
public:
    PlacedSurface(const Gk_Surface3Handle& surface, const KIVOMorph3D& placement)
        : m_surface(surface), m_placement(placement), m_back(placement.inverse()) {}

    bool isDefined() const override { return m_surface->isDefined(); }
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override {
        const KIVOPoint3D p = m_placement.Transform(m_surface->eval(uv, flat));
        if (flat) moveFrame(*flat, p);
        return p;
    }
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override {
        // m_back takes the point to where the inner surface lies, and the search runs there. The
        // uv found needs no conversion, since both surfaces share their parameters.
        const KIVOPoint2D uv = m_surface->invert(m_back.Transform(p), flat);
        if (flat) moveFrame(*flat, m_placement.Transform(flat->location()));
        return uv;
    }
    KIVOPoint2D invertNewton(const KIVOPoint3D& p, Gk_Flat3* flat, const KIVOPoint2D& seed) const override {
        const KIVOPoint2D uv = m_surface->invertNewton(m_back.Transform(p), flat, seed);
        if (flat) moveFrame(*flat, m_placement.Transform(flat->location()));
        return uv;
    }
    Gk_Domain uPrincipalRange() const override { return m_surface->uPrincipalRange(); }
    Gk_Domain vPrincipalRange() const override { return m_surface->vPrincipalRange(); }
    // Only looked at, never moved.
    void apply(const KIVOMorph3D&) override {}

private:
    // The frame's derivatives moved as vectors, its point set to `p`.
    void moveFrame(Gk_Flat3& flat, const KIVOPoint3D& p) const {
        if (!flat.hasValue()) return;
        // Walks the triangle k + l <= order: for order 2 that is (0,1), (0,2), (1,0), (1,1) and
        // (2,0), with (0,0) left for the point.
        for (int k = 0; k <= flat.order(); ++k)
            for (int l = 0; k + l <= flat.order(); ++l)
                if (k + l > 0) flat.set(k, l, m_placement.TransformVector(flat.derivative(k, l)));
        flat.set(0, 0, p);
    }

    Gk_Surface3Handle m_surface;
    KIVOMorph3D m_placement, m_back;
};

}  // namespace

KIVOCurve3DHandle kivoPlacedCurve(const KIVOCurve3DHandle& curve, const KIVOMorph3D& placement) {
    // The wrapper dereferences its curve without a test, so a null handle must not reach it.
    if (!curve) return curve;
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(new PlacedCurve(curve, placement)), Gk_LinMap()));
}

Gk_Surface3Handle kivoPlacedSurface(const Gk_Surface3Handle& surface, const KIVOMorph3D& placement) {
    if (!surface) return surface;
    return Gk_Surface3Handle(
        new Gk_Surface3(Gk_BaseSurface3Handle(new PlacedSurface(surface, placement)), Gk_BiLinMap(), true));
}
