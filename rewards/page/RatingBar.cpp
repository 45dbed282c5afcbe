/*
 * Collects the children of starObj as stars and repaints them after SetRating or a click. Start
 * has to run before SetRating, which measures the rating against the collected stars.
 */
#include "rewards/page/RatingBar.h"

#include "framework/log/LogUtil.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Selectable.h"
#include "platform/engine/Color.h"

void RatingBar::Start() {
    engine::GameObject* row = starObj.Get();
    const int32_t count = row ? row->transform()->childCount() : 0;
    stars.assign(static_cast<size_t>(count), nullptr);
    // A bar starts full, so five stars mean a rating of 5. Nothing is painted here: the stars keep
    // their colours until the first Refresh.
    curRating = count;
    // Every star is recorded, so a bar that takes no clicks still paints its rating.
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* star = row->transform()->GetChild(i)->gameObject();
        stars[static_cast<size_t>(i)] = star;
        if (!isCanClick)
            continue;
        if (canvas::Button* button = star->GetComponent<canvas::Button>()) {
            // Each handler captures its own rating by value: the star at index 2 rates 3.
            button->onClick.AddListener([bar = engine::Ref<RatingBar>(this), rating = i + 1] {
                if (RatingBar* live = bar.Get()) {
                    live->curRating = rating;
                    live->Refresh();
                }
            });
        }
    }
}

void RatingBar::SetRating(int32_t rating) {
    const auto count = static_cast<int32_t>(stars.size());
    // With 5 stars, 4 is taken as it is, while 5 and 7 both end as 5 and are logged. A negative
    // rating is kept and paints no star white.
    if (rating < count) {
        curRating = rating;
    } else {
        curRating = count;
        LogUtil::Log("out of rating...");
    }
    Refresh();
}

void RatingBar::Refresh() {
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::GameObject* star = stars[i].Get();
        canvas::Graphic* paint = star ? star->GetComponent<canvas::Graphic>() : nullptr;
        if (paint)
            paint->SetColor(static_cast<int32_t>(i) < curRating ? engine::Color::white() : engine::Color::clear());
    }
}
