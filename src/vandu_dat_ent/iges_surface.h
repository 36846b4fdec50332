// The abstract base of the surface entities (108, 114, 118, 120, 122, 128,
// 140, 190 to 198): every entity operation is left to the class, and a
// surface tells its nominal parameter rectangle.
//
// Protocol of the surface classes, beyond that of every entity
// (iges_base_entity.h):
// - what a surface refers to comes from the factory (shared), except the
//   points and directions of the analytic surfaces, which each reads anew;
//   a member a surface cannot do without (a base surface, a rail, an axis, a
//   directrix) that is missing, of the wrong kind or invalid makes the
//   surface invalid, and it is never dereferenced;
// - a writer writes what it refers to first; a required member that does not
//   write leaves the surface unwritten, an optional one is pointed to as 0,
//   so no record points to a Directory Entry number of the input file;
// - apply(xform) runs in an iges_apply_pass: the surface and everything it
//   holds move once per apply, however many holders reach them.
#pragma once

#include <initializer_list>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_entity.h"

KIVO_DECLARE_HANDLE(iges_surface);

class iges_surface : public iges_entity {
public:
    iges_surface() = default;
    iges_surface(int DE, iges_scan& scan) : iges_entity(DE, scan) {}
    ~iges_surface() override;

    int entity_id() const override = 0;
    int read_from_iges_file(FILE* file) override = 0;
    int write_to_iges_file(FILE* de, FILE* pd) override = 0;
    int convert() override = 0;
    void apply() override = 0;
    void apply(const iges_xform_124& xform) override = 0;
    iges_entityHandle copy() override = 0;

    // The nominal parameter ranges [u0, u1] and [v0, v1].
    virtual void getBounds(double* u0, double* u1, double* v0, double* v1) const = 0;
    // True when the surface is built on an axis frame that stays
    // right-handed whatever transform moves it (the analytic surfaces 190 to
    // 198, the surface of revolution): a mirror then turns its parameters
    // round and its normal follows the mirrored shape. Every other surface
    // moves point by point and keeps its parameters, so a mirror turns its
    // normal against the mirrored shape.
    virtual bool keepsFrameHandedness() const { return false; }
    // True when the surface's own data were moved by a mirror (an odd
    // number of them) since it was read: its frame was made right-handed
    // again, so its parameters run the other way round about the mirrored
    // shape and a parameter curve read with it has to be turned to match.
    // Only surfaces that keep their frame's handedness note it.
    bool frameTurnedByMirror() const { return m_frameTurned; }

protected:
    // Called by the apply of a surface that keeps its frame's handedness:
    // a mirror turns the noted state over.
    void noteFrameTurn(const iges_xform_124& xform);
    // Copies the noted state of `other` (the copy of a surface).
    void copyFrameTurn(const iges_surface& other) { m_frameTurned = other.m_frameTurned; }

    // The close of a reading constructor: the transform and colour links,
    // the read mark and the validity flag. The surface stays invalid and
    // unmarked when the transform chain runs into a cycle.
    void accept(iges_scan& scan);
    // The common close of an apply: the own transform's translation is
    // multiplied by the scale of `xform` (its rotation and scale stay).
    void scale_own_translation(const iges_xform_124& xform);
    // Whether a member can write itself (it is there and valid): a required
    // member is tested before anything is written for its holder.
    static bool writable(const iges_base_entity* member) { return member && member->checkValidity(); }
    // Writes the members a surface cannot do without, in order, and puts
    // their new DE numbers into `des`. False, with nothing written, when one
    // is missing or invalid; false too when one does not write.
    static bool write_required(std::initializer_list<iges_base_entity*> members, int* des, FILE* de, FILE* pd);
    // The whole write protocol for a record of `before` pointers, `reals` and
    // `after` pointers, every pointer a member the surface cannot do
    // without (written first; when one does not write, neither does the
    // surface).
    int write_record(FILE* de, FILE* pd, int type, std::initializer_list<iges_base_entity*> before,
                     std::initializer_list<double> reals, std::initializer_list<iges_base_entity*> after);
    // The Directory Entry number a member is written as: its new number when
    // it wrote itself into this file, else 0.
    static int written_DE(iges_base_entity* member, FILE* de, FILE* pd);

private:
    bool m_frameTurned = false;
};
