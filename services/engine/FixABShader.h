#pragma once
// A marker component of asset-bundle objects; it carries nothing and does nothing.
#include "platform/engine/Behaviour.h"

class FixABShader : public engine::Behaviour {};
