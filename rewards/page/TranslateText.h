#pragma once
// A page text given by its translation key: when it starts, the text mesh (else the plain text) on its object
// shows the key's translation (TranslatorTools), so templates carry keys rather than English texts.
#include <string>

#include "platform/engine/Behaviour.h"

class TranslateText : public engine::Behaviour {
public:
    std::string key;

    // An object with neither text kind, or an empty key, is logged and keeps what it shows.
    void Start() override;
};
