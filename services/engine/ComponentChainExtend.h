/*
 * Wraps the transform's setters as static templates so that calls can be nested. T is deduced from
 * the argument, so a chain keeps the concrete component type and needs no cast at its end. The
 * innermost call runs first, which matters where one step depends on another, such as a local
 * position set before or after a change of parent. The component is dereferenced without a check,
 * so it must not be null.
 */
#pragma once
// Chainable placement of a component's transform: each operation returns the component it was given.
//   ComponentChainExtend::LocalScale(ComponentChainExtend::LocalPosition(camera, pos), 1.0f);
#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

class ComponentChainExtend {
public:
    template <typename T>
    static T* Position(T* component, engine::Vector3 position) {
        component->transform()->SetPosition(position);
        return component;
    }
    template <typename T>
    static T* LocalPosition(T* component, engine::Vector3 position) {
        component->transform()->SetLocalPosition(position);
        return component;
    }
    template <typename T>
    static T* LocalScale(T* component, engine::Vector3 scale) {
        component->transform()->SetLocalScale(scale);
        return component;
    }
    // Scales evenly on all three axes: 2 becomes (2, 2, 2). Overload resolution picks this one for
    // a plain number and the vector one for a Vector3.
    template <typename T>
    static T* LocalScale(T* component, float xyz) {
        component->transform()->SetLocalScale(engine::Vector3{xyz, xyz, xyz});
        return component;
    }
    template <typename T>
    static T* Rotation(T* component, const engine::Quaternion& rotation) {
        component->transform()->SetRotation(rotation);
        return component;
    }
    template <typename T>
    static T* LocalRotation(T* component, const engine::Quaternion& rotation) {
        component->transform()->SetLocalRotation(rotation);
        return component;
    }
    // Hands both values to the transform in one call, instead of nesting Position and Rotation.
    template <typename T>
    static T* DOSetPositionAndRotation(T* component, engine::Vector3 position, const engine::Quaternion& rotation) {
        component->transform()->SetPositionAndRotation(position, rotation);
        return component;
    }
    // worldPositionStays decides which placement survives the move: the world one when true, the
    // local one when false. Local values set by an inner call are therefore kept as set only with
    // false.
    template <typename T>
    static T* DOSetParent(T* component, engine::Transform* parent, bool worldPositionStays) {
        component->transform()->SetParent(parent, worldPositionStays);
        return component;
    }
    template <typename T>
    static T* DOSetAsFirstSibling(T* component) {
        component->transform()->SetAsFirstSibling();
        return component;
    }
    template <typename T>
    static T* DOSetAsLastSibling(T* component) {
        component->transform()->SetAsLastSibling();
        return component;
    }
    // The index is passed on unchecked; keeping it in range is up to the caller.
    template <typename T>
    static T* DOSetSiblingIndex(T* component, int32_t index) {
        component->transform()->SetSiblingIndex(index);
        return component;
    }
};
