// Subfigure instances: the singular instance 408 (reading, writing, placing
// transforms, copies, instances of groups) and the arrays 412 and 414
// (positions, DO-DON'T lists, their own transform, refused sizes).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_engine/iges_system.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"

using vandu_test::ComposedEntity;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

// Start point then end point of a 110 line, so this one runs from the origin to (1, 0, 0).
const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";
const double kPi = Gk_Def::KIVOPI;

// A file with a definition of one line at DE 3 and the given entities after it.
struct Subfigure {
    // Each entity added takes two directory lines, so the line gets DE 1, the definition DE 3, and
    // the first entity a test adds gets DE 5.
    IgesComposer c;
    int line = 0;
    int definition = 0;
    Subfigure() {
        // The line has to be added first: the definition's member list is built from the DE number
        // that this call returns.
        line = c.add(110, kUnitLine);
        definition = c.add(308, "0," + hollerith("PART") + "," + pointerList({line}));
    }
};

std::vector<std::pair<double, double>> positionsOf(const KIVODynamicArray<iges_entityHandle>& instances) {
    std::vector<std::pair<double, double>> out;
    for (const iges_entityHandle& e : instances) {
        iges_subfiginst_408Handle i = kivoHandleCast<iges_subfiginst_408>(e);
        // A handle that is null or of another type yields NAN. NAN is near no number, so the
        // comparison in expectPositions fails for that instance and no null handle is
        // dereferenced.
        out.emplace_back(i ? i->X : NAN, i ? i->Y : NAN);
    }
    return out;
}

void expectPositions(const KIVODynamicArray<iges_entityHandle>& instances,
                     const std::vector<std::pair<double, double>>& want, const std::string& what) {
    const std::vector<std::pair<double, double>> got = positionsOf(instances);
    // The sizes must agree before got is indexed below. ASSERT_EQ leaves only this helper, so the
    // calling test carries on after a mismatch.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << what << ", instance " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << what << ", instance " << i;
    }
}

TEST(SubfigureInstance408, ReadsItsPlacementAndSharesItsDefinition) {
    Subfigure s;
    const int a = s.c.add(408, std::to_string(s.definition) + ",1.5,2.,3.,0.5");
    const int b = s.c.add(408, std::to_string(s.definition) + ",0.,0.,0.");
    File f(s.c);
    // Both instances are read through the same scan, which is what lets them end up holding one
    // and the same definition object, as checked below.
    iges_subfiginst_408 first(a, f.scan), second(b, f.scan);
    ASSERT_TRUE(first.checkValidity());
    ASSERT_TRUE(second.checkValidity());
    EXPECT_DOUBLE_EQ(first.X, 1.5);
    EXPECT_DOUBLE_EQ(first.Y, 2.0);
    EXPECT_DOUBLE_EQ(first.Z, 3.0);
    EXPECT_DOUBLE_EQ(first.S, 0.5);
    EXPECT_DOUBLE_EQ(second.S, 0.0);  // an omitted scale is kept as read
    EXPECT_EQ(first.definition.get(), second.definition.get());
    EXPECT_EQ(f.readFlag(a), 1);
}

TEST(SubfigureInstance408, PointersThatNameNoUsableDefinition) {
    Subfigure s;
    // This definition is well formed but its member count is 0, and an instance that points to it
    // is refused just like one that points to a line.
    const int empty = s.c.add(308, "0," + hollerith("EMPTY") + ",0");
    const int toLine = s.c.add(408, std::to_string(s.line) + ",0.,0.,0.,1.");
    const int toEmpty = s.c.add(408, std::to_string(empty) + ",0.,0.,0.,1.");
    const int zero = s.c.add(408, "0,0.,0.,0.,1.");
    // This is the negated number of the usable definition, so a reader that dropped the sign would
    // wrongly accept it.
    const int negative = s.c.add(408, "-3,0.,0.,0.,1.");
    const int beyond = s.c.add(408, "999,0.,0.,0.,1.");
    File f(s.c);
    for (int de : {toLine, toEmpty, zero, negative, beyond}) EXPECT_FALSE(iges_subfiginst_408(de, f.scan).checkValidity()) << de;
    // The line's cache slot still belongs to the line.
    iges_entityHandle line = get_new_iges_entity(s.line, f.scan);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->entity_id(), 110);
    // Asking for a definition at the DE of a line gives a null handle, even though that entity has
    // just been read as a 110.
    EXPECT_FALSE(get_new_iges_subfigdef_308(s.line, f.scan));
    EXPECT_FALSE(iges_subfiginst_408(s.line, f.scan).checkValidity());  // not a 408 entry
}

