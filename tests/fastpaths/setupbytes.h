#pragma once
// The first bytes of a differential fuzz input, which set its page up; the rest of the input
// is the command file. Both harnesses (fastpathpage, bandedpage) read their set-ups here, so
// a byte means the same in both where both have its choice.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr size_t kSetupBytes = 8;

class SetupBytes {
public:
    // The first kSetupBytes of `input`, as zeros where it is shorter.
    explicit SetupBytes(std::string_view input);

    unsigned char operator[](size_t i) const { return m_bytes[i]; }

    // The choices both harnesses make from byte 0: a printer's sheets or a screen's page,
    // 1 to 3 passes, and the face.
    bool printer() const { return m_bytes[0] & 1; }
    int passes() const { return 1 + (m_bytes[0] >> 1) % 3; }
    const char* face() const;

    // A scroll offset from one byte: mostly none, small ones, and now and then a far one.
    static int32_t scroll(unsigned char b);

private:
    unsigned char m_bytes[kSetupBytes] = {};
};

// The command file: what follows the set-up bytes.
std::string_view commandsOf(std::string_view input);
