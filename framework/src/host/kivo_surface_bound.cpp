#include "kivo_surface_bound.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/gk_surface_defs.h"

namespace {

constexpr int kMaxHalvings = 24;   // of one piece, both ways together
constexpr int kQueryBudget = 600;  // pieces looked at by one question
constexpr int kMaxNet = 4096;      // control points of a surface boxed so
constexpr int kMaxDegree = 15;     // of a surface boxed so

// A net of homogeneous points (x w, y w, z w, w), `rows` by `columns`, in
// room of `stride` columns and as many rows as it will grow to.
struct Net {
    int rows = 0, columns = 0, stride = 0;
    std::vector<double> h;
    double* at(int i, int j) { return &h[static_cast<size_t>((i * stride + j) * 4)]; }
    const double* at(int i, int j) const { return &h[static_cast<size_t>((i * stride + j) * 4)]; }
};

// Inserts knot t once into `knots` (full form, degree p) and the net across
// its rows (u) or its columns (v), in place: Boehm's insertion, the points
// past the knot moved on by one, those it blends computed downwards so
// that each reads its neighbours before they change.
void insertKnot(Net& net, std::vector<double>& knots, int p, double t, bool inU) {
    int k = p;
    while (k + 1 < static_cast<int>(knots.size()) - p - 1 && knots[static_cast<size_t>(k + 1)] <= t) ++k;
    const int count = inU ? net.rows : net.columns, lines = inU ? net.columns : net.rows;
    for (int line = 0; line < lines; ++line) {
        auto point = [&](int i) { return inU ? net.at(i, line) : net.at(line, i); };
        for (int i = count; i > k; --i) std::copy_n(point(i - 1), 4, point(i));
        for (int i = k; i > k - p; --i) {
            const double span = knots[static_cast<size_t>(i + p)] - knots[static_cast<size_t>(i)];
            const double a = span > 0.0 ? (t - knots[static_cast<size_t>(i)]) / span : 0.0;
            double* q = point(i);
            const double* before = point(i - 1);
            for (int c = 0; c < 4; ++c) q[c] = (1.0 - a) * before[c] + a * q[c];
        }
    }
    (inU ? net.rows : net.columns) += 1;
    knots.insert(knots.begin() + k + 1, t);
}

// The interior knots of a clamped knot list (full form, degree p: p + 1
// equal knots at each end) with their multiplicities; false when the list
// is not clamped or not sorted.
bool interiorKnots(const std::vector<double>& knots, int p, std::vector<std::pair<double, int>>& interior) {
    interior.clear();
    const int n = static_cast<int>(knots.size());
    if (p < 1 || n < 2 * (p + 1)) return false;
    for (int k = 1; k <= p; ++k)
        if (knots[static_cast<size_t>(k)] != knots[0] || knots[static_cast<size_t>(n - 1 - k)] != knots.back()) return false;
    for (int k = p + 1; k < n - p - 1; ++k) {
        const double t = knots[static_cast<size_t>(k)];
        if (!(t > knots[0]) || !(t < knots.back()) || (!interior.empty() && t < interior.back().first)) return false;
        if (!interior.empty() && interior.back().first == t) ++interior.back().second;
        else interior.emplace_back(t, 1);
    }
    return true;
}

// Raises every interior knot of the direction to multiplicity p, so that
// each span's points are a Bézier piece; the span ends.
std::vector<double> toPieces(Net& net, std::vector<double> knots, const std::vector<std::pair<double, int>>& interior,
                             int p, bool inU) {
    std::vector<double> breaks{knots[0]};
    for (const auto& knot : interior) {
        breaks.push_back(knot.first);
        for (int r = knot.second; r < p; ++r) insertKnot(net, knots, p, knot.first, inU);
    }
    breaks.push_back(knots.back());
    return breaks;
}

// De Casteljau's split of a Bézier net ((p+1) x (q+1)) at the share f of
// u (inU) or v: `first` keeps [0, f], `second` [f, 1].
void split(const double* net, int p, int q, double f, bool inU, double* first, double* second) {
    const int count = inU ? p : q, lines = inU ? q + 1 : p + 1;
    auto index = [&](int line, int k) { return static_cast<size_t>((inU ? k * (q + 1) + line : line * (q + 1) + k) * 4); };
    double work[(kMaxDegree + 1) * 4];
    for (int line = 0; line < lines; ++line) {
        for (int k = 0; k <= count; ++k) std::copy_n(&net[index(line, k)], 4, &work[k * 4]);
        for (int r = 1; r <= count; ++r) {
            std::copy_n(&work[0], 4, &first[index(line, r - 1)]);
            std::copy_n(&work[(count - r + 1) * 4], 4, &second[index(line, count - r + 1)]);
            for (int k = 0; k + r <= count; ++k)
                for (int c = 0; c < 4; ++c) work[k * 4 + c] = (1.0 - f) * work[k * 4 + c] + f * work[(k + 1) * 4 + c];
        }
        std::copy_n(&work[0], 4, &first[index(line, count)]);
        std::copy_n(&work[0], 4, &second[index(line, 0)]);
    }
}

// The part [f0, f1] (shares of the piece) of a Bézier net in u or v, in
// place; `spare` is room for one more net. (A split reads each line of the
// net before it writes that line, so its second half may go back in place.)
void cut(double* net, double* spare, int p, int q, double f0, double f1, bool inU) {
    if (f1 < 1.0) {
        split(net, p, q, f1, inU, spare, net);
        std::copy_n(spare, static_cast<size_t>((p + 1) * (q + 1) * 4), net);
        f0 = f1 > 0.0 ? f0 / f1 : 0.0;
    }
    if (f0 > 0.0) split(net, p, q, f0, inU, spare, net);
}

// Hands the definition of a B-spline surface, with the motion and the
// parameter map that its traversal composed, to `take`.
class NetOf : public Gk_SurfaceCallback3 {
public:
    std::function<bool(const KIVOBSplineNetDef3D&, const KIVOMorph3D&, const Gk_BiLinMap&)> take;
    bool taken = false;
    void doCallback(const Gk_BSSurface3Def& def, bool) override { taken = take(def.net(), morph(), parameterMap()); }
};

}  // namespace

