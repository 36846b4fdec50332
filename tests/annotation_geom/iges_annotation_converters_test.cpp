// The converters of annotation entities into curve lists: the order in
// which each joins its members, the members a symbol, a sectional area or a
// point dimension holds put in as the same objects, the angular dimension's
// arcs, other entities refused, and the annotations of corpus files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "annotation_geom/annotation_params.h"
#include "annotation_geom/drawn_curves.h"
#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_annotation_geom/iges_leader_util.h"
#include "vandu_dat_ent/iges_annotation_ent.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_geomutil.h"

using namespace drawn_curves;
using annotation_params::Text;
using vandu_test::ComposedEntity;
using vandu_test::composedEntity;
using vandu_test::IgesComposer;

namespace {

using File = vandu_test::ComposedFile;
using List = KIVODynamicArray<iges_entityHandle>;
using Converter = List (*)(iges_entityHandle);


// Concatenates the parts in the order given, one row of numbers per curve, so an expected list
// reads like the order the converter has to produce. Nothing marks where a part ends: with four
// rows in `first`, join({first, note}) has the note's rows from index 4 on. A single curve goes in
// as a part of one row, as {arc(...)} does below.
Values join(std::initializer_list<Values> parts) {
    Values out;
    for (const Values& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The annotation entity at `de`, of its own class.
iges_entityHandle entityAt(File& f, int de) {
    // The type number read from the directory picks the class. Each call makes a new object, so
    // two calls for one `de` can be compared by their numbers but not by identity; a case that
    // checks for the same object has to keep the handle it converted.
    switch (get_entity_id(de, f.scan)) {
    case 202: return iges_entityHandle(new iges_angulardim_202(de, f.scan));
    case 206: return iges_entityHandle(new iges_diameterdim_206(de, f.scan));
    case 210: return iges_entityHandle(new iges_generallabel_210(de, f.scan));
    case 212: return iges_entityHandle(new iges_generalnote_212(de, f.scan));
    case 214: return iges_entityHandle(new iges_leader_214(de, f.scan));
    case 216: return iges_entityHandle(new iges_lineardim_216(de, f.scan));
    case 218: return iges_entityHandle(new iges_oordinatedim_218(de, f.scan));
    case 220: return iges_entityHandle(new iges_pointdim_220(de, f.scan));
    case 222: return iges_entityHandle(new iges_radiusdim_222(de, f.scan));
    case 228: return iges_entityHandle(new iges_generalsymbol_228(de, f.scan));
    case 230: return iges_entityHandle(new iges_sectionarea_230(de, f.scan));
    // A type without a class here gives an empty handle, and the converters turn that into an
    // empty list. A wrong `de` therefore shows up as missing curves, not as a crash.
    default: return iges_entityHandle();
    }
}

// The curves of the leader or note at `de` converted alone.
Values leaderAt(File& f, int de) { return values(IGES_GeomUtil::make_curves_from_leader_entity(entityAt(f, de))); }
// Together with leaderAt this supplies the expected rows for the larger annotations. Those cases
// then check which members are joined and in what order, without fixing how the text of a note is
// drawn.
Values noteAt(File& f, int de) { return values(IGES_GeomUtil::make_entities_from_general_note_entity(entityAt(f, de))); }

// Joins pointers into a parameter text: {7, 0, 11} gives "7,0,11". A zero is written like any
// other number and stands for a null pointer. There is no comma at either end, so callers add the
// one before the parameters that follow.
std::string ptrs(std::initializer_list<int> des) {
    std::string out;
    for (int de : des) out += (out.empty() ? "" : ",") + std::to_string(de);
    return out;
}

// A file with a note, three leaders of different forms and a witness line
// of five points, which the annotations of each case point to.
struct Members {
    // Left open for more entities: a case adds its own annotations here, pointing to the members,
    // and builds the File after the last addition.
    IgesComposer c;
    // Directory entry numbers as returned by add, not indices. They serve both as pointers inside
    // parameter texts and as the `de` given to entityAt.
    int note, first, second, third, witness, centre, line;
    Members() {
        note = c.add(212, annotation_params::note({{"A1", 4.0, 2.0}}));
        // Two tail points, so two segments: (10, 20) to (13, 24) and on to (13, 30). The three
        // leaders start at different heads, which makes a swapped order visible in the numbers.
        first = c.add(214, annotation_params::leader(2, 1, 0, 10, 20, {13, 24, 13, 30}), 1);
        second = c.add(214, annotation_params::leader(2, 1, 0, 0, 0, {5, 0}), 5);
        third = c.add(214, annotation_params::leader(1, 1, 0, 0, 10, {0, 15}), 2);
        // The points are (0, 0), (1, 0), (2, 0), (3, 1) and (4, 1). The step from (2, 0) to (3, 1)
        // is a gap between two drawn lines, so joining the points as one path would give a row
        // that no case expects.
        witness = c.add(106, "1,5,0.,0.,0.,1.,0.,2.,0.,3.,1.,4.,1.", 40);
        // Form 20 with two points could be drawn as one line. The symbol case uses it to show that
        // geometry is passed on as the copious entity itself.
        centre = c.add(106, "1,2,0.,0.,0.,0.,9.", 20);
        line = c.add(110, "0.,0.,0.,7.,7.,0.");
    }
};

TEST(AnnotationConverters, EmptyHandlesAndOtherEntitiesGiveNothing) {
    // Positions 0, 1 and 4 (leader, note, radius dimension) are tested by number in the loop
    // below. Inserting a converter before one of them means changing those numbers as well; adding
    // at the end does not.
    const std::vector<Converter> all = {IGES_GeomUtil::make_curves_from_leader_entity,
                                        IGES_GeomUtil::make_entities_from_general_note_entity,
                                        IGES_GeomUtil::make_curves_from_general_symb_entity,
                                        IGES_GeomUtil::make_curves_from_section_area_entity,
                                        IGES_GeomUtil::make_curves_from_radius_dim_entity,
                                        IGES_GeomUtil::make_curves_from_point_dim_entity,
                                        IGES_GeomUtil::make_curves_from_general_label_entity,
                                        IGES_GeomUtil::make_curves_from_diameter_dim_entity,
                                        IGES_GeomUtil::make_curves_from_oordinate_dim_entity,
                                        IGES_GeomUtil::make_curves_from_linear_dim_entity,
                                        IGES_GeomUtil::make_curves_from_angular_dim_entity};
    Members m;
    // Form 0 radius dimension: note, leader, then the centre (0, 0).
    const int radius = m.c.add(222, ptrs({m.note, m.first}) + ",0.,0.");
    File f(m.c);
    // Built in memory and not read from the file: a valid entity that is no annotation, which all
    // the converters have to refuse with an empty list, as they do an empty handle.
    const iges_entityHandle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    const iges_entityHandle note = entityAt(f, m.note), leader = entityAt(f, m.first), dim = entityAt(f, radius);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i](iges_entityHandle()).Count(), 0) << "converter " << i;
        EXPECT_EQ(all[i](line).Count(), 0) << "converter " << i;
        // Each converter takes only its own type.
        if (i != 0) {
            EXPECT_EQ(all[i](leader).Count(), 0) << "converter " << i;
        }
        // Index 1 is the note converter, the one for which a note may give curves.
        if (i != 1) {
            EXPECT_EQ(all[i](note).Count(), 0) << "converter " << i;
        }
        // Index 4 is the radius converter. The dimension holds a note and a leader, so this also
        // shows that the note and leader converters do not reach into an entity that merely
        // contains what they draw.
        if (i != 4) {
            EXPECT_EQ(all[i](dim).Count(), 0) << "converter " << i;
        }
    }
}

