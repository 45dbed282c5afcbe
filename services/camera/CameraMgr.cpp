/*
 * Builds the cameras under one persistent root object and offers coordinate conversion and effects
 * on them. A camera made here is configured by CreateCamera, hung under a placement object by
 * PlaceUnder, remembered in a Ref, and fitted to the screen by Adapt. The later operations fetch
 * the camera from its Ref on each call and do nothing, or return a default value, when it is
 * empty.
 */
#include "services/camera/CameraMgr.h"

#include <any>

#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/event/EventUtil.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/GRoot.h"
#include "platform/tween/Shortcuts.h"
#include "services/camera/CameraAdaptive.h"
#include "services/camera/CameraConst.h"
#include "services/camera/ScreenConst.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/LayerMaskConst.h"
#include "services/engine/PersistentObjectUtil.h"

void CameraMgr::Init() {
    BaseMgr<CameraMgr>::Init();
    // Must precede the two calls below, because both hang their cameras under the root stored in
    // cameraGo.
    InitCameraMgr();
    CreateMainCamera();
    CreateFguiCamera();
}

void CameraMgr::Dispose() {
    BaseMgr<CameraMgr>::Dispose();
    if (engine::GameObject* go = cameraGo.Get())
        EngineUtil::Destroy(go);
    cameraGo = nullptr;
}

void CameraMgr::InitCameraMgr() {
    engine::GameObject* go = engine::GameObject::Create(AppObjConst::CameraGoName);
    cameraGo = go;
    // The root is also published here for code that does not go through CameraMgr.
    AppObjConst::CameraGo = go;
    PersistentObjectUtil::SetDontDestroyOnLoad(go);
}

// Holds the settings common to all cameras made here; callers override what differs afterwards,
// such as depth or clear flags.
engine::Camera* CameraMgr::CreateCamera(engine::GameObject* go, int32_t cullingMask) {
    engine::Camera* camera = go->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->backgroundColor = engine::Color::black();
    camera->cullingMask = cullingMask;
    // A negative near plane lets an orthographic camera standing at z 0 show objects on both sides
    // of it.
    camera->nearClipPlane = -30;
    camera->farClipPlane = 30;
    camera->rect = {0, 0, 1, 1};
    camera->depth = 0;
    camera->renderingPath = engine::RenderingPath::UsePlayerSettings;
    camera->useOcclusionCulling = false;
    camera->allowHDR = false;
    camera->allowMSAA = false;
    return camera;
}

namespace {

// A placement object under "[Camera]" at a world position, holding the camera object at its local position.
engine::GameObject* PlaceUnder(engine::GameObject* root, const char* name, engine::Vector3 position,
                               engine::GameObject* cameraObject) {
    engine::GameObject* pos = engine::GameObject::Create(name, root);
    pos->transform()->SetPosition(position);
    // With false the local position is kept, so "MainCamera", made at local (0, 0, 0), ends up at
    // (100, 100, 0). The camera's local position is thereby free for effects such as the shake.
    cameraObject->transform()->SetParent(pos->transform(), false);
    return pos;
}

// The camera must already be on `go`, since DoAdaptive looks it up there, and both fields must be
// set first, since DoAdaptive applies them at once.
void Adapt(engine::GameObject* go, bool orthographic, float size) {
    auto* adaptive = go->AddComponent<CameraAdaptive>();
    adaptive->isOrthographic = orthographic;
    adaptive->orthographicSize = size;
    adaptive->DoAdaptive();
}

}  // namespace

void CameraMgr::CreateMainCamera() {
    engine::GameObject* go = engine::GameObject::Create("MainCamera");
    go->SetTag("MainCamera");
    go->SetLayer(LayerMaskConst::Default);
    go->transform()->SetLocalPosition({0, 0, 0});
    engine::Camera* camera = CreateCamera(go, engine::LayerMask::GetMask({"Default"}));
    // Replaces the depth-only clearing from CreateCamera: this camera has the lowest depth, so it
    // has to paint the background the others draw over.
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black();
    PlaceUnder(cameraGo.Get(), "MainCameraPos", CameraConst::MainCameraPos, go);
    mainCameraGo = go;
    mainCamera = camera;
    Adapt(go, true, ScreenConst::OrthographicSize_1280H);
}

// Adopts the toolkit's own stage camera instead of making one: only its depth and parent change,
// and CameraAdaptive is not attached. Without a stage camera both fgui Refs stay empty.
void CameraMgr::CreateFguiCamera() {
    engine::Camera* camera = toolkit::GRoot::inst()->stageCamera();
    if (!camera)
        return;
    camera->depth = CameraConst::UICameraDepth;
    fguiCamera = camera;
    fguiCameraGo = camera->gameObject();
    PlaceUnder(cameraGo.Get(), "UICameraPos", CameraConst::UICameraPos, camera->gameObject());
}

// Not part of Init, so it has to be called before uiCamera is used. The camera gets the same depth
// and position as the stage camera.
void CameraMgr::CreateUICamera() {
    engine::GameObject* go = engine::GameObject::Create("UICamera");
    go->transform()->SetLocalPosition({0, 0, 0});
    engine::Camera* camera = CreateCamera(go, engine::LayerMask::GetMask({"UI"}));
    camera->depth = CameraConst::UICameraDepth;
    PlaceUnder(cameraGo.Get(), "UICameraPos", CameraConst::UICameraPos, go);
    uiCameraGo = go;
    uiCamera = camera;
    Adapt(go, true, ScreenConst::OrthographicSize_1280H);
}

