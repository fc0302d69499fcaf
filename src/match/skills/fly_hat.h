#pragma once

#include "engine/core/object.h"
#include "match/effects/toss.h"

/// The thrown hat, which homes in on a character and stays on its head.
class FlyHat : public engine::Component {
public:
    /// The hat is gone after `durTime` seconds, wherever it is by then.
    void Fly(engine::Object& target, float durTime);

private:
    void FlyAnime();

    Toss toss;
    engine::Ref<engine::Object> targetTrans;
};
