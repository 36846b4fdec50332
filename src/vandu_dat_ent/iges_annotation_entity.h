// What every annotation entity (the leader, the note, the dimensions, the
// label, the symbol and the sectional area) shares: it only reads. Its
// Directory Entry and Parameter Data are read once, in the constructor; it
// writes nothing, converts nothing, and `apply` with a matrix changes only
// its own transform, never the values it read (they stay in the entity's
// definition space).
#pragma once

#include <functional>

#include "vandu_dat_ent/iges_entity.h"

class iges_parbuf;

KIVO_DECLARE_HANDLE(iges_annotation_entity);

class iges_annotation_entity : public iges_entity {
public:
    int read_from_iges_file(FILE*) override { return 1; }
    // Annotation entities are never written: nothing, 1.
    int write_to_iges_file(FILE*, FILE*) override { return 1; }
    int convert() override { return 1; }
    void apply() override {}
    // A copy of `xform` becomes the own transform when there is none;
    // otherwise `xform` is composed after it, the scales multiplied.
    void apply(const iges_xform_124& xform) override;

protected:
    iges_annotation_entity(int DE, iges_scan& scan) : iges_entity(DE, scan) {}
    ~iges_annotation_entity() override;

    enum class Record { Required, Optional };
    // The constructor protocol of every annotation entity: nothing at all
    // unless `DE` names an entry of `type`; the Parameter Data joined (when
    // it cannot be, the entity stays invalid and unmarked, unless the record
    // is `Optional`, and then the parameters all read as missing); the
    // transform and colour definition read anew (a transform chain that
    // leads back into itself leaves the entity invalid and unmarked); the
    // parameters read by `readParameters`; the entry marked read; valid.
    // Answers whether the entity became valid.
    bool read_entity(int type, iges_scan& scan, Record record,
                     const std::function<void(iges_parbuf&)>& readParameters);
};

namespace iges_annotation {

// The number of members of `width` parameters each, from parameter `first`
// on, that a count read from the file can take: 0 for a count of 0 or less,
// else at most the whole members the record holds. A count past them is
// said on the sink (what `entity` declares and what it holds) and lowered
// to them, so nothing loops, allocates or reads past what the file holds,
// and no member is made up of parameters that are not there.
int members_in_record(int& count, const iges_parbuf& parameters, int first, int width,
                      const iges_annotation_entity& entity, const char* name, const char* members);

}  // namespace iges_annotation
