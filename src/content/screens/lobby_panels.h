#pragma once

#include "content/ui/widgets.h"

class SelectRolePanel;
class UIPlayerInfoPanel;

// The panels that open over the lobby. Each starts hidden.
namespace content {

engine::Object& CreateRoomPanel(Parent canvas);
engine::Object& ProfilePanel(Parent canvas);
engine::Object& BindAccountPanel(Parent canvas);
SelectRolePanel& CharacterScreen(Parent canvas, UIPlayerInfoPanel& playerPanel);
engine::Object& GemPanel(Parent canvas, SelectRolePanel& characters);

void BuildBagItem(engine::Object& object);

}  // namespace content
