#pragma once
// SDL's silent output, which the headless sound opens once and keeps open for the rest of the process.

// Closes it, and SDL's audio with it: for a test that is about to choose SDL's audio driver itself.
void ReleaseSilentOutput();
