// The default B-rep importer: takes a source's B-rep exporter and calls one
// import form per kind of each source body, as the import-mode options of
// the target document's component choose. A document's importer derives
// from it and supplies the forms.
#pragma once

#include <string>
#include <vector>

#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "kivo/document/kivo_representation.h"

class KIVODefaultBRepImporter : public KIVOImportRepresentation {
public:
    enum Form { NoForm, Topology, TopologyAsTrim, TopologyAsWire, Trim, Wire };
    struct FormCall {
        Form form;
        KIVRResult result;
    };
    // What one import did with one source body.
    struct BodyReport {
        void* body = nullptr;
        bool topology = false, sheet = false, wire = false, vertex = false;
        std::vector<FormCall> forms;  // in the order called
        std::string note;             // why a kind was not imported ("" when all were)
    };
    struct Report {
        std::vector<BodyReport> bodies;
        int listed = 0;  // bodies the importer listed after the walk
        int added = 0;   // of those, the bodies the document took
        KIVRResult result = KIVR_SUCCESS;
    };

    explicit KIVODefaultBRepImporter(KIVODocument* document);
    ~KIVODefaultBRepImporter() override;

    using KIVOImportRepresentation::Import;
    // Walks the source's bodies (the source must be a B-rep exporter) with
    // the given context, or, without one, a context of this importer's
    // document, the source's document and the identity. For each body each
    // kind is tested on its own, and the forms run in the order topology,
    // sheet, wire or vertex:
    //   topology: Tplgy -> ImportTopology; else Tplgy.false/Trim ->
    //             ImportTopologyAsTrim; else Tplgy.false/Wire ->
    //             ImportTopologyAsWire; else none ("solid output off");
    //   sheet:    Trim -> ImportTrim;
    //   wire:     Wire -> ImportWire; a vertex body -> ImportWire always.
    // The options are read under "/<document type>/Import/Mode/Solid/"; a
    // missing one counts as true. Then every body the importer lists goes
    // to AddBody. The answer is 0 when every form called answered 0, else
    // the first failure; the other bodies are imported all the same.
    KIVRResult Import(KIVOExportRepresentation* source, Gk_ImportContext* context) override;

    // The forms; each answers KIVR_UNSUPPORTED here. ImportSolid is never chosen.
    virtual KIVRResult ImportSolid(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context);
    virtual KIVRResult ImportTopology(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context);
    virtual KIVRResult ImportTrim(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context, bool flag);
    virtual KIVRResult ImportWire(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context);
    // ImportTrim over the solid seen as trimmed faces, ImportWire over it
    // seen as wires.
    virtual KIVRResult ImportTopologyAsTrim(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context);
    virtual KIVRResult ImportTopologyAsWire(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context);

    // The bodies the forms made and their hand-over to the document: none
    // and false here.
    virtual bool AddBody(void* body);
    virtual int GetNumberOfBodies() const;
    virtual void* GetBodyAt(int index) const;

    // What the last Import did.
    const Report& GetImportReport() const noexcept { return m_report; }

private:
    bool modeOption(const char* leaf) const;
    KIVRResult importBody(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context, BodyReport& report);

    Report m_report;
};
