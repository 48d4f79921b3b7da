#include "model/errors.h"

ListIndexError::ListIndexError(int index)
    : Error("List index (" + std::to_string(index) + ") out of bounds") {}

void RethrowWithPlace(const std::string& where) {
    try {
        throw;
    } catch (const InOutError& e) {
        throw InOutError(where + e.what());
    } catch (const RangeError& e) {
        throw RangeError(where + e.what());
    } catch (const ListIndexError& e) {
        throw ListIndexError(where + e.what());
    } catch (const OverflowError& e) {
        throw OverflowError(where + e.what());
    } catch (const ConvertError& e) {
        throw ConvertError(where + e.what());
    } catch (const InvalidOpError& e) {
        throw InvalidOpError(where + e.what());
    } catch (const Error& e) {
        throw Error(where + e.what());
    }
}
