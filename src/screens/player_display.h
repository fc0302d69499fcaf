#pragma once

#include <string>

#include "engine/ui/image.h"
#include "proto/protoPB.pb.h"

/// A character that the table doesn't list leaves `image` blank.
void ShowPortrait(engine::ui::Image& image, protoPB::ERoleType type);

/// The title that `points` earn, with its prefix.
std::string RankText(int points);