bool KIVOSurfaceBound::load(const Gk_BaseSurface3& surface) {
    m_pieces.clear();
    NetOf of;
    of.take = [&](const KIVOBSplineNetDef3D& def, const KIVOMorph3D& place, const Gk_BiLinMap& map) {
        return take(def, place, map, surface);
    };
    surface.traverse(&of);
    if (!of.taken) m_pieces.clear();
    return of.taken;
}

bool KIVOSurfaceBound::take(const KIVOBSplineNetDef3D& def, const KIVOMorph3D& place, const Gk_BiLinMap& map,
                            const Gk_BaseSurface3& surface) {
    if (def.uDegree() > kMaxDegree || def.vDegree() > kMaxDegree || def.isUPeriodic() || def.isVPeriodic() ||
        def.uSize() < 2 || def.vSize() < 2 || def.uSize() * def.vSize() > kMaxNet || !map.isInvertible())
        return false;
    m_p = def.uDegree();
    m_q = def.vDegree();
    auto list = [](const Gk_Partition& part) {
        const KIVODynamicArray<double> all = part.knotList(true);
        std::vector<double> knots;
        knots.reserve(static_cast<size_t>(all.Count()));
        for (int k = 0; k < all.Count(); ++k) knots.push_back(all[k]);
        return knots;
    };
    const std::vector<double> uKnots = list(def.uKnots()), vKnots = list(def.vKnots());
    std::vector<std::pair<double, int>> uInterior, vInterior;
    if (static_cast<int>(uKnots.size()) != def.uSize() + m_p + 1 ||
        static_cast<int>(vKnots.size()) != def.vSize() + m_q + 1 || !interiorKnots(uKnots, m_p, uInterior) ||
        !interiorKnots(vKnots, m_q, vInterior))
        return false;
    Net net;
    net.rows = def.uSize();
    net.columns = def.vSize();
    net.stride = static_cast<int>(vInterior.size() + 1) * m_q + 1;
    const int rows = static_cast<int>(uInterior.size() + 1) * m_p + 1;
    if (net.rows > rows || net.columns > net.stride || rows * net.stride > 4 * kMaxNet) return false;
    net.h.assign(static_cast<size_t>(rows * net.stride * 4), 0.0);
    for (int i = 0; i < net.rows; ++i)
        for (int j = 0; j < net.columns; ++j) {
            const KIVOWeightPoint3D w = def.controlPoint(i, j);
            const double weight = w.GetWeight();
            if (!(weight > 0.0) || !std::isfinite(weight)) return false;
            const KIVOPoint3D p = place.Transform(w.GetCoords());
            double* h = net.at(i, j);
            h[0] = p.x() * weight;
            h[1] = p.y() * weight;
            h[2] = p.z() * weight;
            h[3] = weight;
        }
    const std::vector<double> uBreaks = toPieces(net, uKnots, uInterior, m_p, true);
    const std::vector<double> vBreaks = toPieces(net, vKnots, vInterior, m_q, false);
    if (net.rows != rows || net.columns != net.stride) return false;
    const size_t size = static_cast<size_t>((m_p + 1) * (m_q + 1) * 4);
    m_points.clear();
    for (size_t a = 0; a + 1 < uBreaks.size(); ++a)
        for (size_t b = 0; b + 1 < vBreaks.size(); ++b) {
            Piece piece{uBreaks[a], uBreaks[a + 1], vBreaks[b], vBreaks[b + 1], m_points.size(),
                        {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}};
            for (int i = 0; i <= m_p; ++i)
                for (int j = 0; j <= m_q; ++j) {
                    const double* h = net.at(static_cast<int>(a) * m_p + i, static_cast<int>(b) * m_q + j);
                    m_points.insert(m_points.end(), h, h + 4);
                    for (int c = 0; c < 3; ++c) {
                        piece.low[c] = std::min(piece.low[c], h[c] / h[3]);
                        piece.high[c] = std::max(piece.high[c], h[c] / h[3]);
                    }
                }
            m_pieces.push_back(piece);
        }
    m_work.resize(size * static_cast<size_t>(2 * kMaxHalvings + 4));
    m_toDefinition = map.inverse();
    // The pieces must give the surface's own points: a check at two
    // parameters of a piece, each the far corner of the piece cut there.
    for (const KIVOPoint2D& f : {KIVOPoint2D(0.3, 0.6), KIVOPoint2D(0.7, 0.2)}) {
        const Piece& piece = m_pieces[m_pieces.size() / 2];
        const KIVOPoint2D d(piece.u0 + f.x() * (piece.u1 - piece.u0), piece.v0 + f.y() * (piece.v1 - piece.v0));
        double* corner = m_work.data();
        std::copy_n(&m_points[piece.at], size, corner);
        cut(corner, corner + size, m_p, m_q, 0.0, f.x(), true);
        cut(corner, corner + size, m_p, m_q, 0.0, f.y(), false);
        const double* h = corner + (m_p * (m_q + 1) + m_q) * 4;
        const KIVOPoint3D mine(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
        const KIVOPoint3D theirs = surface.eval(map.apply(d), nullptr);
        const double scale = 1.0 + std::fabs(theirs.x()) + std::fabs(theirs.y()) + std::fabs(theirs.z());
        if (!((mine - theirs).Length() <= 1e-9 * scale)) return false;
    }
    return true;
}

bool KIVOSurfaceBound::passes(int depth, double su, double sv, int axis, bool low, double limit, int& budget) const {
    const size_t size = static_cast<size_t>((m_p + 1) * (m_q + 1) * 4);
    double* net = &m_work[size * static_cast<size_t>(depth + 1)];
    double reach = -HUGE_VAL;
    for (size_t k = 0; k < size; k += 4) {
        const double v = net[k + static_cast<size_t>(axis)] / net[k + 3];
        reach = std::max(reach, low ? -v : v);
    }
    if (reach <= (low ? -limit : limit)) return false;
    if (depth >= kMaxHalvings || --budget <= 0) return true;
    // Each half in turn in the next level's room, the second kept aside.
    double* next = net + size;
    double* aside = &m_work[size * static_cast<size_t>(kMaxHalvings + 2 + depth)];
    // Halved across its longer side, as a share of its piece.
    const bool inU = su >= sv;
    split(net, m_p, m_q, 0.5, inU, next, aside);
    const double nu = inU ? 0.5 * su : su, nv = inU ? sv : 0.5 * sv;
    if (passes(depth + 1, nu, nv, axis, low, limit, budget)) return true;
    std::copy_n(aside, size, next);
    return passes(depth + 1, nu, nv, axis, low, limit, budget);
}

bool KIVOSurfaceBound::mayPass(const KIVOBox2D& rect, int axis, bool low, double limit) const {
    if (m_pieces.empty() || rect.isEmpty()) return true;
    KIVOBox2D d;
    for (int corner = 0; corner < 4; ++corner)
        d.ExtendTo(m_toDefinition.apply(KIVOPoint2D(corner & 1 ? rect.high().x() : rect.low().x(),
                                                    corner & 2 ? rect.high().y() : rect.low().y())));
    const size_t size = static_cast<size_t>((m_p + 1) * (m_q + 1) * 4);
    int budget = kQueryBudget;
    bool any = false;
    for (const Piece& piece : m_pieces) {
        const double u0 = std::max(piece.u0, d.low().x()), u1 = std::min(piece.u1, d.high().x());
        const double v0 = std::max(piece.v0, d.low().y()), v1 = std::min(piece.v1, d.high().y());
        if (u0 > u1 || v0 > v1) continue;
        any = true;
        // What the whole piece holds, its part holds.
        if (low ? piece.low[axis] >= limit : piece.high[axis] <= limit) continue;
        const double du = piece.u1 - piece.u0, dv = piece.v1 - piece.v0;
        double* net = &m_work[size];
        std::copy_n(&m_points[piece.at], size, net);
        cut(net, m_work.data(), m_p, m_q, (u0 - piece.u0) / du, (u1 - piece.u0) / du, true);
        cut(net, m_work.data(), m_p, m_q, (v0 - piece.v0) / dv, (v1 - piece.v0) / dv, false);
        if (passes(0, (u1 - u0) / du, (v1 - v0) / dv, axis, low, limit, budget)) return true;
    }
    // A rectangle beside the pieces is not known.
    return !any;
}
