/*
 * Checks how delegates compare and what a call through them does: equality depends on both the
 * owner and the handler, and a call reaches the bound member, lambda or free function.
 */
#include "platform/runtime/Delegate.h"

#include <gtest/gtest.h>

namespace {

struct Owner {
    int sum = 0;
    void Add(int v) { sum += v; }
    void Sub(int v) { sum -= v; }
};

int g_free = 0;
void FreeAdd(int v) { g_free += v; }

using D = runtime::Delegate<void(int)>;

TEST(Delegate, IdentityIsOwnerAndHandler) {
    Owner a, b;
    EXPECT_EQ(D::Bind<&Owner::Add>(&a), D::Bind<&Owner::Add>(&a));
    EXPECT_NE(D::Bind<&Owner::Add>(&a), D::Bind<&Owner::Add>(&b));
    EXPECT_NE(D::Bind<&Owner::Add>(&a), D::Bind<&Owner::Sub>(&a));
    EXPECT_EQ(D::Function<&FreeAdd>(), D::Function<&FreeAdd>());

    auto lambda = D::Lambda(&a, [&a](int v) { a.sum += 10 * v; });
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    // Two lambda expressions never share a closure type, even with identical text, so this one
    // differs from the copied delegate above.
    EXPECT_NE(lambda, D::Lambda(&a, [&a](int v) { a.sum += 10 * v; }));
}

TEST(Delegate, CallsItsHandler) {
    Owner a;
    D::Bind<&Owner::Add>(&a)(3);
    D::Bind<&Owner::Sub>(&a)(1);
    D::Lambda(&a, [&a](int v) { a.sum += 10 * v; })(2);
    D::Function<&FreeAdd>()(5);
    // Add gives 3, Sub takes 1 and the lambda adds 10 * 2, so 22.
    EXPECT_EQ(a.sum, 22);
    EXPECT_EQ(g_free, 5);
    EXPECT_THROW(D()(1), runtime::NullReferenceException);
}

}  // namespace
