// Post-processing of a translation: the document takes over the input
// document's unit, rescales its bodies and assemblies into the unit chosen
// for writing (and by the user's read scale), records that unit as the
// data layer's write unit, readies its root assemblies when writing, and
// updates its conversion summary.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "kivo/base/kivo_hash.h"
#include "kivo/document/kivo_converter.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_dat_io/iges_task_events.h"
#include "vandu_engine/iges_write_option_scope.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_instancetag.h"

namespace {

struct WriteUnitName {
    const char* upperCase;
    const char* passedOn;
};

const WriteUnitName kWriteUnitNames[] = {
    {"UNSPECIFIED", "Unspecified"}, {"IN", "IN"}, {"INCH", "INCH"}, {"MM", "MM"}, {"FT", "FT"},
    {"FEET", "FT"},                 {"MI", "MI"}, {"M", "M"},       {"METER", "M"}, {"KM", "KM"},
    {"MIL", "MIL"},                 {"UM", "UM"}, {"CM", "CM"},     {"UIN", "UIN"},
};

// The write unit's name for a unit name: "Unspecified" for an empty name or
// one not in the table.
const char* writeUnitName(const Gk_String& name) {
    std::string upper(name.c_str());
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const WriteUnitName& row : kWriteUnitNames)
        if (upper == row.upperCase) return row.passedOn;
    return "Unspecified";
}

bool isLength(double mmPerUnit) { return mmPerUnit > 0.0 && std::isfinite(mmPerUnit); }

// A writer takes the resolution of its source, in `unit`, where that is
// finer than the write tolerance: a reader passes over what the resolution
// written says is too small, so the file keeps what its source held. The
// tolerance holds for this writer's conversion only.
void takeFinerResolution(const KIVODocument& source, const Gk_Unit& unit, const void* writer) {
    const KIVOValue* value = source.GetFileHeader().Get(KIVOFileHeader::TOLERANCE);
    double resolution = 0.0;
    if (!value || value->GetValue(resolution) != KIVR_SUCCESS || !isLength(unit.scale())) return;
    const double mm = resolution * unit.scale();
    if (!isLength(mm) || mm >= IGES_OptionDoc::getWriteTolInMM()) return;
    IGES_WriteOptionScope::join(writer);
    IGES_OptionDoc::setWriteTolInMM(mm);
}

}  // namespace

// The target takes the write unit's name with the document's scale as it
// is before the input unit is taken over.
KIVRResult IGES_DocumentTag::DoPostProcess() {
    char* name = nullptr;
    IGES_OptionDoc::getIGESUnitForWrite(name);
    const Gk_Unit target(Gk_String(name), getUnit().scale());
    delete[] name;

    Gk_Unit input;
    if (KIVOConverter* context = GetTranslationContext())
        if (KIVODocument* source = context->GetInputDocument()) {
            source->GetUnit(input);
            if (IsWriter() && source != this) takeFinerResolution(*source, input, this);
        }
    // An input unit the document refuses (no IGES unit) is still the unit
    // the bodies were made in: rescaling from the document's unit instead
    // would leave the geometry off by the ratio of the two.
    const bool taken = KIVRResult::IsSuccess(SetUnit(input));
    rescale(taken || !isLength(input.scale()) ? getUnit() : input, target);

    if (IGES_Def::current_status == 1) IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(assemblies.ToArray());
    KIVOConvertedEntitiesInfo summary;
    KIVOEndIgesConversionTaskEvt::GetBRepConversionSummary(this, summary);
    UpdateConversionSummary(summary);
    return KIVR_SUCCESS;
}

void IGES_DocumentTag::applyUnit(const Gk_Unit& target) { rescale(getUnit(), target); }

// Every body and every instance is moved once, however many lists and
// assemblies reach it: a body the document lists that an assembly places
// too, or a definition two roots share, would otherwise grow twice.
// Instances take the unit too, so placements keep their places relative to
// the rescaled bodies.
void IGES_DocumentTag::rescale(Gk_Unit from, const Gk_Unit& target) {
    if (from.name().c_str()[0] == target.name().c_str()[0] && from.scale() == target.scale()) return;
    double readScale = 1.0;
    IGES_OptionDoc::getReadUserScale(readScale);
    const KIVOMorph3D morph(from.mapTo(target) * readScale);
    if (morph.isIdentity()) return;

    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    KIVOHashList<const IGES_BodyTag*> bodySeen(kivoHashSlotsFor(solids.Count()));
    auto takeBody = [&](const IGES_BodyTagHandle& body) {
        if (body && bodySeen.Add(body.get())) bodies.Add(body);
    };
    for (const IGES_BodyTagHandle& body : solids) takeBody(body);
    for (const IGES_AssemblyTagHandle& assembly : assemblies) {
        KIVODynamicArray<IGES_BodyTagHandle> below;
        assembly->fetchReferredBodies(below);
        for (const IGES_BodyTagHandle& body : below) takeBody(body);
    }
    for (const IGES_BodyTagHandle& body : bodies) body->apply(morph);

    setUnitRecord(target);

    KIVODynamicArray<IGES_AssemblyTagHandle> nodes;
    KIVOHashList<const IGES_AssemblyTag*> nodeSeen(kivoHashSlotsFor(assemblies.Count()));
    auto takeNode = [&](const IGES_AssemblyTagHandle& node) {
        if (node && nodeSeen.Add(node.get())) nodes.Add(node);
    };
    for (const IGES_AssemblyTagHandle& assembly : assemblies) {
        takeNode(assembly);
        KIVODynamicArray<IGES_AssemblyTagHandle> below;
        assembly->fetchReferredCmpnts(below);
        for (const IGES_AssemblyTagHandle& node : below) takeNode(node);
    }
    for (const IGES_AssemblyTagHandle& node : nodes) {
        for (const IGES_InstanceTagHandle& reference : node->subReferences)
            if (reference) reference->applyUnit(morph);
        for (const IGES_InstanceTagHandle& placement : node->placements)
            if (placement) placement->applyUnit(morph);
    }

    IGES_OptionDoc::setIGESUnitForWrite(writeUnitName(target.name()));
}
