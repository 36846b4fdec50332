/*
 * Checks the maps that turn points and edge-list keys into shared vertex and edge objects. A
 * vertex map answers by value, where points whose coordinates each differ by less than 1e-6 count
 * as one, or by the identity of a point object, and the two ways do not see each other's entries.
 * Several cases read the point tree directly to see which key was stored, and reference counts
 * show whether a map has let go. The shell cases use process-wide maps, so they must leave them
 * empty for whatever runs next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "vandu/iges_entry_points.h"
#include "vandu_tplgy/iges_edgelistmap.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertexrefmap.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

// Process-wide, so a case that reads it must reset it first or it would count destructions from
// earlier runs.
int g_destroyed = 0;
struct CountedVertex : IGES_VertexTag {
    ~CountedVertex() override { ++g_destroyed; }
};

// The edge handle is null because these cases need just a distinct object to compare, not
// topology.
IGES_VertexTagHandle vertexAt(double x, double y = 0.0, double z = 0.0) {
    return IGES_VertexTagHandle(new IGES_VertexTag(IGES_EdgeTagHandle(), iges_genpoint3(x, y, z)));
}

TEST(VertexRefMap, PointsWithin1e6AreOneVertex) {
    IGES_VertexRefMap map;
    IGES_VertexTagHandle origin = vertexAt(0);
    map.set(iges_genpoint3(0, 0, 0), origin);
    EXPECT_EQ(map.find(iges_genpoint3(5e-7, 0, 0)), origin);
    // Each coordinate is compared on its own. The straight distance here is about 1.37e-6, yet the
    // point matches because no single offset reaches 1e-6.
    EXPECT_EQ(map.find(iges_genpoint3(-5e-7, 9e-7, -9e-7)), origin);
    // Exactly 1e-6 apart is another point.
    EXPECT_FALSE(map.find(iges_genpoint3(1e-6, 0, 0)));
    EXPECT_FALSE(map.find(iges_genpoint3(0, 0, 2e-6)));
    IGES_VertexTagHandle out;
    map.get(iges_genpoint3(1e-7, 0, 0), out);
    EXPECT_EQ(out, origin);
    // The handle still holds the origin from the call before, so this also shows that a miss
    // overwrites it with null instead of leaving the old value.
    map.get(iges_genpoint3(1, 0, 0), out);
    EXPECT_FALSE(out);
}

TEST(VertexRefMap, SetOnAnEqualPointReplacesTheVertex) {
    IGES_VertexRefMap map;
    IGES_VertexTagHandle first = vertexAt(0), second = vertexAt(5e-7);
    map.set(iges_genpoint3(0, 0, 0), first);
    map.set(iges_genpoint3(5e-7, 0, 0), second);
    EXPECT_EQ(map.find(iges_genpoint3(0, 0, 0)), second);
    ASSERT_EQ(map.getPointTree().size(), 1);
    // The stored point stays the first one set and just the vertex changes. If the key followed
    // each new point, repeated sets could walk it away from where it began.
    EXPECT_EQ(map.getPointTree().begin()->point.x(), 0.0);
    EXPECT_EQ(first->GetReferenceCount(), 1);  // the map let go of it
}

// The tolerant order's ties are not transitive: (1.5e-6, -1, 0) lies ahead
// of the probe (9e-7, 0, 0) in x but behind it through y, so the tree's own
// search may pass (0, 0, 0) by. The lookup finds it in either order.
TEST(VertexRefMap, FindsAHeldPointTheTreeSearchMisses) {
    // Insertion order decides which point is at the root of the tree, and so which way a search
    // turns first.
    for (bool originFirst : {false, true}) {
        IGES_VertexRefMap map;
        IGES_VertexTagHandle origin = vertexAt(0), other = vertexAt(1.5e-6, -1);
        if (originFirst) map.set(iges_genpoint3(0, 0, 0), origin);
        map.set(iges_genpoint3(1.5e-6, -1, 0), other);
        if (!originFirst) map.set(iges_genpoint3(0, 0, 0), origin);
        const iges_genpoint3 probe(9e-7, 0, 0);
        EXPECT_EQ(map.find(probe), origin) << originFirst;
        EXPECT_EQ(map.getPointTree().size(), 2);
        // With the other point at the root, the origin lies before it. The probe is 0.6e-6 from
        // the root in x, a tie, then greater in y (0 against -1), so the search turns away from
        // the origin.
        if (!originFirst) {
            EXPECT_EQ(map.getPointTree().find(probe), map.getPointTree().end());
        }
        // set goes by the same rule: no second entry near the origin.
        IGES_VertexTagHandle again = vertexAt(9e-7);
        map.set(probe, again);
        EXPECT_EQ(map.getPointTree().size(), 2);
        EXPECT_EQ(map.find(iges_genpoint3(0, 0, 0)), again);
    }
}

// Among several held points within 1e-6 of a probe, the one set earliest
// answers, whatever the shape of the tree.
TEST(VertexRefMap, TheEarliestOfSeveralEquivalentPointsAnswers) {
    const std::vector<double> xs = {0.0, 1.5e-6, -1.5e-6, 0.8e-6, 3e-6};
    for (size_t first = 0; first < 3; ++first) {
        IGES_VertexRefMap map;
        std::vector<IGES_VertexTagHandle> vertices;
        std::vector<double> order;
        // Rotates the first three values so each is set first once: a start of 1 gives 1.5e-6,
        // -1.5e-6, 0. They are at least 1.5e-6 apart, so no set replaces another and positions in
        // the two vectors agree.
        for (size_t i = 0; i < 3; ++i) order.push_back(xs[(first + i) % 3]);
        order.push_back(xs[4]);
        for (double x : order) {
            vertices.push_back(vertexAt(x));
            map.set(iges_genpoint3(x, 0, 0), vertices.back());
        }
        // (0.7e-6, 0, 0) is within 1e-6 of 0 and of 1.5e-6 only.
        const size_t zero = std::find(order.begin(), order.end(), 0.0) - order.begin();
        const size_t plus = std::find(order.begin(), order.end(), 1.5e-6) - order.begin();
        // The smaller position is the earlier set. In the order 1.5e-6, -1.5e-6, 0 the positions
        // are 2 for zero and 0 for plus, so the vertex at 1.5e-6 answers although zero was also
        // set.
        EXPECT_EQ(map.find(iges_genpoint3(0.7e-6, 0, 0)), vertices[std::min(zero, plus)]) << first;
        EXPECT_FALSE(map.find(iges_genpoint3(5e-6, 0, 0)));
    }
}

TEST(VertexRefMap, ObjectLookupGoesByIdentityOnly) {
    IGES_VertexRefMap map;
    iges_genpoint3Handle point(new iges_genpoint3(1, 2, 3));
    IGES_VertexTagHandle vertex(new IGES_VertexTag(IGES_EdgeTagHandle(), point));
    map.set(point, vertex);
    EXPECT_EQ(map.find(point), vertex);
    // A second handle made from the raw pointer names the same object, so it finds the entry.
    EXPECT_EQ(map.find(iges_genpoint3Handle(point.get())), vertex);
    EXPECT_FALSE(map.find(iges_genpoint3Handle(new iges_genpoint3(1, 2, 3))));
    // The two lookups are independent.
    EXPECT_FALSE(map.find(iges_genpoint3(1, 2, 3)));
    map.set(iges_genpoint3(4, 5, 6), vertexAt(4, 5, 6));
    EXPECT_FALSE(map.find(iges_genpoint3Handle(new iges_genpoint3(4, 5, 6))));
    // The set by value above adds nothing to the object entries.
    EXPECT_EQ(map.getObjectCount(), 1);
}

TEST(VertexRefMap, CleanEmptiesAndReleases) {
    g_destroyed = 0;
    IGES_VertexRefMap map;
    iges_genpoint3Handle point(new iges_genpoint3(7, 7, 7));
    // This vertex has a handle outside the map and must outlive the clean. The other two are held
    // by the map alone, so exactly two destructions are expected.
    IGES_VertexTagHandle kept(new CountedVertex);
    map.set(iges_genpoint3(1, 1, 1), IGES_VertexTagHandle(new CountedVertex));
    map.set(point, IGES_VertexTagHandle(new CountedVertex));
    map.set(iges_genpoint3(2, 2, 2), kept);
    map.clean();
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    EXPECT_EQ(point->GetReferenceCount(), 1);
    EXPECT_FALSE(map.find(iges_genpoint3(1, 1, 1)));
    EXPECT_FALSE(map.find(iges_genpoint3(2, 2, 2)));
    EXPECT_FALSE(map.find(point));
    EXPECT_TRUE(map.getPointTree().empty());
    // It works again after the clean.
    map.set(iges_genpoint3(2, 2, 2), kept);
    EXPECT_EQ(map.find(iges_genpoint3(2, 2, 2)), kept);
}

TEST(VertexRefMap, PointsFarOutOrNotFinite) {
    IGES_VertexRefMap map;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    IGES_VertexTagHandle far = vertexAt(1e20, -3e300, 0), odd = vertexAt(nan, 0, 0);
    // 1e20 is past the largest 64-bit integer, about 9.2e18, so such a coordinate has no integer
    // form of that width. It must still be found by an equal probe.
    map.set(iges_genpoint3(1e20, -3e300, 0), far);
    map.set(iges_genpoint3(nan, 0, 0), odd);
    map.set(iges_genpoint3(inf, 0, 0), odd);
    EXPECT_EQ(map.find(iges_genpoint3(1e20, -3e300, 0)), far);
    EXPECT_FALSE(map.find(iges_genpoint3(1e20, -2.9e300, 0)));
    // A coordinate that is not finite is within 1e-6 of nothing.
    EXPECT_FALSE(map.find(iges_genpoint3(nan, 0, 0)));
    // Infinity minus infinity is not a number, and no comparison with 1e-6 holds for that, so even
    // the identical value misses.
    EXPECT_FALSE(map.find(iges_genpoint3(inf, 0, 0)));
    // Entries that cannot be found by point are stored all the same and count towards the size.
    EXPECT_EQ(map.getPointTree().size(), 3);
}

TEST(EdgeListMap, KeysByListIdentityAndIndex) {
    IGES_edgelist_map map;
    EXPECT_EQ(map.SlotCount(), 17);
    EXPECT_DOUBLE_EQ(map.LoadFactor(), 0.75);
    iges_edgelist_504Handle list(new iges_edgelist_504), twin(new iges_edgelist_504);
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    map.Add(IGES_edgelist_key(list, 3), edge);
    EXPECT_EQ(map.find(list, 3), edge);
    EXPECT_FALSE(map.find(list, 2));
    EXPECT_FALSE(map.find(twin, 3));  // another list object of the same content
    EXPECT_FALSE(map.find(iges_edgelist_504Handle(), 3));
    // The empty key is a null list with index -1.
    const IGES_edgelist_key empty;
    EXPECT_FALSE(empty.list);
    EXPECT_EQ(empty.index, -1);
    // The hash takes the list with the index.
    EXPECT_NE(kivoHashValue(IGES_edgelist_key(list, 3)), kivoHashValue(IGES_edgelist_key(twin, 3)));
    map.Clear();
    EXPECT_FALSE(map.find(list, 3));
    EXPECT_EQ(edge->GetReferenceCount(), 1);
}

TEST(ShellLookups, TheUnloaderReleasesThem) {
    // The remaining steps need a loaded library, so a failure here ends the case.
    ASSERT_EQ(KIVOIgesLoader(), 0);
    iges_edgelist_504Handle list(new iges_edgelist_504);
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    IGES_ShellTag::edgeListMap().Add(IGES_edgelist_key(list, 1), edge);
    IGES_VertexTagHandle vertex = vertexAt(1, 2, 3);
    IGES_ShellTag::vertMap().set(iges_genpoint3(1, 2, 3), vertex);
    EXPECT_EQ(KIVOIgesUnloader(), 0);
    // The accessors stay usable after unloading and give empty maps.
    EXPECT_EQ(IGES_ShellTag::edgeListMap().Count(), 0);
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(iges_genpoint3(1, 2, 3)));
    EXPECT_EQ(edge->GetReferenceCount(), 1);
    EXPECT_EQ(vertex->GetReferenceCount(), 1);
}

TEST(ShellLookups, AreProcessWideAndEmptyTogether) {
    IGES_edgelist_map& edges = IGES_ShellTag::edgeListMap();
    IGES_VertexRefMap& vertices = IGES_ShellTag::vertMap();
    EXPECT_EQ(&edges, &IGES_ShellTag::edgeListMap());
    EXPECT_EQ(&vertices, &IGES_ShellTag::vertMap());
    iges_edgelist_504Handle list(new iges_edgelist_504);
    IGES_EdgeTagHandle edge(new IGES_EdgeTag);
    // At a load factor of 0.75, 17 slots take about 12 entries, so 40 force the table to grow.
    for (int i = 1; i <= 40; ++i) edges.Add(IGES_edgelist_key(list, i), edge);
    EXPECT_GT(edges.SlotCount(), 17);
    IGES_VertexTagHandle vertex = vertexAt(1, 2, 3);
    vertices.set(iges_genpoint3(1, 2, 3), vertex);
    IGES_ShellTag::emptyLookups();
    EXPECT_EQ(edges.Count(), 0);
    // Emptying also returns the table to its starting size. The references taken at the top are
    // used again here, so the maps are emptied in place.
    EXPECT_EQ(edges.SlotCount(), 17);
    EXPECT_FALSE(edges.find(list, 1));
    EXPECT_FALSE(vertices.find(iges_genpoint3(1, 2, 3)));
    EXPECT_EQ(edge->GetReferenceCount(), 1);
    EXPECT_EQ(vertex->GetReferenceCount(), 1);
    vertices.set(iges_genpoint3(1, 2, 3), vertex);
    IGES_ShellTag::releaseLookups();
    EXPECT_EQ(vertex->GetReferenceCount(), 1);
    // The map is fetched anew after the release; the reference taken earlier is not used past that
    // call.
    EXPECT_TRUE(IGES_ShellTag::vertMap().getPointTree().empty());
}

// Against a plain search of every held point: points crowded about the
// borders of the grid's cells, near the origin and far from it.
TEST(VertexRefMap, AgreesWithASearchOfEveryPoint) {
    // A fixed seed repeats the same points on each run with a given standard library, so a failure
    // can be reproduced.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> cell(-3, 3), jitter(-4, 4);
    // Just above 2^32 neighbouring doubles are about 9.5e-7 apart, so there the tolerance spans a
    // single step.
    const double bases[] = {0.0, 123.456, -7.5e5, std::ldexp(1.0, 32)};
    for (double base : bases) {
        IGES_VertexRefMap map;
        // The model: points in the order set, each with its vertex.
        std::vector<PointPair> held;
        // The points are scanned in the order set, so the first match is the earliest. Equality is
        // the point type's own. The pointer goes into the vector and must not be used after a
        // push_back.
        auto earliest = [&](const iges_genpoint3& p) -> PointPair* {
            for (PointPair& h : held)
                if (h.point == p) return &h;
            return nullptr;
        };
        auto near = [&] {
            // Cell 2 with jitter -3 gives 8e-6 - 7.5e-7 = 7.25e-6 from the base. Jitter reaches
            // 1e-6 either way, so points of one cell may or may not match. The order in which the
            // three coordinates are drawn is up to the compiler, but map and model receive the
            // same point.
            auto coordinate = [&] { return base + cell(random) * 4e-6 + jitter(random) * 2.5e-7; };
            return iges_genpoint3(coordinate(), coordinate(), coordinate());
        };
        for (int i = 0; i < 600; ++i) {
            const iges_genpoint3 p = near();
            IGES_VertexTagHandle vertex(new IGES_VertexTag);
            map.set(p, vertex);
            // On a match the model keeps its old point and swaps the vertex, as the map does;
            // otherwise the sizes and later answers would drift apart.
            if (PointPair* h = earliest(p))
                h->vertex = vertex;
            else
                held.push_back(PointPair{p, vertex});
        }
        EXPECT_EQ(map.getPointTree().size(), static_cast<int>(held.size()));
        for (int i = 0; i < 2000; ++i) {
            const iges_genpoint3 probe = near();
            const PointPair* h = earliest(probe);
            // No match in the model means the map must return a null handle. The message gives the
            // base and the probe's number.
            ASSERT_EQ(map.find(probe), h ? h->vertex : IGES_VertexTagHandle()) << base << " " << i;
        }
    }
}

}  // namespace
