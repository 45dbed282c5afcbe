#pragma once
// A map that makes the value of a key with its factory on the key's first Get and keeps it: windows keep one
// controller per list item in it.
#include <functional>
#include <unordered_map>
#include <utility>

template <typename K, typename V>
class CompatableValues {
public:
    using Factory = std::function<V(const K&)>;

    CompatableValues() = default;
    explicit CompatableValues(Factory factory) : onNewValueObjFunc(std::move(factory)) {}

    // The stored value, or a new one from the factory, stored first. Without a factory a new key gets V{}.
    V& Get(const K& keyObj) {
        auto it = mDict.find(keyObj);
        if (it != mDict.end())
            return it->second;
        V value = onNewValueObjFunc ? onNewValueObjFunc(keyObj) : V{};
        return mDict.emplace(keyObj, std::move(value)).first->second;
    }

    std::unordered_map<K, V>& GetCompatable() { return mDict; }

    void Dispose() {
        mDict.clear();
        onNewValueObjFunc = nullptr;
    }

    std::unordered_map<K, V> mDict;
    Factory onNewValueObjFunc;
};
