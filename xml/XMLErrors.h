#pragma once

#include "common/Errors.h"

#include <string>

namespace vantreel {

// The reader's parse error, "%s on line %d": the reason and the line count of
// the tokenizer when it gave up (the only reason is "Line too long").
class EParserError : public Error {
public:
    EParserError(const std::string &Reason, int LineNo)
        : Error(Reason + " on line " + std::to_string(LineNo)) {}
};

// "Stream read error": the stream under a tokenizer failed while it was read.
class EReadError : public Error {
public:
    EReadError() : Error("Stream read error") {}
};

// "Stream write error": a saved document could not be written completely.
class EWriteError : public Error {
public:
    EWriteError() : Error("Stream write error") {}
};

} // namespace vantreel
