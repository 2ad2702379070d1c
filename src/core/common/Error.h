#pragma once

#include <exception>
#include <string>

namespace pebble {

// The error numbers the program shows; users and old files know them by number.
enum class ErrorNumber : int {
    InvalidArgument = 5,
    Overflow = 6,
    TypeMismatch = 13,
    FileNotFound = 53,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
};

// An error raised by the core and caught by the file routines, which show
// its number and description. The detail, when given, follows the standard
// description and says where the error arose (for example which line).
class Error : public std::exception {
public:
    explicit Error(ErrorNumber number, const std::string& detail = {});

    int Number() const { return static_cast<int>(number_); }
    ErrorNumber Kind() const { return number_; }
    const std::string& Description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    ErrorNumber number_;
    std::string description_;
};

} // namespace pebble
