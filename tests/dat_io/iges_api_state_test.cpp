// The process-wide state of the procedural interface: masking lists handed
// out as copies, the counters, and what api_iges_close ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"

namespace {

// Pairs the setter and getter of one mask list, so each test below can run the same checks on both
// lists. The getter returns its count and array through reference parameters, and the return value
// is a status.
struct MaskList {
    const char* name;
    int (*set)(int, int*);
    int (*get)(int&, int*&);
};

const MaskList kLists[] = {
    {"types", api_iges_mask_entities, api_iges_get_mask_entities},
    {"DE numbers", api_iges_mask_entities_with_DE, api_iges_get_mask_entities_with_DE},
};

// Reads a list through its getter into a vector. The getter hands over an array the caller must
// release with delete[]. For an empty list it leaves the pointer as passed in, so the null start
// value makes the delete[] harmless.
std::vector<int> listOf(const MaskList& l) {
    int n = -1;
    int* values = nullptr;
    EXPECT_EQ(l.get(n, values), 1);
    std::vector<int> out;
    if (n > 0) out.assign(values, values + n);
    delete[] values;
    return out;
}

TEST(ApiMasks, ListsAreCopiesBothWays) {
    for (const MaskList& l : kLists) {
        int given[] = {110, 7, 126};
        EXPECT_EQ(l.set(3, given), 1) << l.name;
        given[0] = 999;  // the interface took its own copy
        EXPECT_EQ(listOf(l), (std::vector<int>{110, 7, 126})) << l.name;

        int n = 0;
        int* first = nullptr;
        int* second = nullptr;
        l.get(n, first);
        l.get(n, second);
        // An ASSERT, so that a wrong count stops the test before first[1] is written.
        ASSERT_EQ(n, 3);
        EXPECT_NE(first, second);  // a new array each time
        first[1] = -1;             // changing a copy changes nothing
        EXPECT_EQ(listOf(l), (std::vector<int>{110, 7, 126})) << l.name;
        delete[] first;
        delete[] second;
    }
}

TEST(ApiMasks, EmptyListsLeaveTheCallersArray) {
    for (const MaskList& l : kLists) {
        int given[] = {1, 3};
        l.set(2, given);
        struct Case {
            int n;
            int* values;
        };
        // Three calls that clear a list: a zero count, a negative count, and a null array even
        // though its count is 2.
        const Case clears[] = {{0, given}, {-4, given}, {2, nullptr}};
        for (const Case& c : clears) {
            // Refilled for each case; otherwise the second and third clears would act on a list
            // that was already empty and prove nothing.
            l.set(2, given);
            EXPECT_EQ(l.set(c.n, c.values), 1);
            // Values an empty list could not produce: n must change from 5 to 0, while the pointer
            // must still hold the sentinel's address. That address is on the stack, so it must not
            // be passed to delete[].
            int n = 5;
            int sentinel = 0;
            int* values = &sentinel;
            EXPECT_EQ(l.get(n, values), 1);
            EXPECT_EQ(n, 0) << l.name << " n " << c.n;
            EXPECT_EQ(values, &sentinel) << l.name;
        }
    }
    EXPECT_EQ(mask_id_arr, nullptr);
    EXPECT_EQ(mask_DE_arr_size, 0);
}

// The lists reach the scan: both the listed type and the listed DE count as masked.
TEST(ApiMasks, ScanCountsWhatTheListsName) {
    vandu_test::IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");  // DE 1
    c.add(100, "0.,0.,0.,1.,0.,0.,1.");  // DE 3
    c.add(100, "0.,0.,0.,2.,0.,0.,2.");  // DE 5
    vandu_test::TempDir dir;
    const std::string path = dir.file("masked.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    int types[] = {110};
    int numbers[] = {5};
    // The type list masks the one 110 and the DE list masks the second 100, so each type ends with
    // a masked count of 1, although there are two entities of type 100.
    api_iges_mask_entities(1, types);
    api_iges_mask_entities_with_DE(1, numbers);
    iges_scan_infoHandle summary;
    int roots = 0;
    ASSERT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
    // The summary comes ordered by type, not by place in the file: 100 is first although the 110
    // was added before it.
    ASSERT_TRUE(summary && summary->next_info());
    EXPECT_EQ(summary->type, 100);
    EXPECT_EQ(summary->masked, 1);
    EXPECT_EQ(summary->next_info()->type, 110);
    EXPECT_EQ(summary->next_info()->masked, 1);
    free_scan_list(summary);
}

// The counters that api_refresh_log_data and api_iges_close zero.
std::vector<int*> resetCounters() {
    return {&iges_options::iw_cpt,      &iges_options::n_entities_processed, &iges_options::n_root_entities_hidden,
            &iges_options::n_root_entities_nongeom, &iges_options::ir_total_entcount, &iges_options::ir_no_lines,
            &iges_options::ir_no_lines_scanned, &iges_options::iw_nface, &iges_options::iw_cface,
            &iges_options::iw_nmsbo,    &iges_options::iw_cmsbo, &iges_options::iw_ncurve, &iges_options::iw_ccurve,
            &iges_options::iw_npt};
}

// Gives the counters the distinct values 1 to 14, so one that is not reset shows up by its value.
// The unsupported count is set apart, because a refresh must leave it at 9.
void fillCounters() {
    int v = 1;
    for (int* c : resetCounters()) *c = v++;
    iges_options::ir_unsupported_entcount = 9;
}

TEST(ApiState, RefreshZeroesTheCountersOnly) {
    EXPECT_EQ(api_iges_initialize(), 1);
    fillCounters();
    int types[] = {110};
    api_iges_mask_entities(1, types);
    iges_options::ir_start_section_str = new char[4]{'a', 'b', 'c', '\0'};
    EXPECT_EQ(api_refresh_log_data(), 1);
    for (int* c : resetCounters()) EXPECT_EQ(*c, 0);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 9);  // not one of them
    EXPECT_EQ(mask_id_arr_size, 1);
    EXPECT_STREQ(iges_options::ir_start_section_str, "abc");
    // Ends the period of use, so the mask and the Start text set here do not reach a later test in
    // the same process.
    api_iges_close();
}

TEST(ApiState, CloseEndsThePeriodOfUse) {
    fillCounters();
    int types[] = {110, 126};
    int numbers[] = {3};
    api_iges_mask_entities(2, types);
    api_iges_mask_entities_with_DE(1, numbers);
    iges_options::ir_start_section_str = new char[4]{'a', 'b', 'c', '\0'};
    // This text for writing is kept apart from ir_start_section_str, set just above, which close
    // must drop.
    api_define_iges_start_section("kept for writing");
    iges_options::ir_read_FreePoint = 1;

    EXPECT_EQ(api_iges_close(), 1);
    EXPECT_EQ(mask_id_arr, nullptr);
    EXPECT_EQ(mask_id_arr_size, 0);
    EXPECT_EQ(mask_DE_arr, nullptr);
    EXPECT_EQ(mask_DE_arr_size, 0);
    EXPECT_EQ(iges_options::ir_start_section_str, nullptr);
    for (int* c : resetCounters()) EXPECT_EQ(*c, 0);
    // The text to write and the options are not part of it.
    const char* text = nullptr;
    api_get_iges_start_section(text);
    EXPECT_STREQ(text, "kept for writing");
    EXPECT_EQ(iges_options::ir_read_FreePoint, 1);
    EXPECT_EQ(api_iges_close(), 1);  // twice is harmless
}

}  // namespace
