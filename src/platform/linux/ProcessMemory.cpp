/*
 * Hands trimming to glibc's malloc_trim, keeping no spare heap top.
 */
#include "platform/linux/ProcessMemory.h"

#include <malloc.h>

namespace emberpot::ProcessMemory {

void returnFreed() { malloc_trim(0); }

}  // namespace emberpot::ProcessMemory
