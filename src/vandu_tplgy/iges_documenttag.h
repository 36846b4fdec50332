// The IGES document: what the framework creates for an IGES file and drives
// through the framework document interface. It holds the bodies and root
// assemblies that a read made or that the writing road added, and the header
// record of the file it was loaded from; it answers the representation
// types it offers and saves its bodies and assemblies as an IGES file.
//
// The assembly maps are process-wide, and hold the entries of one document
// at a time: the one that last read a file or built an assembly for
// writing. Another document's entries wait in that document until it uses
// the maps again, and each document drops only its own entries when it is
// destroyed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kivo/base/gk_unit.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_file.h"
#include "kivo/base/kivo_hash.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/document/kivo_document.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_engine/pelvar_mesg_table.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_body_handles.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_identitylist.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

// The IGES name ("UM", "MM", "CM", "M", "IN", "FT", "MI", "KM", "MIL",
// "UIN") of the unit whose length in metres is within 1e-9 of the unit's
// scale; null for any other unit. The inch is "IN", whatever it is called.
const char* getIgesUnitName(const Gk_Unit& unit);

class IGES_DocumentTag : public KIVODocument {
public:
    // Reader and writer flags: (true, false) for the create-reader entry
    // point, (false, true) for the create-writer one.
    IGES_DocumentTag(bool reader, bool writer);
    // A scratch document; the framework's default flags.
    IGES_DocumentTag();
    // Releases the assemblies the document built (not those it was given),
    // drops its entries of the assembly maps (the live maps when it holds
    // them or nobody does, never another document's), then the header
    // record and its lists.
    ~IGES_DocumentTag() override;

