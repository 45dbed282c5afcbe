#include "ui/extensions/FguiExtension.h"

#include "platform/engine/Transform.h"
#include "platform/toolkit/GRoot.h"
#include "services/camera/CameraMgr.h"
#include "ui/mgr/UIMgr.h"

namespace {

engine::Vector3 Flat(engine::Vector2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

engine::Vector3 FguiExtension::ToUIPos(const toolkit::GObject* obj, engine::Vector2 pos) {
    if (!obj || !obj->parent())
        return Flat(pos);
    return Flat(obj->parent()->LocalToRoot(pos));
}

engine::Vector3 FguiExtension::GetUIPos(const toolkit::GObject* obj) {
    if (!obj)
        return {};
    return ToUIPos(obj, obj->xy());
}

engine::Vector3 FguiExtension::FromUIPos(const toolkit::GObject* obj, engine::Vector2 uiPos) {
    if (!obj || !obj->parent())
        return Flat(uiPos);
    return Flat(obj->parent()->RootToLocal(uiPos));
}

void FguiExtension::SetUIPos(toolkit::GObject* obj, engine::Vector2 uiPos) {
    if (!obj)
        return;
    const engine::Vector3 p = FromUIPos(obj, uiPos);
    obj->SetXY(p.x, p.y);
}

engine::Vector3 FguiExtension::ToWorldPos(const toolkit::GObject* obj, engine::Vector2 pos) {
    return CameraMgr::Instance().UIPosToWorldPos(ToUIPos(obj, pos));
}

engine::Vector3 FguiExtension::GetWorldPos(const toolkit::GObject* obj) {
    if (!obj)
        return {};
    return ToWorldPos(obj, obj->xy());
}

engine::Vector3 FguiExtension::FromWorldPos(const toolkit::GObject* obj, engine::Vector3 worldPos) {
    return FromUIPos(obj, CameraMgr::Instance().WorldPosToUIPos(worldPos));
}

void FguiExtension::SetWorldPos(toolkit::GObject* obj, engine::Vector3 worldPos) {
    if (!obj)
        return;
    const engine::Vector3 p = FromWorldPos(obj, worldPos);
    obj->SetXY(p.x, p.y);
}

engine::Vector3 FguiExtension::GetUIPos(const engine::Transform* transform) {
    if (!transform)
        return {};
    return Flat(CameraMgr::Instance().WorldPosToUIPos(transform->position()));
}

void FguiExtension::SetUIPos(engine::Transform* transform, engine::Vector2 uiPos) {
    if (transform)
        transform->SetPosition(CameraMgr::Instance().UIPosToWorldPos(Flat(uiPos)));
}

engine::Vector2 FguiExtension::GetAnchor(const toolkit::GObject* obj) {
    if (obj && obj->pivotAsAnchor())
        return obj->pivot();
    return {0, 0};
}

engine::Rect FguiExtension::GetRect(const toolkit::GObject* obj) {
    if (!obj)
        return {};
    const float w = obj->actualWidth();
    const float h = obj->actualHeight();
    const engine::Vector2 anchor = GetAnchor(obj);
    float cx = (0.5f - anchor.x) * w;
    float cy = (0.5f - anchor.y) * h;
    if (obj->parent()) {
        const engine::Vector3 p = GetUIPos(obj);
        cx += p.x;
        cy += p.y;
    }
    return {cx - w / 2, cy - h / 2, w, h};
}

void FguiExtension::ClampPos(toolkit::GObject* obj, const toolkit::GObject* container) {
    if (!obj || !container)
        return;
    const engine::Rect r = GetRect(obj);
    const engine::Rect c = GetRect(container);
    engine::Vector3 p = GetUIPos(obj);
    if (r.x < c.x)
        p.x += c.x - r.x;
    if (r.x + r.width > c.x + c.width)
        p.x -= (r.x + r.width) - (c.x + c.width);
    if (r.y < c.y)
        p.y += c.y - r.y;
    if (r.y + r.height > c.y + c.height)
        p.y -= (r.y + r.height) - (c.y + c.height);
    SetUIPos(obj, {p.x, p.y});
}

std::shared_ptr<toolkit::GoWrapper> FguiExtension::WrapSelf(engine::GameObject* go) {
    if (!go)
        return std::make_shared<toolkit::GoWrapper>();
    engine::Transform* t = go->transform();
    t->SetLocalScale(t->localScale() * 100.0f);
    return std::make_shared<toolkit::GoWrapper>(go);
}

std::shared_ptr<toolkit::GGraph> FguiExtension::CreateHolder(engine::GameObject* go, UILayerType layer) {
    auto holder = std::make_shared<toolkit::GGraph>();
    holder->SetPivot(0.5f, 0.5f, true);
    if (toolkit::GRoot* root = toolkit::GRoot::inst())
        root->AddChild(holder);
    const engine::Vector3 worldPos = go ? go->transform()->position() : engine::Vector3{};
    holder->SetNativeObject(WrapSelf(go));
    if (UIMgr* mgr = UIMgr::Instance())
        mgr->SetGObjectLayer(layer, {holder});
    SetWorldPos(holder.get(), worldPos);
    return holder;
}

engine::GameObject* FguiExtension::Unwrap(const std::shared_ptr<toolkit::GGraph>& holder) {
    if (!holder)
        return nullptr;
    engine::GameObject* go = nullptr;
    if (const auto& wrapper = holder->displayObject()) {
        go = wrapper->wrapTarget();
        wrapper->SetWrapTarget(nullptr);
    }
    holder->Dispose();
    return go;
}
