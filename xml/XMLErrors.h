#pragma once

#include "common/Errors.h"

#include <string>

namespace vantreel {

// The reader's parse error, "%s on line %d": the reason, a marked text, and the
// line count of the tokenizer when it gave up (the only reason is "Line too long").
inline constexpr const char *parserErrorText = VANTREEL_TEXT("%1 on line %2");
inline constexpr const char *readErrorText = VANTREEL_TEXT("Stream read error");
inline constexpr const char *writeErrorText = VANTREEL_TEXT("Stream write error");

class EParserError : public Error {
public:
    EParserError(const std::string &reason, int LineNo)
        : Error(UserText{parserErrorText, {reason, std::to_string(LineNo)}, 1u}) {}
};

// "Stream read error": the stream under a tokenizer failed while it was read.
class EReadError : public Error {
public:
    EReadError() : Error(UserText{readErrorText, {}}) {}
};

// "Stream write error": a saved document could not be written completely.
class EWriteError : public Error {
public:
    EWriteError() : Error(UserText{writeErrorText, {}}) {}
};

} // namespace vantreel
