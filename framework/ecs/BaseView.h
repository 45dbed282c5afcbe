#pragma once
// The base of view objects that listen to model messages and load assets through a loader of their own. Create
// runs the construction steps, Init then AddListener, once the view is fully made. Dispose releases and disposes
// the loader (which then refuses further calls); a view removes its own listeners before or in its Dispose.
#include <memory>

#include "framework/dispatcher/ModelDispatcher.h"
#include "services/res/DynamicAssetLoader.h"

class BaseView {
public:
    virtual ~BaseView() = default;
    BaseView(const BaseView&) = delete;
    BaseView& operator=(const BaseView&) = delete;

    template <typename T, typename... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->Init();
        view->AddListener();
        return view;
    }

    ModelDispatcher* modelDispatcher = nullptr;
    std::shared_ptr<DynamicAssetLoader> loader;

    // Takes the model dispatcher and makes a new loader.
    virtual void Init();
    virtual void Dispose();
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;

protected:
    BaseView() = default;
};