TEST(AnnotationConverters, TheLeaderConverterGivesTheUtilitysList) {
    Members m;
    File f(m.c);
    IGES_LeaderUtil util(iges_leader_214Handle(new iges_leader_214(m.first, f.scan)));
    // The split has to run before getCurves is read. The utility works on its own leader object
    // made from the same directory entry, which is why the lists are compared by numbers and not
    // by handle.
    util.spliteLeaderIntoCurves();
    EXPECT_EQ(leaderAt(f, m.first), values(util.getCurves()));
    // Two lines are the segments between the three points of the leader, the other two belong to
    // the head of form 1. The angular cases rely on this count of four.
    EXPECT_EQ(kinds(IGES_GeomUtil::make_curves_from_leader_entity(entityAt(f, m.first))), "LLLL");
}

TEST(AnnotationConverters, SymbolGeometryNoteThenLeaders) {
    Members m;
    // After the note comes a count with that many geometry pointers, then a count with that many
    // leader pointers. Here that is two geometry entities and two leaders.
    const int symbol = m.c.add(228, ptrs({m.note, 2, m.centre, m.line, 2, m.first, m.second}));
    const int bare = m.c.add(228, ptrs({m.note, 0, 0}));
    // Two geometry pointers of which the first is zero, and a leader count of zero.
    const int holed = m.c.add(228, ptrs({m.note, 2, 0, m.line, 0}));
    File f(m.c);
    // Kept for the whole case, because the list is compared with the members of this very object.
    const iges_entityHandle held = entityAt(f, symbol);
    auto* s = dynamic_cast<iges_generalsymbol_228*>(held.get());
    const List list = IGES_GeomUtil::make_curves_from_general_symb_entity(held);
    // Guards the indexing below and the iterator all.begin() + 2, which would be out of range for
    // a shorter list.
    ASSERT_GE(list.Count(), 2);
    // The geometry entities themselves: the copious data is not drawn.
    EXPECT_EQ(list[0], s->getGeometry(0));
    EXPECT_EQ(list[1], s->getGeometry(1));
    EXPECT_EQ(list[0]->entity_id(), 106);
    const Values all = values(list);
    // values gives one row per list entry, and an empty row for copious data, so the rows stay
    // aligned with the handles. Skipping two rows therefore skips exactly the two geometry
    // entities.
    const Values rest(all.begin() + 2, all.end());
    EXPECT_EQ(rest, join({noteAt(f, m.note), leaderAt(f, m.first), leaderAt(f, m.second)}));
    EXPECT_EQ(values(IGES_GeomUtil::make_curves_from_general_symb_entity(entityAt(f, bare))), noteAt(f, m.note));
    // A zero geometry pointer keeps its place as an empty handle.
    const List withHole = IGES_GeomUtil::make_curves_from_general_symb_entity(entityAt(f, holed));
    ASSERT_GE(withHole.Count(), 2);
    // If the zero pointer were dropped, the line would move to index 0 and list positions would no
    // longer match geometry indices.
    EXPECT_FALSE(withHole[0].IsValid());
    EXPECT_EQ(withHole[1]->entity_id(), 110);
}

