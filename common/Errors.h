#pragma once

#include <stdexcept>
#include <string>

namespace vantreel {

// Every error the program raises carries the text the user is shown, in UTF-8
// (file names and downloaded bytes inside it are passed through as they are).
// A handler lets it travel up to the error report, which shows what() and,
// below it, the details: why it failed and where, when the message alone does
// not say (a download's reason and address).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message) {}
    Error(const std::string &message, const std::string &details)
        : std::runtime_error(message), detailText(details) {}

    // Empty when the message says it all.
    [[nodiscard]] const char *details() const noexcept { return detailText.what(); }

private:
    // Held like the message, so that copying the error cannot throw.
    std::runtime_error detailText{""};
};

// "Cannot open file %s"
class EFOpenError : public Error {
public:
    explicit EFOpenError(const std::string &path) : Error("Cannot open file " + path) {}
};

// "Cannot create file %s"
class EFCreateError : public Error {
public:
    explicit EFCreateError(const std::string &path) : Error("Cannot create file " + path) {}
};

// A text that should have been a number or a date; the message is given whole,
// e.g. "'x' is not a valid integer value".
class EConvertError : public Error {
public:
    using Error::Error;
};

// "List index out of bounds (%d)"
class EListError : public Error {
public:
    explicit EListError(long long index)
        : Error("List index out of bounds (" + std::to_string(index) + ")") {}
};

} // namespace vantreel
