/*
 * Checks a string-keyed map of Values that behaves like std::map in its interface but iterates in
 * insertion order. Keys are added, overwritten, erased and added again, and a small helper
 * collects them in iteration order for comparison. Copies and moves are tested for independent
 * lookup, and equality for not depending on that order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;

namespace {

std::vector<std::string> keysOf(const ValueMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(ValueMap, IteratesInInsertionOrderAcrossEraseAndInsert) {
    ValueMap map;
    map["c"] = Value(1);
    map["a"] = Value(2);
    map.emplace("b", 3);
    map.insert({"d", Value(4)});
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"c", "a", "b", "d"}));

    // Overwriting changes the value but not the position, whereas erasing a key and adding it
    // again moves it to the end.
    map["b"] = Value(30);  // an existing key keeps its place
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    map["a"] = Value(20);  // inserted again: last
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"c", "b", "d", "a"}));
    EXPECT_EQ(map.at("b").asInt(), 30);
    EXPECT_EQ(map.at("a").asInt(), 20);
}

TEST(ValueMap, MapLikeInterface) {
    ValueMap map{{"one", Value(1)}, {"two", Value(2)}};
    EXPECT_EQ(map.size(), 2u);
    EXPECT_FALSE(map.empty());
    EXPECT_EQ(map.count("one"), 1u);
    EXPECT_EQ(map.count("three"), 0u);
    EXPECT_TRUE(map.contains("two"));
    EXPECT_EQ(map.find("three"), map.end());
    EXPECT_EQ(map.find("two")->second.asInt(), 2);
    EXPECT_THROW(map.at("three"), std::out_of_range);
    // The cast selects the const overload of at, which has to throw as well.
    EXPECT_THROW(static_cast<const ValueMap&>(map).at("three"), std::out_of_range);

    // insert does not overwrite: it returns the existing entry, still 1, and false.
    auto [kept, added] = map.insert({"one", Value(100)});
    EXPECT_FALSE(added);
    EXPECT_EQ(kept->second.asInt(), 1);
    auto [placed, fresh] = map.emplace(std::string("three"), "3");
    EXPECT_TRUE(fresh);
    EXPECT_EQ(placed->second.asString(), "3");

    // Reading an absent key with operator[] inserts a null Value, which brings the size from 3 to
    // 4.
    EXPECT_TRUE(map["absent"].isNull());
    EXPECT_EQ(map.size(), 4u);

    // Erasing while iterating, as with std::map.
    for (auto it = map.begin(); it != map.end();) {
        // erase returns the iterator after the removed entry, and the erased one must not be
        // advanced. "one" goes because it holds 1 and "absent" because it is null, while "three"
        // holds the text "3" and stays.
        it = it->second.isNull() || it->second.asInt() == 1 ? map.erase(it) : std::next(it);
    }
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"two", "three"}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("two"), map.end());
}

TEST(ValueMap, CopiesHaveTheirOwnLookup) {
    ValueMap copy;
    {
        // The original goes out of scope before copy is read, so a lookup that still pointed into
        // it would fail below.
        ValueMap original;
        for (int i = 0; i < 1000; ++i) original["key" + std::to_string(i)] = Value(i);
        copy = original;
        ValueMap constructed(original);
        // Erasing after both copies were made shows that neither loses the key.
        original.erase("key5");
        EXPECT_EQ(constructed.at("key5").asInt(), 5);
    }
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(copy.at("key" + std::to_string(i)).asInt(), i);
    ValueMap moved(std::move(copy));
    EXPECT_EQ(moved.at("key999").asInt(), 999);
    EXPECT_EQ(moved.begin()->first, "key0");
}

TEST(ValueMap, EqualityIgnoresOrder) {
    EXPECT_EQ((ValueMap{{"a", Value(1)}, {"b", Value(2)}}), (ValueMap{{"b", Value(2)}, {"a", Value(1)}}));
    // Covers a differing size, and the next check equal sizes and values under different keys.
    EXPECT_NE((ValueMap{{"a", Value(1)}}), (ValueMap{{"a", Value(1)}, {"b", Value(2)}}));
    EXPECT_NE((ValueMap{{"a", Value(1)}}), (ValueMap{{"b", Value(1)}}));
}
