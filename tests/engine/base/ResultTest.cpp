/*
 * Checks Result with and without a value, using two small factories that turn a flag into a
 * success or a failure. A Result converts to bool, gives its message through Error, and yields its
 * value by dereference, by move or with a fallback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Result.h"

namespace {

using Engine::Failure;
using Engine::Result;

Result<void> Checked(bool fine) {
    if (!fine)
        return Failure{"the disk is full"};
    return {};
}

// The value type cannot be copied, so both the implicit conversion into a Result and every later
// hand-over have to move the pointer.
Result<std::unique_ptr<int>> Made(bool fine) {
    if (!fine)
        return Failure{"no memory"};
    return std::make_unique<int>(7);
}

TEST(ResultTest, VoidResultIsASuccessOrCarriesItsMessage) {
    const Result<void> fine = Checked(true);
    EXPECT_TRUE(fine.Ok());
    EXPECT_TRUE(static_cast<bool>(fine));
    EXPECT_EQ(fine.Error(), "");

    const Result<void> failed = Checked(false);
    EXPECT_FALSE(failed.Ok());
    EXPECT_FALSE(static_cast<bool>(failed));
    EXPECT_EQ(failed.Error(), "the disk is full");
}

// A failure with an empty message is still a failure: the message is what it says, not whether it failed.
TEST(ResultTest, FailureWithoutMessageStaysAFailure) {
    const Result<void> failed = Failure{};
    EXPECT_FALSE(failed.Ok());
    const Result<int> value = Failure{};
    EXPECT_FALSE(value.Ok());
}

TEST(ResultTest, ValueResultHoldsMoveOnlyValues) {
    Result<std::unique_ptr<int>> made = Made(true);
    ASSERT_TRUE(made);
    EXPECT_EQ(**made, 7);
    // Calling Value on an rvalue moves the pointer out, so taken now owns the 7.
    const std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 7);

    EXPECT_EQ(*Made(true).ValueOr(nullptr), 7);
    EXPECT_EQ(Made(false).ValueOr(nullptr), nullptr);

    // Optional turns a failure into an empty optional, so the message has to be read before the
    // Result is moved from.
    Result<std::unique_ptr<int>> failed = Made(false);
    EXPECT_EQ(failed.Error(), "no memory");
    EXPECT_FALSE(std::move(failed).Optional().has_value());
}

TEST(ResultTest, AskingAFailureForItsValueIsAProgrammingError) {
    const Result<std::string> failed = Failure{"gone"};
    EXPECT_THROW((void)failed.Value(), std::logic_error);
    EXPECT_EQ(failed.ValueOr("fallback"), "fallback");
}

}  // namespace