TEST(AnnotationConverters, SectionalAreaTheCurvesItHolds) {
    Members m;
    const int island1 = m.c.add(110, "1.,1.,0.,2.,1.,0."), island2 = m.c.add(110, "1.,2.,0.,2.,2.,0.");
    // The boundary curve comes first and the island count last, here 0. The values between them
    // belong to the fill pattern, and the expected lists hold nothing for it.
    const int alone = m.c.add(230, ptrs({m.line}) + ",1,0.,0.,0.,1.,0.,0");
    // Three islands with a zero in the middle, so the list must have 1 + 3 = 4 entries with a hole
    // at index 2.
    const int islands = m.c.add(230, ptrs({m.line}) + ",1,0.,0.,0.,1.,0.,3," + ptrs({island1, 0, island2}));
    const int none = m.c.add(230, "0,1,0.,0.,0.,1.,0.,0");
    File f(m.c);
    const iges_entityHandle area = entityAt(f, alone);
    const List one = IGES_GeomUtil::make_curves_from_section_area_entity(area);
    ASSERT_EQ(one.Count(), 1);
    // Comparing the raw pointers asks for the same object: a copy with equal coordinates would
    // fail.
    EXPECT_EQ(one[0].get(), dynamic_cast<iges_sectionarea_230*>(area.get())->exteriorCurve.get());
    const iges_entityHandle holder = entityAt(f, islands);
    auto* a = dynamic_cast<iges_sectionarea_230*>(holder.get());
    const List four = IGES_GeomUtil::make_curves_from_section_area_entity(holder);
    ASSERT_EQ(four.Count(), 4);
    EXPECT_EQ(four[0].get(), a->exteriorCurve.get());
    // Island i sits at index i + 1, after the boundary. That mapping holds only because the zero
    // island keeps its slot.
    EXPECT_EQ(four[1].get(), a->getIsland(0).get());
    EXPECT_FALSE(four[2].IsValid());
    EXPECT_EQ(four[3].get(), a->getIsland(2).get());
    const List empty = IGES_GeomUtil::make_curves_from_section_area_entity(entityAt(f, none));
    // Index 0 is reserved for the boundary even when its pointer is zero. The list then has one
    // empty handle, unlike the empty list given for a refused entity, so a caller has to check the
    // handles and not just the count.
    ASSERT_EQ(empty.Count(), 1);
    EXPECT_FALSE(empty[0].IsValid());
}

