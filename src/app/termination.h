#pragma once

// A request to end the program after the current event: the main loop is left
// without the close question and without writing any window's settings.
void RequestTermination();
bool TerminationRequested();
// For tests that start the program more than once.
void ResetTermination();
