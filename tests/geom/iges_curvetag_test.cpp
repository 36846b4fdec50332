// The curve tag itself: its answers without a kernel curve, reversing,
// chords, moving while reading and while writing, the cached curve, the
// sequencer links, the tag base and its one reference count.
#include <gtest/gtest.h>

#include <cmath>

#include "curvetag_support.h"
#include "kivo/base/gk_errmgr.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_geomutil.h"

using namespace curvetag_test;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

constexpr double kPi = Gk_Def::KIVOPI;

// Pins what each query answers when the entity yields no kernel curve. Building the tag asserts
// once, and later queries either return a quiet default or assert again, which the running
// assertion count tells apart.
TEST(CurveTag, CompositeCurveGivesNoKernelCurveAndTheDefaults) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int composite = c.add(102, vandu_test::pointerList({line}));
    ComposedFile f(c);
    // The assertion list and the abort count are global, so both are cleared before the tag is
    // built; otherwise the counts of 1 below would include earlier tests.
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    const KIVOSequenceBaseCurveHandle h = tagOn(composite, f.scan);
    IGES_CurveTag& t = tag(h);
    EXPECT_EQ(t.igesTypeId(), 0);
    EXPECT_FALSE(t.gkCurve);
    // A missing kernel curve alone does not make the tag invalid.
    EXPECT_TRUE(t.valid);
    EXPECT_EQ(t.curveKind, 0);
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_geom.m/src/iges_curvetag");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 174);
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 1);

    // From here to traverse the answers are quiet defaults. The count of 3 further down proves it:
    // one assertion from building, one from evaluate and one from invert leave none for these
    // calls.
    EXPECT_EQ(t.eval(0.5, nullptr), KIVOPoint3D());
    const Gk_Domain range = t.principalRange();
    EXPECT_EQ(range.endCondn(), Gk_Domain::Empty);
    EXPECT_EQ(range.start(), 0.0);
    EXPECT_EQ(range.end(), 0.0);
    EXPECT_EQ(range.tolerance(), Gk_Def::FuzzKnot);
    // -1 stands for "no chord", since 0 is a real answer for a closed curve.
    EXPECT_EQ(t.length(Gk_Domain(0.0, 1.0)), -1.0);
    EXPECT_TRUE(t.bspline(Gk_Domain(0.0, 1.0)).isEmpty());
    EXPECT_FALSE(t.traverse(nullptr));

    // evaluate and invert assert without polling the abort check.
    Gk_ErrMgr::resetCheckAbortCount();
    EXPECT_EQ(t.evaluate(0.5), nullptr);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 211);
    EXPECT_EQ(t.invert(KIVOPoint3D(1, 2, 3), nullptr), 0.0);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 223);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 3);
    // The seed 0.5 is not handed back: the answer is 0 as for invert, and the assertion is
    // reported from the same place.
    EXPECT_EQ(t.invertNewton(KIVOPoint3D(1, 2, 3), nullptr, 0.5), 0.0);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 223);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 4);
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 0);

    // The box is left as it was and answers for itself.
    KIVOBox3D box;
    // The return value follows the state of the box passed in, not the failed query: an empty box
    // gives the nonzero code, one that already holds something gives 0. A zero here is therefore
    // no proof that a curve was boxed.
    EXPECT_EQ(t.GetBoundingBox(Gk_Domain(0.0, 1.0), box), 0x1000001);
    EXPECT_TRUE(box.isEmpty());
    KIVOBox3D held(KIVOPoint3D(1, 2, 3), KIVOPoint3D(4, 5, 6));
    EXPECT_EQ(t.GetBoundingBox(Gk_Domain(0.0, 1.0), held), 0);
    EXPECT_EQ(held.low(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(held.high(), KIVOPoint3D(4, 5, 6));
}

// Newton from a seed near the foot finds the parameter the search over the
// whole curve finds, with its derivatives, on a B-spline and on an arc.
TEST(CurveTag, NewtonFromASeedFindsTheFootOfTheWholeSearch) {
    IgesComposer c;
    const int spline = c.add(126, "2,2,0,0,1,0,0.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,2.,0.,2.,0.,0.,0.,1.,0.,0.,1.");
    const int arc = c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    ComposedFile f(c);
    for (int de : {spline, arc}) {
        const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
        IGES_CurveTag& t = tag(h);
        ASSERT_TRUE(t.gkCurve) << de;
        const Gk_Domain d = t.getDomain();
        const double at = d.low() + 0.3 * (d.high() - d.low());
        KIVOCurveDerivatives3D derivs(1);
        // Both curves lie in the plane z = 0, so lifting the point by 0.01 along z moves it at
        // right angles to the curve and its foot stays at `at`.
        const KIVOPoint3D p = t.eval(at, &derivs) + KIVOPoint3D(0, 0, 0.01);
        KIVOCurveDerivatives3D whole(1), newton(1);
        const double u = t.invert(p, &whole);
        // The seed sits a tenth of the domain past the foot: 0.4 against 0.3 on the spline. Newton
        // has to move, but starts close enough to settle on the same foot.
        const double v = t.invertNewton(p, &newton, at + 0.1 * (d.high() - d.low()));
        EXPECT_NEAR(u, at, 1e-9) << de;
        EXPECT_NEAR(v, u, 1e-9) << de;
        // Derivatives must belong to the foot that was found, not to the seed.
        EXPECT_LT(distance(newton.derivative(1), whole.derivative(1)), 1e-9) << de;
        EXPECT_LT(distance(newton.derivative(1), derivs.derivative(1)), 1e-6) << de;
    }
}

// A null entity is a legal input, unlike the composite curve above, which asserts.
TEST(CurveTag, AnEmptyEntityKeepsTheUnitDomainAndAssertsNothing) {
    Gk_ErrMgr::clearAsserts();
    IGES_CurveTag t(iges_curveHandle(), false, false);
    EXPECT_FALSE(t.gkCurve);
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
    EXPECT_EQ(t.curveKind, 0);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    EXPECT_FALSE(t.getIGESEntity());
}

TEST(CurveTag, OffsetCurveWithoutBaseCurveHoldsNoCurve) {
    IgesComposer c;
    // The first parameter is the pointer to the base curve; 0 means there is none. The entity
    // itself can still be read, so the tag knows its type but has nothing to offset.
    const int offset = c.add(130, "0,1,0,0,0,1.,0.,1.,1.,0.,0.,1.,0.,1.");
    ComposedFile f(c);
    const iges_curveHandle curve = get_new_iges_curve(offset, f.scan);
    ASSERT_TRUE(curve);
    IGES_CurveTag t(curve, false, false);
    EXPECT_EQ(t.igesTypeId(), 7);
    EXPECT_FALSE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 0);
}

