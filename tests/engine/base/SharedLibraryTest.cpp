/*
 * Binds C function pointers from shared libraries by name and checks how failure is reported. A
 * missing function or library leaves the pointer null, turns Ready false and puts the missing name
 * into Error.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "engine/base/SharedLibrary.h"

namespace {

TEST(SharedLibrary, BindsFunctionsAndNamesWhatIsMissing) {
    // The C library is always there; its strlen must be the one the program already calls.
    Engine::SharedLibrary libc("libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    libc.Bind(length, "strlen");
    ASSERT_TRUE(libc.Ready()) << libc.Error();
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("tavlin"), 6u);

    // One failed Bind is enough to make a library that was ready before count as not ready.
    void (*missing)() = nullptr;
    libc.Bind(missing, "tavlin_no_such_function");
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(libc.Ready());
    EXPECT_NE(libc.Error().find("tavlin_no_such_function"), std::string::npos) << libc.Error();

    Engine::SharedLibrary absent("libtavlin-absent.so.0");
    void (*none)() = nullptr;
    absent.Bind(none, "anything");
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(absent.Ready());
    EXPECT_NE(absent.Error().find("libtavlin-absent.so.0"), std::string::npos) << absent.Error();
}

}  // namespace