TEST(SubfigureInstance408, TransformsAndCopies) {
    // This definition has no members. The constructor still accepts it, while a null definition
    // handle makes the instance invalid.
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    iges_subfiginst_408Handle instance(new iges_subfiginst_408(def, 1.0, 2.0, 3.0, 4.0));
    EXPECT_TRUE(instance->checkValidity());
    EXPECT_EQ(instance->DE_line(), 0);
    EXPECT_FALSE(iges_subfiginst_408(iges_subfigdef_308Handle(), 0, 0, 0, 1).checkValidity());

    // A quarter turn about z with a shift of 5 along x. The scale of 2 is set separately and is
    // not part of these rows.
    const double rows[3][4] = {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(rows);
    t.setScale(2.0);
    // apply splits the transform. The turn and the shift become the instance's own matrix with
    // scale 1, and the scale goes into the position: (1, 2, 3) becomes (2, 4, 6). S is expected to
    // stay at 4.
    instance->apply(t);
    ASSERT_TRUE(instance->get_xform());
    EXPECT_DOUBLE_EQ(instance->get_xform()->getScale(), 1.0);
    EXPECT_DOUBLE_EQ(instance->get_xform()->getElement(0, 1), -1.0);
    EXPECT_DOUBLE_EQ(instance->get_xform()->getElement(0, 3), 5.0);
    EXPECT_DOUBLE_EQ(instance->X, 2.0);
    EXPECT_DOUBLE_EQ(instance->Y, 4.0);
    EXPECT_DOUBLE_EQ(instance->Z, 6.0);
    EXPECT_DOUBLE_EQ(instance->S, 4.0);

    // Only the scale of t takes part here: the stored shift doubles from 5 to 10 and X from 2 to
    // 4. Composing the whole of t with the stored matrix would have left 5 in this element,
    // because the turn sends the doubled shift to y.
    instance->applyUnit(t);
    EXPECT_DOUBLE_EQ(instance->get_xform()->getElement(0, 3), 10.0);
    EXPECT_DOUBLE_EQ(instance->X, 4.0);

    instance->set_label("COPY");
    // The copy has its own position and scale fields but holds the same definition and the same
    // matrix object as the source. Changing either of those in place would show in both instances.
    iges_subfiginst_408Handle copy = kivoHandleCast<iges_subfiginst_408>(instance->copy());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), instance.get());
    EXPECT_EQ(copy->definition.get(), def.get());
    EXPECT_EQ(copy->get_xform(), instance->get_xform());
    EXPECT_STREQ(copy->name(), "COPY");
    EXPECT_DOUBLE_EQ(copy->X, 4.0);
    EXPECT_DOUBLE_EQ(copy->S, 4.0);
}

TEST(SubfigureInstance408, AnInstanceOfAGroup) {
    iges_associate_402Handle group(new iges_associate_402());
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    group->members.Add(a);
    // N is a field separate from the member array, so it has to be set by hand whenever a member
    // is added.
    group->N = 1;
    group->set_color(iges_entity_attribs::IGES_RED);
    // The constructor wraps the group in a new definition and places it at the origin with scale
    // 1. The group's colour is passed on to that definition and also to the member line, which was
    // given none of its own.
    iges_subfiginst_408 instance(group);
    EXPECT_TRUE(instance.checkValidity());
    EXPECT_DOUBLE_EQ(instance.X, 0.0);
    EXPECT_DOUBLE_EQ(instance.S, 1.0);
    ASSERT_TRUE(instance.definition);
    EXPECT_EQ(instance.definition->name.str(), "AssociativeInstance");
    EXPECT_EQ(instance.definition->color(), iges_entity_attribs::IGES_RED);
    EXPECT_EQ(a->color(), iges_entity_attribs::IGES_RED);
    EXPECT_FALSE(iges_subfiginst_408(iges_associate_402Handle()).checkValidity());
}

