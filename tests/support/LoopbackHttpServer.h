#pragma once
// The loopback servers live with the development server, which the tests and the program share.
#include "tools/devserver/LoopbackHttpServer.h"
