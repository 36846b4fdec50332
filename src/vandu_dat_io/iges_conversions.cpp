#include "vandu_dat_io/iges_conversions.h"

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_geom/iges_geomutil.h"

void IGES_GeomUtil::transferEntityInfo(const iges_entityHandle& from, const iges_entityHandle& to) {
    if (!from || !to) return;
    to->set_iges_status(from->iges_status());
    to->set_DE(from->DE_line());
    to->set_level(from->level());
    to->set_line_font(from->line_font());
    to->set_line_weight(from->line_weight());
    to->set_blank_status(from->hidden());
    to->set_entity_use(from->entity_use());
    to->setValidity(from->checkValidity());
    to->set_label(from->name());
    to->set_root(from->isa_root());
    to->setTransform(from->get_xform());
    if (from->get_colorEnt())
        to->setColorEnt(from->get_colorEnt());
    else
        to->set_color(from->color());
}

iges_curveHandle copy_curve(const iges_curveHandle& curve) {
    if (!curve) return iges_curveHandle();
    iges_curve* c = curve.get();
    switch (c->entity_id()) {
    case 102:
        if (auto* composite = dynamic_cast<iges_compcur_102*>(c)) return iges_curveHandle(new iges_compcur_102(*composite));
        break;
    case 110:
        if (auto* line = dynamic_cast<iges_line_110*>(c)) return iges_curveHandle(new iges_line_110(*line));
        break;
    case 130:
        if (auto* offset = dynamic_cast<iges_offsetcrv_130*>(c)) return iges_curveHandle(new iges_offsetcrv_130(*offset));
        break;
    default:
        break;
    }
    return iges_curveHandle();
}
