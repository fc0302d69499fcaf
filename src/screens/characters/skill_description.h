#pragma once

#include <string>

#include "proto/protoPB.pb.h"

/// What a skill does, as a Chinese line over an English one. Empty for a skill that the game doesn't have.
std::string DescribeSkill(const protoPB::PawnSkill& skill);
