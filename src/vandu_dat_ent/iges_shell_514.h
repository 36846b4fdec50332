// The shell entity 514: faces, each with an orientation flag, that bound a
// solid or one of its voids. Every shell reads its own faces.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_face_510.h"

KIVO_DECLARE_HANDLE(iges_514_data);
KIVO_DECLARE_HANDLE(iges_shell_514);

// One face of a shell with its orientation flag.
class iges_514_data : public KIVOReferenceCount {
public:
    iges_514_data() = default;
    ~iges_514_data() override;

    void apply() {}
    void apply(const iges_xform_124& xform);
    void write_face_data(FILE* de, FILE* pd);
    // ",face,flag" (0 for a face not in the file).
    void write_to_iges_file(char*& cursor) const;
    void write_to_iges_file(FILE* file) const;

    int of = 0;
    iges_face_510Handle face;
};

class iges_shell_514 : public iges_entity {
public:
    // An empty shell for writing: form 1, not valid until a face is added.
    iges_shell_514();
    // Reads the shell: invalid when the record is not a 514. The faces the
    // count names and the record holds; a pointer that names no face of the
    // file gives no record, a face that fails to read is kept as read.
    iges_shell_514(int DE, iges_scan& scan);
    ~iges_shell_514() override;

    int entity_id() const override { return 514; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // The faces that go into the file are listed; the others are left out.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    void apply(const iges_xform_124& xform) override;

    // Appends a face record and makes the shell valid.
    void addFace(const iges_face_510Handle& face, int of);

    // The face records held (a count below 0 read from the file stays).
    int n_faces;
    KIVODynamicArray<iges_514_dataHandle> faces;
};
