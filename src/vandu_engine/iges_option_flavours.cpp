// The option document's decisions: the flavours of the file read or written,
// the output type of solids with the options under /Vandu/Import/Mode/Solid
// that encode it, and the setters of another component's options by prefix.
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_access.h"
#include "vandu_engine/iges_option_doc.h"

using namespace iges_option_access;
using D = IGES_OptionDoc;

namespace {

// The three options of the output type, in column order, as suffixes of a
// component's path.
const char* const kSolidTopology = "Import/Mode/Solid/Tplgy";
const char* const kSolidFaces = "Import/Mode/Solid/Tplgy.false/Trim";
const char* const kSolidWires = "Import/Mode/Solid/Tplgy.false/Wire";
const char* const kFaces = "Import/Mode/Solid/Trim";
const char* const kWires = "Import/Mode/Solid/Wire";
const char* const kRepair = "Import/Repair";
const char* const kVandu = "Vandu";

bool isOutputType(D::Vandu_OutputType type) {
    return type == D::SolidAsSolid || type == D::SolidAsFaces || type == D::SolidAsWires;
}

// Registers the three flavour options again, `on` true and the others false,
// in the order given, keeping each handle.
void registerFlavours(KIVOOption*& first, const char* firstName, bool on, KIVOOption*& second, const char* secondName,
                      KIVOOption*& third, const char* thirdName) {
    first = Gk_OptionDoc::addOption(firstName, on);
    second = Gk_OptionDoc::addOption(secondName, false);
    third = Gk_OptionDoc::addOption(thirdName, false);
}

void setWriteFlags(int autocad, int plintar, int zevu) {
    iges_options::iw_write_for_AutoCAD = autocad;
    iges_options::iw_write_for_Plintar = plintar;
    iges_options::iw_write_for_ZEVU = zevu;
}

void setSolidFlags(D::Vandu_OutputType type) {
    iges_options::iw_Solid_as_Solid = type == D::SolidAsSolid ? 1 : 0;
    iges_options::iw_Solid_as_Faces = type == D::SolidAsFaces ? 1 : 0;
    iges_options::iw_Solid_as_Wires = type == D::SolidAsWires ? 1 : 0;
}

bool flavourOn(const char* name) { return boolOrFalse(find(name, true)); }

// A component's option, fetched without creating it.
Gk_Option* componentOption(const char* prefix, const char* suffix) {
    return find(componentPath(prefix, suffix).c_str(), false);
}

void setComponentOption(const char* prefix, const char* suffix, bool on) {
    writeBool(componentOption(prefix, suffix), on);
}

// The other component's output-type options for `type` (all off when
// `clearAll`); the caller has checked the type.
void setComponentSolidOptions(const char* prefix, bool clearAll, D::Vandu_OutputType type) {
    setComponentOption(prefix, kSolidTopology, !clearAll && type == D::SolidAsSolid);
    setComponentOption(prefix, kSolidFaces, !clearAll && type == D::SolidAsFaces);
    setComponentOption(prefix, kSolidWires, !clearAll && type == D::SolidAsWires);
}

// Faces or wires for another component: `chosen` set; when it is turned on,
// the three output-type options and `other` are turned off.
void setExportMode(const char* prefix, bool on, const char* chosen, const char* other) {
    setComponentOption(prefix, chosen, on);
    if (!on) return;
    setComponentSolidOptions(prefix, true, D::SolidAsSolid);
    setComponentOption(prefix, other, false);
}

}  // namespace

// ---- Flavours

void D::setReadFlavor(Flavor flavour) {
    using N = KIVOOptionName;
    if (flavour == FlavorAutoCAD)
        registerFlavours(AutoCADFlavor, N::Vandu_AutoCADFlavor, true, PlintarFlavor, N::Vandu_PlintarFlavor, ZEVUFlavor,
                         N::Vandu_ZEVUFlavor);
    // Turning the read flavour off again touches only the option the read
    // flavour is taken from: a write flavour chosen earlier survives.
    else if (flavour == FlavorNone)
        AutoCADFlavor = Gk_OptionDoc::addOption(N::Vandu_AutoCADFlavor, false);
}

bool D::getReadFlavor(Flavor& flavour) {
    const Gk_Option* option = find(KIVOOptionName::Vandu_AutoCADFlavor, true);
    bool on = false;
    if (!option || option->GetValue(on) != KIVR_SUCCESS) return false;
    flavour = on ? FlavorAutoCAD : FlavorNone;
    return true;
}

