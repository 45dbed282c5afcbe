/*
 * Start takes the sprite's half extents once and OnDrawGizmos reuses them, so a sprite swapped in
 * later is not measured again here.
 */
#include "services/components/Tan30SortingOrder2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

void Tan30SortingOrder2D::Start() {
    const auto* spriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Without a sprite renderer the half sizes keep their values, 0 by default, which shrinks the
    // line to a point.
    if (!spriteRenderer)
        return;
    const engine::Bounds bounds = spriteRenderer->bounds();
    m_spriteHalfWidth = bounds.extents().x;
    m_spriteHalfHeight = bounds.extents().y;
}

void Tan30SortingOrder2D::OnDrawGizmos() {
    const engine::Vector3 position = transform()->position();
    // With position.y 5, half height 2 and floor height 0.5 the line lies at 3.5.
    const float y = position.y - m_spriteHalfHeight + m_floorHeight;
    engine::Gizmos::color = engine::Color(1, 0, 1, 1);
    engine::Gizmos::DrawLine(engine::Vector3(position.x - m_spriteHalfWidth, y, position.z),
                             engine::Vector3(position.x + m_spriteHalfWidth, y, position.z));
}
