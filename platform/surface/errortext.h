#pragma once
// The text of an error as the error box shows it. Plain C++: the viewer's error box and
// the renderer's messages on stderr share it.

#include <string>
#include <string_view>

// `message` with a full stop appended, unless the message is empty or the code of its last
// character is not above that of '.' (so a message ending in a full stop, a blank or an
// exclamation mark gets none). Bytes compare unsigned, so the rule holds alike for code
// page 1251 and for UTF-8 text: a multi-byte character ends in a byte above '.'.
std::string withFullStop(std::string_view message);
