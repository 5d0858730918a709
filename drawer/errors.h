#pragma once
// The drawer's exceptions. Messages are in code page 1251, like the command list.

#include <stdexcept>
#include <string>

// Base of the program's own errors: carries the message the error box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

// The command file could not be read. ErrorCode is the system's error number as
// reported to the user ("File not found" is 2, "I/O error 21" is 21).
class EInOutError : public Exception {
public:
    EInOutError(int errorCode, const std::string& message)
        : Exception(message)
        , ErrorCode(errorCode)
    {
    }
    int ErrorCode;
};

// A command's number argument is malformed.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message)
        : Exception(message)
    {
    }
};