void D::setWriteFlavor(Flavor flavour) {
    using N = KIVOOptionName;
    switch (flavour) {
        case FlavorAutoCAD:
            registerFlavours(AutoCADFlavor, N::Vandu_AutoCADFlavor, true, PlintarFlavor, N::Vandu_PlintarFlavor,
                             ZEVUFlavor, N::Vandu_ZEVUFlavor);
            setWriteFlags(1, 0, 0);
            break;
        case FlavorPlintar:
            registerFlavours(PlintarFlavor, N::Vandu_PlintarFlavor, true, AutoCADFlavor, N::Vandu_AutoCADFlavor,
                             ZEVUFlavor, N::Vandu_ZEVUFlavor);
            setWriteFlags(0, 1, 0);
            break;
        case FlavorZEVU:
            registerFlavours(ZEVUFlavor, N::Vandu_ZEVUFlavor, true, AutoCADFlavor, N::Vandu_AutoCADFlavor,
                             PlintarFlavor, N::Vandu_PlintarFlavor);
            setWriteFlags(0, 0, 1);
            setImportSolidsForWrite(true, SolidAsFaces);
            setOptWriteTrimCurvePref(static_cast<eWriteTrimCurvePref>(2));
            setOptWrite2DCurvePref(static_cast<eWrite2DCurvePref>(0));
            setOptWriteAsSplines(true);
            break;
        case FlavorNone:
            registerFlavours(PlintarFlavor, N::Vandu_PlintarFlavor, false, AutoCADFlavor, N::Vandu_AutoCADFlavor,
                             ZEVUFlavor, N::Vandu_ZEVUFlavor);
            setWriteFlags(0, 0, 0);
            break;
        default: break;
    }
}

void D::getWriteFlavor(Flavor& flavour) {
    if (flavourOn(KIVOOptionName::Vandu_AutoCADFlavor)) flavour = FlavorAutoCAD;
    else if (flavourOn(KIVOOptionName::Vandu_PlintarFlavor)) flavour = FlavorPlintar;
    else if (flavourOn(KIVOOptionName::Vandu_ZEVUFlavor)) flavour = FlavorZEVU;
    else flavour = FlavorNone;
}

// ---- Output type of solids

void D::setImportSolidsForWrite(bool on, Vandu_OutputType type) {
    if (on && !isOutputType(type)) return;
    const bool clearAll = !on;
    writeBool(find(componentPath(kVandu, kSolidTopology).c_str(), true), !clearAll && type == SolidAsSolid);
    writeBool(find(componentPath(kVandu, kSolidFaces).c_str(), true), !clearAll && type == SolidAsFaces);
    if (!clearAll && type == SolidAsFaces)
        writeBool(find(KIVOOptionName::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, true), false);
    writeBool(find(componentPath(kVandu, kSolidWires).c_str(), true), !clearAll && type == SolidAsWires);
    if (on) setSolidFlags(type);
}

bool D::getImportSolidsForWrite(bool& on, Vandu_OutputType& type) {
    const char* const columns[] = {kSolidTopology, kSolidFaces, kSolidWires};
    const Vandu_OutputType types[] = {SolidAsSolid, SolidAsFaces, SolidAsWires};
    for (int i = 0; i < 3; ++i) {
        const Gk_Option* option = find(componentPath(kVandu, columns[i]).c_str(), true);
        if (!option) continue;
        on = boolOrFalse(option);
        if (on) {
            type = types[i];
            return true;
        }
    }
    return false;
}

// ---- Another component's options, by prefix

int D::setExportSolids(const char* prefix, bool on, Vandu_OutputType type) {
    if (!on) {
        setComponentSolidOptions(prefix, true, type);
    } else if (isOutputType(type)) {
        setComponentSolidOptions(prefix, false, type);
        setSolidFlags(type);
    }
    return 0;
}

bool D::setExportFaces(const char* prefix, bool on) {
    setExportMode(prefix, on, kFaces, kWires);
    return true;
}

bool D::setExportWires(const char* prefix, bool on) {
    setExportMode(prefix, on, kWires, kFaces);
    return true;
}

bool D::setExportHealBodies(const char* prefix, bool on) {
    Gk_Option* option = componentOption(prefix, kRepair);
    if (!option) return false;
    option->SetValue(on);
    iges_options::ir_heal = on ? 1 : 0;
    return true;
}

bool D::getExportHealBodies(const char* prefix, bool& on) { return readBool(componentOption(prefix, kRepair), on); }

int D::setExportSewBodies(const char* prefix, bool on) {
    // The suffixes begin with a separator of their own.
    setComponentOption(prefix, "/Import/Mode/Solid/Trim.true/Stitch", on);
    setComponentOption(prefix, "/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch", on);
    return 0;
}
