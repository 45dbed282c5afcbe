#pragma once
// A map that iterates in insertion order, with average O(1) lookup, insertion and removal. Removing a key keeps
// the order of the others; assigning to an existing key keeps its place. Iterators and references stay valid
// until their own element is removed. Text keys can be looked up by std::string_view without a copy.
//
//   runtime::OrderedMap<std::string, int> m;
//   m["b"] = 1; m["a"] = 2; m.erase("b"); m["c"] = 3;    // iterates a, c
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/runtime/Exceptions.h"

namespace runtime {

namespace detail {
template <typename K>
struct OrderedMapHash : std::hash<K> {};
template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
template <typename K>
struct OrderedMapEqual : std::equal_to<K> {};
template <>
struct OrderedMapEqual<std::string> : std::equal_to<> {};
}  // namespace detail

template <typename K, typename V, typename Hash = detail::OrderedMapHash<K>,
          typename Equal = detail::OrderedMapEqual<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;
    using List = std::list<value_type>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items)
            insert(item);
    }
    OrderedMap(const OrderedMap& other) : OrderedMap() {
        for (const auto& item : other.items_)
            insert(item);
    }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        index_.clear();
        items_.clear();
    }
    void swap(OrderedMap& other) noexcept {
        items_.swap(other.items_);
        index_.swap(other.index_);
    }

    template <typename Q>
    iterator find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    template <typename Q>
    const_iterator find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.cend() : const_iterator(it->second);
    }
    iterator find(const K& key) { return find<K>(key); }
    const_iterator find(const K& key) const { return find<K>(key); }
    template <typename Q>
    bool contains(const Q& key) const {
        return index_.find(key) != index_.end();
    }
    bool contains(const K& key) const { return contains<K>(key); }
    template <typename Q>
    size_t count(const Q& key) const {
        return contains(key) ? 1 : 0;
    }

    // Throws runtime::KeyNotFoundException for a missing key.
    template <typename Q>
    V& at(const Q& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            throw KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second->second;
    }
    template <typename Q>
    const V& at(const Q& key) const {
        auto it = index_.find(key);
        if (it == index_.end())
            throw KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second->second;
    }
    V& at(const K& key) { return at<K>(key); }
    const V& at(const K& key) const { return at<K>(key); }

    // Adds a default value at the end for a missing key.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        auto found = index_.find(key);
        if (found != index_.end())
            return {found->second, false};
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        auto it = std::prev(items_.end());
        try {
            index_.emplace(it->first, it);
        } catch (...) {
            items_.pop_back();
            throw;
        }
        return {it, true};
    }
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    std::pair<iterator, bool> insert(value_type&& item) { return try_emplace(item.first, std::move(item.second)); }
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto result = try_emplace(key, std::forward<M>(value));
        if (!result.second)
            result.first->second = std::forward<M>(value);
        return result;
    }
    template <typename M>
    std::pair<iterator, bool> emplace(const K& key, M&& value) {
        return try_emplace(key, std::forward<M>(value));
    }

    // The original dictionary's Add: throws runtime::ArgumentException when the key is already present.
    V& Add(const K& key, V value) {
        auto result = try_emplace(key, std::move(value));
        if (!result.second)
            throw ArgumentException("An item with the same key has already been added.");
        return result.first->second;
    }
    // Copies the value into `value` and returns true when the key is present; else leaves V{} and returns false.
    template <typename Q>
    bool TryGetValue(const Q& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            value = V{};
            return false;
        }
        value = it->second->second;
        return true;
    }
    bool TryGetValue(const K& key, V& value) const { return TryGetValue<K>(key, value); }

    // Returns the number of removed elements (0 or 1).
    template <typename Q>
    size_t erase(const Q& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return 0;
        auto item = it->second;
        index_.erase(it);
        items_.erase(item);
        return 1;
    }
    size_t erase(const K& key) { return erase<K>(key); }
    // Returns the iterator after the removed element.
    iterator erase(const_iterator pos) {
        index_.erase(pos->first);
        return items_.erase(pos);
    }
    iterator erase(iterator pos) { return erase(const_iterator(pos)); }

    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

private:
    // Keys are copied into the index; the list holds the elements in order.
    List items_;
    std::unordered_map<K, iterator, Hash, Equal> index_;
};

}  // namespace runtime
