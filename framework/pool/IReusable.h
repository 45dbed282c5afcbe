#pragma once
// The steps of a pooled wrapper: made, disposed for good, handed out, given back.

class IReusable {
public:
    virtual ~IReusable() = default;
    virtual void New() = 0;
    virtual void Dispose() = 0;
    virtual void Get() = 0;
    virtual void Release() = 0;
};
