#pragma once

#include "common/UserText.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace vantreel {

// Every error the program raises carries the text the user is shown, in UTF-8
// (file names and downloaded bytes inside it are passed through as they are).
// A handler lets it travel up to the error report, which shows what() and,
// below it, the details: why it failed and where, when the message alone does
// not say (a download's reason and address).
//
// Made from a UserText, it keeps the pattern too, and the report shows the
// message in the program's language; what() is always the source text.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message) {}
    Error(const std::string &message, const std::string &details)
        : std::runtime_error(message), detailText(details) {}
    explicit Error(UserText message)
        : std::runtime_error(message.text()),
          messageText(std::make_shared<const UserText>(std::move(message))) {}

    // Empty when the message says it all.
    [[nodiscard]] const char *details() const noexcept { return detailText.what(); }

    // The message's pattern and arguments; null when it was made from a plain text.
    [[nodiscard]] const UserText *userText() const noexcept { return messageText.get(); }

private:
    // Held like the message, so that copying the error cannot throw.
    std::runtime_error detailText{""};
    std::shared_ptr<const UserText> messageText;
};

inline constexpr const char *cannotOpenFileText = VANTREEL_TEXT("Cannot open file %1");
inline constexpr const char *cannotCreateFileText = VANTREEL_TEXT("Cannot create file %1");
inline constexpr const char *cannotCreateFileBecauseText =
    VANTREEL_TEXT("Cannot create file %1: %2");
inline constexpr const char *cannotWriteFileText = VANTREEL_TEXT("Cannot write file %1: %2");
inline constexpr const char *listIndexText = VANTREEL_TEXT("List index out of bounds (%1)");

// "Cannot open file %s"
class EFOpenError : public Error {
public:
    explicit EFOpenError(const std::string &path) : Error(UserText{cannotOpenFileText, {path}}) {}
};

// "Cannot create file %s", or with the system's reason "Cannot create file %s: %s"
class EFCreateError : public Error {
public:
    explicit EFCreateError(const std::string &path)
        : Error(UserText{cannotCreateFileText, {path}}) {}
    EFCreateError(const std::string &path, const std::string &reason)
        : Error(UserText{cannotCreateFileBecauseText, {path, reason}}) {}
};

// "Cannot write file %s: %s", the second the system's reason ("No space left on device")
class EFWriteError : public Error {
public:
    EFWriteError(const std::string &path, const std::string &reason)
        : Error(UserText{cannotWriteFileText, {path, reason}}) {}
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
        : Error(UserText{listIndexText, {std::to_string(index)}}) {}
};

} // namespace vantreel
