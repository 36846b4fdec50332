// The attributes of exported elements: every own question on entities with
// and without each attribute, the face that takes its surface's colour, the
// unbounded B-spline surface, and elements with nothing to give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "support/surface_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_representation/iges_attribute_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace {

// In these cases a failure result means that the element has no answer to give, not that something
// broke.
constexpr int Nothing = KIVR_FAILURE;

// A tag standing for one entity, as body and tree tags do.
class HeldEntity : public IGES_EntityTag {
public:
    explicit HeldEntity(const iges_entityHandle& entity) : m_entity(entity) {}
    iges_entityHandle getIGESEntity() const override { return m_entity; }

private:
    // Holding a handle keeps the entity for as long as the tag lives.
    iges_entityHandle m_entity;
};

// A line made in memory with the attributes a case sets.
struct Element {
    explicit Element(const std::function<void(iges_line_110&)>& set) : line(new iges_line_110()) {
        // The default number comes before the callback so that a case can replace it, as the
        // record case does with 17 and 0.
        line->set_DE(7);
        set(*line);
        tag = IGES_EntityTagHandle(new HeldEntity(iges_entityHandle(line)));
    }
    // The result is a raw pointer into this object's tag, so the Element has to outlive its use;
    // the cases keep it in a named variable.
    void* element() const { return igesExportElement(tag.get()); }
    iges_line_110Handle line;
    IGES_EntityTagHandle tag;
};

// Components are percentages: (100, 50, 0) is reported as 1, 0.5, 0.
iges_color_314Handle colorDefinition(double r, double g, double b) {
    const double rgb[3] = {r, g, b};
    return iges_color_314Handle(new iges_color_314(rgb));
}

// The colour an element reports, or nothing.
struct Reported {
    KIVRResult result;
    // -9 lies outside the range of a colour, so an answer that was never given cannot be mistaken
    // for black, which is 0, 0, 0.
    float r = -9, g = -9, b = -9;
};

Reported colorOf(void* element) {
    KIVOIgesAttributeExporter exporter;
    KIVORGBColor color;
    Reported out{exporter.GetColor(element, color)};
    if (color.IsSet()) color.GetRGB(out.r, out.g, out.b);
    // The result and the colour object must agree: success with an unset colour, or failure with a
    // set one, is an error in any case that comes through here.
    EXPECT_EQ(color.IsSet(), out.result == KIVR_SUCCESS);
    return out;
}

