/*
 * Checks the helpers that create, copy, find, change and destroy game objects, along with the
 * chain forms that hand the object back for the next call. The tests build small trees with Make,
 * call a helper and inspect the objects directly; where time matters they call Tick with a chosen
 * step. A plain pointer to a destroyed object is read before the next Tick at the latest, while a
 * Ref taken beforehand tells afterwards whether the object is gone. Error lines are counted
 * because Destroy has to pass over missing objects silently, whereas an unknown layer has to be
 * reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineUtilTestSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/runtime/Exceptions.h"
#include "services/engine/AnimUtil.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/GameObjectChainExtend.h"
#include "services/engine/GameObjectExtend.h"
#include "services/engine/PersistentObjectUtil.h"
#include "tests/support/LogCapture.h"

namespace engine_util_test {
namespace {

using ::testing::ElementsAre;

class EngineUtilTest : public EngineTest {};

// Keeps the order of the list, since the search test checks the order in which nodes are found.
std::vector<std::string> NamesOf(const std::vector<engine::Transform*>& list) {
    std::vector<std::string> names;
    for (auto* t : list)
        names.push_back(t->name());
    return names;
}

TEST_F(EngineUtilTest, DestroySkipsMissingAndDestroyedObjects) {
    engine::GameObject* go = Make("Box");
    // Without a delay the object counts as destroyed at once. The pointer is still read below
    // because no frame has run since.
    EngineUtil::Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    // An object already destroyed, with or without a delay, and null are passed over without an
    // error line.
    EngineUtil::Destroy(go);
    EngineUtil::Destroy(go, 1.0f);
    EngineUtil::Destroy(nullptr);
    EXPECT_TRUE(support::ErrorLines().empty());

    engine::GameObject* later = Make("Later");
    EngineUtil::Destroy(later, 0.5f);
    // 0.25 s is short of the 0.5 s delay, and 0.3 s more brings the total to 0.55 s. The Ref is
    // taken while the object lives, as the plain pointer is no longer usable once it is gone.
    theEngine->Tick(0.25f);
    EXPECT_FALSE(later->IsDestroyed());
    engine::Ref<engine::GameObject> handle(later);
    theEngine->Tick(0.3f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(EngineUtilTest, InstantiateCopiesTheTreeAndFindsTheCopiedComponent) {
    engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    engine::GameObject* root = Make("Card");
    Make("Face", root)->AddComponent<engine::SpriteRenderer>();
    // Two renderers of one type on the same object mean that a copied component has to be matched
    // by its place. This first one keeps order 0 and the next gets 7, so a lookup by type alone
    // would return the wrong one.
    auto* second = root->AddComponent<engine::SpriteRenderer>();
    root->AddComponent<engine::SpriteRenderer>()->sortingOrder = 7;
    (void)second;

    engine::GameObject* copy = EngineUtil::Instantiate(root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->transform()->childCount(), 1);

    // Given a component, Instantiate copies its whole object and returns the counterpart on the
    // copy.
    auto* copied = EngineUtil::Instantiate(root->GetComponents<engine::SpriteRenderer>()[1]);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sortingOrder, 7);
    EXPECT_NE(copied->gameObject(), root);

    // The cast selects the GameObject overload for a null argument.
    EXPECT_THROW(EngineUtil::Instantiate(static_cast<engine::GameObject*>(nullptr)), runtime::ArgumentException);
}

TEST_F(EngineUtilTest, RecursionFindSearchesDepthFirstFromTheStartNode) {
    // Two Items and two Panels make the search order visible: the root comes first, then List with
    // its child, then the root's later children.
    engine::GameObject* root = Make("Panel");
    engine::GameObject* list = Make("List", root);
    engine::GameObject* deep = Make("Item", list);
    Make("Item", root);
    Make("Panel", root);

    // The start node itself is compared too, so the child of the same name is not reached.
    EXPECT_EQ(EngineUtil::RecursionFind(root, "Panel"), root);
    // List precedes the direct child Item, so the deeper one is found first. A search level by
    // level would return the direct child.
    EXPECT_EQ(EngineUtil::RecursionFind(root, "Item"), deep);
    EXPECT_EQ(EngineUtil::RecursionFind(root->transform(), "List"), list->transform());
    EXPECT_EQ(EngineUtil::RecursionFind(root, "Missing"), nullptr);
}

TEST_F(EngineUtilTest, RecursionFindTransformsStopsOnceEveryNameIsFound) {
    engine::GameObject* root = Make("Root");
    Make("Title", root);
    Make("Icon", root);
    engine::GameObject* more = Make("More", root);
    Make("Icon", more);

    std::vector<engine::Transform*> found;
    // Title and Icon are met first and complete the two names, so the second Icon, under More, is
    // not added.
    EngineUtil::RecursionFindTransforms({"Title", "Icon"}, root->transform(), found);
    EXPECT_THAT(NamesOf(found), ElementsAre("Title", "Icon"));

    std::vector<engine::Transform*> all;
    // The name "Nothing" is not met, so the walk continues and adds both Icons. One name can
    // therefore appear more than once in the result.
    EngineUtil::RecursionFindTransforms({"Icon", "Nothing"}, root->transform(), all);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(EngineUtilTest, SortingReachesTheObjectAndItsActiveChildren) {
    engine::GameObject* root = Make("Board");
    auto* own = root->AddComponent<engine::SpriteRenderer>();
    auto* shown = Make("Shown", root)->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* hidden = Make("Hidden", root);
    auto* hiddenRenderer = hidden->AddComponent<engine::SpriteRenderer>();
    // Hidden after its renderer was added, so the default values checked below show that inactive
    // children are passed over.
    hidden->SetActive(false);

    EngineUtil::SetSortingOrder(root, 12);
    GameObjectChainExtend::SortingLayerName(root, "Effect");
    EXPECT_EQ(own->sortingOrder, 12);
    EXPECT_EQ(shown->sortingOrder, 12);
    EXPECT_EQ(shown->sortingLayerName, "Effect");
    EXPECT_EQ(hiddenRenderer->sortingOrder, 0);
    EXPECT_EQ(hiddenRenderer->sortingLayerName, "Default");
}

TEST_F(EngineUtilTest, CreateSpriteGameObjectShowsTheSprite) {
    auto sprite = std::make_shared<const engine::Sprite>("icon_star_1", 64, 64, 100.0f, "");
    engine::SpriteRenderer* renderer = EngineUtil::CreateSpriteGameObject(sprite, 5);
    EXPECT_EQ(renderer->gameObject()->name(), "icon_star_1");
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(renderer->sortingOrder, 5);
    // A null sprite throws rather than giving an object with an empty renderer.
    EXPECT_THROW(EngineUtil::CreateSpriteGameObject(nullptr, 0), runtime::NullReferenceException);
}

TEST_F(EngineUtilTest, ComponentHelpersAddOnlyWhenMissing) {
    engine::GameObject* go = Make("Holder");
    // This call adds the renderer. The later ones, also when given the transform, have to return
    // the same one, and the count of 1 confirms that no second was added.
    auto* first = EngineUtil::GetComponentOrAdd<engine::SpriteRenderer>(go);
    EXPECT_EQ(GameObjectExtend::GetSoleComponent<engine::SpriteRenderer>(go), first);
    EXPECT_EQ(EngineUtil::GetComponentOrAdd<engine::SpriteRenderer>(go->transform()), first);
    EXPECT_EQ(go->GetComponents<engine::SpriteRenderer>().size(), 1u);
    go->SetTag("Player");
    EXPECT_TRUE(EngineUtil::CompareTag(go, "Player"));
}

TEST_F(EngineUtilTest, GameObjectExtendMovesLayersAndChildren) {
    engine::GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    engine::GameObject* kept = Make("Kept");
    kept->transform()->SetPosition({1, 0, 0});
    // With true the world position is kept, so x stays 1 under a parent at 10. With false the
    // local position is kept, so local x = 1 becomes 11 in the world.
    GameObjectExtend::SetParent(kept, parent, true);
    EXPECT_EQ(kept->transform()->position(), (engine::Vector3{1, 0, 0}));
    engine::GameObject* local = Make("Local");
    local->transform()->SetPosition({1, 0, 0});
    GameObjectExtend::SetParent(local, parent->transform(), false);
    EXPECT_EQ(local->transform()->position(), (engine::Vector3{11, 0, 0}));

    engine::GameObject* hidden = Make("Hidden", parent);
    hidden->SetActive(false);
    // The layer reaches the object and its active child, while the hidden child stays on layer 0.
    GameObjectExtend::SetLayer(parent, "UI");
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(kept->layer(), 5);
    EXPECT_EQ(hidden->layer(), 0);
    // An unknown name leaves the layer at 5 and logs one error.
    GameObjectChainExtend::Layer(parent, "NoSuchLayer");
    EXPECT_EQ(parent->layer(), 5);
    EXPECT_EQ(support::ErrorLines().size(), 1u);

    // Unlike the layer change, this takes the inactive child as well. The children leave the
    // parent at once, so the count is 0 without a frame in between.
    GameObjectExtend::DestroyAllChild(parent);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(kept->IsDestroyed());
    EXPECT_TRUE(hidden->IsDestroyed());
    EXPECT_FALSE(parent->IsDestroyed());
}

TEST_F(EngineUtilTest, ChainStepsReturnTheirObject) {
    engine::GameObject* go = Make("Page");
    // The inner call runs first: Hide returns the object, which Name then takes.
    EXPECT_EQ(GameObjectChainExtend::Name(GameObjectChainExtend::Hide(go), "Closed"), go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->name(), "Closed");
    EXPECT_EQ(GameObjectChainExtend::SortingOrder(GameObjectChainExtend::Show(go), 3), go);
    EXPECT_TRUE(go->activeSelf());

    engine::Ref<engine::GameObject> handle(go);
    // The delay of 1 s is not over after 0.5 s, but it is after 1.1 s.
    GameObjectChainExtend::DestroySelf(go, 1.0f);
    theEngine->Tick(0.5f);
    EXPECT_NE(handle.Get(), nullptr);
    theEngine->Tick(0.6f);
    EXPECT_EQ(handle.Get(), nullptr);

    // No delay: at the end of the frame, so the frame's later steps still find it; one gone by then is skipped.
    engine::GameObject* late = Make("Late");
    engine::Ref<engine::GameObject> lateHandle(late);
    // Update runs before LateUpdate in the same frame, so the later hook can see whether the
    // request from the earlier one has already taken effect.
    bool aliveInLateStep = false;
    const auto hook =
        theEngine->AddFrameHook(engine::FramePhase::Update, [&] { GameObjectChainExtend::DestroySelf(late, 0); });
    const auto check = theEngine->AddFrameHook(engine::FramePhase::LateUpdate,
                                               [&] { aliveInLateStep = static_cast<bool>(lateHandle); });
    theEngine->Tick(0.1f);
    // Both hooks hold references to locals of this test, so they are removed before those locals
    // go out of scope.
    theEngine->RemoveFrameHook(hook);
    theEngine->RemoveFrameHook(check);
    EXPECT_TRUE(aliveInLateStep);
    EXPECT_EQ(lateHandle.Get(), nullptr);
    engine::GameObject* gone = Make("Gone");
    // The end-of-frame request is still waiting when the object is destroyed directly. No
    // expectation follows, as the point is that the tick gets past that request.
    GameObjectChainExtend::DestroySelf(gone, 0);
    engine::Destroy(gone);
    theEngine->Tick(0.1f);
}

TEST_F(EngineUtilTest, PersistentObjectsMarkTheirRoot) {
    engine::GameObject* root = Make("[Camera]");
    engine::GameObject* child = Make("MainCamera", root);
    // Passing the child marks the topmost object of its tree.
    PersistentObjectUtil::SetDontDestroyOnLoad(child->transform());
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
    engine::GameObject* other = Make("[UI]");
    PersistentObjectUtil::SetDontDestroyOnLoad(other);
    EXPECT_TRUE(other->IsDontDestroyOnLoad());
    // Null is accepted, and the cast selects the GameObject overload.
    PersistentObjectUtil::SetDontDestroyOnLoad(static_cast<engine::GameObject*>(nullptr));
}

// Each step rounds to single precision: 7 frames at a rate of 3 give 2.33333373f, where one product in double
// precision would give 2.33333349f.
TEST(AnimUtilTest, KeyFrameSecondsInSinglePrecision) {
    struct Case {
        int32_t keyFrame;
        float animRate;
        float seconds;
    };
    // The result is the frame number divided by the rate, for example 13 / 0.7, about 18.5714. The
    // comparison is exact, so a change in the order of the float steps can fail here through the
    // last digit alone.
    for (const Case& c : {Case{0, 2.0f, 0.0f}, Case{1, 1.0f, 1.0f}, Case{7, 3.0f, 2.333333730697632f},
                          Case{13, 0.7f, 18.571428298950195f}}) {
        SCOPED_TRACE(c.keyFrame);
        EXPECT_EQ(AnimUtil::GetAnimTimeByAnimFrame(c.keyFrame, c.animRate), c.seconds);
    }
    // These fields are static, so the checks also rely on earlier tests in the same process having
    // put them back.
    EXPECT_EQ(AnimUtil::defaultLayer, 0);
    EXPECT_EQ(AnimUtil::defaultIdx, 0);
    EXPECT_EQ(AnimUtil::defaultNormalizedTime, 0.0f);
}

}  // namespace
}  // namespace engine_util_test
