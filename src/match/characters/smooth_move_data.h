#pragma once

#include "match/characters/direction.h"

/// One move report of another player.
struct MoveDataStruct {
    MoveDataStruct() = default;
    /// `x` and `y` are the world's x and z.
    MoveDataStruct(EDirection drt, float speed, float x, float y, float delay)
        : drt(drt), speed(speed), position(x, 0, y), delay(delay) {}

    EDirection drt = EDirection::Stop;
    float speed = 0;
    engine::Vec3 position{0};
    float delay = 0;
};

/// The newest report of another player, until the smoothing takes it.
class SmoothMoveData {
public:
    MoveDataStruct moveData;

    /// Replaces a report that has not been taken yet.
    void ResetData(EDirection drt, float speed, float x, float y) {
        moveData = {drt, speed, x, y, moveData.delay};
        IsNewData = true;
    }
    bool HasNewData() const { return IsNewData; }
    void SignOldData() { IsNewData = false; }

private:
    bool IsNewData = false;
};
