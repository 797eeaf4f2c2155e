#include "interrupt_cleanup.h"

// Not watched on Windows: a save ended by Ctrl+C leaves its temporary file beside the target, which
// stays intact.
int WatchTemporaryFile(const std::filesystem::path &)
{
    return -1;
}

void UnwatchTemporaryFile(int) { }