    // ---- Framework document interface ----
    // The engine's component name, "Vandu".
    const char* GetDocumentType() const override;
    // Offered types without "Assembly": the framework's answer. With
    // "Assembly" and "OldAssembly": "OldAssembly" added, 0. With "Assembly"
    // alone: 0x1000001, the answer untouched.
    KIVRResult GetSupportedImportRepTypes(KIVORepTypeList& offered, KIVORepTypeList& answer) override;
    // "Assembly" once the document lists an assembly, else "BRep". 0.
    KIVRResult GetPreferredExportRepTypes(KIVORepTypeList& types) override;
    // A new representation, owned by the caller, and 0; for a type the
    // document does not make, null and 0x1000004.
    KIVRResult GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) override;
    KIVRResult GetBrelvinImportRep(const KIVORepType& type, KIVOImportRepresentation*& representation) override;
    // 0 when the save wrote the file, else 0x1000002.
    KIVRResult DoSave() override;
    // Accepts only a unit with an IGES name (getIgesUnitName), keeping the
    // name it was given: 0. Any other unit: 0x1000001, the unit unchanged.
    KIVRResult SetUnit(const Gk_Unit& unit) override;
    // The scale and name of getDefaultUnit(); 0.
    KIVRResult GetDefaultUnit(Gk_Unit& unit) const override;
    // Takes over the unit of the translation's input document and rescales
    // into the write unit's name with the document's earlier scale
    // (applyUnit, from the input unit even when SetUnit refused it); in
    // writing mode readies the root assemblies; records the conversion
    // summary. 0.
    KIVRResult DoPostProcess() override;

    // Takes over a body (IGES_BodyTag*) or an assembly (IGES_AssemblyTag*):
    // the document holds it from then on, so one it refuses, and that nobody
    // else holds, is freed here.
    virtual bool AddBody(void* body);
    virtual bool AddAssembly(void* assembly);

    // ---- Bodies and assemblies ----
    // False for a null or empty body; else true, the body listed once
    // however often it is appended.
    bool appendSolid(const IGES_BodyTagHandle& body);
    // False for a null handle; else true, the assembly listed once.
    bool appendAssembly(const IGES_AssemblyTagHandle& assembly);
    // Hands the document an assembly that it built (the top assembly and
    // definition nodes of its load, or one made for writing): its
    // destruction releases it. An assembly the document was only given is
    // never released by it, so no other document's tree is unhooked.
    void ownAssembly(const IGES_AssemblyTagHandle& assembly);

    // ---- Assemblies for writing ----
    // One assembly of the framework, its sub-assemblies made before by this
    // operation: a new subfigure definition (308, depth 1, "DEFAULT") whose
    // members are 408s at the origin with scale 1, first one per body of
    // each component (component i placed by componentMorphs[i]), then one
    // per sub-assembly (placed by subAssemblyMorphs[k]); each 408 whose
    // motion is not the identity has a 124 of its own. A body's 408
    // instances its part definition, one per body object for as long as
    // instMap keeps it (a 308 of depth 0, "DEFAULT", over the body's
    // entities). Answers the node over the new definition, whose tree holds
    // the given bodies and sub-assembly nodes themselves (each definition's
    // node is kept in assemMap), and which the document releases, with the
    // nodes built below it, when it dies. A
    // missing motion counts as the identity; a null body or sub-assembly, or
    // one without a definition, is placed nowhere.
    IGES_AssemblyTagHandle createAssembly(const KIVOMorph3D& assemblyMorph,
                                          const KIVODynamicArray<KIVOMorph3D>& componentMorphs,
                                          const KIVODynamicArray<KIVODynamicArray<IGES_BodyTagHandle>>& componentBodies,
                                          const KIVODynamicArray<KIVOMorph3D>& subAssemblyMorphs,
                                          const KIVODynamicArray<IGES_AssemblyTagHandle>& subAssemblies);

    KIVODynamicArray<IGES_BodyTagHandle> getSolids() const { return solids.ToArray(); }
    int GetNumberOfSolids() const { return solids.Count(); }
    // A listed body that a host's import took and reads no more: of a reader
    // document, its tag trees (and the entities they alone hold) are freed
    // now, the body staying listed, empty; the document can then no longer
    // be saved. A writer's body is left as it is.
    void releaseImportedBody(IGES_BodyTag& body);
    // The solids of a load whose topology check failed (each went to solids
    // as the sheet of its faces).
    KIVODynamicArray<IGES_BodyTagHandle> getTopolBadSolids() const { return topolBadSolids.ToArray(); }
    // Body i for i in 0 .. count - 1, else null.
    IGES_BodyTag* GetSolidAt(int i) const;
    // The first assembly, or a null handle.
    IGES_AssemblyTagHandle GetRootAssembly() const;
    // A copy of the assemblies; in writing mode they are readied for
    // writing first.
    KIVODynamicArray<IGES_AssemblyTagHandle> GetAssemblies() const;
    // New empty bodies the document does not hold: a handle, or a plain
    // pointer the caller owns.
    IGES_BodyTagHandle createSolid() const;
    IGES_BodyTag* createCocoon() const;

    // ---- The unit of a file read ----
    // The document's unit becomes the record's unit name with the
    // millimetres per unit of its unit flag (a flag 3, "named in the file",
    // by the name); then the host's unit hook is told the unit's length in
    // metres, and the framework's read-unit hook the unit number of it. A
    // load calls it once the record is read.
    void takeFileUnit(const IGES_FILE_INFO& record);

    // ---- Units ----
    // The predefined unit whose millimetres per unit are within 1e-6 of the
    // option DefaultWriteScaleFactor (millimetre, metre, centimetre, inch,
    // foot, mile, mil, micrometre, microinch, kilometre, tried in that
    // order); the millimetre when none is, or the option has no value.
    Gk_Unit getDefaultUnit() const;
    // Hands the IGES name of the document's unit to the data layer as the
    // unit of the files written; a unit without one leaves the write unit as
    // it was.
    void SetUnitString() const;
    // Nothing when the document's unit and `target` have the same first
    // character of name and the same scale, or when the factor from the one
    // to the other, times the read user scale, is the identity. Otherwise
    // every body of the document and every body its assemblies refer to is
    // scaled by it once; the document's unit becomes `target`; every
    // sub-reference, then every placement, of every assembly reached is
    // re-expressed in the new unit once; and the write unit is set from
    // target's name (upper-cased; "FEET" and "METER" as "FT" and "M", an
    // unknown or empty name as "Unspecified"). Bodies set aside stay.
    void applyUnit(const Gk_Unit& target);

    // ---- Assemblies and parts of a read ----
    // Files a root subfigure instance under the top assembly of the read:
    // its instance tag (the reading constructor, which finds or builds the
    // definition node through assemMap) becomes a sub-reference of the top
    // assembly, the first value of aMap, made (and owned by this document)
    // for the first instance after the maps were emptied; its definition
    // becomes a key of aMap. False, with nothing filed, for a null 408, a
    // definition without members or one that gives no node. A 408 filed
    // already since the maps were emptied answers true and is not filed
    // again, so a 408 that is both a root and a member of a root
    // associativity is placed once. The document owns every definition node
    // the call built, so its destruction releases them.
    bool PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance);
    // The members of a root associativity, in order, each that passes the
    // member test (neither physically dependent, switch 1 or 3, nor hidden
    // while hidden entities are not read): a 408 is filed as a root
    // instance, a nested 402 is passed over, anything else becomes a body
    // of its own, listed unless empty. Always true.
    bool CreatePartsFromAssociativity(const iges_associate_402Handle& group);

    // ---- Loading ----
    // Records the file and, the first time (or for another path than the
    // record was read from), reads its Global section into the header
    // record and publishes it. 0; 0x100000d when the path cannot be opened;
    // 0x1000002 with neither a path nor an open file.
    KIVRResult DoLoad(const KIVOFileHandle& file, KIVODocument::FileType type) override;
    // Loads the whole file once and fires the conversion summary. 0 once
    // the document holds bodies or assemblies (nothing fired); 2 with "No
    // Entity to Translate" when the file was read and nothing was built;
    // 0x1000002 when the read failed or an abort ended it. A lack of memory
    // goes on to the caller. A load that an abort, a lack of memory or any
    // other exception ended leaves the document empty, and every later call
    // answers 0x1000002 at once (nothing fired): a partial document is never
    // handed out as a loaded one.
    KIVRResult preProcess();
    // The framework's pre-processing of the document, which every export
    // representation runs: preProcess.
    KIVRResult DoPreProcess() override { return preProcess(); }
    // Loads the document's own file (path or stream). 0; 2 when the file was
    // read and nothing was built; 0x1000002 when it could not be read.
    KIVRResult Load();
    // Reads the open file into the document: 1, or 0 when the flag is false
    // or the file could not be read (refused by the file check included).
    // An abort or a lack of memory while a root is converted drops what the
    // load built and goes on to the caller; any other failure drops that
    // root alone.
    int load(FILE* file, bool flag, const char* path);
    // Opens the path and loads it: the result of load, or 0 and message 822
    // when it cannot be opened.
    int read(const char* path, bool flag);
    // The scan summary of the file at the path, printed to the log through
    // the numbered messages; message 822 when the path cannot be opened.
    static void scanfile(const char* path, FILE* log);
    // Called with each root before it is converted (null: nothing): a
    // test's way to make one conversion fail.
    static void (*rootConversionHook)(const iges_entityHandle& root);

    // ---- The framework's file header ----
    // The record's Global values under their 19 keys, in order; 0x100000b
    // for a null record, the header untouched.
    virtual KIVRResult UpdateFileHeaderInfo(IGES_FILE_INFO* record);
    // The edition text of a Global version flag; "5.3" outside 1 to 10.
    static const char* getIgesVersionForValue(int flag);

    // ---- Free surfaces cut into pieces ----
    // A 118 with a composite rail, a 122 with a composite directrix or a 120
    // whose generatrix meets the axis becomes one sheet body of its pieces:
    // true, `done` true. False, `done` false, for a 118, 120 or 122 kept
    // whole; `done` unchanged and answered for any other type. True for an
    // empty handle.
    bool preprocessFreeSurfaces(const iges_entityHandle& entity, bool& done);
    bool splitRuledWithCompstCrvs(const iges_entityHandle& entity);
    bool splitSweepsWithCompstCrvs(const iges_entityHandle& entity);
    // Arc and B-spline generatrices only. The generatrix's parameters and
    // the terminate angle are the entity's own again when it returns.
    bool splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity);

    // ---- Releasing the read geometry ----
    // Asks that the next load give up the arrays of the curves and surfaces
    // its solids and groups read once their bodies stand, where the file
    // lets it (see mayReleaseGeometry): the read then peaks lower, and the
    // document can no longer be saved. Without the request a load keeps
    // every array, whatever the file. The read option
    // "ReleaseGeometryAfterRead" of the export representations sets it.
    void askGeometryRelease(bool on) { releaseAsked = on; }
    bool geometryReleaseAsked() const { return releaseAsked; }
    // False once a load gave up arrays: a save would be refused.
    bool canSave() const { return !geometryReleased; }

    // ---- Saving ----
    // To the save name, or, when there is none, to the document's stream
    // (left open). Refused, with nothing opened, when the list of entities
    // is empty, the load gave up the geometry of its entities (see
    // canSave), or the target is still the file the document was read from.
    bool save();
    // To a stream the caller opened and keeps; named "NoName" in the file.
    bool save(FILE* file);
    // Records the file (path or stream) a load read the document from, so
    // that a save never overwrites it while it is still the target.
    void noteInputFile(const KIVOFileHandle& file);

    // ---- Programming interface for hosts that drive the document ----
    int getIGEntNum() const { return igEntNum; }
    // The header record of the file loaded (null before a load).
    IGES_FILE_INFO* getFileHeader() { return fileHeader; }
    // The document's unit (millimetres before a load or SetUnit).
    const Gk_Unit& getUnit() const;
    // The Global section of the file at `path` in a new record owned by the
    // caller, or null when the header cannot be read.
    static IGES_FILE_INFO* getFileHeader(const char* path);
    // Installs the message callback of the structure; 1.
    static int init(PELVAR_CallbackStr& callbacks);

    int mask_By_DE(int n, int* numbers);
    int mask_Entities(int n, int* types);
    // The header texts of the files written: author, organisation, sending
    // and receiving product. Later getNewheader answers them, also when the
    // definition failed.
    int setheader(const char* author, const char* organisation, const char* sender, const char* receiver);
    // 0 and the arguments untouched before any setheader; else the texts.
    int getNewheader(char*& author, char*& organisation, char*& sender, char*& receiver);

    int setReadUntrimmedSurfacesFromFile(bool on);
    int setReadFacesFromFile(bool on);
    int setReadSolidsFromFile(bool on);
    int setReadCurvesFromFile(bool on);
    int setReadGroupEntFromFile(bool on);
    int setReadSubfigEntFromFile(bool on);
    int setReadMaskInclusive(bool on);
    bool getReadUntrimmedSurfacesFromFile();
    bool getReadFacesFromFile();
    bool getReadSolidsFromFile();
    bool getReadCurvesFromFile();
    bool getReadGroupEntFromFile();
    int setEOLcharLenForWrite(int length);
    int getEOLcharLenForWrite(int& length);
    int setIGESUnitForWrite(char* name);
    // A new copy of the write unit's name, freed by the caller.
    int getIGESUnitForWrite(char*& name);
    void finalize() {}

    // ---- The assembly maps ----
    // - assemMap: each subfigure definition (308) read to its definition
    //   node, one node per definition however many instances use it;
    // - aMap: the definition of each root subfigure instance to the top
    //   assembly that collects the root instances (every value is that one
    //   node);
    // - instMap: each body placed by an assembly being written to the part
    //   definition written for it.
    // Keys are compared by the identity of the object their handle holds:
    // two definitions with equal contents are different keys. The maps
    // iterate in insertion order. They are process-wide (one translation
    // runs at a time) and hold the entries of the document that uses them
    // (useAssemblyMaps); they hold counted references, so what they name
    // stays alive until they are emptied.
    using AssemblyMap = KIVOHashMap<iges_subfigdef_308Handle, IGES_AssemblyTagHandle>;
    using PartDefinitionMap = KIVOHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle>;

    // Made at library load and never destroyed: a map destroyed at exit
    // would free the trees it still holds after the shell lookups that
    // their bodies empty are gone.
    static AssemblyMap& assemMap;
    static AssemblyMap& aMap;
    static PartDefinitionMap& instMap;
    // The 408s filed under the top assembly since the maps were last
    // emptied; emptied with them.
    static KIVOHashList<iges_subfiginst_408Handle>& filedInstances;

    // Releases every definition node of assemMap (a node that a document
    // still lists included), so that the cycles of their trees break, then
    // empties assemMap, aMap and instMap (17 empty slots each) and the list
    // of filed instances. The entries another document keeps while it does
    // not use the maps stay.
    static void cleanAssemblyMaps();

    // Makes the maps this document's: the entries of the document that used
    // them before are kept in that document, and this one's own, from its
    // last use, are put back; entries that no document made are taken over.
    // A load, the filing of read assemblies and createAssembly call it.
    void useAssemblyMaps();

