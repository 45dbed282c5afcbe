#pragma once
// The managed-memory collector of the original runtime. Memory here is released when its last owner lets go, so
// both calls do nothing; they stand where the program asks for a collection.
namespace engine {

class GC {
public:
    static void Collect() {}
    static void WaitForPendingFinalizers() {}
};

}  // namespace engine