TEST(AttributeExporter, ColoursOfEntities) {
    struct Case {
        const char* name;
        std::function<void(iges_line_110&)> set;
        KIVRResult result;
        float r, g, b;
    };
    // The rows cover standard numbers, a definition in percent, no colour at all and a definition
    // that cannot be converted. 150 percent is not clamped to 1; the whole colour is dropped.
    const std::vector<Case> cases = {
        {"white", [](iges_line_110& l) { l.set_color(iges_entity_attribs::IGES_WHITE); }, KIVR_SUCCESS, 1, 1, 1},
        {"red", [](iges_line_110& l) { l.set_color(iges_entity_attribs::IGES_RED); }, KIVR_SUCCESS, 1, 0, 0},
        {"black", [](iges_line_110& l) { l.set_color(iges_entity_attribs::IGES_BLACK); }, KIVR_SUCCESS, 0, 0, 0},
        {"definition", [](iges_line_110& l) { l.setColorEnt(colorDefinition(100, 50, 0)); }, KIVR_SUCCESS, 1, 0.5f,
         0},
        {"none", [](iges_line_110&) {}, Nothing, -9, -9, -9},
        // A definition outside 0 to 100 percent gives no colour.
        {"bad definition", [](iges_line_110& l) { l.setColorEnt(colorDefinition(150, 0, 0)); }, Nothing, -9, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Element e(c.set);
        const Reported got = colorOf(e.element());
        EXPECT_EQ(got.result, c.result);
        EXPECT_FLOAT_EQ(got.r, c.r);
        EXPECT_FLOAT_EQ(got.g, c.g);
        EXPECT_FLOAT_EQ(got.b, c.b);
    }
}

TEST(AttributeExporter, TheRecordFields) {
    KIVOIgesAttributeExporter x;
    const Element e([](iges_line_110& l) {
        l.set_DE(17);
        l.set_level(42);
        l.set_line_font(2);
        l.set_line_weight(3);
        l.set_blank_status(1);
        l.set_label("EDGE7");
    });
    int layer = 0, font = 0, weight = 0;
    double thickness = 0;
    // Starts as the opposite of the expected answer, so a call that reports success without
    // writing is noticed.
    bool shown = true;
    KIVOString label, id;
    EXPECT_EQ(x.GetLayer(e.element(), layer), KIVR_SUCCESS);
    EXPECT_EQ(layer, 42);
    EXPECT_EQ(x.GetLineFont(e.element(), font), KIVR_SUCCESS);
    EXPECT_EQ(font, 2);
    EXPECT_EQ(x.GetLineWeight(e.element(), weight), KIVR_SUCCESS);
    EXPECT_EQ(weight, 3);
    EXPECT_EQ(x.GetThickness(e.element(), thickness), KIVR_SUCCESS);
    // Thickness is the line weight number as a double, with no scaling to a length: weight 3 gives
    // 3.0.
    EXPECT_DOUBLE_EQ(thickness, 3.0);
    EXPECT_EQ(x.GetShow(e.element(), shown), KIVR_SUCCESS);
    EXPECT_FALSE(shown);
    EXPECT_EQ(x.GetLabel(e.element(), label), KIVR_SUCCESS);
    EXPECT_EQ(label, KIVOString("EDGE7"));
    EXPECT_EQ(x.GetId(e.element(), id), KIVR_SUCCESS);
    EXPECT_EQ(id, KIVOString("DE:17"));

    // Shown unless blanked; no label and no DE number give nothing.
    const Element plain([](iges_line_110& l) { l.set_DE(0); });
    // shown is false from the blanked element above, so the true expected next has to be written
    // by this call.
    EXPECT_EQ(x.GetShow(plain.element(), shown), KIVR_SUCCESS);
    EXPECT_TRUE(shown);
    // Both strings held answers from the first element; a known text shows that a failing call
    // leaves its output alone.
    label = KIVOString("kept");
    id = KIVOString("kept");
    EXPECT_EQ(x.GetLabel(plain.element(), label), Nothing);
    EXPECT_EQ(x.GetId(plain.element(), id), Nothing);
    EXPECT_EQ(label, KIVOString("kept"));
    EXPECT_EQ(id, KIVOString("kept"));
}

// What an element without an attribute record answers: nothing anywhere,
// every output as it was.
void expectNothingToGive(void* element) {
    KIVOIgesAttributeExporter x;
    KIVORGBColor color;
    // -5 is a value no case here stores, which makes an untouched output recognisable.
    int layer = -5, font = -5, weight = -5;
    double thickness = -5;
    bool flag = true;
    KIVOString label("kept"), id("kept");
    EXPECT_EQ(x.GetColor(element, color), Nothing);
    EXPECT_FALSE(color.IsSet());
    EXPECT_EQ(x.GetLayer(element, layer), Nothing);
    EXPECT_EQ(x.GetLineFont(element, font), Nothing);
    EXPECT_EQ(x.GetLineWeight(element, weight), Nothing);
    EXPECT_EQ(x.GetThickness(element, thickness), Nothing);
    EXPECT_EQ(x.GetShow(element, flag), Nothing);
    EXPECT_TRUE(flag);
    EXPECT_EQ(x.GetLabel(element, label), Nothing);
    EXPECT_EQ(x.GetId(element, id), Nothing);
    // Three untouched values of -5 add up to -15.
    EXPECT_EQ(layer + font + weight, -15);
    EXPECT_EQ(thickness, -5);
    EXPECT_EQ(label, KIVOString("kept"));
    EXPECT_EQ(id, KIVOString("kept"));
    // The exception among these questions: it writes false even when it has no answer. It
    // therefore comes after the GetShow check, which needs the flag still true.
    EXPECT_EQ(x.GetSurfaceUnboundedness(element, flag), Nothing);
    EXPECT_FALSE(flag);
}

TEST(AttributeExporter, ElementsWithoutAnEntityGiveNothing) {
    // The null goes straight to the exporter, without passing through igesExportElement.
    expectNothingToGive(nullptr);
    // A tag of no entity of its own, as assembly and instance tags are.
    const IGES_EntityTagHandle bare(new IGES_EntityTag());
    expectNothingToGive(igesExportElement(bare.get()));
    // A face tag with neither face nor surface also tries the colour question's detour to the
    // surface, which must end without an answer.
    const IGES_FaceTagHandle face(new IGES_FaceTag());
    expectNothingToGive(igesExportElement(face.get()));
}

TEST(AttributeExporter, QuestionsThatNeverAnswer) {
    KIVOIgesAttributeExporter x;
    // The line has an entity and a colour, so the failures below come from the questions
    // themselves and not from an empty element.
    const Element e([](iges_line_110& l) { l.set_color(iges_entity_attribs::IGES_RED); });
    bool pick = true;
    EXPECT_EQ(x.GetPick(e.element(), pick), Nothing);
    EXPECT_TRUE(pick);
    KIVO_Attribute_Line_Font font = KIVO_Line_Font_Dotted;
    // All four caps start as Round; the check further down looks at the first of them.
    KIVO_Attribute_Line_Cap a = KIVO_Line_Cap_Round, b = a, c = a, d = a;
    KIVO_Attribute_Line_Join join = KIVO_Line_Join_Bevel;
    EXPECT_EQ(x.GetLineStyle(e.element(), font, a, b, join, c, d), Nothing);
    EXPECT_EQ(font, KIVO_Line_Font_Dotted);
    EXPECT_EQ(join, KIVO_Line_Join_Bevel);
    EXPECT_EQ(a, KIVO_Line_Cap_Round);
    KIVO_Attribute_Fill_Pattern fill = KIVO_Fill_Pattern_Hatch;
    KIVO_Attribute_Pen_Pattern pen = KIVO_Pen_Pattern_Dashed;
    KIVO_Attribute_Overlap_Control overlap = KIVO_Overlap_Under;
    EXPECT_EQ(x.GetFillPattern(e.element(), fill), Nothing);
    EXPECT_EQ(x.GetPenPattern(e.element(), pen), Nothing);
    EXPECT_EQ(x.GetOverlapControl(e.element(), overlap), Nothing);
    EXPECT_EQ(fill, KIVO_Fill_Pattern_Hatch);
    EXPECT_EQ(pen, KIVO_Pen_Pattern_Dashed);
    EXPECT_EQ(overlap, KIVO_Overlap_Under);
}

TEST(AttributeExporter, OnlyABSplineSurfaceIsUnbounded) {
    vandu_test::SurfaceFile file;
    // A flat bilinear patch over the unit square: degree 1 both ways, knots 0, 0, 1, 1 in each
    // direction, four weights of 1 and four corner points at z = 0, closed by the parameter range
    // 0 to 1.
    const int de = file.entity(128,
                               "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,"
                               "1.,1.,0.,0.,1.,0.,1.");
    const iges_surfaceHandle bspline = file.read(de);
    ASSERT_TRUE(bspline);
    // Makes sure that the reader kept the surface as a 128; had it become another type, the
    // question below would test something else.
    ASSERT_EQ(bspline->entity_id(), 128);
    KIVOIgesAttributeExporter x;
    const IGES_EntityTagHandle unbounded(new HeldEntity(iges_entityHandle(bspline)));
    bool flag = false;
    EXPECT_EQ(x.GetSurfaceUnboundedness(igesExportElement(unbounded.get()), flag), KIVR_SUCCESS);
    EXPECT_TRUE(flag);

    const IGES_EntityTagHandle trimmed(new HeldEntity(iges_entityHandle(new iges_trimsurf_144())));
    const Element line([](iges_line_110&) {});
    for (void* element : {igesExportElement(trimmed.get()), line.element()}) {
        // Set again for each element, because the failing call itself writes false and would hide
        // whether the next one does.
        flag = true;
        EXPECT_EQ(x.GetSurfaceUnboundedness(element, flag), Nothing);
        EXPECT_FALSE(flag);
    }
}

// The faces of a cube's lump; unhooked at the end.
struct CubeFaces {
    CubeFaces(const std::vector<int>& faceColors) : cube(faceColors), file(cube.c) {
        // A constructor cannot use ASSERT, so a solid that is not read as a 186 leaves lump empty,
        // and the test checks lump before it uses any face.
        const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
        if (solid) lump = IGES_LumpTag::make(solid);
    }
    ~CubeFaces() {
        if (lump) lump->unHook();
    }
    // Looks only in the first shell and checks neither lump nor index, so it may be called only
    // after lump is known to be set.
    IGES_FaceTagHandle face(int i) const { return lump->getShellAt(0)->getFaceAt(i); }
    // The IGES entity of the face's surface.
    iges_entityHandle surface(int i) const { return face(i)->getSurface()->getIGESEntity(); }
    // Must stay declared before file, which is built from cube.c; members are initialised in the
    // order of declaration, whatever the initialiser list says.
    vandu_test::CubeFile cube;
    vandu_test::ComposedFile file;
    IGES_LumpTagHandle lump;
};

TEST(AttributeExporter, AFaceWithoutColourTakesItsSurfaces) {
    // Faces 0 to 3 have no colour; face 4 is green.
    CubeFaces cube({0, 0, 0, 0, 3});
    ASSERT_TRUE(cube.lump);
    // Five colours were given for six faces; the last face simply has no entry in the list.
    ASSERT_EQ(cube.lump->getShellAt(0)->getNumberOfFaces(), 6);
    cube.surface(0)->set_color(iges_entity_attribs::IGES_RED);
    cube.surface(1)->setColorEnt(colorDefinition(100, 50, 0));
    // Face 4 now has a green face over a red surface, to show that the surface is asked only when
    // the face has no colour.
    cube.surface(4)->set_color(iges_entity_attribs::IGES_RED);

    auto expectColor = [&](int face, KIVRResult result, float r, float g, float b) {
        SCOPED_TRACE(face);
        const Reported got = colorOf(igesExportElement(cube.face(face).get()));
        EXPECT_EQ(got.result, result);
        EXPECT_FLOAT_EQ(got.r, r);
        EXPECT_FLOAT_EQ(got.g, g);
        EXPECT_FLOAT_EQ(got.b, b);
    };
    expectColor(0, KIVR_SUCCESS, 1, 0, 0);
    expectColor(1, KIVR_SUCCESS, 1, 0.5f, 0);
    // Neither face 2 nor its surface has a colour, so the detour to the surface gives nothing
    // either.
    expectColor(2, Nothing, -9, -9, -9);
    expectColor(4, KIVR_SUCCESS, 0, 1, 0);

    // Only faces look at their surface: the surface is no face.
    KIVOIgesAttributeExporter x;
    // The detour is for colour alone: the id of a face is built from the face's own directory
    // number, not from its surface's.
    KIVOString id;
    EXPECT_EQ(x.GetId(igesExportElement(cube.face(3).get()), id), KIVR_SUCCESS);
    EXPECT_EQ(id, KIVOString(("DE:" + std::to_string(cube.cube.faces[3])).c_str()));
}

}  // namespace
