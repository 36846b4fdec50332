/*
 * Checks entities made in memory, without a file: colour definitions, the links from a line to its
 * colour, and the exchange of attributes between an entity and an iges_entity_attribs record.
 * setColorEnt attaches a colour that getAttrib later turns into RGB values, and setAttrib copies a
 * record the other way. The zevu option is shared state that decides whether a colour link is
 * accepted at all. The last test fixes the defaults that a newly made entity starts from.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "vandu_dat_ent/iges_color_314.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_options.h"

namespace {

iges_line_110Handle makeLine() {
    return iges_line_110Handle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
}

// The name follows from the components: 50, 50, 0 is found as Olive, and a mix without a name of
// its own becomes MixedColor. A default-made colour has a null name and is invalid, so its name
// must not be used as a string.
TEST(ColourDefinition, NamesComponentsAndDefaults) {
    double olive[3] = {50, 50, 0};
    double mixed[3] = {12, 34, 56};
    iges_color_314 a(olive), b(mixed), none;
    EXPECT_STREQ(a.get_color_name(), "Olive");
    EXPECT_STREQ(b.get_color_name(), "MixedColor");
    EXPECT_TRUE(a.checkValidity());
    EXPECT_EQ(b.get_color_component(0), 12.0);
    EXPECT_EQ(b.get_color_component(2), 56.0);
    // An index outside 0 to 2 gives -1, which cannot be mistaken for a component, as those are
    // percentages.
    EXPECT_EQ(b.get_color_component(3), -1.0);
    EXPECT_EQ(b.get_color_component(-1), -1.0);
    EXPECT_EQ(none.get_color_name(), nullptr);
    EXPECT_FALSE(none.checkValidity());
    EXPECT_EQ(a.entity_id(), 314);
}

// The option has to be set before setColorEnt. The call then leaves no link behind and the
// standard colour stays as it was.
TEST(EntityLinks, ColourEntityUnderZevuIsIgnored) {
    iges_options::iw_write_for_ZEVU = 1;
    double red[3] = {100, 0, 0};
    iges_line_110Handle line = makeLine();
    line->set_color(iges_entity_attribs::IGES_BLUE);
    line->setColorEnt(iges_color_314Handle(new iges_color_314(red)));
    EXPECT_FALSE(line->get_colorEnt());
    EXPECT_EQ(line->color(), iges_entity_attribs::IGES_BLUE);
}

TEST(EntityLinks, GetAttribTakesTheColourDefinition) {
    double rgb[3] = {100, 50, 0};
    iges_line_110Handle line = makeLine();
    line->setColorEnt(iges_color_314Handle(new iges_color_314(rgb)));
    line->set_label("EDGE");
    line->set_level(4);
    line->set_line_font(2);
    line->set_line_weight(6);
    line->set_DE(11);
    iges_entity_attribs a;
    line->getAttrib(a);
    double r, g, b;
    a.getColorAsRGB(r, g, b);
    EXPECT_EQ(a.getColor(), iges_entity_attribs::IGES_RGB_COLOR);
    // Components run from 0 to 100 in the entity and from 0 to 1 in the record: 100, 50, 0 becomes
    // 1.0, 0.5, 0.0.
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(b, 0.0);
    EXPECT_STREQ(a.getLabel(), "EDGE");
    EXPECT_EQ(a.getLevel(), 4);
    EXPECT_EQ(a.getLineFont(), 2);
    EXPECT_EQ(a.getLineWeight(), 6);
    EXPECT_EQ(a.getDEPtr(), 11);
    EXPECT_TRUE(a.getVisible());

    iges_line_110Handle plain = makeLine();
    plain->set_color(iges_entity_attribs::IGES_RED);
    plain->set_blank_status(1);
    iges_entity_attribs p;
    plain->getAttrib(p);
    p.getColorAsRGB(r, g, b);
    // Without a colour definition the standard colour is kept, and its RGB values are filled in
    // from it.
    EXPECT_EQ(p.getColor(), iges_entity_attribs::IGES_RED);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.0);
    EXPECT_FALSE(p.getVisible());
}

TEST(EntityLinks, SetAttribStoresTheRecord) {
    iges_entity_attribs a;
    a.setColor(iges_entity_attribs::IGES_CYAN);
    a.setLabel("PART");
    a.setLevel(3);
    a.setLineFont(4);
    a.setLineWeight(2);
    a.setVisible(false);
    iges_line_110Handle line = makeLine();
    EXPECT_FALSE(line->isAttribSet());
    line->setAttrib(a);
    EXPECT_EQ(line->color(), iges_entity_attribs::IGES_CYAN);
    EXPECT_STREQ(line->name(), "PART");
    EXPECT_EQ(line->level(), 3);
    EXPECT_EQ(line->line_font(), 4);
    EXPECT_EQ(line->line_weight(), 2);
    // The two sides have opposite senses: visible false in the record is blank status 1 in the
    // entity.
    EXPECT_EQ(line->hidden(), 1);
    EXPECT_TRUE(line->isAttribSet());
}

// A line made without points is invalid, but its attributes already have usable values: dependent,
// font and weight 1, a root, and an empty label that is not null.
TEST(EntityBase, DefaultsOfAnEntityMadeInMemory) {
    iges_line_110 line;
    EXPECT_EQ(line.DE_line(), 0);
    EXPECT_TRUE(line.physically_dependent());
    EXPECT_EQ(line.line_font(), 1);
    EXPECT_EQ(line.line_weight(), 1);
    EXPECT_EQ(line.isa_root(), 1);
    EXPECT_FALSE(line.checkValidity());
    EXPECT_FALSE(line.isWritten());
    EXPECT_STREQ(line.name(), "");
    // The number given to set_id is what form() returns, and it is unrelated to the entity type.
    line.set_id(3);
    EXPECT_EQ(line.form(), 3);
    line.set_status(2);
    EXPECT_TRUE(line.conv_partial());
    char longLabel[64];
    std::memset(longLabel, 'L', sizeof longLabel - 1);
    longLabel[63] = '\0';
    line.set_label(longLabel);
    // The 63 characters exceed the room, so the label is cut and one place is left for the
    // terminating zero.
    EXPECT_EQ(std::strlen(line.name()), static_cast<size_t>(iges_base_entity::LabelRoom - 1));
    iges_line_110Handle held(new iges_line_110);
    iges_ent_infoHandle info = held->getIGESInfo();
    EXPECT_EQ(info.get(), held.get());
    // Both handles own the same object, so the count is 2 and not 1 for each.
    EXPECT_EQ(held->GetReferenceCount(), 2);
}

}  // namespace
