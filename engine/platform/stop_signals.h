#pragma once
// SIGINT and SIGTERM ask the app to end the way it always does: the handler
// only records the signal, and the loop that sees it finishes its frame and
// leaves through the normal exit. The same signal again ends the process at
// once, for a loop that no longer gets round to looking.

namespace engine {

// Installs the handlers. SDL's own must be switched off before SDL_Init
// (SDL_HINT_NO_SIGNAL_HANDLERS), or SDL would take the signals instead.
void catchStopSignals();

// The signal that asked the app to end, or 0.
int stopSignal();

}  // namespace engine
