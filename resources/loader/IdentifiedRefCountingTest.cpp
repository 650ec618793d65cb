/*
 * Pins down the results of the counting classes: the new count, 0 after a logged refusal, and
 * Nothing for silent cases. Most checks come in pairs, the returned number and the state of the
 * log, since 0 alone does not tell a last release from a refused one. The log capture and a fresh
 * string-keyed table belong to the fixture, so no counts pass from one test to the next.
 */
#include "resources/loader/IdentifiedRefCounting.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/TestSupport.h"
#include "resources/loader/RefCounting.h"

namespace Tarq {
namespace {

struct Asset {
    std::string name;
    // Supplies the object's text in error lines, as in "asset Earth" in the plain counting test.
    std::string ToString() const { return "asset " + name; }
};
using Obj = std::shared_ptr<Asset>;

// Written out rather than taken from the class, so a change of the class constant fails these
// tests.
constexpr int32_t Nothing = INT32_MIN;
const std::string alreadyZero = "IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for ";

class IdentifiedRefCountingTest : public ::testing::Test {
protected:
    Testing::LogCapture log;
    IdentifiedRefCounting<std::string, Obj> counts;
    Obj earth = std::make_shared<Asset>(Asset{"Earth"});
};

TEST_F(IdentifiedRefCountingTest, CountsUpAndDownAndForgetsAtZero) {
    EXPECT_EQ(counts.IncrementRefCount("bundle:Earth", earth), 1);
    EXPECT_EQ(counts.IncrementRefCount("bundle:Earth", nullptr), 2);  // later references need no object
    EXPECT_EQ(counts.GetCachedObj("bundle:Earth"), earth);
    EXPECT_EQ(counts.DecrementRefCount(earth), 1);
    EXPECT_EQ(counts.DecrementRefCount(earth), 0);
    EXPECT_EQ(counts.GetCachedObj("bundle:Earth"), nullptr);
    EXPECT_TRUE(log.errors.empty());
    // The identifier is gone: by identifier that is logged, by object it is nothing to count.
    EXPECT_EQ(counts.DecrementRefCount(std::string("bundle:Earth")), 0);
    EXPECT_TRUE(log.HasError(alreadyZero + "bundle:Earth"));
    log.errors.clear();
    // The last release also erased the way back from object to identifier, so the lookup ends at
    // the empty key, which is not logged.
    EXPECT_EQ(counts.DecrementRefCount(earth), Nothing);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(counts.size(), 0u);
}

TEST_F(IdentifiedRefCountingTest, MisuseIsAnsweredWithoutChangingAnything) {
    EXPECT_EQ(counts.IncrementRefCount("x", nullptr), 0);
    EXPECT_TRUE(log.HasError("IdentifiedRefCounting.IncrementRefCount: null obj for the first ref increment: x"));
    EXPECT_EQ(counts.GetCachedObj("x"), nullptr);
    EXPECT_EQ(counts.IncrementRefCount("", earth), Nothing);
    EXPECT_EQ(counts.DecrementRefCount(std::string()), Nothing);
    // The typed empty values choose the overload, by object or by identifier; a bare nullptr could
    // convert to either.
    EXPECT_EQ(counts.DecrementRefCount(Obj()), Nothing);
    EXPECT_EQ(counts.DecrementRefCount(std::make_shared<Asset>()), Nothing);  // never stored
    EXPECT_EQ(counts.size(), 0u);
    // The one line is from the null first object; empty keys, a null object and an unknown object
    // are silent.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(IdentifiedRefCountingTest, AnObjectStoredAnewIsFoundUnderItsLatestIdentifier) {
    counts.IncrementRefCount("a", earth);
    // This moves earth's way back from a to b, while a keeps its own entry and its count of 1.
    counts.IncrementRefCount("b", earth);
    EXPECT_EQ(counts.DecrementRefCount(earth), 0);  // b's only reference
    EXPECT_EQ(counts.GetCachedObj("b"), nullptr);
    EXPECT_EQ(counts.GetCachedObj("a"), earth);
    // Releasing b erased the way back, so the reference under a can now be returned by identifier
    // only.
    EXPECT_EQ(counts.DecrementRefCount(std::string("a")), 0);
}

TEST_F(IdentifiedRefCountingTest, KeysOfOtherTypesCountByTheirOwnEquality) {
    IdentifiedRefCounting<int, Obj> byNumber;
    EXPECT_EQ(byNumber.IncrementRefCount(0, earth), Nothing);  // 0 is the empty key
    EXPECT_EQ(byNumber.IncrementRefCount(7, earth), 1);
    EXPECT_EQ(byNumber.DecrementRefCount(8), 0);
    EXPECT_TRUE(log.HasError(alreadyZero + "8"));
}

TEST_F(IdentifiedRefCountingTest, PlainCountsByObject) {
    RefCounting<Obj> plain;
    EXPECT_EQ(plain.IncrementRefCount(earth), 1);
    EXPECT_EQ(plain.IncrementRefCount(earth), 2);
    EXPECT_EQ(plain.DecrementRefCount(earth), 1);
    EXPECT_EQ(plain.DecrementRefCount(earth), 0);
    // A release too many by object is logged and gives 0 here, where the identified counts give
    // Nothing without a log.
    EXPECT_EQ(plain.DecrementRefCount(earth), 0);
    EXPECT_TRUE(log.HasError("RefCounting.DecrementRefCount: ref count is already 0 for asset Earth"));
    EXPECT_EQ(plain.IncrementRefCount(nullptr), Nothing);
    EXPECT_EQ(plain.DecrementRefCount(nullptr), Nothing);
}

}  // namespace
}  // namespace Tarq
