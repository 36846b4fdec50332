#include "kivo_face_region.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a loop's end may lie from a whole number of periods past its
// start for the loop to wind round the surface, as a share of the period.
constexpr double kWindSlack = 1e-3;
// Cuts of one segment at the window's rows, at the most: a segment that
// spans more periods is not of a face's outline.
constexpr int kMaxWraps = 8;
// The grid by which a complement is seen to hold anything.
constexpr int kProbeGrid = 12;

// The whole number of periods `delta` spans, when it spans one closely.
int periodsOf(double delta, double period) {
    if (!(period > 0.0)) return 0;
    const double k = std::round(delta / period);
    return std::fabs(delta - k * period) <= kWindSlack * period ? static_cast<int>(k) : 0;
}

// The loops with each step that crosses a pole (half a turn round the
// periodic direction between two points beside the pole) run along the
// pole instead: a straight step would cut across the parameters and take
// part of the far side into the region, or leave part of this one out.
std::vector<std::vector<KIVOPoint2D>> throughPoles(const std::vector<std::vector<KIVOPoint2D>>& loops,
                                                   const KIVOFaceParameters& surface, bool& stepped) {
    std::vector<std::vector<KIVOPoint2D>> routed;
    routed.reserve(loops.size());
    const double pu = surface.uPeriod(), pv = surface.vPeriod();
    for (const std::vector<KIVOPoint2D>& loop : loops) {
        routed.emplace_back();
        std::vector<KIVOPoint2D>& out = routed.back();
        out.reserve(loop.size());
        for (size_t i = 0; i < loop.size(); ++i) {
            if (i > 0) {
                const KIVOPoint2D a = loop[i - 1], b = loop[i];
                // Across v at a pole of u, or across u at a pole of v.
                for (int across = 0; across < 2; ++across) {
                    const double period = across == 0 ? pv : pu;
                    const Gk_Domain& side = across == 0 ? surface.u : surface.v;
                    const double step = across == 0 ? b.y() - a.y() : b.x() - a.x();
                    if (!(period > 0.0) || std::fabs(step) < 0.25 * period || !side.isFinite()) continue;
                    const double mid = across == 0 ? 0.5 * (a.x() + b.x()) : 0.5 * (a.y() + b.y());
                    const bool lowPole = surface.pole[across == 0 ? 0 : 2], highPole = surface.pole[across == 0 ? 1 : 3];
                    const bool low = lowPole && (!highPole || mid - side.low() <= side.high() - mid);
                    if (!low && !highPole) continue;
                    const double pole = low ? side.low() : side.high();
                    // A step along the pole already is no passage.
                    const double aAt = across == 0 ? a.x() : a.y(), bAt = across == 0 ? b.x() : b.y();
                    const double onPole = 1e-6 * side.length();
                    if (std::fabs(aAt - pole) <= onPole && std::fabs(bAt - pole) <= onPole) break;
                    out.push_back(across == 0 ? KIVOPoint2D(pole, a.y()) : KIVOPoint2D(a.x(), pole));
                    out.push_back(across == 0 ? KIVOPoint2D(pole, b.y()) : KIVOPoint2D(b.x(), pole));
                    stepped = true;
                    break;
                }
            }
            out.push_back(loop[i]);
        }
    }
    return routed;
}

}  // namespace

void KIVOFaceRegion::addSegment(const KIVOPoint2D& a, const KIVOPoint2D& b) {
    m_segments.push_back({a, b});
    m_box.ExtendTo(a);
    m_box.ExtendTo(b);
}

KIVOPoint2D KIVOFaceRegion::wrapped(const KIVOPoint2D& p) const {
    if (!(m_rowPeriod > 0.0)) return p;
    const double k = std::floor((p.y() - m_rowStart) / m_rowPeriod);
    return std::isfinite(k) ? KIVOPoint2D(p.x(), p.y() - k * m_rowPeriod) : p;
}

void KIVOFaceRegion::wrapRows() {
    std::vector<Segment> all;
    all.swap(m_segments);
    m_box = KIVOBox2D();
    const double start = m_rowStart, period = m_rowPeriod;
    for (const Segment& s : all) {
        const KIVOPoint2D a = s[0], b = s[1];
        const double ra = a.y(), rb = b.y();
        const double kLow = std::floor((std::min(ra, rb) - start) / period);
        const double kHigh = std::floor((std::max(ra, rb) - start) / period);
        if (!std::isfinite(kLow) || !std::isfinite(kHigh) || kHigh - kLow > kMaxWraps) continue;
        if (ra == rb) {
            const KIVOPoint2D shift(0.0, -kLow * period);
            addSegment(a + shift, b + shift);
            continue;
        }
        // The part of the segment within each period's rows, moved into the
        // window.
        for (double k = kLow; k <= kHigh; ++k) {
            const double lo = start + k * period, hi = lo + period;
            double t0 = (lo - ra) / (rb - ra), t1 = (hi - ra) / (rb - ra);
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (!(t1 > t0)) continue;
            const KIVOPoint2D shift(0.0, -k * period);
            const KIVOPoint2D p = t0 <= 0.0 ? a : a + (b - a) * t0, q = t1 >= 1.0 ? b : a + (b - a) * t1;
            addSegment(p + shift, q + shift);
        }
    }
    if (!m_box.isEmpty())
        m_box = KIVOBox2D(KIVOPoint2D(m_box.low().x(), start), KIVOPoint2D(m_box.high().x(), start + period));
}

