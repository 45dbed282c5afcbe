#pragma once
// The registry of the configuration tables by table name, in registration order, and the start-up parse:
// ParseAllConfig runs every table's Init; when every table has reported back (at once when there are none) it
// logs "[ConfigMgr]Parse End", releases the document resource, lets every Model read its local data and posts
// AppMsg.System_ConfigInitComplete (102).
//
// A server copy of the document that cannot be used is logged and deleted, AppConst.ConfigServerVersion is
// cleared and the parse starts again from the built-in document, so one bad download cannot stop every later
// launch; the tables filled from the copy are filled again and 102 is posted once. A failing built-in document
// ends the parse with its exception (JsonConfigParser reports it).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/mgr/BaseMgr.h"
#include "platform/runtime/OrderedMap.h"
#include "server/config/IVOModel.h"

class ConfigMgr : public BaseMgr<ConfigMgr> {
public:
    using ConfigDict = runtime::OrderedMap<std::string, std::shared_ptr<IVOModel>>;

    ConfigMgr();

    // A name added twice throws runtime::ArgumentException.
    void AddConfigVOModel(const std::string& configName, std::shared_ptr<IVOModel> model);
    // The table registered under that name, or null.
    IVOModel* GetConfigVOModel(const std::string& configName) const;
    int32_t GetConfigCount() const;

    void ParseAllConfig();
    void OnOnceConfigComplete();
    void DisposeAllConfig();
    void Dispose() override;

    std::unique_ptr<ConfigDict> configVOModelDict;
    int32_t completeConfigCount = 0;

private:
    void InitAllConfig();
    void OnAllConfigComplete();
};
