#pragma once
// The video networks hand their events to the main loop through the one
// queue the HTTP answers use too.
#include "platform/MainLoopQueue.h"