// Each call adds a further camera, while otherCamera refers only to the newest; a caller that
// needs an earlier one has to keep the returned pointer.
engine::Camera* CameraMgr::CreateOtherCamera(engine::Vector3 position, engine::Vector3 rotation) {
    engine::GameObject* go = engine::GameObject::Create("OtherCamera");
    go->SetLayer(LayerMaskConst::Default);
    engine::Camera* camera = CreateCamera(go, engine::LayerMask::GetMask({"Default"}));
    engine::GameObject* pos = PlaceUnder(cameraGo.Get(), "OtherCameraPos", position, go);
    // The rotation goes on the placement object, so the camera's own local rotation is untouched.
    pos->transform()->SetLocalEulerAngles(rotation);
    otherCameraGo = go;
    otherCamera = camera;
    // A perspective camera takes its field of view from Get3DFOV, so the size of 0 is not used.
    Adapt(go, false, 0);
    return camera;
}

engine::Vector2 CameraMgr::WorldPosToUIPos(engine::Vector3 worldPos) const {
    engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return {};
    engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    // Screen y counts from the bottom and the toolkit's from the top: on a 1280-pixel-high screen,
    // 1000 becomes 280.
    screen.y = static_cast<float>(engine::Screen::height()) - screen.y;
    return toolkit::GRoot::inst()->ScreenToRoot({screen.x, screen.y});
}

// The reverse of WorldPosToUIPos, with the same steps in opposite order. The z of `uiPos` is
// ignored and a depth of 0 is passed to the camera.
engine::Vector3 CameraMgr::UIPosToWorldPos(engine::Vector3 uiPos) const {
    engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return {};
    engine::Vector2 screen = toolkit::GRoot::inst()->RootToScreen({uiPos.x, uiPos.y});
    screen.y = static_cast<float>(engine::Screen::height()) - screen.y;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

engine::Vector3 CameraMgr::ScreenPosToWorldPos(engine::Vector3 screenPos) const {
    engine::Camera* camera = mainCamera.Get();
    return camera ? camera->ScreenToWorldPoint(screenPos) : engine::Vector3{};
}

engine::Vector2 CameraMgr::ScreenPosToWorldPosV2(engine::Vector3 screenPos) const {
    const engine::Vector3 world = ScreenPosToWorldPos(screenPos);
    return {world.x, world.y};
}

// Despite the name, the point is taken as a world position seen by uiCamera, not as toolkit root
// units.
engine::Vector3 CameraMgr::UIPosToViewportPoint(engine::Vector3 worldPos) const {
    engine::Camera* camera = uiCamera.Get();
    return camera ? camera->WorldToViewportPoint(worldPos) : engine::Vector3{};
}

engine::Vector2 CameraMgr::GetCameraScreenHalfSize(const engine::Camera* camera) {
    if (!camera)
        return {};
    // The orthographic size is already half the height, so only the width needs the aspect: 6.4 at
    // 0.5625 gives (3.6, 6.4).
    return {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
}

bool CameraMgr::IsPointInViewport(const engine::Camera*, engine::Vector3 worldPos) const {
    engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(worldPos);
    // Points exactly on the border count as visible, and depth is not tested.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void CameraMgr::SetWorldRaycasterEnabled(bool enabled) {
    // Stored before the dispatch, so a listener reading the field sees the new state. The state is
    // recorded and posted even without a main camera.
    isEnabledWorldRaycast = enabled;
    if (engine::Camera* camera = mainCamera.Get())
        EventUtil::Set2DRaycasterEnabled(camera, enabled);
    AppDispatcher::Instance().Dispatch(AppMsg::WorldRaycast_EnableChange, std::any(enabled));
}

void CameraMgr::ShakeGamePlayCamera() {
    engine::Camera* camera = mainCamera.Get();
    // A second shake begun midway would record a displaced position as its start and leave the
    // camera there.
    if (isInGamePlayShake || !camera)
        return;
    isInGamePlayShake = true;
    // The callback runs a second later, when the transform may be gone, so it holds a Ref and
    // checks it rather than keeping a raw pointer. It also captures `this`, so the manager must
    // outlive the tween.
    engine::Ref<engine::Transform> transform(camera->transform());
    const engine::Vector3 start = camera->transform()->localPosition();
    tween::ShakeOptions options;
    options.strength = 0.2f;
    options.vibrato = 100;
    options.randomness = 90;
    options.snapping = false;
    options.fadeOut = true;
    auto shake = tween::DOShakePosition(camera->transform(), 1, options);
    shake->OnComplete([this, transform, start] {
        isInGamePlayShake = false;
        if (engine::Transform* t = transform.Get())
            t->SetLocalPosition(start);
    });
}

void CameraMgr::PanningFarGamePlayCamera() {
    // Takes effect at once, while PanningNearGamePlayCamera animates to the same size from
    // whatever size the camera has.
    if (engine::Camera* camera = mainCamera.Get())
        camera->orthographicSize = ScreenConst::OrthographicSize_1280H;
}

void CameraMgr::PanningNearGamePlayCamera() {
    if (engine::Camera* camera = mainCamera.Get())
        tween::DOOrthoSize(camera, ScreenConst::OrthographicSize_1280H, 0.8f)->SetEase(tween::Ease::InSine);
}
