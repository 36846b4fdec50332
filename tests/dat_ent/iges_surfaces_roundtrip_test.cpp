// One file holding every surface entity (both forms of the analytic ones, a
// bounded plane under a transform, a cylinder over a composite): read
// through the surface factory, written by the file writer and read back,
// every surface keeps its parameters, and a second write gives the same
// file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_write.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// A record's place in the table fixes its DE number, and the surfaces name those numbers
// literally. Inserting or reordering entries would redirect the pointers, so new ones belong at
// the end.
struct Member {
    int type, form;
    const char* params;
};

// DE 1, 3, ...: what the surfaces refer to.
const Member kMembers[] = {
    {124, 0, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,-5."},  // 1
    {110, 0, "0.,0.,0.,1.,0.,0."},                       // 3
    {110, 0, "1.,0.,0.,1.,1.,0."},                       // 5
    {102, 0, "2,3,5"},                                   // 7
    {116, 0, "1.,2.,3."},                                // 9
    {123, 0, "0.,0.,1."},                                // 11
    {123, 0, "1.,0.,0."},                                // 13
    {100, 0, "0.,0.,0.,1.,0.,0.,1."},                    // 15
};

// Builds 8 leading values and then 4 blocks of 48 coefficients, 200 values in all. The first block
// runs through 0 to 6 again and again, so that a shifted or dropped coefficient shows up in the
// comparison; the other blocks are zero.
std::string patches114() {
    std::string t = "3,1,1,1,0.,2.,0.,3.";
    for (int r = 0; r < 4; ++r)
        for (int at = 0; at < 48; ++at) t += r == 0 ? "," + std::to_string(at % 7) + "." : ",0.";
    return t;
}

struct Surface {
    int type, form;
    std::string params;
    // True puts the surface under the matrix at DE 1, the first entry of kMembers.
    bool transformed;
    // Indices count the type as 0. In the first 108 the curve pointer 3 is the fifth value after
    // the type, hence {5}. A pointer missing from this set would be compared as a plain number and
    // fail once entities are renumbered.
    std::set<int> pointers;  // parameter indices that are pointers
};

std::vector<Surface> surfaces() {
    // The 128 has to come before the 140, whose LAST128 is replaced with the DE of the latest 128
    // composed. The weights 1 to 6 of the 128 all differ, so exchanged ones would be noticed.
    return {
        {108, 1, "0.,0.,1.,2.,3,1.,2.,3.,4.", false, {5}},
        {108, 0, "1.,0.,0.,4.,0,0.,0.,0.,1.", false, {}},
        {114, 0, patches114(), true, {}},
        {118, 0, "3,9,0,1", false, {1, 2}},
        {118, 0, "3,5,1,0", true, {1, 2}},
        {120, 0, "3,5,0.,6.28318530717959", false, {1, 2}},
        {120, 0, "3,15,0.5,2.", true, {1, 2}},
        {122, 0, "7,0.,0.,5.", false, {1}},
        {128, 0,
         "1,2,1,1,0,0,0,0,0,0.,0.,1.,1.,0.,0.,0.5,1.,1.,1.,2.,3.,4.,5.,6.,0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,"
         "0.,2.,1.,1.,2.,1.,0.,1.,0.,1.",
         true, {}},
        {140, 0, "0.,0.,1.,2.5,LAST128", false, {5}},
        {190, 0, "9,11", false, {1, 2}},
        {190, 1, "9,11,13", true, {1, 2, 3}},
        {192, 0, "9,11,2.5", false, {1, 2}},
        {192, 1, "9,11,2.5,13", false, {1, 2, 4}},
        {194, 0, "9,11,2.5,0.5", true, {1, 2}},
        {194, 1, "9,11,2.5,0.5,13", false, {1, 2, 5}},
        {196, 0, "9,2.5", false, {1}},
        {196, 1, "9,2.5,11,13", false, {1, 3, 4}},
        {198, 0, "9,11,5.,1.", false, {1, 2}},
        {198, 1, "9,11,5.,1.,13", true, {1, 2, 5}},
    };
}

struct Params {
    int type = 0;
    std::vector<double> values;  // index 0 the type
};

Params parametersAt(vandu_test::ScannedFile& file, int DE) {
    Params p;
    p.type = file.deField(DE, 1);
    int ok = 0;
    // Directory field 2 is where the parameter record starts and field 14 is its number of lines.
    // If the record cannot be read, the result keeps the type and has no values.
    iges_parbuf parameters(*file, file.deField(DE, 2), file.deField(DE, 14), DE, ok, 0);
    if (!ok) return p;
    // The bound is inclusive because index 0 holds the type, which the parameter count leaves out.
    // Pointers are read as doubles too and are cast back where they are followed.
    for (int i = 0; i <= parameters.GetParameterCount(); ++i) p.values.push_back(parameters.get_double(i));
    return p;
}

// The data lines of a written file (Directory Entry and Parameter Data).
std::string entityLines(const std::string& path) {
    std::string out;
    // Column 73 carries the section letter, and the length test keeps shorter lines from being
    // indexed there. The other sections are dropped because they may differ between two writes,
    // for example through the file name passed to the writer.
    for (const std::string& line : vandu_test::splitLines(vandu_test::readFile(path)))
        if (line.size() >= 73 && (line[72] == 'D' || line[72] == 'P')) out += line + "\n";
    return out;
}

KIVODynamicArray<iges_entityHandle> readRoots(iges_scan& scan, const std::vector<int>& des) {
    KIVODynamicArray<iges_entityHandle> roots;
    for (int de : des) {
        iges_surfaceHandle s = get_new_iges_surface(de, scan);
        EXPECT_TRUE(s && s->checkValidity()) << "DE " << de;
        // The new handle shares the object with s and keeps it alive when s goes out of scope. A
        // null surface is reported and not added, which the caller notices from the count.
        if (s) roots.Add(iges_entityHandle(s.get()));
    }
    return roots;
}

std::string write(const KIVODynamicArray<iges_entityHandle>& roots, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb+");
    int written = 0;
    EXPECT_EQ(iges_write_main(out, path.c_str(), roots, written), 1);
    // The file is closed before it is read back, so that buffered output has reached it.
    std::fclose(out);
    EXPECT_EQ(written, roots.Count());
    return vandu_test::readFile(path);
}

TEST(SurfaceRoundTrip, EverySurfaceKeepsItsParameters) {
    iges_options::ir_read_UnboundPlnBnd = 50.0;
    IgesComposer c;
    // The status marks the referenced entities as subordinate to the surfaces that use them; the
    // transform keeps an all-zero status.
    for (const Member& m : kMembers) c.add(m.type, m.params, m.form, m.type == 124 ? "00000000" : "00010000");
    std::vector<Surface> list = surfaces();
    std::vector<int> des;
    int last128 = 0;
    for (Surface& s : list) {
        ComposedEntity e;
        e.type = s.type;
        e.form = s.form;
        const size_t at = s.params.find("LAST128");
        // The number is known only after the 128 has been composed, so it is filled in here. 7 is
        // the length of the placeholder.
        if (at != std::string::npos) s.params.replace(at, 7, std::to_string(last128));
        e.params = s.params;
        e.transform = s.transformed ? 1 : 0;
        des.push_back(c.addEntity(e));
        if (s.type == 128) last128 = des.back();
    }
    vandu_test::ComposedFile fixture(c);
    KIVODynamicArray<iges_entityHandle> roots = readRoots(fixture.scan, des);
    // From here on list, des and roots are used with one common index, which holds only if no
    // surface was dropped while reading.
    ASSERT_EQ(roots.Count(), static_cast<int>(list.size()));

    vandu_test::TempDir dir;
    const std::string first = dir.file("first.igs");
    write(roots, first);
    vandu_test::ScannedFile back(vandu_test::readFile(first));
    ASSERT_EQ(back.check(), 1);
    std::vector<int> newDEs;
    for (size_t i = 0; i < list.size(); ++i) {
        const Surface& s = list[i];
        SCOPED_TRACE(std::to_string(s.type) + " form " + std::to_string(s.form) + ": " + s.params.substr(0, 30));
        // Writing gave each root a new DE, which is how the surface is found in the written file.
        const int newDE = roots[static_cast<int>(i)]->DE_line();
        newDEs.push_back(newDE);
        EXPECT_EQ(back.deField(newDE, 1), s.type);
        EXPECT_EQ(back.deField(newDE, 15), s.form);
        // Only the presence of a transform is compared, as its DE number may change from one file
        // to the other.
        EXPECT_EQ(back.deField(newDE, 7) != 0, s.transformed);
        const Params want = parametersAt(fixture, des[i]);
        const Params got = parametersAt(back, newDE);
        ASSERT_EQ(got.values.size(), want.values.size());
        for (size_t k = 0; k < want.values.size(); ++k) {
            if (!s.pointers.count(static_cast<int>(k))) {
                // The comparison is exact: a value such as 6.28318530717959 must survive being
                // written as text and read again without loss.
                EXPECT_EQ(got.values[k], want.values[k]) << "parameter " << k;
                continue;
            }
            // A pointer names an entity of the same type with the same data.
            const Params wantRef = parametersAt(fixture, static_cast<int>(want.values[k]));
            const Params gotRef = parametersAt(back, static_cast<int>(got.values[k]));
            EXPECT_EQ(gotRef.type, wantRef.type) << "parameter " << k;
            // The parameters of 102 and 122 contain pointers that may be renumbered, so only the
            // type is compared for them. The same goes for a 128, whose values are compared where
            // it appears in the list itself.
            if (wantRef.type != 102 && wantRef.type != 122 && wantRef.type != 128) {
                EXPECT_EQ(gotRef.values, wantRef.values) << "parameter " << k;
            }
        }
    }

    // Read back and written again: the same file.
    KIVODynamicArray<iges_entityHandle> again = readRoots(*back, newDEs);
    const std::string second = dir.file("second.igs");
    write(again, second);
    EXPECT_EQ(entityLines(second), entityLines(first));
}

TEST(SurfaceRoundTrip, ABoundedPlaneUnderATransformIsWrittenInModelSpace) {
    IgesComposer c;
    c.add(124, "0.,-1.,0.,10.,1.,0.,0.,0.,0.,0.,1.,-5.");  // a quarter turn about z, then a shift
    c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    ComposedEntity e;
    e.type = 108;
    e.form = 1;
    e.params = "1.,0.,0.,2.,3,2.,0.,0.,1.";  // x = 2
    e.transform = 1;
    const int de = c.addEntity(e);
    vandu_test::ComposedFile f(c);
    iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(get_new_iges_surface(de, f.scan));
    ASSERT_TRUE(plane && plane->boundingCurve);
    KIVODynamicArray<iges_entityHandle> roots{iges_entityHandle(plane.get())};
    vandu_test::TempDir dir;
    const std::string path = dir.file("plane.igs");
    write(roots, path);
    vandu_test::ScannedFile back(vandu_test::readFile(path));
    ASSERT_EQ(back.check(), 1);
    const int newDE = plane->DE_line();
    // The written plane names no transform because its coefficients and symbol point already
    // include it. Keeping the pointer as well would move the plane twice on reading.
    EXPECT_EQ(back.deField(newDE, 7), 0);
    iges_plane_108Handle read = kivoHandleCast<iges_plane_108>(get_new_iges_surface(newDE, *back));
    ASSERT_TRUE(read && read->checkValidity());
    EXPECT_FALSE(read->get_xform());
    // x = 2 turned a quarter about z and shifted by (10, 0, -5) is y = 2.
    EXPECT_NEAR(read->A, 0.0, 1e-12);
    EXPECT_NEAR(read->B, 1.0, 1e-12);
    EXPECT_NEAR(read->C, 0.0, 1e-12);
    EXPECT_NEAR(read->D, 2.0, 1e-12);
    // The symbol point (2, 0, 0) turns to (0, 2, 0), and the shift by (10, 0, -5) takes it to (10,
    // 2, -5).
    EXPECT_EQ(read->symbolPoint, iges_genpoint3(10, 2, -5));
    // The curve carries the transform once, as it did in memory.
    ASSERT_TRUE(read->boundingCurve && read->boundingCurve->get_xform());
    // The elements must match exactly. A curve moved a second time would show a different turn and
    // shift.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(read->boundingCurve->get_xform()->getElement(i, j),
                      plane->boundingCurve->get_xform()->getElement(i, j));
}

}  // namespace
