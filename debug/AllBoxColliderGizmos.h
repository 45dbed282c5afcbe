#pragma once
// An editor aid that draws every box collider; in the game it does nothing.
#include "platform/engine/Behaviour.h"

class AllBoxColliderGizmos : public engine::Behaviour {};
