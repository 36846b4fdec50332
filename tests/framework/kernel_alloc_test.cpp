// Evaluation of kernel curves allocates nothing: the heap is counted while
// curves evaluate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kernel_test_util.h"
#include "kivo/kernel/kivo_curve.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Replacing the global pair is the portable way to count; both halves use
// malloc and free, which the compiler cannot see as a matched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace kernel_test;

namespace {

TEST(Allocation, EvaluationAllocatesNothing) {
    KIVOBSCurve3DHandle rational(new KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(
        fullKnots(3, {0, 0, 0, 0, 0.3, 0.6, 0.6, 1, 1, 1, 1}),
        poles3({{0, 0, 0}, {1, 2, 0}, {2, 3, 1}, {3, 1, 2}, {4, -1, 1}, {5, 0, 0}, {6, 2, -1}}, {1, 0.5, 2, 1.5, 0.8, 1.2, 1}),
        false))));
    KIVOCurve3D mapped(rational, Gk_LinMap(-2, 1));
    KIVOEllipse3D ellipse(KIVOPoint3D(), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 1, 0));
    KIVOCurveDerivatives3D d(2);
    double sum = 0.0;
    long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) {
        double t = i / 999.0;
        sum += rational->eval(t, nullptr).x();
        sum += rational->eval(t, &d).y();
        sum += mapped.eval(-2 * t + 1, &d).z();
        sum += ellipse.eval(6 * t, &d).x();
        sum += rational->spline().eval(t + 5.0).x();  // outside the domain: clamped
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