TEST(SubfigureInstance408, WritesItsDefinitionFirst) {
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    def->members.Add(a);
    def->N = 1;
    // A definition built in memory is given its member, its count and its validity by hand. The
    // orphan below rests on a definition with none of these, and the writer refuses it.
    def->setValidity(true);
    iges_subfiginst_408 instance(def, 1.5, -2.0, 0.0, 1.0);
    // The line counters are shared state. They are reset so that numbering starts at 1 and the DE
    // and pointer numbers expected below do not depend on what ran earlier.
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(instance.write_to_iges_file(out.get(), pd.get()), 1);
    EXPECT_EQ(instance.DE_line(), 5);  // line D1, definition D3
    // After the type 408 come the definition's DE 3, then X, Y, Z and S. The 3 can be written only
    // because the definition got its number before the instance.
    EXPECT_EQ(vandu_test::pdRecord(pd.lines(), instance.get_PD_pointer(), instance.get_PD_line_count()),
              "408,3,1.5,-2.,0.,1.;");

    // An instance whose definition cannot be written is not written either.
    iges_subfiginst_408 orphan(iges_subfigdef_308Handle(new iges_subfigdef_308()), 0, 0, 0, 1);
    // A valid instance is not necessarily a writable one: checkValidity accepts the orphan
    // although its definition cannot be written.
    ASSERT_TRUE(orphan.checkValidity());
    EXPECT_EQ(orphan.write_to_iges_file(out.get(), pd.get()), 0);
    igw_free_write_buffer();
    // Three entities of two directory lines each were written. The count shows that the refused
    // orphan added nothing to the directory, for itself or for its definition.
    EXPECT_EQ(out.lines().size(), 6u);
}

// ---- Arrays ----

struct ArrayCase {
    const char* what;
    // Columns are counted along DX and rows along DY. A is an angle in radians that turns the
    // whole grid about the array's position.
    int NC, NR;
    double DX, DY, A;
    std::vector<int> list;  // the DO-DON'T list; LC is its length
    // With 0 the listed positions are the ones made, with 1 they are the ones left out, and with
    // another value the listed case below makes none. An empty list with 0 makes every position.
    int SF;
    // Expected positions in the order of their position numbers, which need not be the order of
    // the list.
    std::vector<std::pair<double, double>> want;
};

// Builds the array field by field from a case. X, Y and Z keep their defaults, so the expected
// positions are measured from the origin.
iges_rectangular_subfiginst_412Handle rectangular(const ArrayCase& k, const iges_subfigdef_308Handle& def) {
    iges_rectangular_subfiginst_412Handle a(new iges_rectangular_subfiginst_412());
    a->definition = def;
    a->S = 1.0;
    a->NC = k.NC;
    a->NR = k.NR;
    a->DX = k.DX;
    a->DY = k.DY;
    a->A = k.A;
    // LC is taken from the list itself, so that in these cases the declared length and the held
    // entries agree.
    a->LC = static_cast<int>(k.list.size());
    a->SF = k.SF;
    for (int p : k.list) a->list.Add(p);
    return a;
}