bool KIVOFaceRegion::build(const std::vector<std::vector<KIVOPoint2D>>& outlines, const KIVOFaceParameters& surface,
                           bool sameSense) {
    const bool poles = surface.pole[0] || surface.pole[1] || surface.pole[2] || surface.pole[3];
    bool steppedAcross = false;  // whether a loop steps across a pole
    const std::vector<std::vector<KIVOPoint2D>> routed = poles ? throughPoles(outlines, surface, steppedAcross)
                                                               : std::vector<std::vector<KIVOPoint2D>>();
    const std::vector<std::vector<KIVOPoint2D>>& loops = poles ? routed : outlines;
    const double pu = surface.uPeriod(), pv = surface.vPeriod();
    // The loops that wind, and round which direction.
    std::vector<char> winds(loops.size(), 0);
    bool roundU = false, roundV = false;
    for (size_t k = 0; k < loops.size(); ++k) {
        const std::vector<KIVOPoint2D>& loop = loops[k];
        if (loop.size() < 2) continue;
        const KIVOPoint2D delta = loop.back() - loop.front();
        const int ku = periodsOf(delta.x(), pu), kv = periodsOf(delta.y(), pv);
        if (ku != 0 && kv != 0) return false;
        roundU = roundU || ku != 0;
        roundV = roundV || kv != 0;
        winds[k] = ku != 0 || kv != 0;
    }
    if (roundU && roundV) return false;

    // Loops that wind round u are scanned along v, so that the direction
    // they wind round is always the rows'.
    m_swapped = roundU;
    const Gk_Domain& along = m_swapped ? surface.v : surface.u;
    const Gk_Domain& rows = m_swapped ? surface.u : surface.v;
    const double alongPeriod = m_swapped ? pv : pu, rowPeriod = m_swapped ? pu : pv;
    const bool alongPole[2] = {surface.pole[m_swapped ? 2 : 0], surface.pole[m_swapped ? 3 : 1]};
    const bool rowPole[2] = {surface.pole[m_swapped ? 0 : 2], surface.pole[m_swapped ? 1 : 3]};

    KIVOBox2D outline;  // in (along, row)
    for (const std::vector<KIVOPoint2D>& loop : loops)
        for (const KIVOPoint2D& p : loop) outline.ExtendTo(frame(p));
    if (outline.isEmpty()) return false;

    // A loop that winds is closed along a side of the parameters: a pole
    // when there is one, so that it bounds a cap, else the low side (two
    // such loops bound the band between them).
    double closeAt = outline.low().x();
    if (!(alongPeriod > 0.0)) {
        if (!alongPole[0] && alongPole[1]) closeAt = along.isFinite() ? along.high() : outline.high().x();
        else if (along.isFinite()) closeAt = along.low();
    }
    for (size_t k = 0; k < loops.size(); ++k) {
        const std::vector<KIVOPoint2D>& loop = loops[k];
        if (loop.size() < 2) continue;
        for (size_t i = 1; i < loop.size(); ++i) addSegment(frame(loop[i - 1]), frame(loop[i]));
        const KIVOPoint2D first = frame(loop.front()), last = frame(loop.back());
        if (winds[k]) {
            const KIVOPoint2D out(closeAt, last.y()), back(closeAt, first.y());
            addSegment(last, out);
            addSegment(out, back);
            addSegment(back, first);
        } else {
            addSegment(last, first);
        }
    }
    if (roundU || roundV) {
        m_rowStart = rows.low();
        m_rowPeriod = rowPeriod;
        wrapRows();
    }
    if (empty()) return false;

    // On a surface closed every way the loops bound a region on either
    // side: the even-odd area or the rest. Where a loop winds round the
    // surface or steps across a pole, the even-odd area is had only by how
    // such loops were closed, and the loops' sense chooses: those of a face
    // run with the face on their left, seen along its normal, so when every
    // loop has the rest on its left the region is the rest. Loops that each
    // bound a patch of their own keep their even-odd area whatever their
    // sense, which files often give wrongly.
    const bool closedAlong = alongPeriod > 0.0 || (alongPole[0] && alongPole[1]);
    const bool closedRows = rowPeriod > 0.0 || (rowPole[0] && rowPole[1]);
    if (!closedAlong || !closedRows || !(roundU || roundV || steppedAcross)) return true;
    int left = 0, right = 0;
    for (const std::vector<KIVOPoint2D>& loop : loops) {
        size_t longest = 0;
        double length = 0.0;
        for (size_t i = 1; i < loop.size(); ++i) {
            const double l = (loop[i] - loop[i - 1]).Length();
            if (l > length) {
                length = l;
                longest = i;
            }
        }
        if (!(length > 0.0)) continue;
        const KIVOPoint2D d = loop[longest] - loop[longest - 1];
        const KIVOPoint2D side = (sameSense ? KIVOPoint2D(-d.y(), d.x()) : KIVOPoint2D(d.y(), -d.x())) * 1e-3;
        const KIVOPoint2D mid = loop[longest - 1] + d * 0.5;
        const int in = evenOdd(wrapped(frame(mid + side)));
        if (in == 1) ++left;
        else if (in == 0) ++right;
    }
    if (left > 0 || right == 0) return true;
    if (!(rowPeriod > 0.0) && !rows.isFinite()) return true;
    if (!(alongPeriod > 0.0) && !along.isFinite()) return true;
    if (rowPeriod > 0.0 && !(m_rowPeriod > 0.0)) {
        m_rowStart = rows.low();
        m_rowPeriod = rowPeriod;
        wrapRows();
    }
    const KIVOBox2D evenOddBox = m_box;
    m_alongLow = alongPeriod > 0.0 ? outline.low().x() : along.low();
    m_alongHigh = alongPeriod > 0.0 ? m_alongLow + alongPeriod : along.high();
    const double rowLow = rowPeriod > 0.0 ? m_rowStart : rows.low();
    const double rowHigh = rowPeriod > 0.0 ? m_rowStart + rowPeriod : rows.high();
    m_complement = true;
    m_box = KIVOBox2D(KIVOPoint2D(m_alongLow, rowLow), KIVOPoint2D(m_alongHigh, rowHigh));
    // A rest that holds nothing (loops that cover the whole surface, run
    // the wrong way round) is no region: the even-odd area stands.
    std::vector<double> cuts;
    for (int j = 0; j < kProbeGrid; ++j) {
        crossings(rowLow + (rowHigh - rowLow) * (j + 0.5) / kProbeGrid, cuts);
        for (size_t c = 0; c + 1 < cuts.size(); c += 2)
            if (cuts[c + 1] - cuts[c] > (m_alongHigh - m_alongLow) / kProbeGrid) return true;
    }
    m_complement = false;
    m_box = evenOddBox;
    return true;
}

