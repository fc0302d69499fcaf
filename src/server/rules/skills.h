#pragma once

#include "server/rules/arena.h"

namespace server {

/// Starts the character's skill. One that finds no cell or no rival does not start, and costs nothing.
void UseSkill(Arena& arena, Character& user, Direction facing);

/// Ends the character's running skill, if any, now.
void EndSkill(Arena& arena, Character& user);

/// Ends the skills whose time is up.
void StepSkills(Arena& arena);

/// The operation that shows the character's running skill. None without one.
std::optional<Frame> SkillStartFrame(const Arena& arena, const Character& user);

}  // namespace server