private:
    // One face per piece, then addBodyOfFaces.
    bool addBodyOfPieces(const KIVODynamicArray<IGES_SurfaceTagHandle>& pieces, const iges_entityHandle& entity);
    // A new sheet body of the faces, each naming the entity, listed in
    // solids; false, nothing added, without a face.
    bool addBodyOfFaces(const KIVODynamicArray<IGES_FaceTagHandle>& faces, const iges_entityHandle& entity);
    // The conversion of one root by its type.
    void convertRoot(const iges_entityHandle& root);
    // Whether the load may give up the arrays of the curves and surfaces of
    // its solids and groups once their bodies stand: a reader document whose
    // caller asked for it, of a file whose roots share no entity
    // (`rootsShareEntities`, found by this read) and hold no subfigure
    // instance, external reference or group of those (whose bodies may be
    // built again later).
    bool mayReleaseGeometry(const KIVODynamicArray<iges_entityHandle>& roots, bool rootsShareEntities) const;
    static bool groupOfBodies(const iges_entity& group);
    // convertRoot, and then, when `release`, the curve and surface entities
    // it read into kernel form give up their arrays.
    void convertRootReleasing(const iges_entityHandle& root, bool release);
    // Lists the body of a 186 when its topology check passed; else lists the
    // sheet of its faces, keeps the solid among the bad ones and says so on
    // the sink. An empty body is reported as a root that gave none.
    void keepSolidOrSheet(const IGES_BodyTagHandle& body, const iges_entityHandle& entity);
    // Lists the body, or writes that the root gave none.
    void keepOrReport(const IGES_BodyTagHandle& body, const iges_entityHandle& root);
    // "Entity failed to get converted as root. DE: " and the root's number
    // on the engine's sink.
    void reportEmpty(const iges_entityHandle& root);
    // At the end of a load: the document owns every node the load entered in
    // the maps, and lists the root assemblies.
    void takeReadAssemblies();
    // After a load that an abort, a lack of memory or any other exception
    // ended: what it built is dropped (bodies, bodies set aside, assemblies;
    // the nodes it entered in the maps are owned, to be released with the
    // document, and its entries leave the maps), and the document remembers
    // that its load failed.
    void abandonLoad();

    // The list a save writes: the entities of every body, then of every
    // assembly, each marked an independent root.
    KIVODynamicArray<iges_entityHandle> rootsToSave() const;
    // True when the target, a path or else a stream, is the file the
    // document was read from.
    bool isInputFile(const KIVOString& name, FILE* stream) const;
    // applyUnit from a given unit.
    void rescale(Gk_Unit from, const Gk_Unit& target);
    // Owns the node and every definition node reached from it through
    // sub-references, each once.
    void ownTree(const IGES_AssemblyTagHandle& top);
    // Drops the entries of the maps without releasing any node.
    static void emptyAssemblyMaps();
    // The document's own entries out of the maps, wherever they are; the
    // live maps also when nobody holds them.
    void dropAssemblyMaps() noexcept;

    // A document's entries while another one uses the maps.
    struct AssemblyMapSet {
        AssemblyMap assem{17, 0.75};
        AssemblyMap a{17, 0.75};
        PartDefinitionMap inst{17, 0.75};
        KIVOHashList<iges_subfiginst_408Handle> filed{17, 0.75};
    };
    // The live maps and the set trade their entries.
    static void swapAssemblyMaps(AssemblyMapSet& set) noexcept;
    // The document whose entries the live maps hold; null when none does.
    static IGES_DocumentTag* mapsUser;

    // Each list holds an object once, and finds it in constant time: a file
    // of 100 000 free curves gives 100 000 bodies in linear time.
    IGES_IdentityList<IGES_BodyTagHandle> solids;
    IGES_IdentityList<IGES_BodyTagHandle> topolBadSolids;
    IGES_IdentityList<IGES_AssemblyTagHandle> assemblies;
    int igEntNum = 0;
    int newHeader = 0;
    // Set by abandonLoad: every later pre-processing answers the failure.
    bool loadAbandoned = false;
    // Set when a load gave up entity arrays: the document can no longer be
    // saved.
    bool geometryReleased = false;
    // The caller's request of askGeometryRelease.
    bool releaseAsked = false;
    IGES_FILE_INFO* fileHeader = nullptr;

    // What the document built and releases when it dies.
    IGES_IdentityList<IGES_AssemblyTagHandle> builtAssemblies;
    // Its entries of the assembly maps while another document uses them.
    std::unique_ptr<AssemblyMapSet> keptMaps;
    // The file the document was read from.
    KIVOFileHandle inputFile;
    // The file the header record was read from: its path, or its stream.
    std::string headerPath;
    FILE* headerStream = nullptr;
};
