#pragma once

namespace emberpot::ProcessMemory {

// Gives the memory the process has freed back to the system: the allocator otherwise keeps
// the pages of a big batch's many small pieces for good. Safe on any thread; it may take some
// milliseconds, so not on the main thread.
void returnFreed();

// Lets every thread allocate from one heap. By default each thread that allocates gets a heap
// of its own, and what one stage of a batch frees (the bus thread's copy of a hand-over, say)
// cannot serve the next stage on another thread, so the peaks of all of them add up. To be
// called first thing in main(), before any thread starts.
void shareOneHeap();

}  // namespace emberpot::ProcessMemory