TEST(AnnotationConverters, RadiusPointLabelAndDiameterOrders) {
    Members m;
    // Form 1 has a second leader after the centre. The expected list is the first leader and the
    // note, so the second leader must be left out of the result.
    ComposedEntity radiusForm1 = composedEntity(222, ptrs({m.note, m.first}) + ",3.,4.," + ptrs({m.second}));
    radiusForm1.form = 1;
    const int radius = m.c.addEntity(radiusForm1);
    // Same dimension with the centre moved from (3, 4) to (-30, 40). Both must give the same rows,
    // which shows that the centre does not affect the curves.
    const int radiusElsewhere = m.c.addEntity([&] {
        ComposedEntity e = radiusForm1;
        e.params = ptrs({m.note, m.first}) + ",-30.,40.," + ptrs({m.second});
        return e;
    }());
    // Note, leader, geometry. The list has a different order: leader, geometry, note.
    const int point = m.c.add(220, ptrs({m.note, m.first, m.line}));
    const int pointWithout = m.c.add(220, ptrs({m.note, m.first, 0}));
    // The count after the note says how many leaders follow. They come out in pointer order and
    // before the note, and a count of 0 leaves the note alone.
    const int label3 = m.c.add(210, ptrs({m.note, 3, m.first, m.second, m.third}));
    const int label1 = m.c.add(210, ptrs({m.note, 1, m.second}));
    const int label0 = m.c.add(210, ptrs({m.note, 0}));
    const int diameter = m.c.add(206, ptrs({m.note, m.first, m.second}) + ",1.,2.");
    // A zero second leader adds no entry at all, unlike a zero geometry pointer, which leaves an
    // empty handle.
    const int diameterOne = m.c.add(206, ptrs({m.note, m.first, 0}) + ",1.,2.");
    File f(m.c);
    const Values note = noteAt(f, m.note), first = leaderAt(f, m.first), second = leaderAt(f, m.second),
                 third = leaderAt(f, m.third);
    auto convert = [&](Converter k, int de) { return values(k(entityAt(f, de))); };
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_radius_dim_entity, radius), join({first, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_radius_dim_entity, radiusElsewhere), join({first, note}));

    const iges_entityHandle dim = entityAt(f, point);
    const List pointList = IGES_GeomUtil::make_curves_from_point_dim_entity(dim);
    // With the four curves of the first leader the geometry is at index 4 and the note begins at
    // index 5. The assertion protects the indexing that follows.
    ASSERT_EQ(pointList.Count(), static_cast<int>(first.size() + 1 + note.size()));
    EXPECT_EQ(pointList[static_cast<int>(first.size())].get(),
              dynamic_cast<iges_pointdim_220*>(dim.get())->geometry.get());
    // Converting the same dimension twice must hand out the same geometry object both times, so
    // whoever receives the list shares that object with the dimension.
    const List again = IGES_GeomUtil::make_curves_from_point_dim_entity(dim);
    EXPECT_EQ(again[static_cast<int>(first.size())], pointList[static_cast<int>(first.size())]);
    // The middle row is read from the list itself, so this line checks the leader before it and
    // the note after it. The geometry has been checked by identity above.
    EXPECT_EQ(values(pointList), join({first, {numbers(pointList[static_cast<int>(first.size())])}, note}));
    const List without = IGES_GeomUtil::make_curves_from_point_dim_entity(entityAt(f, pointWithout));
    // kinds writes one character per entry, so the list without geometry must match the other
    // except for a '-' at position first.size(), here 4. The length stays the same.
    EXPECT_EQ(kinds(without), kinds(pointList).replace(first.size(), 1, "-"));

    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_general_label_entity, label3), join({first, second, third, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_general_label_entity, label1), join({second, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_general_label_entity, label0), note);
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_diameter_dim_entity, diameter), join({first, second, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_diameter_dim_entity, diameterOne), join({first, note}));
}

