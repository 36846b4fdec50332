/*
 * Checks the typed value that an option holds, the static option tree behind Gk_OptionDoc, and the
 * separate KIVOOptions sets. A path is normalised before the tree is searched, and registering or
 * fetching hands back a pointer to the option itself, so a change made through one pointer is seen
 * by the next lookup. A KIVOOptions set holds its own copies instead. The tree is shared by the
 * whole process, so the exact counts asserted here hold only when a test starts with an empty
 * tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "kivo/base/kivo_options.h"

namespace {

TEST(Options, ValuesConvertOnlyWhereSensible) {
    // Each flag says whether that conversion must succeed, and the value beside it is what must
    // then be written. A bool converts to int but not to double, an int converts to all three, a
    // double stays a double, and text is only text.
    struct Case {
        KIVOValue value;
        bool asBool; bool b;
        bool asInt; int i;
        bool asDouble; double d;
        bool asText;
    };
    const Case cases[] = {
        {KIVOValue(), false, false, false, 0, false, 0.0, false},
        {KIVOValue(true), true, true, true, 1, false, 0.0, false},
        {KIVOValue(3), true, true, true, 3, true, 3.0, false},
        {KIVOValue(0), true, false, true, 0, true, 0.0, false},
        {KIVOValue(0.001), false, false, false, 0, true, 0.001, false},
        {KIVOValue("BELM/IGES"), false, false, false, 0, false, 0.0, true},
    };
    for (const Case& c : cases) {
        // The start values are markers: -7 and "untouched" are not results in the table, so a
        // refused conversion that still wrote to its argument would show up below.
        bool b = false; int i = -7; double d = -7.0; KIVOString t("untouched");
        EXPECT_EQ(KIVRResult::IsSuccess(c.value.GetValue(b)), c.asBool);
        EXPECT_EQ(KIVRResult::IsSuccess(c.value.GetValue(i)), c.asInt);
        EXPECT_EQ(KIVRResult::IsSuccess(c.value.GetValue(d)), c.asDouble);
        EXPECT_EQ(KIVRResult::IsSuccess(c.value.GetValue(t)), c.asText);
        // A bool has no spare value to act as a marker, so it is compared only after a successful
        // conversion.
        if (c.asBool) {
            EXPECT_EQ(b, c.b);
        }
        // The row for 3 expects i to become 3, while the row for 0.001 expects it to stay -7
        // because a double is not cut down to an int.
        EXPECT_EQ(i, c.asInt ? c.i : -7);
        EXPECT_DOUBLE_EQ(d, c.asDouble ? c.d : -7.0);
        if (!c.asText) {
            EXPECT_EQ(t, KIVOString("untouched"));
        }
    }
    KIVOString text;
    ASSERT_EQ(KIVOValue("BELM/IGES").GetValue(text), KIVR_SUCCESS);
    EXPECT_EQ(text.length(), 9);
    EXPECT_EQ(text.charAt(4), L'/');
    EXPECT_EQ(KIVOValue(2), KIVOValue(2));
    // Equality looks at the type as well as the number: true converts to the int 1, yet the two
    // values differ.
    EXPECT_NE(KIVOValue(1), KIVOValue(true));
}

TEST(Options, RegisterFetchAndSet) {
    Gk_Option* tol = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_WriteTolInMm, 0.001, nullptr);
    Gk_Option* proc = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_WriteProcessor, "", nullptr);
    Gk_Option* pref = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_WriteTrimCurvePreference, 3, nullptr);
    Gk_Option* loop = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_LoopCorrection, true, nullptr);
    // Stops the test here on a null pointer, since every line below dereferences these four.
    ASSERT_TRUE(tol && proc && pref && loop);

    double d = 0; int i = 0; bool b = false;
    EXPECT_EQ(tol->GetValue(d), KIVR_SUCCESS);
    EXPECT_DOUBLE_EQ(d, 0.001);
    EXPECT_STREQ(proc->string(), "");
    EXPECT_EQ(pref->GetValue(i), KIVR_SUCCESS);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(loop->GetValue(b), KIVR_SUCCESS);
    EXPECT_TRUE(b);

    // Reached by name, by the same path written another way, and through the handle.
    EXPECT_EQ(Gk_Option::fetch("/Vandu/WriteTrimCurvePreference"), pref);
    // Normalising adds the leading slash, folds the double one and drops the last, which leaves
    // "/Vandu/WriteTrimCurvePreference".
    EXPECT_EQ(Gk_OptionDoc::fetchOption("Vandu//WriteTrimCurvePreference/"), pref);
    // Written through the handle and read back by name, which works only if both reach the same
    // object.
    proc->SetValue("BELM/IGES");
    EXPECT_STREQ(Gk_Option::fetch(KIVOOptionName::Vandu_WriteProcessor)->string(), "BELM/IGES");
    pref->SetValue(5);
    EXPECT_EQ(Gk_Option::fetch(KIVOOptionName::Vandu_WriteTrimCurvePreference)->GetValue(i), KIVR_SUCCESS);
    EXPECT_EQ(i, 5);
    KIVOValue v;
    EXPECT_EQ(pref->GetValue(v), KIVR_SUCCESS);
    EXPECT_EQ(v, KIVOValue(5));
    EXPECT_EQ(v.GetType(), KIVOValue::Int);
    // SetValue changed the current value to 5 and left the default at 3, which is what
    // ResetToDefault goes back to.
    EXPECT_EQ(pref->GetDefault(), KIVOValue(3));
    pref->ResetToDefault();
    pref->GetValue(i);
    EXPECT_EQ(i, 3);
}

TEST(Options, RegisteringAgainKeepsTheOptionAndResetsItsValue) {
    Gk_Option* flavor = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_AutoCADFlavor, false, nullptr);
    flavor->SetValue(true);
    Gk_Option* again = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_AutoCADFlavor, false, nullptr);
    EXPECT_EQ(again, flavor);
    // Starts as the opposite of the expected result, so a GetValue that wrote nothing would fail
    // the check.
    bool b = true;
    flavor->GetValue(b);
    EXPECT_FALSE(b);
    // The default given last wins, even though the option already exists with another one.
    Gk_OptionDoc::addOption(KIVOOptionName::Vandu_AutoCADFlavor, true, nullptr);
    flavor->GetValue(b);
    EXPECT_TRUE(b);
    // Three registrations of one name leave a single option.
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 1);
}

// Clearing takes options out of the lookup and the count but does not destroy them, so callers may
// hold a pointer across a restart.
TEST(Options, APointerKeptAcrossAClearStaysValidAndComesBackWithItsName) {
    Gk_Option* flavor = Gk_OptionDoc::addOption(KIVOOptionName::Vandu_AutoCADFlavor, true, "flavour");
    Gk_OptionDoc::clear();
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 0);
    EXPECT_EQ(Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_AutoCADFlavor), nullptr);
    // The object outlives the clear: reading and writing it is safe.
    bool b = false;
    EXPECT_EQ(flavor->GetValue(b), KIVR_SUCCESS);
    EXPECT_TRUE(b);
    flavor->SetValue(false);
    // Registered again (as a new start does), the name gives the same object
    // back, with the new default; a name made by fetch comes back too.
    EXPECT_EQ(Gk_OptionDoc::addOption(KIVOOptionName::Vandu_AutoCADFlavor, true, nullptr), flavor);
    EXPECT_EQ(Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_AutoCADFlavor), flavor);
    EXPECT_EQ(flavor->GetValue(b), KIVR_SUCCESS);
    EXPECT_TRUE(b);
    // The second registration passed a null description, which leaves the earlier text in place.
    EXPECT_STREQ(flavor->GetDescription(), "flavour");
    Gk_Option* made = Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", true);
    Gk_OptionDoc::clear();
    Gk_OptionDoc::clear();  // a second clear keeps them too
    // Without the create flag a cleared name stays unknown; only a creating fetch or a new
    // registration brings its object back.
    EXPECT_EQ(Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", false), nullptr);
    EXPECT_EQ(Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", true), made);
    // Only the fetched option is back. The flavor option was cleared as well and nobody has asked
    // for it since.
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 1);
    Gk_OptionDoc::clear();
}

TEST(Options, FetchWithAndWithoutCreation) {
    // Leaving out the second argument means the same as false: look up and create nothing.
    EXPECT_EQ(Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim"), nullptr);
    EXPECT_EQ(Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", false), nullptr);
    Gk_Option* made = Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->Value().IsEmpty());
    bool b = true;
    EXPECT_NE(made->GetValue(b), KIVR_SUCCESS);  // a new option holds no value yet
    made->SetValue(true);
    EXPECT_EQ(Gk_Option::fetch("/Vandu/Import/Mode/Solid/Trim", true), made);
    EXPECT_EQ(made->GetValue(b), KIVR_SUCCESS);
    EXPECT_TRUE(b);
    // Bad names give no option.
    EXPECT_EQ(Gk_Option::fetch(nullptr, true), nullptr);
    EXPECT_EQ(Gk_Option::fetch("", true), nullptr);
    EXPECT_EQ(Gk_Option::fetch("///", true), nullptr);
    EXPECT_EQ(Gk_OptionDoc::addOption(nullptr, true, nullptr), nullptr);
    // The refused names added nothing, and fetching the same path twice added one option.
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 1);
}

// The path itself and everything below it match, but a name that merely starts with the same
// characters does not. In byte order '!' comes before '/', so "/Vandu!" sorts between "/Vandu" and
// its children, and a sorted scan that stopped at the first mismatch would lose both children.
TEST(Options, FetchOptionsUnderAPath) {
    Gk_OptionDoc::addOption("/Vandu/Write/Splines", false, nullptr);
    Gk_OptionDoc::addOption("/Vandu/AutoCADFlavor", true, nullptr);
    Gk_OptionDoc::addOption("/Vandu", 1, nullptr);
    Gk_OptionDoc::addOption("/VanduX/Other", true, nullptr);
    Gk_OptionDoc::addOption("/Vandu!", true, nullptr);
    Gk_OptionDoc::addOption("/Other/Write", true, nullptr);
    KIVOOptions under = Gk_OptionDoc::fetchOptions("/Vandu");
    ASSERT_EQ(under.Count(), 3);
    // The result is ordered by name, not by registration: "/Vandu/Write/Splines" was added first
    // and comes last.
    EXPECT_STREQ(under.GetOptionAt(0)->GetName(), "/Vandu");
    EXPECT_STREQ(under.GetOptionAt(1)->GetName(), "/Vandu/AutoCADFlavor");
    EXPECT_STREQ(under.GetOptionAt(2)->GetName(), "/Vandu/Write/Splines");
    // An index one past the end gives null.
    EXPECT_EQ(under.GetOptionAt(3), nullptr);
    // The collection holds copies: changing them leaves the tree alone.
    under.GetOption("/Vandu/AutoCADFlavor")->SetValue(false);
    bool b = false;
    Gk_OptionDoc::fetchOption("/Vandu/AutoCADFlavor")->GetValue(b);
    EXPECT_TRUE(b);
    EXPECT_EQ(Gk_OptionDoc::fetchOptions("/Nowhere").Count(), 0);
    Gk_OptionDoc::clear();
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 0);
}

TEST(Options, OptionSetsKeepOrderAndUniqueNames) {
    KIVOOptions set;
    set.AddOption(KIVOOptionName::NewPCurveFit, true);
    set.AddOption("MaxSewTol", 0.001);
    set.AddOption("Flavor", 3);
    set.AddOption("StartSection", "hello");
    // Adding a name that is already in the set overwrites its value in place, so the count stays 4
    // and the option keeps index 1.
    KIVOOption* again = set.AddOption("MaxSewTol", 1e-6);
    EXPECT_EQ(set.Count(), 4);
    EXPECT_EQ(again, set.GetOptionAt(1));
    double d = 0;
    set.GetOption("MaxSewTol")->GetValue(d);
    EXPECT_DOUBLE_EQ(d, 1e-6);
    EXPECT_EQ(set.GetOption("maxsewtol"), nullptr);  // exact names
    EXPECT_EQ(set.GetOption(nullptr), nullptr);
    EXPECT_EQ(set.AddOption(nullptr, true), nullptr);

    KIVOOptions copy = set;
    // The copy owns its options, so setting 1 here must leave the 3 in the source set.
    copy.GetOption("Flavor")->SetValue(1);
    int i = 0;
    set.GetOption("Flavor")->GetValue(i);
    EXPECT_EQ(i, 3);
    copy = copy;  // self-assignment keeps the options
    EXPECT_EQ(copy.Count(), 4);
    KIVOString text;
    ASSERT_EQ(copy.GetOption("StartSection")->GetValue(text), KIVR_SUCCESS);
    EXPECT_EQ(text, KIVOString("hello"));
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
}

TEST(Options, NamesNormalise) {
    struct Case { const char* in; const char* out; };
    // Input made only of slashes has no parts and gives an empty name, in line with the null that
    // fetch returns for "///". The '|' is an ordinary character and does not split a part.
    const Case cases[] = {
        {"/Vandu/Write/Splines", "/Vandu/Write/Splines"}, {"Vandu/Write", "/Vandu/Write"},
        {"/Vandu//Import/Mode", "/Vandu/Import/Mode"},    {"/Vandu/", "/Vandu"},
        {"", ""},                                         {"//", ""},
        {"HealBodyPostProcess|Vandu", "/HealBodyPostProcess|Vandu"},
    };
    for (const Case& c : cases) EXPECT_EQ(Gk_OptionDoc::normalise(c.in), c.out) << c.in;
    // Null is treated like an empty name.
    EXPECT_EQ(Gk_OptionDoc::normalise(nullptr), "");
}

}  // namespace
