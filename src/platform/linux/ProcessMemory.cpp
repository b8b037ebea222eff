/*
 * Trims freed memory and limits malloc to a single arena.
 */
#include "platform/linux/ProcessMemory.h"

#include <malloc.h>

namespace emberpot::ProcessMemory {

void returnFreed() { malloc_trim(0); }

void shareOneHeap() { mallopt(M_ARENA_MAX, 1); }

}  // namespace emberpot::ProcessMemory