TEST(AnnotationConverters, LinearAndOrdinateOrders) {
    Members m;
    // The pointers are note, two leaders, two witness lines, while the list starts with the
    // witness lines and ends with the note. Both witness pointers name the same entity, and its
    // lines must appear twice: repeated members are not merged.
    const int both = m.c.add(216, ptrs({m.note, m.first, m.second, m.witness, m.witness}));
    const int noWitness = m.c.add(216, ptrs({m.note, m.first, m.second, 0, 0}));
    // Holes in both pairs: the members that remain close up, giving witness, second leader, note
    // with no empty handles between them.
    const int noFirst = m.c.add(216, ptrs({m.note, 0, m.second, m.witness, 0}));
    // The second pointer of an ordinate dimension may name a leader or a witness line, and the
    // converter has to tell them apart by the entity found there.
    const int overLeader = m.c.add(218, ptrs({m.note, m.first}));
    const int overWitness = m.c.add(218, ptrs({m.note, m.witness}));
    // A line is neither a leader nor a witness line. It is left out and the note is still drawn,
    // just as with a zero pointer.
    const int overLine = m.c.add(218, ptrs({m.note, m.line}));
    const int overNothing = m.c.add(218, ptrs({m.note, 0}));
    File f(m.c);
    const Values note = noteAt(f, m.note), first = leaderAt(f, m.first), second = leaderAt(f, m.second);
    // The witness line of five points draws P1-P2 and P3-P4.
    const Values witness = {{1, 0, 0, 2, 0, 0}, {3, 1, 0, 4, 1, 0}};
    auto convert = [&](Converter k, int de) { return values(k(entityAt(f, de))); };
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_linear_dim_entity, both),
              join({witness, witness, first, second, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_linear_dim_entity, noWitness), join({first, second, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_linear_dim_entity, noFirst), join({witness, second, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_oordinate_dim_entity, overLeader), join({first, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_oordinate_dim_entity, overWitness), join({witness, note}));
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_oordinate_dim_entity, overLine), note);
    EXPECT_EQ(convert(IGES_GeomUtil::make_curves_from_oordinate_dim_entity, overNothing), note);
}

// An arc's centre, start, end and ZT.
std::vector<double> arc(double cx, double cy, double sx, double sy, double ex, double ey, double zt) {
    // Same order as numbers uses for an arc, so the two can be compared directly.
    return {cx, cy, sx, sy, ex, ey, zt};
}

