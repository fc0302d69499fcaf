#pragma once

#include "engine/core/object.h"
#include "services/sound_manager.h"

/// Base of a panel that lies over the lobby until it is closed.
class Popup : public engine::Component {
public:
    virtual void OnClickClose() {
        PlayUiSound(ESound::Click);
        Self().SetActive(false);
    }
};