TEST(SubfigureArrays, RectangularPositions) {
    // Positions are numbered from 1 with the column running fastest: 1 is (0, 0), 2 is (10, 0), 3
    // is (0, 5) and 4 is (10, 5). The lists in the cases use these numbers.
    const std::vector<std::pair<double, double>> grid = {{0, 0}, {10, 0}, {0, 5}, {10, 5}};
    // In the turned case position 4 has the offset (10, 5), which a quarter turn takes to (-5,
    // 10). A number listed twice makes one instance. With both counts at -2 the product alone
    // would be 4, yet no instance is made.
    const ArrayCase cases[] = {
        {"a row of three", 3, 1, 10, 0, 0, {}, 0, {{0, 0}, {10, 0}, {20, 0}}},
        {"turned by pi/2", 2, 2, 10, 5, kPi / 2, {}, 0, {{0, 0}, {0, 10}, {-5, 0}, {-5, 10}}},
        {"every position", 2, 2, 10, 5, 0, {}, 0, grid},
        {"listed positions only", 2, 2, 10, 5, 0, {1, 3}, 0, {{0, 0}, {0, 5}}},
        {"listed in any order, twice", 2, 2, 10, 5, 0, {3, 1, 3}, 0, {{0, 0}, {0, 5}}},
        {"all but the listed", 2, 2, 10, 5, 0, {1, 3}, 1, {{10, 0}, {10, 5}}},
        {"listed numbers outside the array", 2, 2, 10, 5, 0, {0, 5, -1}, 0, {}},
        {"outside numbers exclude nothing", 2, 2, 10, 5, 0, {0, 5}, 1, grid},
        {"another flag", 2, 2, 10, 5, 0, {1}, 2, {}},
        {"no columns", 0, 4, 10, 5, 0, {}, 0, {}},
        {"both counts negative", -2, -2, 10, 5, 0, {}, 0, {}},
    };
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    for (const ArrayCase& k : cases) {
        iges_rectangular_subfiginst_412Handle array = rectangular(k, def);
        KIVODynamicArray<iges_entityHandle> out;
        array->getInstances(out);
        expectPositions(out, k.want, k.what);
        // The count is worked out apart from the instances and must match them in each case,
        // including repeated numbers, numbers outside the array and negative counts.
        EXPECT_EQ(array->instance_count(), static_cast<long long>(k.want.size())) << k.what;
    }
}

TEST(SubfigureArrays, CircularPositions) {
    iges_circular_subfiginst_414Handle array(new iges_circular_subfiginst_414());
    array->definition = new iges_subfigdef_308();
    array->NE = 4;
    array->R = 1.0;
    // Position i lies at the angle A + (i - 1) * DELTA on a circle of radius R, so the third one
    // is at pi, which gives (-1, 0).
    array->DELTA = kPi / 2;
    KIVODynamicArray<iges_entityHandle> out;
    array->getInstances(out);
    expectPositions(out, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, "quarter turns");
    for (const iges_entityHandle& e : out) EXPECT_DOUBLE_EQ(kivoHandleCast<iges_subfiginst_408>(e)->S, 1.0);

    array->LC = 2;
    array->list.Add(2);
    array->list.Add(4);
    array->SF = 1;
    array->X = 10;
    // The four angles are now pi, 3 pi / 2, 2 pi and 5 pi / 2. Without positions 2 and 4, the ones
    // at pi and 2 pi remain: 10 - 1 = 9 and 10 + 1 = 11.
    array->A = kPi;
    // getInstances adds to the array it is given, so the array is emptied first to compare only
    // what this call makes.
    out.Clear();
    array->getInstances(out);
    expectPositions(out, {{9, 0}, {11, 0}}, "all but 2 and 4, about (10, 0)");
    array->NE = 0;
    out.Clear();
    array->getInstances(out);
    EXPECT_EQ(out.Count(), 0);
}

