// The state a read leaves behind, saved around a nested read and put back.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_state.h"

namespace {

// The option owns its text: the old one is freed before a new[] copy, with room for the
// terminator, takes its place. Null stops after the free, and expectOuter(nullptr) relies on the
// free leaving the pointer null.
void setStartText(const char* text) {
    iges_options::free_ir_start_section_str();
    if (!text) return;
    iges_options::ir_start_section_str = new char[std::strlen(text) + 1];
    std::strcpy(iges_options::ir_start_section_str, text);
}

// What a nested read changes.
void readAnotherFile() {
    // Each value differs from the one in setOuter, so a field that is not put back shows. A new
    // field of the saved state belongs in this function, setOuter and expectOuter alike.
    IGES_Def::sending_system_version = 2005;
    IGES_Def::receiving_sysytem_id = 2;
    IGES_Def::sending_system_id = 3;
    IGES_Def::unit_id = 1;
    IGES_Def::surftolerance = 9;
    IGES_Def::geomtolerance = 8;
    IGES_Def::tolerance = 7;
    iges_options::ir_unit_id = 1;
    iges_options::ir_eol_char_length = 1;
    // Frees the outer text, so the saved state must hold on to that text in a way that outlasts
    // this call.
    setStartText("inner");
    iges_options::ir_total_entcount = 99;
    iges_options::ir_no_lines = 98;
    iges_options::ir_no_lines_scanned = 97;
    iges_options::ir_copious_to_many = 0;
}

void setOuter(const char* start) {
    IGES_Def::sending_system_version = 0;
    IGES_Def::receiving_sysytem_id = 1;
    IGES_Def::sending_system_id = 5;
    IGES_Def::unit_id = 2;
    IGES_Def::surftolerance = 0.1;
    IGES_Def::geomtolerance = 0.001;
    IGES_Def::tolerance = 0.01;
    iges_options::ir_unit_id = 2;
    iges_options::ir_eol_char_length = 2;
    setStartText(start);
    iges_options::ir_total_entcount = 4;
    iges_options::ir_no_lines = 40;
    iges_options::ir_no_lines_scanned = 41;
    iges_options::ir_copious_to_many = 1;
}

void expectOuter(const char* start) {
    EXPECT_EQ(IGES_Def::sending_system_version, 0);
    EXPECT_EQ(IGES_Def::receiving_sysytem_id, 1);
    EXPECT_EQ(IGES_Def::sending_system_id, 5);
    EXPECT_EQ(IGES_Def::unit_id, 2);
    // Exact comparison of doubles works here, as the values are stored and put back without
    // arithmetic.
    EXPECT_EQ(IGES_Def::surftolerance, 0.1);
    EXPECT_EQ(IGES_Def::geomtolerance, 0.001);
    EXPECT_EQ(IGES_Def::tolerance, 0.01);
    EXPECT_EQ(iges_options::ir_unit_id, 2);
    EXPECT_EQ(iges_options::ir_eol_char_length, 2);
    if (start)
        EXPECT_STREQ(iges_options::ir_start_section_str, start);
    else
        EXPECT_EQ(iges_options::ir_start_section_str, nullptr);
    EXPECT_EQ(iges_options::ir_total_entcount, 4);
    EXPECT_EQ(iges_options::ir_no_lines, 40);
    EXPECT_EQ(iges_options::ir_no_lines_scanned, 41);
    EXPECT_EQ(iges_options::ir_copious_to_many, 1);
}

TEST(SavedReadState, PutsTheOuterReadBack) {
    // The cast gives both elements one type, without which the braced list cannot be deduced.
    for (const char* start : {"outer start", static_cast<const char*>(nullptr)}) {
        setOuter(start);
        {
            // The inner block ends the life of saved, and its destructor puts the state back
            // before expectOuter looks.
            iges_saved_read_state saved;
            readAnotherFile();
        }
        expectOuter(start);
    }
}

TEST(SavedReadState, AlsoWhenTheNestedReadThrows) {
    setOuter("outer start");
    try {
        // Unwinding destroys saved before the handler is entered, so the state is back without any
        // call in the catch block.
        iges_saved_read_state saved;
        readAnotherFile();
        throw std::runtime_error("abort");
    } catch (const std::runtime_error&) {
    }
    expectOuter("outer start");
}

}  // namespace
