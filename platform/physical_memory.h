#pragma once

// The machine's physical memory in whole megabytes; 0 when it cannot be told.
int PhysicalMemoryMb();
