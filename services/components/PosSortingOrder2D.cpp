/*
 * Reads the sprite's bounds once at start and keeps half their width and height; a later change of
 * sprite or scale is not measured.
 */
#include "services/components/PosSortingOrder2D.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/GameObject.h"

void PosSortingOrder2D::Start() {
    spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Without a renderer both half sizes keep their values.
    if (const engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        const engine::Bounds bounds = renderer->bounds();
        m_spriteHalfWidth = bounds.extents().x;
        m_spriteHalfHeight = bounds.extents().y;
    }
}

void PosSortingOrder2D::ClearFloorHeight() {
    m_floorHeight = 0;
    LogUtil::Log("ClearFloorHeight");
}

void PosSortingOrder2D::DebugSortingOrder() {
    LogUtil::Log("DebugSortingOrder");
}
