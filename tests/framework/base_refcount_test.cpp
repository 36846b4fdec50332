/*
 * Checks the intrusive count in KIVOReferenceCount and the handles that drive it. An object starts
 * at zero, each handle adds one, and the handle that brings the count back to zero deletes the
 * object. The probes report their destruction through an outside counter, which can still be read
 * once the object is gone.
 */
#include <gtest/gtest.h>

#include "kivo/base/kivo_refcount.h"

namespace {

struct Probe : KIVOReferenceCount {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
};
// Provides the ProbeHandle type used below.
KIVO_DECLARE_HANDLE(Probe);

struct DerivedProbe : Probe {
    using Probe::Probe;
};

// Two counted bases reached through one virtual count.
struct SequenceLike : virtual KIVOReferenceCount {};
struct TagLike : virtual KIVOReferenceCount {
    explicit TagLike(int* deaths) : m_deaths(deaths) {}
    ~TagLike() override { ++*m_deaths; }
    int* m_deaths;
};
// Without virtual inheritance this would hold two separate counts, and a handle to one base could
// delete the object while the other still used it.
struct CurveTagLike : TagLike, SequenceLike {
    using TagLike::TagLike;
};

TEST(RefCount, ObjectsStartUnreferenced) {
    int deaths = 0;
    // A bare new holds no reference. The handle in the block below takes the first one and deletes
    // the object on leaving, so p must not be used after that.
    Probe* p = new Probe(&deaths);
    EXPECT_EQ(p->GetReferenceCount(), 0);
    { ProbeHandle h(p); EXPECT_EQ(p->GetReferenceCount(), 1); }
    EXPECT_EQ(deaths, 1);
}

TEST(RefCount, NullHandle) {
    ProbeHandle h(nullptr);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(static_cast<Probe*>(h), nullptr);
    EXPECT_EQ(h.operator->(), nullptr);
    ProbeHandle other;
    EXPECT_TRUE(h == other);
}

TEST(RefCount, SelfAssignmentKeepsObject) {
    int deaths = 0;
    ProbeHandle h(new Probe(&deaths));
    ProbeHandle& alias = h;
    // Releasing the old object before taking the new one would drop the count from 1 to 0 and
    // delete what is being assigned.
    h = alias;
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(h.IsValid());
    EXPECT_EQ(h->GetReferenceCount(), 1);
}

TEST(RefCount, LastHandleDeletes) {
    int deaths = 0;
    ProbeHandle a(new Probe(&deaths));
    {
        ProbeHandle b = a;
        ProbeHandle c;
        c = b;
        EXPECT_EQ(a->GetReferenceCount(), 3);
    }
    EXPECT_EQ(deaths, 0);
    a = ProbeHandle();
    EXPECT_EQ(deaths, 1);
}

TEST(RefCount, ComparisonFollowsObjects) {
    int deaths = 0;
    ProbeHandle a(new Probe(&deaths)), b(new Probe(&deaths));
    ProbeHandle a2 = a;
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    // Two different objects must be ordered in exactly one direction, as sorted containers need.
    EXPECT_NE(a < b, b < a);
}

TEST(RefCount, TwoHandleTypesShareOneCount) {
    int deaths = 0;
    CurveTagLike* tag = new CurveTagLike(&deaths);
    KIVOHandle<TagLike> asTag(tag);
    {
        KIVOHandle<SequenceLike> asSequence(tag);
        EXPECT_EQ(tag->GetReferenceCount(), 2);
        asTag = KIVOHandle<TagLike>();
        EXPECT_EQ(deaths, 0);  // still held through the other base
    }
    // The last handle knew only SequenceLike, yet the destructor of TagLike ran, thanks to the
    // virtual destructor.
    EXPECT_EQ(deaths, 1);
}

TEST(RefCount, CheckedDownCast) {
    int deaths = 0;
    KIVOHandle<Probe> base(new DerivedProbe(&deaths));
    KIVOHandle<DerivedProbe> down = kivoHandleCast<DerivedProbe>(base);
    EXPECT_TRUE(down.IsValid());
    KIVOHandle<Probe> plain(new Probe(&deaths));
    // A failed cast gives an empty handle, so callers must test IsValid().
    EXPECT_FALSE(kivoHandleCast<DerivedProbe>(plain).IsValid());
    // Up-conversion of a derived handle.
    KIVOHandle<Probe> up = down;
    EXPECT_EQ(up.get(), base.get());
}

}  // namespace
