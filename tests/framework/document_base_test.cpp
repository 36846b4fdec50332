/*
 * Pins down what a plain document answers by default and how those answers change once a unit, a
 * save name or a converter is set. Documents are held through counting references, and the context
 * case relies on the exact counts. A small subclass offers one import representation type, which
 * lets the probing for supported types be observed. The remaining cases cover the type list those
 * calls use and the global hooks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kivo/document/kivo_architecture.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_representation.h"

namespace {

// A document offering one import representation type.
class OfferingDocument : public KIVODocument {
public:
    explicit OfferingDocument(const char* offered) : m_offered(offered) {}
    KIVRResult GetBrelvinImportRep(const KIVORepType& type, KIVOImportRepresentation*& rep) override {
        // Cleared before the check, so a refused type leaves the caller with null and not with an
        // old pointer.
        rep = nullptr;
        if (type != m_offered) return KIVR_UNSUPPORTED_REPRESENTATION;
        rep = new KIVOImportRepresentation(this, type);
        // Counts only successful requests, which tells a test how many representations the probing
        // has built.
        ++made;
        return KIVR_SUCCESS;
    }
    int made = 0;

private:
    KIVORepType m_offered;
};

TEST(Document, DefaultAnswers) {
    KIVODocumentRef doc(new KIVODocument());
    EXPECT_STREQ(doc->GetDocumentType(), "Unknown");
    EXPECT_FALSE(doc->IsReader());
    EXPECT_FALSE(doc->IsWriter());
    KIVODocumentRef writer(new KIVODocument(false, true));
    EXPECT_TRUE(writer->IsWriter());
    EXPECT_FALSE(writer->IsReader());

    KIVORepTypeList preferred;
    EXPECT_EQ(doc->GetPreferredExportRepTypes(preferred), KIVR_SUCCESS);
    ASSERT_EQ(preferred.Count(), 1);
    EXPECT_STREQ(preferred.At(0).GetText(), "BRep");

    Gk_Unit unit;
    EXPECT_EQ(doc->GetDefaultUnit(unit), KIVR_SUCCESS);
    EXPECT_STREQ(unit.name().c_str(), "MM");

    // The pointer starts at an address that is not null, so the null check below passes only if
    // the refusing call writes its output.
    KIVOExportRepresentation* exporter = reinterpret_cast<KIVOExportRepresentation*>(&unit);
    EXPECT_EQ(doc->GetBrelvinExportRep("BRep", exporter), KIVR_UNSUPPORTED_REPRESENTATION);
    EXPECT_EQ(exporter, nullptr);
    EXPECT_EQ(doc->DoLoad(KIVOFileHandle("x.igs"), KIVODocument::FT_Native), KIVR_UNSUPPORTED);
    EXPECT_EQ(doc->DoPreProcess(), KIVR_SUCCESS);
    EXPECT_EQ(doc->DoPostProcess(), KIVR_SUCCESS);
    EXPECT_EQ(doc->DoSave(), KIVR_UNSUPPORTED);
    EXPECT_FALSE(doc->IsNativeDocumentCaptive());
    doc->SetNativeDocumentCaptive(true);
    EXPECT_TRUE(doc->IsNativeDocumentCaptive());
    EXPECT_STREQ(doc->GetFactoryType(), "");
}

TEST(Document, UnitIsAnsweredOnceSet) {
    KIVODocumentRef doc(new KIVODocument(true, false));
    // A name and a scale that no answer would produce make even a partial write by the failing
    // call visible.
    Gk_Unit unit("untouched", 3.0);
    EXPECT_EQ(doc->GetUnit(unit), KIVR_UNSUPPORTED);
    EXPECT_STREQ(unit.name().c_str(), "untouched");
    EXPECT_EQ(unit.scale(), 3.0);

    EXPECT_EQ(doc->SetUnit(Gk_Unit::inch), KIVR_SUCCESS);
    EXPECT_EQ(doc->GetUnit(unit), KIVR_SUCCESS);
    EXPECT_STREQ(unit.name().c_str(), "IN");
    EXPECT_EQ(unit.scale(), 25.4);
}

TEST(Document, SaveNameFromAPathAndFromAFile) {
    KIVODocumentRef doc(new KIVODocument());
    KIVOString name("stale");
    // Also starts as a non-null address, for the same reason as the stale name: both calls succeed
    // before a target is set, and success then means an empty answer.
    FILE* file = reinterpret_cast<FILE*>(&name);
    EXPECT_EQ(doc->GetSaveName(name), KIVR_SUCCESS);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(doc->GetFilePointer(file), KIVR_SUCCESS);
    EXPECT_EQ(file, nullptr);

    // A handle made from a path answers with the name and leaves the file pointer null; a handle
    // made from an open stream, further down, does the reverse.
    doc->SetSaveName(KIVOFileHandle("/tmp/out.igs"), KIVODocument::FT_Native);
    EXPECT_EQ(doc->GetSaveName(name), KIVR_SUCCESS);
    EXPECT_EQ(name.toUtf8(), "/tmp/out.igs");
    EXPECT_EQ(doc->GetFilePath().GetUtf8Text(), "/tmp/out.igs");
    EXPECT_EQ(doc->GetFileType(), KIVODocument::FT_Native);
    EXPECT_EQ(doc->GetFilePointer(file), KIVR_SUCCESS);
    EXPECT_EQ(file, nullptr);

    FILE* open = std::tmpfile();
    ASSERT_NE(open, nullptr);
    // The second call replaces the first target as a whole, so the old path must be gone from both
    // the save name and the file path.
    doc->SetSaveName(KIVOFileHandle(open, false), KIVODocument::FT_Native);
    EXPECT_EQ(doc->GetSaveName(name), KIVR_SUCCESS);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(doc->GetFilePath().IsValid());
    EXPECT_EQ(doc->GetFilePointer(file), KIVR_SUCCESS);
    EXPECT_EQ(file, open);
    doc = nullptr;  // the document never closes a file it does not own
    EXPECT_EQ(std::fclose(open), 0);
}

TEST(Document, DefaultContextReadsTheDocumentItself) {
    KIVODocumentRef doc(new KIVODocument());
    KIVOConverter* context = doc->GetTranslationContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetInputDocument(), doc.get());
    EXPECT_EQ(context->GetOutputDocument(), nullptr);
    EXPECT_EQ(doc->GetTranslationContext(), context);  // made once
    // The document is not counted by its own context.
    EXPECT_EQ(doc->GetReferenceCount(), 1);

    // A converter that takes the document replaces it, and forgets it again.
    {
        KIVOConverter converter;
        // The converter counts the document while it holds it, which gives 2 below. Leaving the
        // scope destroys the converter and must give back both the count and the context.
        converter.SetOutputDocument(doc);
        EXPECT_EQ(doc->GetTranslationContext(), &converter);
        EXPECT_EQ(doc->GetReferenceCount(), 2);
    }
    EXPECT_EQ(doc->GetReferenceCount(), 1);
    // The context made at first answers again, not the address of the destroyed converter.
    EXPECT_EQ(doc->GetTranslationContext(), context);
}

TEST(Document, SupportedImportTypesProbeTheRepresentations) {
    KIVODocumentRef held(new OfferingDocument("BRep"));
    // A borrowed pointer, used to reach the counter; the reference above keeps the object alive.
    OfferingDocument* doc = static_cast<OfferingDocument*>(held.get());
    KIVORepTypeList offered{"BRep"};
    KIVORepTypeList answer;
    EXPECT_EQ(doc->GetSupportedImportRepTypes(offered, answer), KIVR_SUCCESS);
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_STREQ(answer.At(0).GetText(), "BRep");
    EXPECT_EQ(doc->made, 1);

    KIVORepTypeList mesh{"Mesh"};
    KIVORepTypeList none;
    EXPECT_EQ(doc->GetSupportedImportRepTypes(mesh, none), KIVR_UNSUPPORTED_REPRESENTATION);
    EXPECT_EQ(none.Count(), 0);

    KIVORepTypeList both{"Mesh", "BRep", "BRep"};
    // Building a list drops duplicates: three names go in and two stay.
    EXPECT_EQ(both.Count(), 2);
    KIVORepTypeList some;
    // One supported type among those offered is enough for success. Failure is the answer when
    // nothing matches, as with the mesh list above.
    EXPECT_EQ(doc->GetSupportedImportRepTypes(both, some), KIVR_SUCCESS);
    EXPECT_EQ(some.Count(), 1);
}

TEST(Document, RepTypeLists) {
    KIVORepTypeList list;
    list.Add("Assembly");
    list.Add("OldAssembly");
    list.Add("Assembly");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Contains("OldAssembly"));
    EXPECT_FALSE(list.Contains("BRep"));
    // With two entries, index 5 is out of range and gives an empty type.
    EXPECT_TRUE(list.At(5).IsEmpty());
    list.SetTo("BRep");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0), KIVORepType("BRep"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(Document, ArchitectureHookAndReadUnitCallback) {
    EXPECT_EQ(KIVOArchitecture_fct, nullptr);
    ASSERT_NE(KIVOArchitecture_fctBackup, nullptr);
    // The answer is the pointer width in bits, for example 64 where a pointer takes 8 bytes.
    EXPECT_EQ(KIVOArchitecture_fctBackup(), static_cast<int>(8 * sizeof(void*)));
    EXPECT_EQ(KIVOUtlControlPanel::readUnitCallback, nullptr);
}

}  // namespace
