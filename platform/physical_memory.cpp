/*
 * Multiplies page count by page size for the total.
 */
#include "platform/physical_memory.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

int PhysicalMemoryMb() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened first so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes give 8192.
  const long long mb = (static_cast<long long>(pages) * pageSize) >> 20;
  return static_cast<int>(std::min<long long>(mb, INT_MAX));
}
