#pragma once
// Empty lists of one element type for reuse: a list is empty when handed out and is emptied when released.
// A released list keeps its capacity, so once the pool is warm, taking and giving back lists allocates nothing.
#include <memory>
#include <vector>

#include "framework/pool/ObjectPool.h"

template <typename T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::shared_ptr<List> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<List> toRelease) { Pool().Release(std::move(toRelease)); }
    // The release callback of the pool.
    static void Clear(List& list) { list.clear(); }

    static ObjectPool<List>& Pool() { return s_ListPool(); }

private:
    // Made on first use, so pools are ready for other objects' static initialisation.
    static ObjectPool<List>& s_ListPool() {
        static ObjectPool<List> pool(nullptr, &ListPool::Clear);
        return pool;
    }
};
