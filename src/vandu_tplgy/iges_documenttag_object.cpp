// The document object: construction and destruction, the representation
// types it offers, and its lists of bodies and assemblies.
#include "vandu_tplgy/iges_documenttag.h"

#include <cstring>
#include <string>

#include "kivo/document/kivo_architecture.h"
#include "vandu/iges_host_hooks.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/iges_read_option_scope.h"
#include "vandu_engine/iges_write_option_scope.h"
#include "vandu_tplgy/iges_assemblytag.h"

namespace {

// Made once, when the library is loaded.
const KIVORepType kBRep("BRep");
const KIVORepType kAssembly("Assembly");
const KIVORepType kOldAssembly("OldAssembly");

}  // namespace

IGES_DocumentTag::IGES_DocumentTag(bool reader, bool writer) : KIVODocument(reader, writer) {}

IGES_DocumentTag::IGES_DocumentTag() = default;

// The nodes of an assembly tree hold one another in both directions, so a
// tree is unhooked before its handles are dropped. Only the trees this
// document built are unhooked: an assembly it was given may be part of a
// live tree of another document, which must stay whole. The lists are freed
// afterwards by the members' destructors, assemblies first, then the solids
// set aside, then the bodies.
IGES_DocumentTag::~IGES_DocumentTag() {
    for (const IGES_AssemblyTagHandle& assembly : builtAssemblies) assembly->release();
    dropAssemblyMaps();
    delete fileHeader;
    fileHeader = nullptr;
    IGES_WriteOptionScope::leave(this);
    IGES_ReadOptionScope::leave(this);
}

const char* IGES_DocumentTag::GetDocumentType() const { return IGES_System::Instance.componentName(); }

KIVRResult IGES_DocumentTag::GetSupportedImportRepTypes(KIVORepTypeList& offered, KIVORepTypeList& answer) {
    if (!offered.Contains(kAssembly)) return KIVODocument::GetSupportedImportRepTypes(offered, answer);
    if (!offered.Contains(kOldAssembly)) return KIVR_UNSUPPORTED;
    answer.Add(kOldAssembly);
    return KIVR_SUCCESS;
}

KIVRResult IGES_DocumentTag::GetPreferredExportRepTypes(KIVORepTypeList& types) {
    types.SetTo(assemblies.IsEmpty() ? kBRep : kAssembly);
    return KIVR_SUCCESS;
}

bool IGES_DocumentTag::AddBody(void* body) { return appendSolid(IGES_BodyTagHandle(static_cast<IGES_BodyTag*>(body))); }

bool IGES_DocumentTag::AddAssembly(void* assembly) {
    return appendAssembly(IGES_AssemblyTagHandle(static_cast<IGES_AssemblyTag*>(assembly)));
}

bool IGES_DocumentTag::appendSolid(const IGES_BodyTagHandle& body) {
    if (!body.IsValid() || body->isEmpty()) return false;
    solids.Add(body);
    return true;
}

// Listed once: an assembly listed twice would be rescaled twice by the
// post-processing and handed to the framework as two roots.
bool IGES_DocumentTag::appendAssembly(const IGES_AssemblyTagHandle& assembly) {
    if (!assembly.IsValid()) return false;
    assemblies.Add(assembly);
    return true;
}

void IGES_DocumentTag::ownAssembly(const IGES_AssemblyTagHandle& assembly) {
    if (assembly.IsValid()) builtAssemblies.Add(assembly);
}

void IGES_DocumentTag::releaseImportedBody(IGES_BodyTag& body) {
    if (!IsReader() || IsWriter()) return;
    body.dropKinds();
    geometryReleased = true;
}

IGES_BodyTag* IGES_DocumentTag::GetSolidAt(int i) const {
    return i >= 0 && i < solids.Count() ? solids[i].get() : nullptr;
}

IGES_AssemblyTagHandle IGES_DocumentTag::GetRootAssembly() const {
    return assemblies.IsEmpty() ? IGES_AssemblyTagHandle() : assemblies[0];
}

// In writing mode (IGES_Def::current_status 1) the roots are readied for
// writing as subfigure definitions and instances before they are handed
// out; readying twice adds nothing.
KIVODynamicArray<IGES_AssemblyTagHandle> IGES_DocumentTag::GetAssemblies() const {
    if (IGES_Def::current_status == 1) IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(assemblies.ToArray());
    return assemblies.ToArray();
}

IGES_BodyTagHandle IGES_DocumentTag::createSolid() const { return IGES_BodyTagHandle(new IGES_BodyTag()); }

IGES_BodyTag* IGES_DocumentTag::createCocoon() const { return new IGES_BodyTag(); }

const Gk_Unit& IGES_DocumentTag::getUnit() const { return unitRecord(); }

// The scale comes from the flag and the name from the name field, even when
// the two disagree: the file's coordinates are in the unit of the flag.
void IGES_DocumentTag::takeFileUnit(const IGES_FILE_INFO& record) {
    const double mmPerUnit = get_ScaleFactor_From_IGESUnit(record.unit_flag, record.unit_name);
    const std::string name(record.unit_name, strnlen(record.unit_name, sizeof record.unit_name));
    setUnitRecord(Gk_Unit(name, mmPerUnit));
    const double metres = mmPerUnit / 1000.0;
    if (KIVOIGESFuncCallBacks::unitCallBack) KIVOIGESFuncCallBacks::unitCallBack(metres);
    const KIVOUnit unit = GetKIVOUnit(metres);
    if (KIVOUtlControlPanel::readUnitCallback) KIVOUtlControlPanel::readUnitCallback(unit);
}

// Only the entries go: the nodes stay hooked, since they may be part of a
// tree that a living document holds.
void IGES_DocumentTag::emptyAssemblyMaps() {
    assemMap.Clear();
    aMap.Clear();
    instMap.Clear();
    filedInstances.Clear();
}
