// Masks, layers and lifted objects of the window manager.
#include <gtest/gtest.h>

#include "platform/engine/EventSystem.h"
#include "platform/toolkit/TapRouter.h"
#include "tests/ui/UITestSupport.h"

namespace ui_test {
namespace {

// Top lies above Normal, so a window declared this way puts its mask over the pages on Normal.
void Masked(UIInfo& info) {
    info.isNeedUIMask = true;
    info.layerType = UILayerType::Top;
}

void ExpectColor(engine::Color actual, engine::Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST_F(UITest, AMaskLiesBeneathTheContentAndIsPooledFirstInFirstOut) {
    auto a = Open({.name = "A", .declare = Masked});
    auto b = Open({.name = "B", .assetName = "com_b", .declare = Masked});
    // Shared copies are taken because closing clears the window's own pointer, and the tests below
    // compare the mask objects after that.
    const std::shared_ptr<toolkit::GGraph> maskA = a->uiMask;
    const std::shared_ptr<toolkit::GGraph> maskB = b->uiMask;
    ASSERT_NE(maskA, nullptr);
    EXPECT_NE(maskA, maskB);
    // Index 0 is drawn first, which puts the mask under the rest of the window.
    EXPECT_EQ(a->baseUI->GetChildAt(0), maskA.get());
    EXPECT_EQ(maskA->name(), "UIMask");
    EXPECT_EQ(maskA->gameObjectName, "UIMask");
    EXPECT_TRUE(maskA->isRect());
    // Far larger than the component, so that it also covers what lies outside the window's own
    // area.
    EXPECT_EQ(maskA->size(), engine::Vector2(5000, 5000));
    EXPECT_EQ(maskA->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(maskA->pivotAsAnchor());
    EXPECT_FLOAT_EQ(maskA->lineSize(), 0);
    ExpectColor(maskA->color(), {0, 0, 0, 0.75f});
    EXPECT_FLOAT_EQ(maskA->alpha(), 1);

    a->Close();
    b->Close();
    EXPECT_EQ(a->uiMask, nullptr);
    // A closed first, so the pool now holds maskA, then maskB.
    EXPECT_EQ(mgr->uiMaskPool.size(), 2u);
    EXPECT_EQ(maskA->parent(), nullptr);
    // Reused masks show exactly the declared colour, whatever they showed before.
    auto c = Open({.name = "C", .assetName = "com_c", .declare = [](UIInfo& i) {
                       Masked(i);
                       i.uiMaskCustomColor = {1, 0, 0, 0.5f};
                   }});
    EXPECT_EQ(c->uiMask, maskA);
    ExpectColor(c->uiMask->color(), {1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(c->uiMask->alpha(), 1);
    // maskA goes back behind maskB, so the next window must get maskB; last in, first out would
    // hand out maskA again.
    c->Close();
    auto d = Open({.name = "D", .assetName = "com_d", .declare = Masked});
    EXPECT_EQ(d->uiMask, maskB);
    ExpectColor(d->uiMask->color(), {0, 0, 0, 0.75f});
    EXPECT_FLOAT_EQ(d->uiMask->alpha(), 1);
    EXPECT_EQ(mgr->uiMaskPool.size(), 1u);
}

// Opacity has no say in hit testing: a mask of alpha 0 must still block the page beneath it.
TEST_F(UITest, AnInvisibleMaskStillTakesTheTaps) {
    auto page = Open({.name = "Page", .assetName = "com_buttons"});
    int clicks = 0;
    page->baseUI->GetChild("btn_top")->onClick.Add([&](toolkit::EventContext&) { ++clicks; });
    auto dialog = Open({.name = "Dialog", .declare = [](UIInfo& i) {
                            Masked(i);
                            i.uiMaskCustomColor = {0, 0, 0, 0};
                        }});
    // The path gives the place to tap; the result is whatever object took the tap there, here the
    // mask in front of the button.
    EXPECT_EQ(program->TapUI("Normal.com_buttons.btn_top"), dialog->uiMask.get());
    EXPECT_EQ(clicks, 0);
    dialog->Close();
    // With the mask gone the same tap reaches the button, which shows that the mask alone was in
    // the way before.
    EXPECT_EQ(program->TapUI("Normal.com_buttons.btn_top"), page->baseUI->GetChild("btn_top"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, AClosingMaskAsksTheControllerAndLosesItsHandlerInThePool) {
    ProbeCtrl closing(log, {.name = "Closing", .declare = [](UIInfo& i) {
                                Masked(i);
                                i.isNeedUIMaskCloseUIEvent = true;
                            }});
    closing.OpenUI({});
    // Copied before the tap, because the controller drops its window when it closes.
    const auto mask = closing.ui->uiMask;
    // Below the window's title text, where only the mask lies.
    EXPECT_EQ(toolkit::TapRouter::TapRoot({360, 900}), mask.get());
    // The controller's own pointer is cleared, so the tap went through the controller; a window
    // closed behind its back would have left the pointer set.
    EXPECT_EQ(closing.ui, nullptr);
    EXPECT_FALSE(mgr->IsExistUI("Closing"));
    ProbeCtrl plain(log, {.name = "Plain", .declare = Masked});
    plain.OpenUI({});
    // The same mask object comes back from the pool, now for a window that did not ask to be
    // closed by it.
    EXPECT_EQ(plain.ui->uiMask, mask);
    // The mask still takes the tap, but a handler left over from Closing would act on it; Plain
    // has to stay open.
    EXPECT_EQ(toolkit::TapRouter::TapRoot({360, 900}), mask.get());
    EXPECT_TRUE(mgr->IsExistUI("Plain"));
}

TEST_F(UITest, WindowsMoveWithinAndBetweenLayers) {
    auto a = Open({.name = "A"});
    auto b = Open({.name = "B", .assetName = "com_b"});
    auto again = Open({.name = "A", .assetName = "com_c"});
    // Names need not be unique: of two open windows called A, the lookup gives the one opened
    // first.
    EXPECT_EQ(mgr->GetDynamicUI("A"), a);
    toolkit::Window* normal = mgr->GetLayerWindow(UILayerType::Normal);
    EXPECT_EQ(normal->GetChildIndex(b->baseUI.get()), 1);
    // The window ends up at index 0 of its layer, the same index a mask has beneath its content,
    // and A moves up to 1.
    mgr->SetUILayerToTop(b, UILayerType::Normal);
    EXPECT_EQ(normal->GetChildIndex(b->baseUI.get()), 0);
    mgr->SetUILayer(a, UILayerType::System);
    EXPECT_EQ(a->baseUI->parent(), mgr->GetLayerWindow(UILayerType::System));
    // A null window must be accepted and change nothing.
    mgr->SetUILayer(nullptr, UILayerType::System);
    mgr->EnableEventSystem(false);
    ASSERT_NE(mgr->eventSystem.Get(), nullptr);
    EXPECT_FALSE(mgr->eventSystem->enabled());
    mgr->EnableEventSystem(true);
    EXPECT_TRUE(mgr->eventSystem->enabled());
}

// The shared pointers keep the objects alive after they leave their parent or the parent is
// disposed, so the tests can still ask them about their state.
struct Lifted {
    std::shared_ptr<ProbeUI> window;
    std::shared_ptr<toolkit::GComponent> holder;
    std::shared_ptr<toolkit::GObject> obj;
};

// Builds a holder with three children and picks the middle one: its index 1 differs from both
// ends, so putting it back at the front or at the end would be noticed.
Lifted MakeLifted(UIProgram& test) {
    Lifted l;
    l.window = test.Open({.name = "Holder"});
    l.holder = std::make_shared<toolkit::GComponent>();
    l.holder->SetXY(100, 200);
    l.holder->SetSize(300, 300);
    l.window->baseUI->AddChild(l.holder);
    for (const char* name : {"first", "obj", "last"}) {
        auto child = std::make_shared<toolkit::GComponent>();
        child->SetName(name);
        child->SetXY(10, 20);
        l.holder->AddChild(child);
    }
    // GetChild gives a plain pointer; the shared one is needed to hand the object to the manager
    // and to keep it while it changes parents.
    l.obj = l.holder->SharedChild(l.holder->GetChild("obj"));
    return l;
}

TEST_F(UITest, ALiftedObjectKeepsItsPlaceAndGoesBackToItsFirstParent) {
    Lifted l = MakeLifted(*this);
    mgr->SetGObjectLayer(UILayerType::Animation, {l.obj});
    toolkit::Window* animation = mgr->GetLayerWindow(UILayerType::Animation);
    EXPECT_EQ(l.obj->parent(), animation);
    // Holder (100, 200) plus child (10, 20) gives (110, 220) on the root, and that place must not
    // change with the parent.
    EXPECT_EQ(l.obj->LocalToRoot({0, 0}), engine::Vector2(110, 220));
    // A second lift must not overwrite the record: the way back leads to the holder, not to the
    // Animation layer.
    mgr->SetGObjectLayer(UILayerType::System, {l.obj});
    EXPECT_EQ(l.obj->parent(), mgr->GetLayerWindow(UILayerType::System));
    const UIParentInfo* info = mgr->GetGObjectParentInfo(l.obj.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->parent.lock(), l.holder);
    EXPECT_EQ(info->index, 1);

    // "first" was never lifted and has no record, so it is passed over while obj goes home.
    mgr->ResetGObjectLayer({l.obj, l.holder->SharedChild(l.holder->GetChild("first"))});
    EXPECT_EQ(l.obj->parent(), l.holder.get());
    EXPECT_EQ(l.holder->GetChildIndex(l.obj.get()), 1);
    // The position is local again: (10, 20) in the holder is the same spot as (110, 220) on the
    // root.
    EXPECT_EQ(l.obj->xy(), engine::Vector2(10, 20));
    EXPECT_EQ(mgr->GetGObjectParentInfo(l.obj.get()), nullptr);
    EXPECT_TRUE(mgr->tempGObjectParentDict.empty());
}

TEST_F(UITest, LiftRecordsOfDisposedObjectsAndGoneParentsDoNotLinger) {
    Lifted l = MakeLifted(*this);
    auto first = l.holder->SharedChild(l.holder->GetChild("first"));
    auto last = l.holder->SharedChild(l.holder->GetChild("last"));
    mgr->SetGObjectLayer(UILayerType::Animation, {first, l.obj});
    first->Dispose();
    mgr->SetGObjectLayer(UILayerType::Animation, {last});
    // Three objects were lifted, but the record of the disposed one is gone by now, which leaves
    // those of obj and last.
    EXPECT_EQ(mgr->tempGObjectParentDict.size(), 2u);

    // The parent lost a child, so the recorded index of "last" (2) no longer fits: it goes to the end.
    mgr->ResetGObjectLayer({last});
    EXPECT_EQ(last->parent(), l.holder.get());
    // The holder is empty at this point, with first disposed and obj still on the Animation layer,
    // so last becomes its sole child.
    EXPECT_EQ(l.holder->GetChildIndex(last.get()), 0);

    // The test still holds the holder, so the record's weak pointer does not expire; being
    // disposed must itself count as gone.
    l.holder->Dispose();
    mgr->ResetGObjectLayer({l.obj});
    EXPECT_TRUE(program->Logged("[UIMgr]ResetGObjectLayer: the first parent of obj is gone"));
    // With nowhere to return to, the object stays on the layer it was lifted to, and its record is
    // dropped all the same.
    EXPECT_EQ(l.obj->parent(), mgr->GetLayerWindow(UILayerType::Animation));
    EXPECT_TRUE(mgr->tempGObjectParentDict.empty());
}

}  // namespace
}  // namespace ui_test
