#pragma once

namespace px {

// Lets the windows run during a long job on the window thread. Cheap to call
// per record: it pumps at most every 20 ms.
void PumpMessages();
// Pumps now, whatever the clock says.
void PumpMessagesNow();

}  // namespace px

namespace px {

// Waits x/100000 of a day (0.6 is about half a second) asleep, without
// processing messages.
void Pause(double x);
// Waits the same, while the windows keep painting and their timers run;
// the user's input waits until the pause is over.
void PauseDrawing(double x);
// Tests shorten every pause by this factor (1 in the programs).
void SetPauseScale(double factor);

}  // namespace px
