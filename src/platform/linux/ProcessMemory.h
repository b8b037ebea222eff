#pragma once

namespace emberpot::ProcessMemory {

// Gives the memory the process has freed back to the system: the allocator otherwise keeps
// the pages of a big batch's many small pieces for good. Safe on any thread; it may take some
// milliseconds, so not on the main thread.
void returnFreed();

}  // namespace emberpot::ProcessMemory