TEST(AnnotationConverters, AngularDimensionArcsInPlaceOfTheFirstSegments) {
    IgesComposer c;
    const int note = c.add(212, annotation_params::note({{"30", 4.0, 2.0}}));
    // Translates by 5 in x. The expected arc keeps its coordinates around (0, 0), so the converter
    // must pass the transform on with the arc and not apply it to the points.
    const int shift = c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.");
    // Three points, of which the first is skipped: one line from (1, 0) to (6, 0).
    const int witness = c.add(106, "1,3,0.,0.,0.,1.,0.,6.,0.", 40);
    // Vertex (0, 0): the first leader from (10, 0) to (0, 10) and on, form 1;
    // the second from (0, -5) to (-5, 0), form 0, with its own level and
    // transform.
    const int first = c.add(214, annotation_params::leader(2, 1, 1.5, 10, 0, {0, 10, 0, 20}), 1);
    // The depth 2.5 differs from the 1.5 of the first leader, so an arc that took its depth from
    // the wrong leader would be noticed.
    ComposedEntity other = composedEntity(214, annotation_params::leader(2, 1, 2.5, 0, -5, {-5, 0}), "00000000", 0);
    other.level = 8;
    other.transform = shift;
    const int second = c.addEntity(other);
    const std::string leaders = ptrs({first, second});
    // Note, two witness lines, vertex (0, 0), radius 7, two leaders. No leader point lies at
    // distance 7 from the vertex: the first leader is at 10, the second at 5.
    const int dimension = c.add(202, ptrs({note, witness, witness}) + ",0.,0.,7.," + leaders);
    // Radius 99 must give the same curves as radius 7. The arcs follow the leader points, not the
    // radius stored in the dimension.
    const int otherRadius = c.add(202, ptrs({note, witness, witness}) + ",0.,0.,99.," + leaders);
    const int noWitness = c.add(202, ptrs({note, 0, 0}) + ",0.,0.,7.," + leaders);
    File f(c);
    const Values noteCurves = noteAt(f, note);
    const Values witnessLines = {{1, 0, 0, 6, 0, 0}};
    // Drops the row of the segment from the head to the first tail point, which the arc replaces.
    // Three of the four lines remain.
    const Values firstRest = [&] {
        Values v = leaderAt(f, first);
        v.erase(v.begin());
        return v;
    }();
    // What is left of the leaders comes before the arcs. The second leader has a single segment
    // and contributes nothing but its arc. The first arc runs from head to tail, (10, 0) to (0,
    // 10), the second from tail to head, (-5, 0) to (0, -5); both turn counterclockwise.
    const Values want = join({witnessLines, witnessLines, firstRest, {arc(0, 0, 10, 0, 0, 10, 1.5)},
                              {arc(0, 0, -5, 0, 0, -5, 2.5)}, noteCurves});
    const iges_entityHandle held = entityAt(f, dimension);
    const List list = IGES_GeomUtil::make_curves_from_angular_dim_entity(held);
    EXPECT_EQ(values(list), want);
    // Five lines are two witness lines and the three left of the first leader. Then come the two
    // arcs and the note.
    EXPECT_EQ(kinds(list), "LLLLLA" + std::string("A") + kinds(IGES_GeomUtil::make_entities_from_general_note_entity(
                                                              entityAt(f, note))));
    EXPECT_EQ(values(IGES_GeomUtil::make_curves_from_angular_dim_entity(entityAt(f, otherRadius))), want);
    EXPECT_EQ(values(IGES_GeomUtil::make_curves_from_angular_dim_entity(entityAt(f, noWitness))),
              join({firstRest, {arc(0, 0, 10, 0, 0, 10, 1.5)}, {arc(0, 0, -5, 0, 0, -5, 2.5)}, noteCurves}));
    // Each arc carries its own leader's attributes.
    auto* d = dynamic_cast<iges_angulardim_202*>(held.get());
    // The arcs sit at 2 + 3 = 5 and 6, so at least seven entries are needed before they are read.
    ASSERT_GE(list.Count(), 7);
    const iges_entityHandle a1 = list[5], a2 = list[6];
    // An arc reports the directory entry of the leader it was made from, not that of the
    // dimension.
    EXPECT_EQ(a1->DE_line(), first);
    EXPECT_EQ(a2->DE_line(), second);
    EXPECT_EQ(a2->level(), 8);
    EXPECT_FALSE(a1->get_xform().IsValid());
    ASSERT_TRUE(a2->get_xform().IsValid());
    // Handle equality: the arc shares the matrix object of its leader.
    EXPECT_EQ(a2->get_xform(), d->secondLeader->get_xform());
}

TEST(AnnotationConverters, AngularLeadersWithoutTheirFirstSegment) {
    IgesComposer c;
    // A quarter of the tolerance, so that the head and the first tail point count as the same
    // place.
    const double near = Gk_Def::FuzzPos / 4;
    // T1 within the tolerance of H: nothing of the leader is removed, and its
    // arc is still drawn, from H to the point on its circle.
    const int close = c.add(214, annotation_params::leader(2, 1, 0, 10, 0, {10 + near, 0, 10, 8}), 1);
    // No tail points: no curve, no arc.
    const int bare = c.add(214, annotation_params::leader(2, 1, 0, 1, 1, {}), 1);
    // T1 farther from the vertex than H: the arc ends on H's circle.
    const int uneven = c.add(214, annotation_params::leader(2, 1, 0, 3, 0, {0, 6}), 0);
    // Note and witness pointers are zero, so whatever is in the list comes from the leaders.
    const int withClose = c.add(202, "0,0,0,0.,0.,1.," + ptrs({close, bare}));
    // The leader is in the second place with the first one empty, so its arc takes the direction
    // of a second leader, from tail to head.
    const int withUneven = c.add(202, "0,0,0,0.,0.,1.," + ptrs({0, uneven}));
    File f(c);
    const List a = IGES_GeomUtil::make_curves_from_angular_dim_entity(entityAt(f, withClose));
    EXPECT_EQ(kinds(a), "LA");  // the segment T1-T2 kept, then the arc
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(numbers(a[0]), (std::vector<double>{10 + near, 0, 0, 10, 8, 0}));
    const std::vector<double> closeArc = numbers(a[1]);
    // The indices up to 4 are read next. In the row of an arc, 2 is the x of the start and 4 the x
    // of the end.
    ASSERT_GE(closeArc.size(), 5u);
    EXPECT_EQ(closeArc[2], 10);
    // Neighbouring doubles just above 10 are about 1.8e-15 apart, so this tolerance admits no
    // other value than 10 + near itself.
    EXPECT_NEAR(closeArc[4], 10 + near, 1e-15);
    const List b = IGES_GeomUtil::make_curves_from_angular_dim_entity(entityAt(f, withUneven));
    ASSERT_EQ(kinds(b), "A");  // form 0: the only segment goes, the arc comes
    // The second leader's arc runs from T1 (0, 6) to H moved onto radius 6.
    EXPECT_EQ(numbers(b[0]), arc(0, 0, 0, 6, 6, 0, 0));
    auto* arc100 = dynamic_cast<iges_arc_100*>(b[0].get());
    // Checks the same rule from the arc's side: end and radius must agree, or the arc would not
    // meet its own end point.
    EXPECT_NEAR((arc100->end() - arc100->centre()).length(), arc100->radius(), 1e-12);
}