TEST(CurveTag, ReverseNegatesTheDomainAndTheCurve) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,2.,0.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(line, f.scan);
    IGES_CurveTag& t = tag(h);
    const KIVOPoint3D quarter = t.eval(0.25, nullptr);
    h->reverse();
    // Reversing maps t to -t, so 0 to 1 becomes -1 to 0 and the point once at 0.25 is found at
    // -0.25. A second reverse restores both the domain and the points.
    EXPECT_EQ(t.getDomain(), Gk_Domain(-1.0, 0.0, Gk_Def::FuzzKnot));
    EXPECT_LT(distance(t.eval(-0.25, nullptr), quarter), 1e-12);
    h->reverse();
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
    EXPECT_LT(distance(t.eval(0.25, nullptr), quarter), 1e-12);
}

// The length is the straight distance between the two end points, not the arc length. On the line
// from x = 0 to x = 2, the range 0.25 to 0.75 runs from 0.5 to 1.5 and gives 1.
TEST(CurveTag, LengthIsTheChordWithinTheTagsDomain) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,2.,0.,0.");
    const int circle = c.add(100, "0.,0.,0.,1.,0.,1.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle l = tagOn(line, f.scan), o = tagOn(circle, f.scan);
    EXPECT_NEAR(tag(l).length(Gk_Domain(0.0, 1.0)), 2.0, 1e-12);
    EXPECT_NEAR(tag(l).length(Gk_Domain(0.25, 0.75)), 1.0, 1e-12);
    // A request that reaches past the tag's domain has no chord.
    EXPECT_EQ(tag(l).length(Gk_Domain(0.0, 2.0)), -1.0);
    EXPECT_EQ(tag(l).length(Gk_Domain(-0.5, 0.5)), -1.0);
    // A closed circle's chord over its whole domain.
    EXPECT_NEAR(tag(o).length(tag(o).getDomain()), 0.0, 1e-9);
    EXPECT_NEAR(tag(o).getDomain().length(), 2.0 * kPi, 1e-12);
}

TEST(CurveTag, MakeGkCurveAnswersTheSameObjectAgain) {
    IgesComposer c;
    const int arc = c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(arc, f.scan);
    const KIVOCurve3DHandle first = tag(h).gkCurve;
    // The curve held since the tag was built comes back for either value of the flag, so a later
    // call with another flag does not rebuild it.
    EXPECT_EQ(tag(h).makeGkCurve(false), first);
    EXPECT_EQ(tag(h).makeGkCurve(true).get(), first.get());
}

