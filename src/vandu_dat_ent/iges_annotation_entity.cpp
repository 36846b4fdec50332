/*
 * Runs the reading steps shared by the annotation entities and limits the list counts they take
 * from a file. `read_entity` joins the parameters, takes the links, then hands the parameters to
 * the caller's `readParameters`; the read mark and validity are set last, so an early return
 * leaves both unset.
 */
#include "vandu_dat_ent/iges_annotation_entity.h"

#include <algorithm>

#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_engine/iges_system.h"

iges_annotation_entity::~iges_annotation_entity() = default;

void iges_annotation_entity::apply(const iges_xform_124& xform) {
    if (iges_xform_124Handle own = get_xform()) {
        own->apply(xform, true);
        return;
    }
    setTransform(iges_xform_124Handle(new iges_xform_124(xform)));
}

bool iges_annotation_entity::read_entity(int type, iges_scan& scan, Record record,
                                         const std::function<void(iges_parbuf&)>& readParameters) {
    if (!DE_read() || DE_type() != type) return false;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE_line(), ok, 0);
    if (!ok && record == Record::Required) return false;
    // Links come before the parameters, so when this fails `readParameters` has not run and the
    // derived fields keep their initial values.
    if (!take_links(scan)) return false;
    readParameters(parameters);
    mark_read(scan);
    setValidity(true);
    return true;
}

namespace iges_annotation {

int members_in_record(int& count, const iges_parbuf& parameters, int first, int width,
                      const iges_annotation_entity& entity, const char* name, const char* members) {
    if (count <= 0) return 0;
    // With 12 parameters, `first` 3 and `width` 2, (12 - 3 + 1) / 2 gives 5 members, so a count of
    // 7 becomes 5. A record ending before `first` gives 0.
    const int held = std::max(0, (parameters.GetParameterCount() - first + 1) / width);
    if (count <= held) return count;
    IGES_System::Instance.getSink() << name << " #" << entity.entity_id() << " (DE: " << entity.DE_line()
                                    << ") declares " << count << " " << members << ", its record holds " << held
                                    << ": " << held << " read." << KIVOStreamFormatter::endl;
    count = held;
    return held;
}

}  // namespace iges_annotation
