#pragma once

#include <optional>
#include <utility>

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

/// Another player's report that has arrived and has not been taken yet.
class SmoothMoveData {
public:
    /// Replaces a report that has not been taken yet.
    void ResetData(EDirection drt, float speed, float x, float y) { waiting.emplace(drt, speed, x, y, 0); }
    bool HasNewData() const { return waiting.has_value(); }
    /// Drops the waiting report.
    void SignOldData() { waiting.reset(); }
    /// The waiting report, which is then no longer waiting.
    std::optional<MoveDataStruct> TakeNewData() { return std::exchange(waiting, std::nullopt); }

private:
    std::optional<MoveDataStruct> waiting;
};
