#pragma once

#include "engine/core/object.h"

/// Base of a panel that lies over the lobby until it is closed.
class Popup : public engine::Component {
public:
    virtual void OnClickClose() { Self().SetActive(false); }
};
