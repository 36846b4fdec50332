/*
 * Takes the bodies of a B-rep exporter one at a time and chooses, from each body's kind and the
 * document's mode options, which import handlers to call. The handlers for topology, trim and wire
 * refuse by default, and a derived importer overrides those it can write. When all bodies are
 * through, those listed by GetNumberOfBodies and GetBodyAt are passed to AddBody. The outcome of
 * each step is collected in m_report.
 */
#include "kivo/document/kivo_brep_importer.h"

#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_brep_views.h"
#include "kivo/document/kivo_document.h"

#include "document/detail/import_mode.h"

KIVODefaultBRepImporter::KIVODefaultBRepImporter(KIVODocument* document) : KIVOImportRepresentation(document, "BRep") {}

KIVODefaultBRepImporter::~KIVODefaultBRepImporter() = default;

// The leaf can be a path of its own: "Tplgy.false/Trim" is looked up as "Solid/Tplgy.false/Trim".
bool KIVODefaultBRepImporter::modeOption(const char* leaf) const {
    // A missing option, or one without a flag, counts as on.
    return kivo_detail::importModeFlag(GetDocument(), std::string("Solid/") + leaf, true);
}

KIVRResult KIVODefaultBRepImporter::Import(KIVOExportRepresentation* source, Gk_ImportContext* context) {
    // Cleared before the checks, so that an early return does not leave the bodies of a previous
    // import in the report.
    m_report = Report();
    if (!source) return m_report.result = KIVR_MISSING;
    KIVOBRepExporter* exporter = dynamic_cast<KIVOBRepExporter*>(source);
    if (!exporter) return m_report.result = KIVR_UNSUPPORTED_REPRESENTATION;

    // This fallback context lives only until Import returns, so a handler must not keep the
    // pointer to it.
    Gk_ImportContext own(GetDocument(), exporter->GetDocument(), KIVOMorph3D());
    if (!context) context = &own;

    KIVRResult result = KIVR_SUCCESS;
    int n = exporter->GetNumberOfBodies();
    for (int i = 0; i < n; ++i) {
        BodyReport report;
        report.body = exporter->GetBodyAt(i);
        KIVRResult r = importBody(exporter, report.body, context, report);
        // Must come after importBody, whose handlers still read the body. It happens whether or
        // not the import succeeded.
        if (exporter->ReleasesImportedBodies()) exporter->ReleaseImportedBody(report.body);
        // Keeps the first result that is not success, while later bodies are still tried: success,
        // KIVR_UNSUPPORTED, KIVR_MISSING ends as KIVR_UNSUPPORTED.
        if (result == KIVR_SUCCESS && r != KIVR_SUCCESS) result = r;
        m_report.bodies.push_back(std::move(report));
    }

    m_report.listed = GetNumberOfBodies();
    // A body that AddBody turns down shows only as added being less than listed; it does not
    // change the result.
    for (int i = 0; i < m_report.listed; ++i)
        if (AddBody(GetBodyAt(i))) ++m_report.added;
    return m_report.result = result;
}

// The three kind checks are independent, so a body that is both topology and wire gets a handler
// call for each. Output switched off by an option adds a note and leaves the result at success.
KIVRResult KIVODefaultBRepImporter::importBody(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context,
                                               BodyReport& report) {
    report.topology = exporter->IsTopologyBody(body);
    report.sheet = exporter->IsSheetBody(body);
    report.wire = exporter->IsWireBody(body);
    report.vertex = exporter->IsVertexBody(body);

    KIVRResult result = KIVR_SUCCESS;
    auto call = [&](Form form, KIVRResult r) {
        report.forms.push_back({form, r});
        if (result == KIVR_SUCCESS && r != KIVR_SUCCESS) result = r;
    };
    auto note = [&](const char* text) {
        if (!report.note.empty()) report.note += "; ";
        report.note += text;
    };

    // At most one of the three forms is used. As missing options count as on, switching off Tplgy
    // alone leads to trim output; wire output needs Tplgy.false/Trim off as well.
    if (report.topology) {
        if (modeOption("Tplgy"))
            call(Topology, ImportTopology(exporter, body, context));
        else if (modeOption("Tplgy.false/Trim"))
            call(TopologyAsTrim, ImportTopologyAsTrim(exporter, body, context));
        else if (modeOption("Tplgy.false/Wire"))
            call(TopologyAsWire, ImportTopologyAsWire(exporter, body, context));
        else
            note("solid output off");
    }
    if (report.sheet) {
        if (modeOption("Trim"))
            call(Trim, ImportTrim(exporter, body, context, false));
        else
            note("sheet output off");
    }
    // One ImportWire call serves both kinds, so a body with both flags is not written twice.
    if (report.vertex || report.wire) {
        // Free vertices are always written; wire edges when wire output is on.
        if (report.vertex || modeOption("Wire"))
            call(Wire, ImportWire(exporter, body, context));
        else
            note("wire output off");
    }
    if (!report.topology && !report.sheet && !report.wire && !report.vertex) note("empty body");
    return result;
}

KIVRResult KIVODefaultBRepImporter::ImportSolid(KIVOBRepExporter*, void*, Gk_ImportContext*) {
    return KIVR_UNSUPPORTED;
}

KIVRResult KIVODefaultBRepImporter::ImportTopology(KIVOBRepExporter*, void*, Gk_ImportContext*) {
    return KIVR_UNSUPPORTED;
}

KIVRResult KIVODefaultBRepImporter::ImportTrim(KIVOBRepExporter*, void*, Gk_ImportContext*, bool) {
    return KIVR_UNSUPPORTED;
}

KIVRResult KIVODefaultBRepImporter::ImportWire(KIVOBRepExporter*, void*, Gk_ImportContext*) {
    return KIVR_UNSUPPORTED;
}

// ImportTrim gets the view in place of the exporter and so finds the solid's faces as trim faces.
// The view ends with this call, and regions made from it point back to it, so their contours must
// be fetched before ImportTrim returns.
KIVRResult KIVODefaultBRepImporter::ImportTopologyAsTrim(KIVOBRepExporter* exporter, void* body,
                                                         Gk_ImportContext* context) {
    KIVOTopologyAsTrim view(exporter);
    return ImportTrim(&view, body, context, false);
}

// Here too the view lives only for the call; through it ImportWire sees each distinct edge of the
// solid as a wire edge.
KIVRResult KIVODefaultBRepImporter::ImportTopologyAsWire(KIVOBRepExporter* exporter, void* body,
                                                         Gk_ImportContext* context) {
    KIVOTopologyAsWire view(exporter);
    return ImportWire(&view, body, context);
}

bool KIVODefaultBRepImporter::AddBody(void*) { return false; }

int KIVODefaultBRepImporter::GetNumberOfBodies() const { return 0; }

void* KIVODefaultBRepImporter::GetBodyAt(int) const { return nullptr; }