// A move while reading leaves the entity as read.
TEST(CurveTag, ApplyWhileReadingMovesOnlyTheKernelCurve) {
    // The status is global: 0 is reading, 1 is writing. apply depends on it, so it is set here
    // instead of being taken from whichever test ran before.
    IGES_Def::current_status = 0;
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,2.,0.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(line, f.scan);
    IGES_CurveTag& t = tag(h);
    t.apply(KIVOMorph3D(KIVOPoint3D(1.0, 2.0, 3.0)));
    EXPECT_LT(distance(t.eval(0.0, nullptr), KIVOPoint3D(1, 2, 3)), 1e-12);
    EXPECT_EQ(t.igesCurve->getStartPoint(), iges_genpoint3(0, 0, 0));
    // The entity gets no matrix either, so neither its data nor its placement records the move.
    EXPECT_FALSE(t.igesCurve->get_xform());
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
}

// While writing, the entity moves with the kernel curve: what is written
// and read back lies where the kernel curve lies, for a rotation with a
// translation and for a motion of scale 2.
TEST(CurveTag, ApplyWhileWritingMovesTheEntityAsWritten) {
    const double c = std::cos(0.7), s = std::sin(0.7);
    const KIVOAffine3D turn(KIVOPoint3D(c, -s, 0), KIVOPoint3D(s, c, 0), KIVOPoint3D(0, 0, 1));
    const KIVOMorph3D motions[] = {KIVOMorph3D(turn, KIVOPoint3D(1, -2, 3), 1.0),
                                   KIVOMorph3D(turn, KIVOPoint3D(0.5, 0, -1), 2.0)};
    const char* curves[][2] = {{"110", "1.,2.,3.,4.,-1.,2."}, {"100", "0.5,1.,1.,3.,1.,1.,3."}};
    for (const KIVOMorph3D& m : motions) {
        for (const auto& k : curves) {
            SCOPED_TRACE(std::string(k[0]) + " scale " + std::to_string(m.scaleFactor()));
            // The status changes three times per case, and the order matters: 0 while the tag is
            // built, 1 while it is moved and written, 0 again before the file is scanned.
            IGES_Def::current_status = 0;
            IgesComposer composer;
            const int de = composer.add(std::stoi(k[0]), k[1]);
            ComposedFile f(composer);
            const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
            IGES_CurveTag& t = tag(h);
            IGES_Def::current_status = 1;
            t.apply(m);
            KIVODynamicArray<iges_entityHandle> roots;
            roots.Add(t.getIGESEntity());
            const std::string bytes = vandu_test::writtenFile(roots);
            ASSERT_FALSE(bytes.empty());

            IGES_Def::current_status = 0;
            vandu_test::ScannedFile back(bytes);
            ASSERT_EQ(back.check(), 1);
            // The DE in the composed file need not hold in the written one, so the curve is found
            // by its type number.
            const int curveDE = lastOfType(*back, std::stoi(k[0]));
            ASSERT_GT(curveDE, 0);
            const KIVOSequenceBaseCurveHandle r = tagOn(curveDE, *back);
            IGES_CurveTag& read = tag(r);
            ASSERT_TRUE(read.gkCurve);
            const Gk_Domain d = t.getDomain();
            EXPECT_NEAR(read.getDomain().length(), d.length(), 1e-6);
            for (int i = 0; i <= 8; ++i) {
                // The points are compared at equal fractions of the two domains, because only the
                // domain lengths are required to agree, not their starts.
                const double u = d.start() + d.length() * i / 8.0;
                const double w = read.getDomain().start() + read.getDomain().length() * i / 8.0;
                EXPECT_LT(distance(read.eval(w, nullptr), t.eval(u, nullptr)), 1e-6) << i;
            }
        }
    }
}

TEST(CurveTag, TagPointerComesBackOnlyForCurveTags) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    ComposedFile f(c);
    IGES_CurveTag* made = new IGES_CurveTag(get_new_iges_curve(line, f.scan), false, false);
    // The handle now owns the tag; `made` stays usable for the comparison as long as h lives.
    const KIVOSequenceBaseCurveHandle h(made);
    EXPECT_EQ(IGES_CurveTag::getTagPointer(h), made);
    EXPECT_EQ(IGES_CurveTag::getTagPointer(KIVOSequenceBaseCurveHandle()), nullptr);

    // Another kind of sequence curve in the same list gives null.
    struct Other : KIVOSequenceBaseCurve {
        KIVOPoint* evaluate(double) const override { return nullptr; }
        void reverse() override {}
        Link* initializeCurveSequencer() override { return new Link(); }
        Gk_Domain getDomain() const override { return Gk_Domain(); }
    };
    EXPECT_EQ(IGES_CurveTag::getTagPointer(KIVOSequenceBaseCurveHandle(new Other())), nullptr);
}

