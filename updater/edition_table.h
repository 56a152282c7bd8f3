#pragma once

#include <span>

#include "updater/edition_row.h"

// The editions of this deployment, in the order they are updated: the rows
// of data/updater/editions.txt with the sums of the shipped books before and
// after the update's book patch, worked out by the build.
std::span<const EditionRow> DeployedEditions();
