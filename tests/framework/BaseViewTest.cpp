/*
 * Checks that a view gets its loader and registers its listeners when it is created, and that
 * disposing the view disposes the loader too. The same steps run for a view that loaded an asset
 * and for one that loaded nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ecs/BaseView.h"
#include "tests/services/ResTestSupport.h"

namespace view_test {
namespace {

class CountingView : public BaseView {
public:
    // Counts calls, so the test can tell that Create registers the listeners exactly once.
    void AddListener() override { ++listens; }
    void RemoveListener() override {}
    int listens = 0;
};

using ViewTest = res_test::ResTest;

TEST_F(ViewTest, AViewOwnsItsLoaderUntilItsDispose) {
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "a view that loaded" : "a view that loaded nothing");
        const auto view = BaseView::Create<CountingView>();
        EXPECT_EQ(view->listens, 1);
        EXPECT_EQ(view->modelDispatcher, &ModelDispatcher::Instance());
        ASSERT_TRUE(view->loader);
        if (loads)
            view->loader->SyncLoadTextAsset("Data/Table");
        // Taken before Dispose, so the loader can still be questioned once the view has let go of
        // it.
        const auto loader = view->loader;
        view->Dispose();
        EXPECT_TRUE(loader->IsDisposed());
        EXPECT_TRUE(loader->LoadedPaths().empty());
        // Empties the log, so the one error line expected below comes from the load on the
        // disposed loader.
        engine::Debug::ClearCaptured();
        EXPECT_EQ(loader->SyncLoadTextAsset("Data/Table"), nullptr);
        EXPECT_EQ(support::ErrorLines(),
                  std::vector<std::string>{"[AssetLoader]SyncLoadTextAsset On A Disposed Loader:Data/Table"});
        // A view may be disposed twice; the second call finds the loader already disposed.
        view->Dispose();
    }
}

}  // namespace
}  // namespace view_test
