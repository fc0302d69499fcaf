#pragma once

#include "content/messages/messages.h"
#include "content/sound/scene_sound.h"
#include "services/msg_box_manager.h"
#include "support/game_test.h"

/// The scene "Stage", which has the message-box manager and sound, and no link.
class ServicesTest : public GameTest {
protected:
    ServicesTest() {
        engine::RegisterScene("Stage", [](engine::Object& scene) {
            content::AddSoundManager(scene);
            content::AddMsgBoxManager(scene);
        });
        engine::RegisterScene("Bare", [](engine::Object&) {});
        OpenScene("Stage");
    }

    static MsgBoxManager& Manager() { return *MsgBoxManager::Instance(); }
};
