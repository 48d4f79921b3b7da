#include "model/errors.h"

ListIndexError::ListIndexError(int index)
    : Error("List index (" + std::to_string(index) + ") out of bounds") {}

void Error::AddPlace(const std::string& where) {
    // Only the message is replaced; the object, and so its kind, stays.
    std::runtime_error::operator=(std::runtime_error(where + what()));
}
