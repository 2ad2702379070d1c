/*
 * Builds an error's text from the standard description for its number, with any detail added in
 * parentheses, so that what() and Description() give the same text.
 */
#include "core/common/Error.h"

namespace pebble {

namespace {

// The standard description of an error number ("File not found").
const char* StandardDescription(ErrorNumber number)
{
    switch (number) {
    case ErrorNumber::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::InputPastEndOfFile: return "Input past end of file";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::PathFileAccess: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
    }
    // Reached for a value that none of the cases name, such as an int cast to ErrorNumber that the
    // enumeration does not list.
    return "Unknown error";
}

} // namespace

Error::Error(ErrorNumber number, const std::string& detail)
    : number_(number)
    , description_(StandardDescription(number))
{
    if (!detail.empty())
        description_ += " (" + detail + ")";
}

} // namespace pebble
