// The face entity 510: a bounded portion of one surface, the loops that
// bound it and a flag that tells whether the first loop is the outer one.
//
// The surface comes from the surface factory (faces on one surface entity
// share it); every face reads its own loops. A face without a surface bounds
// nothing: it is invalid and is not written. A face whose outer loop was
// dropped has no outer loop (the flag becomes 0), so an inner loop never
// takes its place.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_face_510);

class iges_face_510 : public iges_entity {
public:
    // An empty face for writing: form 1, not valid until the first addLoop.
    iges_face_510();
    // Reads the face: the loops the count names and the record holds; a
    // pointer that names no loop of the file, and a loop that fails to read,
    // are dropped.
    iges_face_510(int DE, iges_scan& scan);
    ~iges_face_510() override;

    int entity_id() const override { return 510; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // 0 when the face or its surface is not valid: a face record must name
    // its surface.
    int write_to_iges_file(FILE* de, FILE* pd) override;
    void apply() override {}
    // The surface and the loops, each distinct object once.
    void apply(const iges_xform_124& xform) override;

    // Adds a loop: first, with the outer flag set, when `outer` is not 0;
    // else last. Makes the face valid.
    void addLoop(const iges_loop_508Handle& loop, int outer);

    iges_surfaceHandle surface;
    // The loops held (a count below 0 read from the file stays as read).
    int n_loops;
    // 1 when loops[0] is the outer loop.
    int outer_flag;
    KIVODynamicArray<iges_loop_508Handle> loops;
};
