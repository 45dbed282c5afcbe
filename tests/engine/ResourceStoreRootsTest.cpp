// The second resources root: the resources made at build time, searched after the packaged ones.
#include <gtest/gtest.h>

#include "platform/engine/ResourceStore.h"
#include "tests/engine/TempFolder.h"

namespace {

TEST(ResourceStoreRootsTest, TheGeneratedRootIsSearchedAfterTheAssetsRoot) {
    engine_test::TempFolder assets;
    engine_test::TempFolder generated;
    generated.Write("Data/Config/doc.bytes", "generated");
    generated.Write("Data/shadowed.txt", "generated");
    assets.Write("Data/shadowed.bytes", "authored");
    engine::ResourceStore store(assets.Path(), generated.Path() + "/");

    EXPECT_EQ(store.GeneratedRoot(), generated.Path());
    EXPECT_EQ(store.LoadText("Data/Config/doc"), "generated");
    // Any file of the path under the first root wins, whatever its extension.
    EXPECT_EQ(store.LoadText("Data/shadowed"), "authored");
    EXPECT_EQ(store.LoadText("Data/none"), std::nullopt);
    // The second root is no way out of the roots either.
    EXPECT_EQ(store.LoadText("../" + generated.Path() + "/Data/Config/doc"), std::nullopt);

    engine::ResourceStore single(assets.Path());
    EXPECT_EQ(single.GeneratedRoot(), "");
    EXPECT_EQ(single.LoadText("Data/Config/doc"), std::nullopt);
}

}  // namespace
