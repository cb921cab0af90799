#pragma once
// The real message boxes, beep and restore of the message layer
// (platform/messages.h). Each program installs them at start-up, before its
// first window; the test entry does too, for the tests that answer a real box.

namespace px {

void InstallMessageBoxes();

}  // namespace px
