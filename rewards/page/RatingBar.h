#pragma once
// A star rating bar: the children of starObj are the stars; the first curRating are painted white, the others
// fully transparent. With isCanClick a click on a star's button rates up to it.
#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

class RatingBar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> starObj;
    bool isCanClick = true;
    int32_t curRating = 5;
    std::vector<engine::Ref<engine::GameObject>> stars;

    // A rating below the number of stars is taken; any other gives every star and logs "out of rating...".
    void SetRating(int32_t rating);
    int32_t GetRating() const { return curRating; }

    void Start() override;

private:
    void Refresh();
};
