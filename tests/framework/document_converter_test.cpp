/*
 * Exercises the document layer without a real file format. A factory turns a format name and a
 * mode into a document, a converter adopts one document as input and one as output, and a
 * representation finds the converter and the factory again through its document. A stub document
 * and three maker functions play the part of a plug-in. The base classes are then called directly
 * to pin down what they answer when no subclass has overridden them. The last test fires events
 * and reads them back from the shared event bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_events.h"
#include "kivo/document/kivo_attribute_exporter.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_document_events.h"
#include "kivo/document/kivo_document_factory.h"
#include "kivo/document/kivo_identifier.h"
#include "kivo/document/kivo_representation.h"

namespace {

// Passes the two mode flags on and answers a type string of its own. "Tester" differs from the
// name "Test" it is registered under, so a mix-up of factory type and document type shows.
class TestDocument : public KIVODocument {
public:
    TestDocument(bool reader, bool writer) : KIVODocument(reader, writer) {}
    const char* GetDocumentType() const override { return "Tester"; }
};

// Makers give back a bare new object through the out parameter. Whoever asked for it has to put it
// in a KIVODocumentRef or give it to a converter.
int makeReader(KIVODocument** out) {
    *out = new TestDocument(true, false);
    return KIVR_SUCCESS;
}

int makeWriter(KIVODocument** out) {
    *out = new TestDocument(false, true);
    return KIVR_SUCCESS;
}

// Fails with a code other than the factory's own, so a test can tell a maker that failed from a
// maker that is not there.
int makeNothing(KIVODocument** out) {
    *out = nullptr;
    return KIVR_FAILURE;
}

TEST(DocumentFactory, RegisteredFormatsMakeDocuments) {
    KIVODocumentFactory factory;
    factory.Register("Test", makeReader, makeWriter);
    // The two modes of this format fail differently: the reader maker's KIVR_FAILURE is passed on,
    // while the null writer maker gives KIVR_UNSUPPORTED_REPRESENTATION.
    factory.Register("Broken", makeNothing, nullptr);
    // Types come in the order of registration; a sorted list would put "Broken" first.
    EXPECT_EQ(factory.Types(), (std::vector<std::string>{"Test", "Broken"}));

    KIVODocument* reader = nullptr;
    ASSERT_EQ(factory.CreateDocument("Test", KIVODocumentFactory::Reader, reader), KIVR_SUCCESS);
    // Holds the document to the end of the test, since the raw pointer is still compared further
    // down.
    KIVODocumentRef heldReader(reader);
    EXPECT_TRUE(reader->IsReader());
    EXPECT_STREQ(reader->GetFactoryType(), "Test");
    EXPECT_STREQ(reader->GetDocumentType(), "Tester");

    KIVODocument* writer = nullptr;
    ASSERT_EQ(factory.CreateDocument("Test", KIVODocumentFactory::Writer, writer), KIVR_SUCCESS);
    KIVODocumentRef heldWriter(writer);
    EXPECT_TRUE(writer->IsWriter());
    EXPECT_NE(writer, reader);

    // Starts out non-null, so the null seen after the failed call proves that the factory cleared
    // it.
    KIVODocument* none = reader;
    EXPECT_EQ(factory.CreateDocument("Iges", KIVODocumentFactory::Reader, none), KIVR_UNSUPPORTED_REPRESENTATION);
    EXPECT_EQ(none, nullptr);
    // A null format name is answered like an unknown one.
    EXPECT_EQ(factory.CreateDocument(nullptr, KIVODocumentFactory::Reader, none), KIVR_UNSUPPORTED_REPRESENTATION);
    EXPECT_EQ(factory.CreateDocument("Broken", KIVODocumentFactory::Reader, none), KIVR_FAILURE);
    EXPECT_EQ(factory.CreateDocument("Broken", KIVODocumentFactory::Writer, none), KIVR_UNSUPPORTED_REPRESENTATION);

    factory.Unregister("Broken");
    EXPECT_EQ(factory.Types(), (std::vector<std::string>{"Test"}));
}

TEST(DocumentFactory, ConverterHoldsDocumentsAndOptions) {
    KIVODocumentFactory factory;
    factory.Register("Test", makeReader, makeWriter);
    KIVOConverter converter(&factory);
    EXPECT_EQ(converter.GetDocumentFactory(), &factory);
    // A converter made without a factory falls back to the global one.
    EXPECT_EQ(KIVOConverter().GetDocumentFactory(), &KIVODocumentFactory::Global());

    KIVODocument* source = nullptr;
    KIVODocument* target = nullptr;
    ASSERT_EQ(converter.GetDocumentFactory()->CreateDocument("Test", KIVODocumentFactory::Reader, source), 0);
    ASSERT_EQ(converter.GetDocumentFactory()->CreateDocument("Test", KIVODocumentFactory::Writer, target), 0);
    converter.SetInputDocument(source);
    converter.SetOutputDocument(target);
    EXPECT_EQ(converter.GetInputDocument(), source);
    EXPECT_EQ(converter.GetOutputDocument(), target);
    // Setting a document on the converter also sets the way back from the document to the
    // converter. The representation below depends on that link.
    EXPECT_EQ(source->GetTranslationContext(), &converter);
    EXPECT_EQ(target->GetTranslationContext(), &converter);
    // The test makes no KIVODocumentRef here, so the count is 1 with just the converter having
    // been given the document.
    EXPECT_EQ(source->GetReferenceCount(), 1);

    converter.AddOption("ConvertSpline", KIVOValue(true));
    converter.AddOption("MaxSewTol", KIVOValue(0.001));
    // Starts as the opposite of the stored value, so a getter that reports success without writing
    // would be caught. The tolerance below starts at 0.0 for the same reason.
    bool flag = false;
    ASSERT_NE(converter.GetOption("ConvertSpline"), nullptr);
    EXPECT_EQ(converter.GetOption("ConvertSpline")->GetValue(flag), KIVR_SUCCESS);
    EXPECT_TRUE(flag);
    double tol = 0.0;
    EXPECT_EQ(converter.GetOption("MaxSewTol")->GetValue(tol), KIVR_SUCCESS);
    EXPECT_EQ(tol, 0.001);
    EXPECT_EQ(converter.GetOption("Absent"), nullptr);
    // Read and write options are separate sets: adding one here leaves the read count at 0.
    converter.WriteUserOptions().AddOption("WriteUnit", "IN");
    EXPECT_EQ(converter.ReadUserOptions().Count(), 0);
    EXPECT_EQ(converter.WriteUserOptions().Count(), 1);

    // A representation reaches the converter and its factory through its document.
    KIVOExportRepresentation rep(source, "BRep");
    EXPECT_EQ(rep.GetTranslationContext(), &converter);
    EXPECT_EQ(rep.GetDocumentFactory(), &factory);

    // Empties the option sets and lets go of the documents, so the raw source and target pointers
    // are not used after this.
    converter.Clear();
    EXPECT_EQ(converter.GetOptions().Count(), 0);
    EXPECT_EQ(converter.WriteUserOptions().Count(), 0);
    EXPECT_EQ(converter.GetInputDocument(), nullptr);
}

TEST(Representation, OptionsAndDefaults) {
    KIVODocumentRef doc(new KIVODocument());
    KIVOImportRepresentation rep(doc, "BRep");
    EXPECT_STREQ(rep.GetType().GetText(), "BRep");
    EXPECT_EQ(rep.GetDocument(), doc.get());
    EXPECT_EQ(rep.InitializeOptions(), KIVR_SUCCESS);

    // An unrelated address serves as a non-null marker. It is never dereferenced, just replaced by
    // null when the lookup fails.
    KIVOOption* option = reinterpret_cast<KIVOOption*>(&rep);
    EXPECT_EQ(rep.GetOption("Tol", option), KIVR_UNSUPPORTED);
    EXPECT_EQ(option, nullptr);
    EXPECT_EQ(rep.SetOption("Tol", KIVOValue(0.5)), KIVR_SUCCESS);
    ASSERT_EQ(rep.GetOption("Tol", option), KIVR_SUCCESS);
    double tol = 0.0;
    option->GetValue(tol);
    EXPECT_EQ(tol, 0.5);

    // Required options go into the own set; user options are a set apart.
    KIVOOptions required;
    required.AddOption("RepairTrim", true);
    EXPECT_EQ(rep.SetRequiredOptions(required), KIVR_SUCCESS);
    EXPECT_EQ(rep.GetOption("RepairTrim", option), KIVR_SUCCESS);
    EXPECT_EQ(rep.GetUserOption("RepairTrim", option), KIVR_UNSUPPORTED);
    KIVOOptions user;
    user.AddOption("TranslateFreeCurves", false);
    rep.SetUserOptions(user);
    ASSERT_EQ(rep.GetUserOption("TranslateFreeCurves", option), KIVR_SUCCESS);
    // The stored value is false, so the variable starts as true.
    bool flag = true;
    option->GetValue(flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(rep.GetOption("TranslateFreeCurves", option), KIVR_UNSUPPORTED);

    KIVOExportRepresentation source(doc, "BRep");
    EXPECT_EQ(source.GetOption("PCurvesForAnalyticSurf", option), KIVR_UNSUPPORTED);
    EXPECT_EQ(source.ProcessUserOptions(), KIVR_SUCCESS);
    EXPECT_EQ(source.GetRequiredOptions(required), KIVR_SUCCESS);
    EXPECT_EQ(source.DoPreProcess(), KIVR_SUCCESS);
    // The same marker trick as for the option: an unsupported answer has to null the pointer.
    KIVOAttributeExporter* attributes = reinterpret_cast<KIVOAttributeExporter*>(&rep);
    EXPECT_EQ(source.GetAttributeExporter(attributes), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes, nullptr);

    // The base class answers fall in two groups. Steps that a subclass may leave out report
    // success; the work itself, which is Import, DoImport and Scale, reports KIVR_UNSUPPORTED.
    EXPECT_EQ(rep.ProcessUserOptions(), KIVR_SUCCESS);
    EXPECT_EQ(rep.DeclareLinks(), KIVR_SUCCESS);
    EXPECT_EQ(rep.ProcessOptions(), KIVR_SUCCESS);
    EXPECT_EQ(rep.Import(&source), KIVR_UNSUPPORTED);
    EXPECT_EQ(rep.DoImport(&source), KIVR_UNSUPPORTED);
    EXPECT_EQ(rep.SetExporterOptions(&source), KIVR_SUCCESS);
    EXPECT_EQ(rep.Scale(2.0), KIVR_UNSUPPORTED);
    EXPECT_EQ(rep.DoPostProcess(), KIVR_SUCCESS);
    // The same call succeeded above on a representation with a document. Without one it is
    // unsupported, and the context is null.
    EXPECT_EQ(KIVOExportRepresentation(nullptr).DoPreProcess(), KIVR_UNSUPPORTED);
    EXPECT_EQ(KIVOExportRepresentation(nullptr).GetTranslationContext(), nullptr);
}

TEST(Representation, IdentifiersAndAttributeDefaults) {
    int object = 0;
    KIVODocumentRef doc(new KIVODocument());
    KIVOExportRepresentation rep(doc);
    // The integer serves just for its address; the identifier takes a native object as an untyped
    // pointer.
    KIVOIdentifier id(&object, "Instance", &rep);
    EXPECT_EQ(id.GetNativeObject(), &object);
    EXPECT_STREQ(id.GetType(), "Instance");
    EXPECT_EQ(id.GetRepresentation(), &rep);
    id.SetNativeObject(nullptr);
    id.SetType("Definition");
    id.SetRepresentation(nullptr);
    EXPECT_EQ(id.GetNativeObject(), nullptr);
    EXPECT_STREQ(id.GetType(), "Definition");
    EXPECT_EQ(id.GetRepresentation(), nullptr);

    KIVOAttributeExporter attributes;
    KIVORGBColor color;
    EXPECT_FALSE(color.IsSet());
    // Each variable gets a recognisable value. An unsupported attribute getter must leave its
    // output as it was, unlike the option getters, which null theirs.
    int number = 5;
    KIVOString text("kept");
    bool flag = true;
    double value = 1.5;
    EXPECT_EQ(attributes.GetColor(&object, color), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetLayer(&object, number), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetLabel(&object, text), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetThickness(&object, value), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetShow(&object, flag), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetId(&object, text), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetSurfaceUnboundedness(nullptr, flag), KIVR_UNSUPPORTED);
    EXPECT_EQ(attributes.GetLayerName(3, text), KIVR_UNSUPPORTED);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(text.toUtf8(), "kept");
    EXPECT_TRUE(flag);
    EXPECT_EQ(value, 1.5);

    color.Set(1.0f, 0.5f, 0.0f, 0.0f);
    // Each variable starts away from its expected value: blue starts at 1 because 0 is expected.
    float r = 0, g = 0, b = 1;
    color.GetRGB(r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(color.IsSet());
}

TEST(DocumentEvents, SummaryAndProgressStatusAreRecorded) {
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    // The bus keeps records from earlier tests, which would otherwise add to the sizes checked
    // below.
    bus->ClearEvents();
    int a = 0, b = 0;
    void* objects[] = {&a, &b};
    KIVOConversionSummaryEvent::Fire(2, -1, objects, true);
    objects[0] = nullptr;  // the event kept a copy
    // With a null array the count of 3 is still recorded as given, and the pointer list stays
    // empty.
    KIVOConversionSummaryEvent::Fire(3, -1, nullptr, false);
    KIVOProgressStatusEvent::Fire(1, true);

    std::vector<KIVOEventRecord> summaries = bus->EventsOfKind("ConversionSummaryEvent");
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].intField("count"), 2);
    EXPECT_EQ(summaries[0].intField("total"), -1);
    EXPECT_EQ(summaries[0].intField("loaded"), 1);
    EXPECT_EQ(summaries[0].pointers, (std::vector<const void*>{&a, &b}));
    EXPECT_EQ(summaries[1].intField("count"), 3);
    EXPECT_TRUE(summaries[1].pointers.empty());
    EXPECT_EQ(summaries[1].intField("loaded"), 0);

    // Events are looked up by a kind without the KIVO prefix, while className carries the full
    // class name.
    std::vector<KIVOEventRecord> status = bus->EventsOfKind("ProgressStatusEvent");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].intField("status"), 1);
    EXPECT_EQ(status[0].intField("flag"), 1);
    EXPECT_EQ(status[0].className, "KIVOProgressStatusEvent");
}

}  // namespace
