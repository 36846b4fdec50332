// The curve sequencer ordering the shuffled, partly reversed segments of one
// closed polygon: the time per curve stays flat as the count grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_sequencer.h"

namespace {

// A straight side running from m_a at parameter 0 to m_b at 1. It holds copies of its ends, so it
// can outlive the corner list it was built from.
class Segment : public KIVOSequenceBaseCurve {
public:
    Segment(const KIVOPoint3D& a, const KIVOPoint3D& b) : m_a(a), m_b(b) {}
    KIVOPoint* evaluate(double t) const override { return new KIVOPoint3D(m_a * (1.0 - t) + m_b * t); }
    // Swapping the ends is enough because evaluate reads them afresh: the point once at t = 0.25
    // is then at 0.75.
    void reverse() override { std::swap(m_a, m_b); }
    Link* initializeCurveSequencer() override { return new Link3D; }
    Gk_Domain getDomain() const override { return Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot); }

private:
    KIVOPoint3D m_a, m_b;
};

KIVODynamicArray<KIVOSequenceBaseCurveHandle> shuffledPolygon(int n) {
    std::vector<KIVOPoint3D> corners;
    for (int i = 0; i < n; ++i) {
        double a = 2 * Gk_Def::KIVOPI * i / n;
        corners.emplace_back(100 * std::cos(a), 100 * std::sin(a), 0.0);
    }
    std::vector<int> perm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) perm[static_cast<size_t>(i)] = i;
    std::mt19937 rng(7);
    std::shuffle(perm.begin(), perm.end(), rng);
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> curves(n);
    for (int i : perm) {
        const KIVOPoint3D& a = corners[static_cast<size_t>(i)];
        // The modulo joins the last side to corner 0. Neighbours copy the same corner, so their
        // shared ends agree exactly.
        const KIVOPoint3D& b = corners[static_cast<size_t>((i + 1) % n)];
        curves.Add(rng() % 2 ? new Segment(a, b) : new Segment(b, a));
    }
    return curves;
}

void BM_OrderPolygon(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Fresh curves for each iteration keep anything the sequencer does to them from carrying
        // over; the fixed seed repeats the same shuffle.
        auto curves = shuffledPolygon(n);
        state.ResumeTiming();
        // Even at n = 50000 a side is about 0.0126 long, well above the 1e-6 tolerance.
        KIVOCurveSequencer seq(curves, 1e-6);
        benchmark::DoNotOptimize(seq.order());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderPolygon)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
