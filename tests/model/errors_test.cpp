#include "model/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A kind of error added later: it must come out as itself, not as a plain Error.
class LaterError : public Error {
public:
    using Error::Error;
};

TEST(Errors, APlaceGoesInFrontOfTheMessageAndTheKindStays) {
    try {
        try {
            throw LaterError("Range check error");
        } catch (Error& e) {
            e.AddPlace("line 12 of a.lvx: ");
            throw;
        }
    } catch (const LaterError& e) {
        EXPECT_EQ(std::string(e.what()), "line 12 of a.lvx: Range check error");
        return;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "another kind: " << e.what();
    }
}
} // namespace
