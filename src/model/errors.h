#pragma once

#include <stdexcept>
#include <string>

// Run-time errors of the model. Each aborts the operation that raised it and
// travels to the application-wide handler, which logs and shows its message.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Puts where the error happened in front of its message ("line 12 of a.lvx: " +
    // "Range check error"); the error keeps its kind when it is thrown on with `throw;`.
    void AddPlace(const std::string& where);
};

// A failed file operation: "File not found", "Read past end of file", ...
class InOutError : public Error {
public:
    using Error::Error;
};

// An index outside its array or a value outside the range of its type.
class RangeError : public Error {
public:
    using Error::Error;
};

// A grade list read at a position it does not have: "List index (%d) out of bounds".
class ListIndexError : public Error {
public:
    explicit ListIndexError(int index);
    explicit ListIndexError(const std::string& message) : Error(message) {}
};

// Integer arithmetic that would wrap around.
class OverflowError : public Error {
public:
    OverflowError() : Error("Integer overflow") {}
    explicit OverflowError(const std::string& message) : Error(message) {}
};

// A text that is not a number or a date, or a date that does not exist.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A floating-point value that cannot be turned into an integer (too large, NaN).
class InvalidOpError : public Error {
public:
    InvalidOpError() : Error("Invalid floating point operation") {}
    explicit InvalidOpError(const std::string& message) : Error(message) {}
};

// Text the user typed that does not read as a number or a date, or a number too
// large for its field: a slip to correct, not a fault of the program.
class InputError : public Error {
public:
    using Error::Error;
};
