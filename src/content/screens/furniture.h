#pragma once

#include "content/ui/widgets.h"
#include "screens/characters/stat_bars.h"
#include "screens/popup.h"

// The pieces that the lobby, its panels and the waiting room share.
namespace content {

inline constexpr LabelStyle kNoteStyle{.size = theme::kSmallSize, .color = theme::kMuted};

/// A frame of the reference size in the middle of the screen, so that one layout serves every window.
engine::Object& Stage(Parent canvas);

/// An icon and a title, from the left of `place`.
void Heading(Parent parent, const Place& place, std::string_view icon, const Words& words);

/// Advice that stays readable over the backdrop.
void Hint(Parent parent, const Place& place, std::string text);

/// An amount beside its icon, in a sunken pill.
ui::Text& Purse(Parent parent, std::string name, const Place& place, std::string_view icon);

/// A character's picture in front of a sunburst. Returns the picture.
ui::Image& Portrait(Parent parent, const Place& place);

/// Three labelled bars, which take up 272 by 96 pixels.
void AddStatBars(Parent parent, Vec2 anchor, Vec2 offset, StatBars& bars);

/// Adds a hidden object that masks the screen, for a panel's component and its Window().
engine::Object& PopupLayer(Parent canvas, std::string name);
/// The titled window of `popup`, with the button that closes it.
engine::Object& Window(Popup& popup, Vec2 size, std::string_view icon, const Words& title);

}  // namespace content