TEST(AnnotationConverters, TheAnnotationsOfCorpusFilesDrawFiniteCurves) {
    // Serves as converter table and as filter: an entity whose type is not a key is skipped in the
    // loop below.
    const std::map<int, Converter> byType = {
        {202, IGES_GeomUtil::make_curves_from_angular_dim_entity},
        {206, IGES_GeomUtil::make_curves_from_diameter_dim_entity},
        {210, IGES_GeomUtil::make_curves_from_general_label_entity},
        {212, IGES_GeomUtil::make_entities_from_general_note_entity},
        {214, IGES_GeomUtil::make_curves_from_leader_entity},
        {216, IGES_GeomUtil::make_curves_from_linear_dim_entity},
        {218, IGES_GeomUtil::make_curves_from_oordinate_dim_entity},
        {220, IGES_GeomUtil::make_curves_from_point_dim_entity},
        {222, IGES_GeomUtil::make_curves_from_radius_dim_entity},
        {228, IGES_GeomUtil::make_curves_from_general_symb_entity},
        {230, IGES_GeomUtil::make_curves_from_section_area_entity},
    };
    for (const char* name : {"bench__nentity.igs", "bench__cals1.igs", "bench__cals2.igs"}) {
        vandu_test::ScannedFile file(vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name));
        // Nothing can be read from a file that fails the check, so the case stops here and names
        // the file.
        ASSERT_EQ(file.check(), 1) << name;
        iges_scan& scan = *file;
        std::map<int, int> converted;
        int curves = 0;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // An entity takes two directory lines, so entries have odd numbers. With 6 lines the loop
        // visits 1, 3 and 5.
        for (int de = 1; de < deLines; de += 2) {
            const int type = get_entity_id(de, scan);
            const auto k = byType.find(type);
            if (k == byType.end()) continue;
            iges_entityHandle entity;
            switch (type) {
            case 202: entity = new iges_angulardim_202(de, scan); break;
            case 206: entity = new iges_diameterdim_206(de, scan); break;
            case 210: entity = new iges_generallabel_210(de, scan); break;
            case 212: entity = new iges_generalnote_212(de, scan); break;
            case 214: entity = new iges_leader_214(de, scan); break;
            case 216: entity = new iges_lineardim_216(de, scan); break;
            case 218: entity = new iges_oordinatedim_218(de, scan); break;
            case 220: entity = new iges_pointdim_220(de, scan); break;
            case 222: entity = new iges_radiusdim_222(de, scan); break;
            case 228: entity = new iges_generalsymbol_228(de, scan); break;
            // The lookup above lets through just the keys of byType, so 230 is the one type left
            // for the default. A type added to the map needs its own case here, or it would be
            // built as a sectional area.
            default: entity = new iges_sectionarea_230(de, scan); break;
            }
            const List list = k->second(entity);
            ++converted[type];
            curves += list.Count();
            for (const iges_entityHandle& curve : list) {
                // Empty handles are legal entries, left by zero pointers in the file, and must not
                // be dereferenced.
                if (curve) {
                    EXPECT_TRUE(iges_annotation_geom::drawn_curve_is_finite(*curve)) << name << " DE " << de;
                }
            }
        }
        // Without these two checks a file in which no annotation was found, or none gave a curve,
        // would pass with nothing examined.
        EXPECT_FALSE(converted.empty()) << name;
        EXPECT_GT(curves, 0) << name;
    }
}

}  // namespace
