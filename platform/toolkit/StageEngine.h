#pragma once
// The stage's input component on the "Stage" object: while it is enabled (and its object active) the toolkit
// takes taps, Stage::touchEnabled reads true; disabling it switches the toolkit's input off, so taps go on to the
// engine (the pages of the canvas layer) without any toolkit object taking them. When the stage goes, its switch
// goes back on for the stage made next.
#include "platform/engine/Behaviour.h"

namespace toolkit {

class StageEngine : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace toolkit
