// The document's unit: the default unit proposed for a file to be written,
// the IGES names of the units a file can declare, which units the document
// accepts, and the hand-over of the unit's IGES name to the data layer as the
// unit of the file to be written.
#include <cmath>

#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

struct DefaultUnitRow {
    double mmPerUnit;
    const Gk_Unit* unit;
};

// Tried in this order; the first within 1e-6 millimetres wins.
const DefaultUnitRow kDefaultUnits[] = {
    {1.0, &Gk_Unit::mm},
    {1000.0, &Gk_Unit::meter},
    {10.0, &Gk_Unit::cm},
    {25.4, &Gk_Unit::inch},
    {12.0 * 25.4, &Gk_Unit::foot},
    {5280.0 * 12.0 * 25.4, &Gk_Unit::mile},
    {0.0254, &Gk_Unit::mils},
    {0.001, &Gk_Unit::micr},
    {25.4 * 0.000001, &Gk_Unit::uinch},
    {1000000.0, &Gk_Unit::km},
};

struct IgesUnitRow {
    double metresPerUnit;
    const char* name;
};

// Tried in this order; the first within 1e-9 metres wins.
const IgesUnitRow kIgesUnits[] = {
    {0.000001, "UM"},
    {0.001, "MM"},
    {0.01, "CM"},
    {1.0, "M"},
    {0.0254, "IN"},
    {12.0 * 0.0254, "FT"},
    {5280.0 * 12.0 * 0.0254, "MI"},
    {1000.0, "KM"},
    {0.0000254, "MIL"},
    {0.0000000254, "UIN"},
};

}  // namespace

// Only the scale decides; the unit's own name is not looked at. A scale that
// is not a number matches no row.
const char* getIgesUnitName(const Gk_Unit& unit) {
    const double metres = unit.scale() * 0.001;
    for (const IgesUnitRow& row : kIgesUnits)
        if (std::fabs(metres - row.metresPerUnit) < 1e-9) return row.name;
    return nullptr;
}

Gk_Unit IGES_DocumentTag::getDefaultUnit() const {
    double mmPerUnit = 0.0;
    if (!IGES_OptionDoc::DefaultWriteScaleFactor ||
        !KIVRResult::IsSuccess(IGES_OptionDoc::DefaultWriteScaleFactor->GetValue(mmPerUnit)))
        return Gk_Unit::mm;
    for (const DefaultUnitRow& row : kDefaultUnits)
        if (std::fabs(mmPerUnit - row.mmPerUnit) < 1e-6) return *row.unit;
    return Gk_Unit::mm;
}

KIVRResult IGES_DocumentTag::GetDefaultUnit(Gk_Unit& unit) const {
    const Gk_Unit chosen = getDefaultUnit();
    unit.setScale(chosen.scale());
    unit.setName(chosen.name());
    return KIVR_SUCCESS;
}

// The name given is kept (a scale of 1 named "millimetre" stays so named):
// the IGES name is only the test of acceptance.
KIVRResult IGES_DocumentTag::SetUnit(const Gk_Unit& unit) {
    if (getIgesUnitName(unit) == nullptr) return KIVR_UNSUPPORTED;
    setUnitRecord(unit);
    return KIVR_SUCCESS;
}

void IGES_DocumentTag::SetUnitString() const {
    if (const char* name = getIgesUnitName(getUnit())) iges_options::set_iw_write_unit_str(name);
}
