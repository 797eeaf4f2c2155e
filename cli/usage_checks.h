#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// Input that cannot be used: an argument, a key, a value or a document the batch tool does not
// accept. A pile file the pile formats refuse throws TPileFileError, which ends the same way.
class TUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A --timestamp with a line break would split the time-stamp line and with it the line structure
// of the saved file.
inline void RefuseMultilineTimeStamp(const std::optional<std::string> &timeStamp)
{
    if (timeStamp && timeStamp->find_first_of("\r\n") != std::string::npos)
        throw TUsageError("--timestamp must be a single line");
}

// A FILE or --out given as an empty text names no file: a usage error, never the default.
inline void RefuseEmptyPath(const std::optional<std::string> &path, const std::string &name)
{
    if (path && path->empty())
        throw TUsageError(name + " must not be empty");
}
