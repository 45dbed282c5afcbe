#pragma once
// An item that can be marked for a deferred removal from a DelayList.

class IDelayItem {
public:
    virtual ~IDelayItem() = default;
    virtual bool IsDestroyed() const = 0;
    virtual void SetIsDestroyed(bool isDestroyed) = 0;
};

class DelayItem : public IDelayItem {
public:
    bool IsDestroyed() const override { return m_isDestroyed; }
    void SetIsDestroyed(bool isDestroyed) override { m_isDestroyed = isDestroyed; }

private:
    bool m_isDestroyed = false;
};
