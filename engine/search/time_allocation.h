#pragma once

// The search's clock and its node counter. Process-wide: one search at a time,
// on the engine thread.

// Counts search nodes (every root, node and quiescence call); the driver sets
// it to 0 at the start of every search. Generators also use it to stamp
// duplicate filters that must not outlive one node.
extern int NodeCount;