template <class Take>
void KIVOFaceRegion::forCrossings(double row, Take take) const {
    for (const Segment& s : m_segments) {
        const double ra = s[0].y(), rb = s[1].y();
        if ((ra <= row && row < rb) || (rb <= row && row < ra))
            take(s[0].x() + (row - ra) * (s[1].x() - s[0].x()) / (rb - ra));
    }
}

int KIVOFaceRegion::evenOdd(const KIVOPoint2D& p) const {
    size_t all = 0, before = 0;
    forCrossings(p.y(), [&](double a) {
        ++all;
        if (a < p.x()) ++before;
    });
    if (all % 2) return -1;
    return before % 2 == 1 ? 1 : 0;
}

void KIVOFaceRegion::crossings(double row, std::vector<double>& along) const {
    along.clear();
    row = wrapped(KIVOPoint2D(0.0, row)).y();
    forCrossings(row, [&along](double a) { along.push_back(a); });
    if (along.size() % 2) {
        along.clear();
        return;
    }
    std::sort(along.begin(), along.end());
    if (!m_complement) return;
    if (row < m_box.low().y() || row >= m_box.high().y()) {
        along.clear();
        return;
    }
    for (double& a : along) a = std::min(std::max(a, m_alongLow), m_alongHigh);
    along.insert(along.begin(), m_alongLow);
    along.push_back(m_alongHigh);
}

bool KIVOFaceRegion::beside(const KIVOPoint2D& uv) const {
    const KIVOPoint2D p = wrapped(frame(uv));
    const double lo = m_box.low().x(), hi = m_box.high().x();
    const double rounding = 1e-9 * (std::fabs(lo) + std::fabs(hi) + (hi - lo));
    return p.y() < m_box.low().y() || p.y() >= m_box.high().y() || p.x() < lo - rounding || p.x() > hi + rounding;
}

bool KIVOFaceRegion::contains(const KIVOPoint2D& uv) const {
    const KIVOPoint2D p = wrapped(frame(uv));
    const int in = evenOdd(p);
    if (in < 0) return false;
    if (!m_complement) return in == 1;
    return in == 0 && p.x() >= m_alongLow && p.x() <= m_alongHigh && p.y() >= m_box.low().y() &&
           p.y() < m_box.high().y();
}
