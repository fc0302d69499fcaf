#pragma once

#include <optional>

#include "proto/protoPB.pb.h"

class Pawn;

/// A pawn's timed buff, one at a time. Its start and end values are both added to a field of the pawn; the
/// server says when it ends. A type that the prop table lacks changes nothing.
class BufferComponent {
public:
    explicit BufferComponent(Pawn& pawn) : ownerRole(pawn) {}

    /// Ends the current buff first.
    void SetBuffer(protoPB::EPropType pType);
    /// Applies the end value of `pType`, whichever buff is current. Nothing when none is.
    void BufferDone(protoPB::EPropType pType);

    void SetCurBuffer(const protoPB::SkillJsonStruct& row);
    /// Forgets the current buff without undoing it.
    void ResetCurBuffer();
    void DoBufferEffect(const protoPB::SkillJsonStruct& row, int value);

    /// 1 on entering a stealth zone and -1 on leaving it. Stealth has no effect on a pawn.
    void Stealth(int /*value*/) {}

private:
    /// The pawn owns this component, and so outlives it.
    Pawn& ownerRole;
    protoPB::ERoleField effectField = protoPB::RfNone;
    std::optional<protoPB::SkillJsonStruct> curBufferSkill;
};
