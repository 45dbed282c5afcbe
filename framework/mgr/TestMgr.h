#pragma once
// A component manager with no steps of its own, for trying out code by hand; it is not registered.
#include "framework/mgr/BaseMonoMgr.h"

class TestMgr : public BaseMonoMgr<TestMgr> {};
