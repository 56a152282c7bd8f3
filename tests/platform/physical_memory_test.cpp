/*
 * Compares PhysicalMemoryMb with the kernel's MemTotal, converted from kB, allowing about 2
 * percent plus 1 MB.
 */
#include "platform/physical_memory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(PhysicalMemory, IsWhatTheKernelReports) {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  long long kb = 0;
  meminfo >> label >> kb;
  ASSERT_EQ(label, "MemTotal:");
  EXPECT_NEAR(PhysicalMemoryMb(), kb / 1024, 1 + kb / 1024 / 50);
}
