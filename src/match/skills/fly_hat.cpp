/*
 * Moves the hat in timer steps towards wherever the target is now. When the toss has no further
 * position to give, the hat goes onto the target's head.
 */
#include "match/skills/fly_hat.h"

#include "match/characters/model_points.h"
#include "match/characters/role.h"

void FlyHat::Fly(engine::Object& target, float durTime) {
    targetTrans = target;
    toss = Toss(Self().Position(), target.Position());
    RepeatTimer("FlyAnime", 0, Toss::kStepInterval, [this] { FlyAnime(); });
    Self().Destroy(durTime);
}

void FlyHat::FlyAnime() {
    if (!targetTrans) {
        // The target has left the match.
        Self().Destroy();
    } else if (const auto position = toss.Step(targetTrans->Position())) {
        Self().SetPosition(*position);
    } else {
        // Without this the timer would go on calling FlyAnime after the landing.
        CancelTimer("FlyAnime");
        PutOnHead(Self(), *targetTrans->Require<Role>().defaultMesh);
    }
}
