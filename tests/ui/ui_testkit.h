#pragma once
// What the window kit's tests share (the message-box answerer lives in tests/support).

#include "scripted_messages.h"
