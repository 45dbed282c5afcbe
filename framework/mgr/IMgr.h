#pragma once
// The four steps every registered manager goes through: Init on all, then StartUp on all at start-up;
// DisposeBefore on all, then Dispose on all at shut-down.

class IMgr {
public:
    virtual ~IMgr() = default;
    virtual void Init() = 0;
    virtual void StartUp() = 0;
    virtual void DisposeBefore() = 0;
    virtual void Dispose() = 0;
};