TEST(CurveTag, EachSequencerLinkIsNew) {
    IGES_CurveTag t(iges_curveHandle(), false, false);
    Link3D* a = t.initializeCurveSequencer();
    // The same call through the base returns a plain Link pointer, yet the object behind it is
    // still a Link3D. Each call makes a new link with its own count of 1, which the caller
    // deletes.
    Link* b = static_cast<KIVOSequenceBaseCurve&>(t).initializeCurveSequencer();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(static_cast<Link*>(a), b);
    EXPECT_EQ(a->counter(), 1);
    EXPECT_EQ(b->counter(), 1);
    EXPECT_NE(dynamic_cast<Link3D*>(b), nullptr);
    EXPECT_EQ(a->startPoint, KIVOPoint3D());
    EXPECT_EQ(a->endPoint, KIVOPoint3D());
    delete a;
    delete b;
}

TEST(CurveTag, TagOverAKernelCurveHasNoEntity) {
    const KIVOCurve3DHandle curve(
        new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOLine3D(KIVOPoint3D(1, 1, 1), KIVOPoint3D(1, 0, 0))),
                        Gk_LinMap()));
    // The domain is taken as given and the line is evaluated in its own parameter: at 2.5 it is (1
    // + 2.5, 1, 1). curveKind stays 0 although the curve is a line, since no entity was
    // translated.
    IGES_CurveTag t(curve, Gk_Domain(2.0, 3.0));
    EXPECT_EQ(t.gkCurve, curve);
    EXPECT_EQ(t.getDomain(), Gk_Domain(2.0, 3.0));
    EXPECT_EQ(t.curveKind, 0);
    EXPECT_TRUE(t.valid);
    EXPECT_FALSE(t.spareFlag);
    EXPECT_FALSE(t.getIGESEntity());
    EXPECT_EQ(t.igesTypeId(), 0);
    EXPECT_LT(distance(t.eval(2.5, nullptr), KIVOPoint3D(3.5, 1, 1)), 1e-12);
    EXPECT_NEAR(t.length(Gk_Domain(2.0, 3.0)), 1.0, 1e-12);
}

TEST(CurveTag, TagBaseTypeAndAttributesThroughTheCurveEntity) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(line, f.scan);
    IGES_EntityTag& base = tag(h);
    EXPECT_EQ(base.getType(), 3);
    EXPECT_EQ(base.getIGESEntity().get(), tag(h).igesCurve.get());

    iges_entity_attribs set;
    set.setLevel(42);
    set.setLineWeight(3);
    base.setAttribs(set);
    iges_entity_attribs got;
    EXPECT_EQ(base.getAttribs(got), 1);
    EXPECT_EQ(got.getLevel(), 42);
    EXPECT_EQ(got.getLineWeight(), 3);
    // `set` was never given a DE here, so the value read back is the entity's own and setting
    // attributes has not replaced it.
    EXPECT_EQ(got.getDEPtr(), line);

    // A tag without an entity leaves the record as it was.
    IGES_CurveTag none(iges_curveHandle(), false, false);
    iges_entity_attribs untouched;
    untouched.setLevel(7);
    // Without an entity the set has nowhere to go and is dropped; the get answers 0, so callers
    // must look at the return value before using the record.
    none.setAttribs(set);
    EXPECT_EQ(none.getAttribs(untouched), 0);
    EXPECT_EQ(untouched.getLevel(), 7);
}

// One count for both bases: a tag held through a sequence-curve handle and
// a tag handle lives until the last of them lets go, and dies once.
TEST(CurveTag, BothHandlesShareOneCount) {
    // Static because a local class cannot use the automatic variables of the function around it.
    static int destroyed = 0;
    struct Counted : IGES_CurveTag {
        Counted() : IGES_CurveTag(iges_curveHandle(), false, false) {}
        ~Counted() override { ++destroyed; }
    };
    Counted* t = new Counted();
    // A new tag starts at 0 and each handle adds one, so the first handle to let go of a bare tag
    // would destroy it.
    EXPECT_EQ(t->GetReferenceCount(), 0);
    {
        // The handle is on the heap so that it can be released at a chosen moment, before `entity`
        // leaves its scope.
        auto* sequence = new KIVOSequenceBaseCurveHandle(t);
        IGES_EntityTagHandle entity(t);
        EXPECT_EQ(t->GetReferenceCount(), 2);
        delete sequence;
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(t->GetReferenceCount(), 1);
        EXPECT_EQ(entity->getType(), 3);
    }
    EXPECT_EQ(destroyed, 1);

    // The same check with the order turned round: the tag handle lets go first and the sequence
    // handle is the last owner. The count stays at 1, from the first tag, until the inner scope
    // ends.
    Counted* u = new Counted();
    {
        IGES_EntityTagHandle entity(u);
        {
            KIVOSequenceBaseCurveHandle sequence(u);
            entity = IGES_EntityTagHandle(nullptr);
            EXPECT_EQ(destroyed, 1);
        }
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
