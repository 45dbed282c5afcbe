#pragma once
// Empty maps of one key and value type for reuse: a map is empty when handed out and is emptied when released.
#include <memory>
#include <unordered_map>

#include "framework/pool/ObjectPool.h"

template <typename K, typename V>
class DictionaryPool {
public:
    using Dictionary = std::unordered_map<K, V>;

    static std::shared_ptr<Dictionary> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<Dictionary> toRelease) { Pool().Release(std::move(toRelease)); }
    // The release callback of the pool.
    static void Clear(Dictionary& dictionary) { dictionary.clear(); }

    static ObjectPool<Dictionary>& Pool() { return s_DictionaryPool(); }

private:
    static ObjectPool<Dictionary>& s_DictionaryPool() {
        static ObjectPool<Dictionary> pool(nullptr, &DictionaryPool::Clear);
        return pool;
    }
};
