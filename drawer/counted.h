#pragma once
// A count in words, "1 error", "2 errors": the one place the messages' plural rule lives.

#include <cstdint>
#include <string>
#include <string_view>

// "`count` `one`" for a count of 1, "`count` `many`" for any other. Throws nothing but
// std::bad_alloc.
std::string counted(int64_t count, std::string_view one, std::string_view many);
