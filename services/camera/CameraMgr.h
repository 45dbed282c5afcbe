#pragma once
// The cameras: the orthographic game camera "MainCamera" at (100, 100, 0) and the UI toolkit's stage camera at
// (10000, 10000, 0), both under "[Camera]", which survives scene loads; on request an engine-UI camera and a
// free camera. It converts points between world, screen (pixels, y upwards) and the toolkit root's space
// (design units, y downwards), switches taps on world objects, and shakes and zooms the game camera.
#include <cstdint>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class CameraMgr : public BaseMgr<CameraMgr> {
public:
    engine::Ref<engine::GameObject> mainCameraGo;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> fguiCameraGo;
    engine::Ref<engine::Camera> fguiCamera;
    engine::Ref<engine::GameObject> uiCameraGo;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> otherCameraGo;
    engine::Ref<engine::Camera> otherCamera;
    bool isEnabledWorldRaycast = false;
    bool isInGamePlayShake = false;

    void Init() override;
    void Dispose() override;

    void InitCameraMgr();
    // Adds a camera that clears depth only, over black, with the given culling mask, clip planes -30 to 30.
    static engine::Camera* CreateCamera(engine::GameObject* go, int32_t cullingMask);
    void CreateMainCamera();
    void CreateFguiCamera();
    void CreateUICamera();
    engine::Camera* CreateOtherCamera(engine::Vector3 position, engine::Vector3 rotation);

    engine::Vector2 WorldPosToUIPos(engine::Vector3 worldPos) const;
    engine::Vector3 UIPosToWorldPos(engine::Vector3 uiPos) const;
    engine::Vector3 ScreenPosToWorldPos(engine::Vector3 screenPos) const;
    engine::Vector2 ScreenPosToWorldPosV2(engine::Vector3 screenPos) const;
    // Through uiCamera, which exists only after CreateUICamera; (0, 0, 0) before.
    engine::Vector3 UIPosToViewportPoint(engine::Vector3 worldPos) const;
    // Half the visible width and height in world units.
    static engine::Vector2 GetCameraScreenHalfSize(const engine::Camera* camera);
    // Whether the main camera shows the point; the camera argument is not consulted.
    bool IsPointInViewport(const engine::Camera* camera, engine::Vector3 worldPos) const;

    // Switches the main camera's 2D raycaster (adding it when missing) and posts WorldRaycast_EnableChange with
    // the state, on every call.
    void SetWorldRaycasterEnabled(bool enabled);
    // A 1 s shake of the game camera; nothing while one runs. The camera ends exactly where it was.
    void ShakeGamePlayCamera();
    void PanningFarGamePlayCamera();
    // Zooms the game camera back to 6.4 over 0.8 s (sine-in).
    void PanningNearGamePlayCamera();

private:
    engine::Ref<engine::GameObject> cameraGo;
};
