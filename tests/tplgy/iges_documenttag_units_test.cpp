// The document's unit: the default unit from the write scale option, the
// IGES names of units, which units the document accepts, and the write unit
// handed to the data layer.
#include <gtest/gtest.h>

#include <string>

#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

std::string nameOf(const char* name) { return name ? name : "(null)"; }

TEST(DocumentUnits, TheDefaultUnitFromTheWriteScale) {
    // Has to come first, since the rows below set their values through DefaultWriteScaleFactor.
    IGES_OptionDoc::initialize();
    // The option is matched to a unit within a small tolerance, and the unit's own scale is
    // returned, not the option's: 25.4000005 gives IN with exactly 25.4. A value that matches no
    // unit, such as 25.401, 0 or -25.4, falls back to MM with scale 1.
    const struct {
        double option;
        const char* name;
        double scale;
    } rows[] = {
        {1.0, "MM", 1.0},           {1000.0, "M", 1000.0},     {10.0, "CM", 10.0},
        {25.4, "IN", 25.4},         {25.4000005, "IN", 25.4},  {25.401, "MM", 1.0},
        {0.0, "MM", 1.0},           {304.8, "FT", 304.8},      {1609344.0, "MI", 1609344.0},
        {0.0254, "MIL", 0.0254},    {0.001, "UM", 0.001},      {0.0000254, "UIN", 0.0000254},
        {1000000.0, "KM", 1000000.0}, {-25.4, "MM", 1.0},
    };
    // One document serves all rows, because the option is read anew at each call.
    const IGES_DocumentTag doc(false, true);
    for (const auto& row : rows) {
        IGES_OptionDoc::DefaultWriteScaleFactor->SetValue(row.option);
        // Starts with a name and a scale that no row expects, so a call that leaves the argument
        // unfilled fails the row.
        Gk_Unit unit("unchanged", 7.0);
        EXPECT_EQ(doc.GetDefaultUnit(unit), 0);
        EXPECT_EQ(std::string(unit.name().c_str()), row.name) << row.option;
        EXPECT_DOUBLE_EQ(unit.scale(), row.scale) << row.option;
        EXPECT_EQ(std::string(doc.getDefaultUnit().name().c_str()), row.name) << row.option;
    }
    // A value that is no number: the millimetre.
    IGES_OptionDoc::DefaultWriteScaleFactor->SetValue(KIVOValue("25.4"));
    EXPECT_EQ(std::string(doc.getDefaultUnit().name().c_str()), "MM");
}

TEST(DocumentUnits, IgesNamesGoByTheScaleAlone) {
    // Unlike the default unit, a scale without a match gives null and not the millimetre. The
    // tolerance is narrow: 25.4000001 still counts as the inch, 25.40001 does not.
    const struct {
        double mmPerUnit;
        const char* name;
    } rows[] = {
        {0.001, "UM"},       {1.0, "MM"},        {10.0, "CM"},         {1000.0, "M"},
        {25.4, "IN"},        {304.8, "FT"},      {1609344.0, "MI"},    {1000000.0, "KM"},
        {0.0254, "MIL"},     {0.0000254, "UIN"}, {2.0, nullptr},       {0.0, nullptr},
        {25.4000001, "IN"},  {25.40001, nullptr}, {-1.0, nullptr},
    };
    for (const auto& row : rows)
        EXPECT_EQ(nameOf(getIgesUnitName(Gk_Unit("anything", row.mmPerUnit))), nameOf(row.name)) << row.mmPerUnit;
    EXPECT_STREQ(getIgesUnitName(Gk_Unit::inch), "IN");
    EXPECT_STREQ(getIgesUnitName(Gk_Unit("INCH", 25.4)), "IN");
}

TEST(DocumentUnits, OnlyIgesUnitsAreAcceptedUnderTheirOwnName) {
    IGES_DocumentTag doc(false, true);
    EXPECT_EQ(doc.SetUnit(Gk_Unit("millimetre", 1.0)), 0);
    EXPECT_STREQ(doc.getUnit().name().c_str(), "millimetre");
    EXPECT_EQ(doc.getUnit().scale(), 1.0);
    Gk_Unit read;
    EXPECT_EQ(doc.GetUnit(read), 0);
    EXPECT_STREQ(read.name().c_str(), "millimetre");

    // The name "MM" does not help, because acceptance goes by the scale and 2.0 belongs to no IGES
    // unit. A refusal must leave both name and scale of the earlier unit.
    EXPECT_EQ(doc.SetUnit(Gk_Unit("MM", 2.0)), KIVR_UNSUPPORTED);
    EXPECT_STREQ(doc.getUnit().name().c_str(), "millimetre");
    EXPECT_EQ(doc.getUnit().scale(), 1.0);

    EXPECT_EQ(doc.SetUnit(Gk_Unit::foot), 0);
    EXPECT_STREQ(doc.getUnit().name().c_str(), "FT");
    EXPECT_EQ(doc.getUnit().scale(), 304.8);

    // A new document refuses a unit and keeps having none set.
    IGES_DocumentTag fresh(false, true);
    EXPECT_EQ(fresh.SetUnit(Gk_Unit("half", 0.5)), KIVR_UNSUPPORTED);
    EXPECT_NE(fresh.GetUnit(read), 0);
}

TEST(DocumentUnits, TheWriteUnitFromTheDocumentsUnit) {
    IGES_DocumentTag doc(false, true);
    ASSERT_EQ(doc.SetUnit(Gk_Unit("inch", 25.4)), 0);
    // Cleared first, so the inch code 1 can only come from SetUnitString.
    iges_options::iw_write_unit = 0;
    doc.SetUnitString();
    EXPECT_EQ(iges_options::iw_write_unit, 1);
    ASSERT_EQ(doc.SetUnit(Gk_Unit::meter), 0);
    doc.SetUnitString();
    EXPECT_EQ(iges_options::iw_write_unit, 6);
    ASSERT_EQ(doc.SetUnit(Gk_Unit::uinch), 0);
    doc.SetUnitString();
    EXPECT_EQ(iges_options::iw_write_unit, 11);

    // A document whose unit has no IGES name (set through the framework's
    // own record) leaves the write unit of the translation before.
    IGES_DocumentTag odd(false, true);
    // The qualified call bypasses the document's own SetUnit, which would refuse a scale of 3.0.
    odd.KIVODocument::SetUnit(Gk_Unit("third", 3.0));
    // A code that the units set above do not produce, so an overwritten value would show.
    iges_options::iw_write_unit = 8;
    odd.SetUnitString();
    EXPECT_EQ(iges_options::iw_write_unit, 8);
    // The write unit is global, so it is put back to zero for the tests that follow.
    iges_options::iw_write_unit = 0;
}

}  // namespace
