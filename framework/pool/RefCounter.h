#pragma once
// A reference count with a hook that runs when the count falls from 1 to 0. A release at 0 takes the count
// below 0 and runs no hook.

class RefCounter {
public:
    virtual ~RefCounter() = default;

    virtual int RefCount() const { return m_refCount; }
    void SetRefCount(int refCount) { m_refCount = refCount; }

    virtual void Retain() { ++m_refCount; }
    virtual void Release() {
        if (m_refCount-- == 1)
            OnNullRef();
    }
    virtual void OnNullRef() {}

private:
    int m_refCount = 0;
};
