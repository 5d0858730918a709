/*
 * Splits an input into set-up bytes and the commands after them, and maps some bytes to choices.
 */
#include "setupbytes.h"

#include <algorithm>

namespace {

const char* const kFaces[] = { "Courier New", "DejaVu Sans Mono" };

} // namespace

SetupBytes::SetupBytes(std::string_view input)
{
    std::copy_n(input.begin(), std::min(input.size(), kSetupBytes), m_bytes);
}

const char* SetupBytes::face() const { return kFaces[(m_bytes[0] >> 3) & 1]; }

int32_t SetupBytes::scroll(unsigned char b)
{
    // 128 still gives 0, 249 gives 847, 250 gives 99991 and 255 gives 599946.
    return b < 128 ? 0 : b < 250 ? (b - 128) * 7 : (b - 249) * 99991;
}

std::string_view commandsOf(std::string_view input)
{
    return input.size() > kSetupBytes ? input.substr(kSetupBytes) : std::string_view();
}
