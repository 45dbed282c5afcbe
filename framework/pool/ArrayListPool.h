#pragma once
// Empty untyped lists for reuse: a list is empty when handed out and is emptied when released.
#include <any>
#include <memory>
#include <vector>

#include "framework/pool/ObjectPool.h"

class ArrayListPool {
public:
    using ArrayList = std::vector<std::any>;

    static std::shared_ptr<ArrayList> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<ArrayList> toRelease) { Pool().Release(std::move(toRelease)); }
    // The release callback of the pool.
    static void Clear(ArrayList& list) { list.clear(); }

    static ObjectPool<ArrayList>& Pool() { return s_ArrayListPool(); }

private:
    // Made on first use, so the pool is ready for other objects' static initialisation.
    static ObjectPool<ArrayList>& s_ArrayListPool() {
        static ObjectPool<ArrayList> pool(nullptr, &ArrayListPool::Clear);
        return pool;
    }
};
