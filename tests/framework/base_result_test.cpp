/*
 * Checks the numeric result codes and the KIVRResult class that carries them. Codes go in and out
 * as plain ints, so functions can return either, and IsSuccess and IsFailure must give opposite
 * answers for every code tried.
 */
#include <gtest/gtest.h>

#include "kivo/base/kivo_result.h"

namespace {

// Returning an int relies on the implicit conversion to KIVRResult.
KIVRResult answer(int code) { return code; }

TEST(Result, CodesHaveTheirValues) {
    EXPECT_EQ(KIVR_SUCCESS, 0);
    EXPECT_EQ(KIVR_NOTHING, 2);
    EXPECT_EQ(KIVR_UNSUPPORTED, 0x1000001);
    EXPECT_EQ(KIVR_FAILURE, 0x1000002);
    EXPECT_EQ(KIVR_UNSUPPORTED_REPRESENTATION, 0x1000004);
    EXPECT_EQ(KIVR_MISSING, 0x100000b);
    EXPECT_EQ(KIVR_CANNOT_OPEN, 0x100000d);
}

TEST(Result, SuccessAndFailureByCode) {
    struct Case { int code; bool success; };
    // KIVR_NOTHING is 2 and still a success, so testing a code against KIVR_SUCCESS is stricter
    // than IsSuccess. An unlisted negative code counts as a failure.
    const Case cases[] = {
        {KIVR_SUCCESS, true},
        {KIVR_NOTHING, true},
        {KIVR_UNSUPPORTED, false},
        {KIVR_FAILURE, false},
        {KIVR_UNSUPPORTED_REPRESENTATION, false},
        {KIVR_MISSING, false},
        {KIVR_CANNOT_OPEN, false},
        {-1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KIVRResult::IsSuccess(c.code), c.success) << std::hex << c.code;
        EXPECT_EQ(KIVRResult::IsFailure(c.code), !c.success) << std::hex << c.code;
    }
}

TEST(Result, BehavesAsAnInt) {
    KIVRResult r = answer(KIVR_FAILURE);
    EXPECT_EQ(r, KIVR_FAILURE);
    EXPECT_TRUE(KIVRResult::IsFailure(r));
    int plain = r;
    EXPECT_EQ(plain, 0x1000002);
    // Works only while the class converts implicitly to an integer type.
    switch (r) {
        case KIVR_FAILURE: break;
        default: ADD_FAILURE() << "switch on a result code";
    }
    // A result that was never assigned reads as success.
    KIVRResult fresh;
    EXPECT_TRUE(KIVRResult::IsSuccess(fresh));
}

}  // namespace
