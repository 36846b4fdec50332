/*
 * Checks how KIVOCurveSequencer sorts loose curves into chains that run head to tail, reversing
 * curves where needed. TestCurve stands in for a real curve: it supplies points and links, and
 * records each reversal so that a test can see what the sequencer did to it. A test builds a
 * CurveList, calls order() and then inspects the chains, the flat sequences and gap(). The curves
 * are shared through handles, so reversals made by the sequencer are visible in the test's own
 * list until resetCrvDir undoes them. A global counter tracks that links are deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_sequencer.h"

namespace {

// Raised by the link constructors and lowered by the destructors. It is shared by the tests, so
// one that expects 0 needs its sequencer to have gone out of scope first.
int g_liveLinks = 0;

// The override on the destructor shows that the base destructor is virtual, so deleting through a
// base pointer still lowers the counter.
struct CountedLink3D : Link3D {
    CountedLink3D() { ++g_liveLinks; }
    ~CountedLink3D() override { --g_liveLinks; }
};
struct CountedLink2D : Link2D {
    CountedLink2D() { ++g_liveLinks; }
    ~CountedLink2D() override { --g_liveLinks; }
};

// A sequence curve over [0, 1] given by a function; reversing runs it the
// other way. Two-dimensional doubles hand out 2D points and 2D links.
class TestCurve : public KIVOSequenceBaseCurve {
public:
    TestCurve(std::function<KIVOPoint3D(double)> f, bool twoD = false) : m_f(std::move(f)), m_twoD(twoD) {}

    // Each call hands out a new point that the caller has to delete. After dropPoints the result
    // is null, which imitates a curve that cannot be evaluated.
    KIVOPoint* evaluate(double t) const override {
        if (m_noPoints) return nullptr;
        // Reversal mirrors the parameter and leaves the function alone: when reversed, t = 0
        // evaluates m_f at 1, the former end.
        KIVOPoint3D p = m_f(m_reversed ? 1.0 - t : t);
        if (m_twoD) return new KIVOPoint2D(p.x(), p.y());
        return new KIVOPoint3D(p);
    }
    void reverse() override {
        m_reversed = !m_reversed;
        // Counted besides the flag, because two reversals leave the flag as it was.
        ++m_reversals;
    }
    Link* initializeCurveSequencer() override {
        // The link type has to fit the dimension of the points that evaluate returns.
        if (m_twoD) return new CountedLink2D;
        return new CountedLink3D;
    }
    Gk_Domain getDomain() const override { return Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot); }

    bool isReversed() const { return m_reversed; }
    int reversals() const { return m_reversals; }
    // Both follow the current direction and are computed from m_f directly, so they still work
    // after dropPoints and stay three-dimensional for 2D curves.
    KIVOPoint3D start() const { return m_f(m_reversed ? 1.0 : 0.0); }
    KIVOPoint3D end() const { return m_f(m_reversed ? 0.0 : 1.0); }
    void dropPoints() { m_noPoints = true; }

private:
    std::function<KIVOPoint3D(double)> m_f;
    bool m_twoD;
    bool m_reversed = false;
    bool m_noPoints = false;
    int m_reversals = 0;
};

using CurveList = KIVODynamicArray<KIVOSequenceBaseCurveHandle>;

TestCurve* segment(const KIVOPoint3D& a, const KIVOPoint3D& b, bool twoD = false) {
    // a and b are captured by value, since the curve outlives the arguments.
    return new TestCurve([a, b](double t) { return a * (1.0 - t) + b * t; }, twoD);
}

// The static cast is valid because the lists in these tests contain only TestCurve objects.
TestCurve* as(const KIVOSequenceBaseCurveHandle& h) { return static_cast<TestCurve*>(h.get()); }

const double kTol = 1e-6;
const KIVOPoint3D A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);

// The square AB, BC, CD, DA listed as AB, DA, DC, CB: two edges reversed.
CurveList shuffledSquare(const KIVOPoint3D& shift = KIVOPoint3D(), bool twoD = false) {
    return CurveList{segment(A + shift, B + shift, twoD), segment(D + shift, A + shift, twoD),
                     segment(D + shift, C + shift, twoD), segment(C + shift, B + shift, twoD)};
}

void expectHeadToTail(const crvChain& chain, double tol) {
    // Link k is the distance between curve k − 1 and curve k. Link 0 is left out because it is the
    // distance from the chain's end back to its start, which may be large in an open chain.
    for (int k = 1; k < chain.size(); ++k) EXPECT_LE(chain.getLinklength(k), tol) << "link " << k;
    for (int k = 1; k < chain.size(); ++k) {
        // The joints are measured again from the curves themselves, so a wrong reversal is noticed
        // even if the reported link lengths look right.
        KIVOPoint3D prevEnd = as(chain.getLinkCurve(k - 1))->end(), start = as(chain.getLinkCurve(k))->start();
        EXPECT_LE(prevEnd.Distance(start), tol) << "curve " << k;
    }
}

TEST(Sequencer, ShuffledSquareBecomesOneClosedChain) {
    CurveList curves = shuffledSquare();
    {
        KIVOCurveSequencer seq(curves, kTol);
        ASSERT_EQ(seq.order(), 1);
        // A second call must neither sort nor reverse again; the reversal counts at the end of
        // this block would reveal it.
        EXPECT_EQ(seq.order(), 1);  // ordered once
        crvChainHandle chain = seq.chain(0);
        ASSERT_TRUE(chain.IsValid());
        EXPECT_TRUE(chain->closed());
        ASSERT_EQ(chain->size(), 4);
        // Begins with the first curve, then B→C, C→D, D→A.
        EXPECT_EQ(chain->getLinkCurve(0), curves[0]);
        EXPECT_EQ(chain->getLinkCurve(1), curves[3]);
        EXPECT_EQ(chain->getLinkCurve(2), curves[2]);
        EXPECT_EQ(chain->getLinkCurve(3), curves[1]);
        expectHeadToTail(*chain, kTol);
        EXPECT_LE(chain->getLinklength(0), kTol);
        // Indices outside the chain give −1 for a length and an empty handle for a curve.
        EXPECT_EQ(chain->getLinklength(4), -1.0);
        EXPECT_EQ(chain->getLinklength(-1), -1.0);
        EXPECT_FALSE(chain->getLinkCurve(4).IsValid());
        EXPECT_EQ(chain->startPoint3(), A);
        EXPECT_EQ(chain->endPoint3(), A);
        // Exactly the two edges that ran the wrong way were reversed.
        EXPECT_FALSE(as(curves[0])->isReversed());
        EXPECT_FALSE(as(curves[1])->isReversed());
        EXPECT_TRUE(as(curves[2])->isReversed());
        EXPECT_TRUE(as(curves[3])->isReversed());
        EXPECT_LE(seq.gap(), kTol);
        CurveList flat = seq.getFlatSeq(0, 1);
        ASSERT_EQ(flat.Count(), 4);
        EXPECT_EQ(flat[1], curves[3]);
        // One link per curve is alive while the sequencer exists.
        EXPECT_EQ(g_liveLinks, 4);
        seq.resetCrvDir();
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(as(curves[i])->isReversed()) << i;
        // Reversed once by ordering and once more by the reset. Curve 0 was never turned, so the
        // reset must leave it alone.
        EXPECT_EQ(as(curves[2])->reversals(), 2);
        EXPECT_EQ(as(curves[0])->reversals(), 0);
    }
    EXPECT_EQ(g_liveLinks, 0);  // the sequencer deleted the links it obtained
}

TEST(Sequencer, TwoSquaresGiveTwoChainsAndTheirDistanceAsGap) {
    CurveList curves = shuffledSquare();
    CurveList second = shuffledSquare(KIVOPoint3D(10, 0, 0));
    for (int i = 0; i < second.Count(); ++i) curves.Add(second[i]);
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 2);
    EXPECT_TRUE(seq.chain(0)->closed());
    EXPECT_TRUE(seq.chain(1)->closed());
    // The first chain ends at (0, 0, 0) and the second starts at (10, 0, 0).
    EXPECT_NEAR(seq.gap(), 10.0, 1e-12);
    EXPECT_EQ(seq.getFlatSeq(0, 2).Count(), 8);
    // Asking for more chains than exist gives those that do.
    EXPECT_EQ(seq.getFlatSeq(0, 5).Count(), 8);
    EXPECT_FALSE(seq.chain(2).IsValid());
}

// Curves extend the chain at its start once nothing fits its end; an open
// chain's link 0 is the gap that keeps it open.
TEST(Sequencer, OpenChainGrowsAtBothEnds) {
    const KIVOPoint3D E(0, 3, 0);
    // BC comes first and ends at C, where EC fits once reversed. Nothing continues from E, so AB
    // is put in front of B. The chain runs A, B, C, E, and the first curve of the list is no
    // longer its head.
    CurveList curves{segment(B, C), segment(A, B), segment(E, C)};
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 1);
    crvChainHandle chain = seq.chain(0);
    EXPECT_FALSE(chain->closed());
    ASSERT_EQ(chain->size(), 3);
    EXPECT_EQ(chain->getLinkCurve(0), curves[1]);
    EXPECT_EQ(chain->getLinkCurve(1), curves[0]);
    EXPECT_EQ(chain->getLinkCurve(2), curves[2]);
    EXPECT_TRUE(as(curves[2])->isReversed());
    // The chain ends at E and starts at A, 3 apart. As the only chain, this is also the gap
    // reported below.
    EXPECT_NEAR(chain->getLinklength(0), E.Distance(A), 1e-15);
    EXPECT_EQ(chain->getLinklength(3), -1.0);
    EXPECT_NEAR(seq.gap(), 3.0, 1e-15);
}

TEST(Sequencer, PosCurveRotatesTheChainToALink) {
    const KIVOPoint3D A2(0, 0.5, 0);  // the loop stays open between D→A2 and A
    CurveList curves{segment(A, B), segment(B, C), segment(C, D), segment(D, A2)};
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 1);
    EXPECT_FALSE(seq.chain(0)->closed());
    EXPECT_NEAR(seq.chain(0)->getLinklength(0), 0.5, 1e-15);
    // Starting at link 2 gives curves 2, 3, 0, 1; the open spot of 0.5 now lies between curves 3
    // and 0, inside the list.
    CurveList rotated = seq.getPosCurve(0, 1, 2);
    ASSERT_EQ(rotated.Count(), 4);
    EXPECT_EQ(rotated[0], curves[2]);
    EXPECT_EQ(rotated[1], curves[3]);
    EXPECT_EQ(rotated[2], curves[0]);
    EXPECT_EQ(rotated[3], curves[1]);
    // A link position beyond the chain leaves the order unrotated, while a chain index beyond the
    // last gives an empty list.
    EXPECT_EQ(seq.getPosCurve(0, 1, 9)[0], curves[0]);
    EXPECT_EQ(seq.getPosCurve(3, 1, 0).Count(), 0);
}

TEST(Sequencer, TiesGoToTheEarlierCurveAndNearnessWins) {
    const KIVOPoint3D E(2, 0, 0), F(1, -1, 0);
    {
        // Both BF and BE start exactly at B. The earlier one is taken and the other becomes a
        // chain of its own.
        CurveList curves{segment(A, B), segment(B, F), segment(B, E)};
        KIVOCurveSequencer seq(curves, kTol);
        ASSERT_EQ(seq.order(), 2);
        EXPECT_EQ(seq.chain(0)->getLinkCurve(1), curves[1]);
    }
    {
        // Curve 1 starts 5e-7 from B, within the tolerance of 1e-6, but curve 2 touches B exactly.
        // Distance outranks list order, even though curve 2 has to be reversed.
        CurveList curves{segment(A, B), segment(B + KIVOPoint3D(0.5 * kTol, 0, 0), F), segment(E, B)};
        KIVOCurveSequencer seq(curves, kTol);
        ASSERT_EQ(seq.order(), 2);
        EXPECT_EQ(seq.chain(0)->getLinkCurve(1), curves[2]);
        EXPECT_TRUE(as(curves[2])->isReversed());
    }
}

// A closed curve is a chain of its own; a curve that is only a point is not
// closed by itself and takes what follows.
TEST(Sequencer, ClosedCurvesEndTheirChainPointsDoNot) {
    auto circle = [] {
        return new TestCurve([](double t) {
            return KIVOPoint3D(std::cos(2 * Gk_Def::KIVOPI * t), std::sin(2 * Gk_Def::KIVOPI * t), 0);
        });
    };
    // The circle starts and ends at B, where the segment begins too. A chain that is already
    // closed must not take it, so there are two chains.
    CurveList withCircle{circle(), segment(B, C)};
    KIVOCurveSequencer a(withCircle, kTol);
    EXPECT_EQ(a.order(), 2);
    EXPECT_TRUE(a.chain(0)->closed());
    EXPECT_EQ(a.chain(0)->size(), 1);

    // Start and end coincide here as well, but the curve has no extent; treating it as closed
    // would leave BC on its own.
    CurveList withPoint{segment(B, B), segment(B, C)};
    KIVOCurveSequencer b(withPoint, kTol);
    EXPECT_EQ(b.order(), 1);
    EXPECT_EQ(b.chain(0)->size(), 2);
}

TEST(Sequencer, EmptyListsAndCurvesWithoutPoints) {
    KIVOCurveSequencer none(CurveList{}, kTol);
    // Nothing to order is a valid result of 0 chains with gap 0, unlike the −1 and infinite gap
    // that report a failure below.
    EXPECT_EQ(none.order(), 0);
    EXPECT_EQ(none.gap(), 0.0);
    EXPECT_EQ(none.getFlatSeq(0, 1).Count(), 0);
    EXPECT_FALSE(none.chain(0).IsValid());

    CurveList broken = shuffledSquare();
    // The curve that fails is third in the list, so links for the others may exist by then; the
    // counter check after the block requires them to be deleted on this path too.
    as(broken[2])->dropPoints();
    {
        KIVOCurveSequencer seq(broken, kTol);
        EXPECT_EQ(seq.order(), -1);
        EXPECT_EQ(seq.numChains(), 0);
        EXPECT_EQ(seq.gap(), Gk_Def::Infinity);
    }
    EXPECT_EQ(g_liveLinks, 0);

    CurveList withNull = shuffledSquare();
    // An empty handle among good curves fails the whole ordering, just like a curve without
    // points.
    withNull.Add(KIVOSequenceBaseCurveHandle());
    KIVOCurveSequencer seq(withNull, kTol);
    EXPECT_EQ(seq.order(), -1);
}

TEST(Sequencer, TwoDimensionalCurvesBehaveTheSame) {
    CurveList curves = shuffledSquare(KIVOPoint3D(), true);
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 1);
    crvChainHandle chain = seq.chain(0);
    EXPECT_TRUE(chain->closed());
    EXPECT_EQ(chain->getLinkCurve(1), curves[3]);
    // 2D chains are read through startPt and endPt, the counterparts of startPoint3 and endPoint3.
    EXPECT_EQ(chain->startPt(), KIVOPoint2D(0, 0));
    EXPECT_EQ(chain->endPt(), KIVOPoint2D(0, 0));
    EXPECT_TRUE(as(curves[2])->isReversed());
}

// The chain ends leaving a curve: a later chain is turned when that brings
// its start nearer.
TEST(Sequencer, FlatSequenceTurnsLaterChains) {
    const KIVOPoint3D P(5, 0, 0), Q(6, 0, 0), R(7, 0, 0);
    // The second chain begins as QP; RQ is put in front of it, so it runs R, Q, P. From B at x =
    // 1, R is 6 away and P only 4, which is why the chain gets turned.
    CurveList curves{segment(A, B), segment(Q, P), segment(R, Q)};
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 2);
    EXPECT_EQ(seq.chain(1)->startPoint3(), R);
    EXPECT_NEAR(seq.gap(), 4.0, 1e-15);  // B to P, once the second chain is turned
    CurveList flat = seq.getFlatSeq(0, 2);
    ASSERT_EQ(flat.Count(), 3);
    // Turning reverses the order of the curves as well as each curve: QP now leads as PQ, followed
    // by QR.
    EXPECT_EQ(flat[1], curves[1]);
    EXPECT_EQ(seq.chain(1)->startPoint3(), P);
    EXPECT_TRUE(as(curves[1])->isReversed());
    EXPECT_TRUE(as(curves[2])->isReversed());
    seq.resetCrvDir();
    EXPECT_FALSE(as(curves[1])->isReversed());
    EXPECT_FALSE(as(curves[2])->isReversed());
    // The reset restores directions, not the order of the chain. Its first curve is still
    // curves[1], which runs from Q to P again.
    EXPECT_EQ(seq.chain(1)->startPoint3(), Q);  // the chain reports the curves as they now run
}

// The segments of an n-gon, shuffled and half of them reversed, ordered
// through the grid: one closed chain, and a number of measured candidates
// that grows linearly with n.
void orderPolygon(int n) {
    // Neighbouring corners are far apart compared with kTol: for n = 5000 the spacing is about
    // 2π·100/5000 ≈ 0.126. Only true neighbours can match, so the result is unique up to
    // direction.
    std::vector<KIVOPoint3D> corners;
    for (int i = 0; i < n; ++i) {
        double a = 2 * Gk_Def::KIVOPI * i / n;
        corners.emplace_back(100 * std::cos(a), 100 * std::sin(a), 3 * std::sin(5 * a));
    }
    std::vector<int> perm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) perm[static_cast<size_t>(i)] = i;
    // The seed is fixed for repeatable runs, but the checks hold for whatever order the shuffle
    // yields.
    std::mt19937 rng(12345);
    std::shuffle(perm.begin(), perm.end(), rng);
    CurveList curves;
    for (int i : perm) {
        const KIVOPoint3D& a = corners[static_cast<size_t>(i)];
        // The modulo joins the last segment to corner 0, which closes the loop.
        const KIVOPoint3D& b = corners[static_cast<size_t>((i + 1) % n)];
        // The coin toss decides the direction of a segment, so the sequencer has to find both
        // starts and ends near a joint.
        curves.Add(rng() % 2 ? segment(a, b) : segment(b, a));
    }
    KIVOCurveSequencer seq(curves, kTol);
    ASSERT_EQ(seq.order(), 1);
    crvChainHandle chain = seq.chain(0);
    EXPECT_TRUE(chain->closed());
    ASSERT_EQ(chain->size(), n);
    EXPECT_EQ(chain->getLinkCurve(0), curves[0]);
    // The first curve sets the direction of the loop, whichever way it was drawn; the others adapt
    // to it.
    EXPECT_FALSE(as(curves[0])->isReversed());
    expectHeadToTail(*chain, kTol);
    // The bound is 4000 candidates for 500 segments and 40000 for 5000. Comparing each segment
    // with each other one would take about 25 million for the latter.
    EXPECT_LE(seq.candidatesExamined(), 8L * n);
}

TEST(Sequencer, FiveHundredShuffledSegmentsFormOneLoop) { orderPolygon(500); }
TEST(Sequencer, CandidateCountGrowsLinearly) { orderPolygon(5000); }

}  // namespace
