#include "model/errors.h"

ListIndexError::ListIndexError(int index)
    : Error("List index (" + std::to_string(index) + ") out of bounds") {}
