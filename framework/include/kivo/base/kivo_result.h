// Result codes of operations the framework calls, and the test callers use
// on them.
#pragma once

// A result code. It converts to and from int, so codes compare, switch and
// travel through int-returning entry points unchanged; it is a class only so
// that callers can write KIVRResult::IsSuccess(code).
class KIVRResult {
public:
    constexpr KIVRResult() noexcept : m_code(0) {}
    constexpr KIVRResult(int code) noexcept : m_code(code) {}
    constexpr operator int() const noexcept { return m_code; }

    // Codes with the failure bit (0x1000000) set, or negative, are failures;
    // the low codes are successes, "nothing to translate" (2) among them.
    static constexpr bool IsFailure(int code) noexcept { return code < 0 || (code & 0x1000000) != 0; }
    static constexpr bool IsSuccess(int code) noexcept { return !IsFailure(code); }

private:
    int m_code;
};

constexpr int KIVR_SUCCESS = 0;
constexpr int KIVR_NOTHING = 2;                             // nothing to translate
constexpr int KIVR_UNSUPPORTED = 0x1000001;                 // unsupported or not done
constexpr int KIVR_FAILURE = 0x1000002;
constexpr int KIVR_UNSUPPORTED_REPRESENTATION = 0x1000004;  // unknown representation type
constexpr int KIVR_MISSING = 0x100000b;                     // missing argument or record
constexpr int KIVR_CANNOT_OPEN = 0x100000d;                 // file cannot be opened
