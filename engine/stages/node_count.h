#pragma once

// Counts search nodes (every root, node and quiescence call); the driver sets
// it to 0 at the start of every search. Generators also use it to stamp
// duplicate filters that must not outlive one node.
extern int NodeCount;
