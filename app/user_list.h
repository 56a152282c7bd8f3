#pragma once

// The user list as the store keeps it, and the rules for a user's name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_store.h"

// "UsersList": every name preceded by the separator "\@\".
std::string JoinUsersList(const std::vector<std::string>& users);
// The names after each separator, up to the next one or the end; text before
// the first separator is ignored, an empty name kept.
std::vector<std::string> SplitUsersList(std::string_view text);

// Why a name cannot be given to a new or renamed user (the message for the
// user), or nothing when it can: it must not be empty, nor be in the list
// already (exactly, byte for byte), nor hold a backslash or a control
// character, which would break the user list or the name of its section.
std::optional<std::string> UserNameProblem(std::string_view name, const std::vector<std::string>& users);

// The section of a user's data: "User" and the name, "(null)" for none.
SectionPath UserSection(std::string_view name);
