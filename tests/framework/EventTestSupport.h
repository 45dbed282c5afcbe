#pragma once
// An engine with an event system, an orthographic camera looking along +z from z = -10 with a 2D raycaster, and
// helpers that touch the screen over world points.
#include <string>

#include "MgrTestSupport.h"
#include "framework/event/EventUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"

namespace event_test {

class EventFixture : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* es = engine::GameObject::Create("EventSystem");
        system = es->AddComponent<engine::InputEventSystem>();
        es->AddComponent<engine::StandardInputModule>();
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        raycaster = EventUtil::Get2DRaycaster(camera);
    }

    // A square object at a world point with a 2D box collider of size 1.
    engine::GameObject* Block(const std::string& name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>();
        return go;
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    void Touch(engine::Vector3 world, engine::TouchPhase phase, int32_t finger = 0) {
        engine::Touch t;
        t.fingerId = finger;
        t.position = ScreenOf(world);
        t.phase = phase;
        engine::Input::InjectTouch(t);
    }

    // A press and a release over the point, delivered in the next frame.
    void Tap(engine::Vector3 world) {
        Touch(world, engine::TouchPhase::Began);
        Touch(world, engine::TouchPhase::Ended);
        Tick(kFrame);
    }

    static constexpr float kFrame = 0.25f;
    engine::InputEventSystem* system = nullptr;
    engine::Camera* camera = nullptr;
    engine::Physics2DRaycaster* raycaster = nullptr;
};

}  // namespace event_test
