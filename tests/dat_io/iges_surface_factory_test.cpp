// The surface rows of the factory: shared objects through every caching
// function, invalid surfaces cached and handed out, message 830, pointers
// that name no entry, cycles through surfaces.
#include <gtest/gtest.h>

#include <string>

#include "support/entity_records.h"
#include "support/mesg_recorder.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_read_guard.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

TEST(SurfaceFactory, OneObjectPerEntryWhicheverFunctionAsks) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    const int cylinder = c.add(122, "1,0.,0.,1.");
    const int plane = c.add(108, "0.,0.,1.,0.,0", 0, "00010000");
    ComposedFile f(c);
    iges_surfaceHandle s = get_new_iges_surface(cylinder, f.scan);
    ASSERT_TRUE(kivoHandleCast<iges_tabcyl_122>(s));
    EXPECT_EQ(get_new_iges_surface(cylinder, f.scan), s);
    // The two functions return different handle types, so the raw pointers are compared: equal
    // addresses mean one object.
    EXPECT_EQ(get_new_iges_entity(cylinder, f.scan).get(), s.get());
    iges_entityHandle p = get_new_iges_entity(plane, f.scan);
    ASSERT_TRUE(p);
    EXPECT_EQ(get_new_iges_surface(plane, f.scan).get(), p.get());
    EXPECT_EQ(get_new_iges_plane_for_trimSrf(plane, f.scan).get(), p.get());
    // The slot is filled by now, but with a surface, so the curve function must look at the kind
    // of what it finds.
    EXPECT_FALSE(get_new_iges_curve(cylinder, f.scan));
}

TEST(SurfaceFactory, InvalidSurfacesAreCachedAndHandedOut) {
    vandu_test::recordMessages();
    IgesComposer c;
    c.add(116, "0.,0.,0.");
    const int de = c.add(122, "1,0.,0.,1.");  // the directrix is a point
    ComposedFile f(c);
    iges_surfaceHandle s = get_new_iges_surface(de, f.scan);
    // An invalid surface still comes back as an object, so a caller has to ask checkValidity() as
    // well as test the handle. The entry's read flag stays 0 even though the slot is filled.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->checkValidity());
    EXPECT_EQ(get_new_iges_surface(de, f.scan), s);
    EXPECT_EQ(is_already_read(f.scan, de).get(), s.get());
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
}

TEST(SurfaceFactory, WhatIsNoSurface) {
    vandu_test::recordMessages();
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int cylinder = c.add(122, "1,0.,0.,1.");
    ComposedFile f(c);
    EXPECT_FALSE(get_new_iges_surface(line, f.scan));
    ASSERT_EQ(vandu_test::messageCount(830), 1);
    EXPECT_EQ(vandu_test::messageTexts(830).at(0), "Entity #110 (DE: 1) is not a Surface. Ignored.");
    // No message for a missing surface.
    EXPECT_FALSE(get_new_iges_surface(0, f.scan));
    EXPECT_FALSE(get_new_iges_surface(-3, f.scan));
    EXPECT_EQ(vandu_test::messageCount(830), 1);
    // Beyond the section and the second line of an entry: type 0, no slot.
    EXPECT_FALSE(get_new_iges_surface(99, f.scan));
    EXPECT_FALSE(get_new_iges_surface(cylinder + 1, f.scan));
    EXPECT_EQ(vandu_test::messageCount(830), 3);
    EXPECT_FALSE(is_already_read(f.scan, cylinder));
    EXPECT_FALSE(get_new_iges_plane_for_trimSrf(cylinder + 1, f.scan));
    EXPECT_FALSE(get_new_iges_plane_for_trimSrf(99, f.scan));
    EXPECT_FALSE(is_already_read(f.scan, cylinder));
    // A slot that holds another kind is not handed out as a surface.
    store_in_cache(f.scan, cylinder, iges_entityHandle(new iges_line_110()));
    EXPECT_FALSE(get_new_iges_surface(cylinder, f.scan));
    EXPECT_FALSE(get_new_iges_plane_for_trimSrf(cylinder, f.scan));
}

TEST(SurfaceFactory, APointerToTheSecondLineOfAnEntryTakesNoSlot) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    // The ruled surface is entry 3 itself, so its second pointer names no curve either.
    const int ruled = c.add(118, "2,3,0,0");  // 2 is the line's second DE line
    const int cylinder = c.add(122, "2,0.,0.,1.");
    ComposedFile f(c);
    iges_surfaceHandle r = get_new_iges_surface(ruled, f.scan);
    iges_surfaceHandle t = get_new_iges_surface(cylinder, f.scan);
    ASSERT_TRUE(r && t);
    EXPECT_FALSE(r->checkValidity());
    EXPECT_FALSE(t->checkValidity());
    EXPECT_FALSE(get_new_iges_entity(line + 1, f.scan));
    EXPECT_FALSE(get_new_iges_curve(line + 1, f.scan));
    // The line itself is untouched by those requests.
    iges_curveHandle curve = get_new_iges_curve(line, f.scan);
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->checkValidity());
    EXPECT_EQ(curve->DE_line(), line);
}

TEST(SurfaceFactory, ARecordWithoutItsDelimiterGivesAnInvalidUnmarkedSurface) {
    for (int type : {108, 114, 118, 120, 122, 128, 140, 190, 192, 194, 196, 198}) {
        SCOPED_TRACE(type);
        IgesComposer c;
        vandu_test::ComposedEntity e;
        e.type = type;
        e.status = "00010000";
        e.rawRecord = true;
        // The raw record carries its own type number and lacks the semicolon that closes a
        // parameter record: for type 108 it is 108 followed by ten ones.
        e.params = std::to_string(type) + ",1,1,1,1,1,1,1,1,1,1";
        const int de = c.addEntity(e);
        ComposedFile f(c);
        iges_surfaceHandle s = get_new_iges_surface(de, f.scan);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->entity_id(), type);
        EXPECT_FALSE(s->checkValidity());
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
        // An object that failed to read can still be called: the read answers 1 even for a null
        // argument, and so does the conversion.
        EXPECT_EQ(s->read_from_iges_file(nullptr), 1);
        EXPECT_EQ(s->convert(), 1);
    }
}

TEST(SurfaceFactory, OffsetSurfacesInACycleAreInvalid) {
    IgesComposer c;
    // Entry 1 offsets entry 3 and entry 3 offsets entry 1, so following the last parameter never
    // reaches a base surface.
    const int a = c.add(140, "0.,0.,1.,1.,3");
    const int b = c.add(140, "0.,0.,1.,1.,1");
    ComposedFile f(c);
    iges_surfaceHandle first = get_new_iges_surface(a, f.scan);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->checkValidity());
    iges_surfaceHandle second = get_new_iges_surface(b, f.scan);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->checkValidity());
    // The depth is asked of the class, not of an object: a level left over from the broken cycle
    // would carry into later reads.
    EXPECT_EQ(iges_read_guard::depth(), 0);
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(*first), 0);
}

}  // namespace
