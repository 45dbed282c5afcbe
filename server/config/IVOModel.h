#pragma once
// What the configuration registry sees of a table: the parse, the release of the document resource and the
// disposal, and the rows as BaseVO for readers that reach a table by its name.
#include <cstdint>
#include <string>

struct BaseVO;

class IVOModel {
public:
    virtual ~IVOModel() = default;
    virtual void Init() = 0;
    virtual void ReleaseAsset() = 0;
    virtual void Dispose() = 0;

    virtual std::string VOName() const = 0;
    virtual int32_t GetCount() const = 0;
    // Null when there is no such row.
    virtual const BaseVO* GetBaseVOByIndex(int32_t index) const = 0;
    virtual const BaseVO* GetBaseVO(int32_t id) const = 0;
    // False for a table without a key index.
    virtual bool HasKey(const std::string& key) const = 0;
};
