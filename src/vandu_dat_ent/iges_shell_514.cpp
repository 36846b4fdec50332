/*
 * Holds a shell as a list of records, each pairing a face with its orientation flag. The list is
 * filled either from the pairs in a file's Parameter Data or through addFace. Writing sends the
 * faces out first, because the shell's own record names them by their directory entry numbers,
 * which the file must already hold. Moving the shell passes its faces through one shared apply
 * pass.
 */
#include "vandu_dat_ent/iges_shell_514.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_514_data::~iges_514_data() = default;

void iges_514_data::apply(const iges_xform_124& xform) {
    if (face) face->apply(xform);
}

void iges_514_data::write_face_data(FILE* de, FILE* pd) {
    if (face) face->write_to_iges_file(de, pd);
}

void iges_514_data::write_to_iges_file(char*& cursor) const {
    KIVDynamicSprintf(cursor, ",%d,%d", in_file_DE(face.get()), of);
}

void iges_514_data::write_to_iges_file(FILE* file) const { std::fprintf(file, ",%d,%d", in_file_DE(face.get()), of); }

iges_shell_514::iges_shell_514() : n_faces(0) { set_form(1); }

iges_shell_514::iges_shell_514(int DE, iges_scan& scan) : iges_entity(DE, scan), n_faces(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok || parameters.get_int(0) != 514) return;
    const int count = parameters.get_int(1);
    if (count > 0) {
        // Counts face and flag pairs from index 2 on, rounding up so that a last face without its
        // flag still counts: 5 parameters left give 3 pairs. The sum is taken in long long because
        // the bound passed in is INT_MAX.
        const long long pairs = (iges_structure::pointers_present(parameters, 2, INT_MAX) + 1LL) / 2;
        const int n = static_cast<int>(std::min<long long>(count, pairs));
        // A face listed again is malformed: its first entry is kept, so a
        // shell that repeats one face builds it once, not once per entry.
        std::unordered_set<int> listed;
        for (int i = 1; i <= n; ++i) {
            // Pair 1 sits at indices 2 and 3, pair 2 at 4 and 5.
            const int faceDE = parameters.get_int(2 + 2 * (i - 1));
            if (!names_entity_of_type(faceDE, 510, scan) || !listed.insert(faceDE).second) continue;
            iges_514_dataHandle record(new iges_514_data());
            record->face = new iges_face_510(faceDE, scan);
            record->of = parameters.get_int(3 + 2 * (i - 1));
            faces.Add(record);
        }
        // Replaces the declared count, since skipped and repeated pointers leave fewer records.
        n_faces = faces.Count();
    } else {
        n_faces = count;
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_shell_514::~iges_shell_514() = default;

void iges_shell_514::addFace(const iges_face_510Handle& face, int of) {
    iges_514_dataHandle record(new iges_514_data());
    record->face = face;
    record->of = of;
    faces.Add(record);
    n_faces = faces.Count();
    setValidity(true);
}

void iges_shell_514::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    for (const iges_514_dataHandle& record : faces)
        if (record) pass.move(record->face.get());
}

int iges_shell_514::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    // A shell reached twice during one write goes out once; the second call still reports success.
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    for (const iges_514_dataHandle& record : faces)
        if (record) record->write_face_data(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 514)) return 0;
    int n = 0;
    // Counts with the same test that selects the pairs below, so the number always matches the
    // list: three faces of which one is not in the file give a count of 2 and two pairs.
    for (const iges_514_dataHandle& record : faces) n += (record && in_file_DE(record->face.get())) ? 1 : 0;
    KIVDynamicSprintf(cursor, ",%d", n);
    for (const iges_514_dataHandle& record : faces)
        if (record && in_file_DE(record->face.get())) record->write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 514);
}