TEST(SubfigureArrays, GeneratedInstancesCarryTheArraysTransform) {
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    iges_rectangular_subfiginst_412Handle array = rectangular({"", 2, 1, 10, 0, 0, {}, 0, {}}, def);
    array->S = 3.0;
    const double turn[3][4] = {{0, -1, 0, 100}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    array->setTransform(iges_xform_124Handle(new iges_xform_124(turn)));
    array->set_color(iges_entity_attribs::IGES_BLUE);
    KIVODynamicArray<iges_entityHandle> out;
    array->getInstances(out);
    ASSERT_EQ(out.Count(), 2);
    for (const iges_entityHandle& e : out) {
        iges_subfiginst_408Handle i = kivoHandleCast<iges_subfiginst_408>(e);
        ASSERT_TRUE(i);
        EXPECT_TRUE(i->checkValidity());
        EXPECT_EQ(i->definition.get(), def.get());
        EXPECT_DOUBLE_EQ(i->S, 3.0);
        EXPECT_TRUE(i->isInList());
        EXPECT_TRUE(i->independent());
        // A generated instance comes from no directory entry, so its DE is 0, as for an instance
        // built in memory.
        EXPECT_EQ(i->DE_line(), 0);
        EXPECT_EQ(i->form(), 0);
        ASSERT_TRUE(i->get_xform());
        EXPECT_NE(i->get_xform(), array->get_xform());  // a matrix of its own
        // The elements are compared exactly, since the matrix is meant to be a plain duplicate of
        // the array's and not a recomputed one.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(i->get_xform()->getElement(r, col), array->get_xform()->getElement(r, col));
        EXPECT_FALSE(i->get_colorEnt());
    }
    // The second instance at (10, 0) lands where the array's transform puts
    // that position: (100, 10).
    iges_subfiginst_408Handle second = kivoHandleCast<iges_subfiginst_408>(out[1]);
    iges_genpoint3 where(second->X, second->Y, second->Z);
    where.apply(*second->get_xform());
    EXPECT_EQ(where, iges_genpoint3(100, 10, 0));

    // Without a definition the array still yields an instance for its single position, so a caller
    // has to check the validity of each one it receives.
    iges_rectangular_subfiginst_412 bare;
    bare.NC = bare.NR = 1;
    out.Clear();
    bare.getInstances(out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_FALSE(out[0]->checkValidity());  // no definition: appended all the same
}

TEST(SubfigureArrays, HugeArraysAreRefused) {
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    iges_rectangular_subfiginst_412Handle array = rectangular({"", 2147483647, 2147483647, 1, 1, 0, {}, 0, {}}, def);
    // The product is about 4.6e18. It fits in 64 bits but not in an int, so the multiplication has
    // to be done in the wider type.
    EXPECT_EQ(array->positions(), 2147483647LL * 2147483647LL);
    KIVODynamicArray<iges_entityHandle> out;
    array->getInstances(out);
    EXPECT_EQ(out.Count(), 0);
    // Listed positions of a huge array are few.
    array->LC = 2;
    // Position 3 is the third column of the first row, at x = 2 with a spacing of 1. Position
    // 2147483647 is the last column of that row, at x = 2147483646.
    array->list.Add(3);
    array->list.Add(2147483647);
    array->SF = 0;
    EXPECT_EQ(array->instance_count(), 2);
    array->getInstances(out);
    expectPositions(out, {{2, 0}, {2147483646, 0}}, "listed positions of a huge array");
    // All but a few of them are still too many.
    array->SF = 1;
    out.Clear();
    array->getInstances(out);
    EXPECT_EQ(out.Count(), 0);
}

TEST(SubfigureArrays, ReadFromTheFile) {
    Subfigure s;
    ComposedEntity e;
    e.type = 412;
    // After the definition come S, the position (1, 2, 3), the counts 2 and 2, the spacings 10 and
    // 5, the angle, LC = 2, SF = 1 and the list 2, 3. Leaving out 2 and 3 keeps positions 1 and 4,
    // at (1, 2) and (11, 7).
    e.params = std::to_string(s.definition) + ",2.,1.,2.,3.,2,2,10.,5.,0.,2,1,2,3";
    // The shift by 100 does not appear in the positions expected below: it stays in the matrix and
    // is not added to X and Y.
    const int shift = s.c.add(124, "1.,0.,0.,100.,0.,1.,0.,0.,0.,0.,1.,0.");
    e.transform = shift;
    const int rect = s.c.addEntity(e);
    const int circ = s.c.add(414, std::to_string(s.definition) + ",4,1.,2.,3.,1.,0.,1.5707963267948966,0");
    const int huge = s.c.add(412, std::to_string(s.definition) + ",1.,0.,0.,0.,2147483647,2147483647,1.,1.,0.,0");
    const int toLine = s.c.add(412, std::to_string(s.line) + ",1.,0.,0.,0.,1,1,1.,1.,0.,0");
    const int noDefinition = s.c.add(414, "0,4,0.,0.,0.,1.,0.,1.,0");
    // The record declares 2147483647 list entries but holds two. The list has to end where the
    // record ends, whatever length is declared.
    const int longList = s.c.add(414, std::to_string(s.definition) + ",4,0.,0.,0.,1.,0.,1.,2147483647,0,2,4");
    File f(s.c);

    iges_rectangular_subfiginst_412 r(rect, f.scan);
    ASSERT_TRUE(r.checkValidity());
    EXPECT_DOUBLE_EQ(r.S, 2.0);
    EXPECT_DOUBLE_EQ(r.X, 1.0);
    EXPECT_DOUBLE_EQ(r.Y, 2.0);
    EXPECT_DOUBLE_EQ(r.Z, 3.0);
    EXPECT_EQ(r.NC, 2);
    EXPECT_EQ(r.NR, 2);
    EXPECT_DOUBLE_EQ(r.DX, 10.0);
    EXPECT_DOUBLE_EQ(r.DY, 5.0);
    EXPECT_EQ(r.LC, 2);
    EXPECT_EQ(r.SF, 1);
    ASSERT_EQ(r.list.Count(), 2);
    EXPECT_EQ(r.list[1], 3);
    ASSERT_TRUE(r.definition && r.definition->checkValidity());
    ASSERT_TRUE(r.get_xform());
    KIVODynamicArray<iges_entityHandle> out;
    r.getInstances(out);
    expectPositions(out, {{1, 2}, {11, 7}}, "412 read");
    EXPECT_EQ(f.readFlag(rect), 1);
    vandu_test::MemoryFile d, p;
    // The call reports success although it puts nothing into the directory file, so the result
    // alone does not tell that an array was written.
    EXPECT_EQ(r.write_to_iges_file(d.get(), p.get()), 1);  // arrays are not written
    EXPECT_TRUE(d.contents().empty());

    iges_circular_subfiginst_414 c(circ, f.scan);
    ASSERT_TRUE(c.checkValidity());
    EXPECT_EQ(c.NE, 4);
    EXPECT_DOUBLE_EQ(c.R, 1.0);
    EXPECT_EQ(c.LC, 0);
    EXPECT_EQ(c.SF, 0);
    EXPECT_EQ(c.definition.get(), r.definition.get());
    out.Clear();
    c.getInstances(out);
    // The circle is centred on (1, 2) with radius 1, and the quarter turns start at angle 0, to
    // the right of the centre.
    expectPositions(out, {{2, 2}, {1, 3}, {0, 2}, {1, 1}}, "414 read");

    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    // Earlier reads may have left lines in this shared sink. It is cleared so that the single line
    // expected below can only come from the refused array.
    sink.clearLines();
    EXPECT_FALSE(iges_rectangular_subfiginst_412(huge, f.scan).checkValidity());
    // Refused aloud: the model loses the array's instances.
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0], "Subfigure Array #412 (DE: " + std::to_string(huge) + ") declares " +
                                   std::to_string(2147483647LL * 2147483647LL) + " instances, more than 100000: not read.");
    EXPECT_FALSE(iges_rectangular_subfiginst_412(toLine, f.scan).checkValidity());
    EXPECT_FALSE(iges_circular_subfiginst_414(noDefinition, f.scan).checkValidity());
    iges_circular_subfiginst_414 listed(longList, f.scan);
    ASSERT_TRUE(listed.checkValidity());
    EXPECT_EQ(listed.list.Count(), 2);  // what the record holds
    EXPECT_EQ(listed.instance_count(), 2);
    EXPECT_FALSE(iges_circular_subfiginst_414(rect, f.scan).checkValidity());  // not a 414 entry
}

}  // namespace
