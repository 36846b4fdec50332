// Centre-line, section-line and witness-line copious data as lines.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

// One line per drawn pair of points (s, s + 1), (s + 2, s + 3) ..., `pairs`
// of them, at depth ZT. Pairs closer than the position tolerance draw nothing.
void draw_pairs(const iges_copsdata_106_planar& copious, long long pairs, int s, const iges_curveHandle& source,
                KIVODynamicArray<iges_entityHandle>& lines) {
    const double zt = copious.ZT;
    for (long long k = 0; k < pairs; ++k) {
        const int i = static_cast<int>(s + 2 * k);
        iges_genpoint2Handle a = copious.getPoint(i);
        iges_genpoint2Handle b = copious.getPoint(i + 1);
        if (!a || !b) break;  // N promised more points than are held
        const double dx = a->x() - b->x();
        const double dy = a->y() - b->y();
        if (std::sqrt(dx * dx + dy * dy) < Gk_Def::FuzzPos) continue;
        iges_line_110Handle line(new iges_line_110(iges_genpoint3Handle(new iges_genpoint3(a->x(), a->y(), zt)),
                                                   iges_genpoint3Handle(new iges_genpoint3(b->x(), b->y(), zt)),
                                                   nullptr));
        IGES_EntityUtil::transferEntityInfo(source, line);
        lines.Add(line);
    }
}

}  // namespace

KIVODynamicArray<iges_entityHandle> IGES_EntityUtil::make_lines_from_section_witness_copious(iges_curveHandle curve) {
    KIVODynamicArray<iges_entityHandle> lines(10);
    if (!curve.IsValid() || curve->entity_id() != 106) return lines;
    const int form = curve->form();
    // The pair counts are taken in 64 bits: N is the file's word. A copious
    // entity of these forms held by another class (a copy) has no such
    // points to draw.
    if (form == 20 || form == 21 || (form >= 31 && form <= 38)) {
        if (auto* copious = dynamic_cast<iges_copsdata_106_form20_38*>(curve.get()))
            draw_pairs(*copious, static_cast<long long>(copious->N) / 2, 0, curve, lines);
    } else if (form == 40) {
        if (auto* copious = dynamic_cast<iges_copsdata_106_form40*>(curve.get()))
            draw_pairs(*copious, (static_cast<long long>(copious->N) - 1) / 2, 1, curve, lines);
    }
    return lines;
}
