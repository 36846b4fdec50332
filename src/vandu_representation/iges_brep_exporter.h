// The B-rep exporter of the reading side: how the framework walks the bodies
// of a loaded IGES document down to their vertices. Every element is the
// address of a tag (iges_export_element.h) and every answer comes from that
// tag; the exporter holds no geometry or topology of its own and caches
// nothing beyond the coedge ring of the edge asked last, so at-index
// questions answer from the tags' own arrays.
//
// A null element gets the plain answer (0, null, false, an empty handle or
// domain), except: a null loop is degenerate, a null face has its surface's
// sense and no trim-curve preference.
//
// The body kinds are tested each on its own part, so a body holding a solid
// and a sheet answers true to both and the framework imports each kind.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_DocumentTag;
class KIVOIgesAttributeExporter;

class KIVOIgesBRepExporter : public KIVODefaultBRepExporter {
public:
    // Over the document (not owned; null answers no bodies); makes the
    // attribute exporter it owns.
    explicit KIVOIgesBRepExporter(IGES_DocumentTag* document);
    ~KIVOIgesBRepExporter() override;

    // The user's read options onto the option document and the masks.
    KIVRResult ProcessUserOptions() override;
    // The options this reader sets for the target side.
    KIVRResult GetRequiredOptions(KIVOOptions& options) override;
    // The document's load (IGES_DocumentTag::preProcess); KIVR_UNSUPPORTED
    // without a document.
    KIVRResult DoPreProcess() override;
    // The owned attribute exporter; 0.
    KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter) override;

    KIVO_BREP_PLAIN_OPERATIONS(KIVO_BREP_DECLARE_OVERRIDE)
    // A pole (a loop's vertex entry, no edge) starts and ends at its own
    // vertex; any other coedge at its edge's ends.
    void* GetCoedgeStartVertex(void* coedge) override;
    void* GetCoedgeEndVertex(void* coedge) override;
    // The body's tag trees freed by the document (releaseImportedBody), the
    // edge ring and the lists forgotten.
    void ReleaseImportedBody(void* body) override;

private:
    // The coedges around an edge, listed anew when the count is asked or
    // another edge is, so a walk of an edge's coedges lists its ring once.
    const KIVODynamicArray<IGES_CoedgeTagHandle>& ringOf(IGES_EdgeTag& edge, bool refresh);

    IGES_DocumentTag* m_document;
    KIVOIgesAttributeExporter* m_attributes;
    // The edge listed last, held so that its address names no other edge
    // while it is listed, and its ring.
    IGES_EdgeTagHandle m_ringEdge;
    KIVODynamicArray<IGES_CoedgeTagHandle> m_ring;
};

// The parameter box of a face, as the exporter's member gives it: two empty
// domains for a null face.
Gk_Span GetFaceSpan(void* face);
