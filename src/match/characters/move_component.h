#pragma once

#include <variant>

#include "engine/physics/collider.h"
#include "match/characters/smooth_move_data.h"

class Role;

/// Walks a character. The local one moves at once and reports to the server; any other walks on from its
/// player's last report. Both take the same steps, so a copy ends up where its original did.
class MoveComponent : public engine::Component {
public:
    /// Seconds between reports while walking straight.
    static constexpr float moveSyncRate = 0.1f;

    /// Finite, and not below zero.
    static bool IsSpeed(float value);

    void InitMoveComponent(Role& owner, float startSpeed);

    /// Cells per second.
    float MoveSpeed() const { return speed; }
    /// Ignored while the character wears a hat, and for a value that is no speed.
    void SetSpeed(float newSpeed);
    /// Counts with a hat too.
    void AddSpeed(float val) { speed += val; }

    void LocalMove(EDirection drt);
    void SendMoveData(EDirection drt);

    // Another player's character, the copy, is in one mode at a time (Copy, below), which only ChangeCopy
    // changes. These calls and the copy's own steps tell it what happened.

    /// `x` and `y` are the reported world x and z. The report waits for ProxyMoveUpdate, and replaces one
    /// that is still waiting; only its speed counts at once.
    void PushProxyMoveAction(EDirection drt, float reportedSpeed, float x, float y);
    /// Takes the waiting report, if there is one. A stop glides. A walk that turns the copy, finds it held
    /// up, more than a little way off or still gliding catches up; else the copy walks on, and a catch-up
    /// under way keeps its destination.
    void ProxyMoveUpdate();
    /// The player is known to have reached that cell, so a bomb there must not hold a walking copy back: it
    /// catches up to the cell.
    void CatchUpWithCell(int gID);
    /// Puts the character somewhere else, where no earlier place may pull it back to: a catch-up becomes a
    /// walk, which goes on, and a glide ends. A report still waiting is older than the jump and would pull
    /// the copy back, so the caller takes or drops it first.
    void JumpTo(engine::Vec3 position);
    /// Stands still, with the waiting report dropped, until the next report or the next local step.
    void Halt();
    /// The local character has asked for a skill, which the server may answer with a jump.
    void AwaitAnswer() { reportedSinceRequest = false; }
    /// Reports that crossed the answer on the wire name the place before the jump. This sends a newer one.
    void CorrectCrossedReports();

    /// Where a step of `length` would end, obstacles aside.
    engine::Vec3 MoveResByDirection(EDirection drt, float length) const;
    /// The same, but a step that draws level with `targetPoint` arrives, and ends in line with it.
    engine::Vec3 MoveResByDirection(EDirection drt, float length, engine::Vec3 targetPoint,
                                    bool& isArrived) const;

    /// The glide to where a player stopped. Anything that changes the mode, another glide included, ends it.
    engine::Routine SmoothMove(MoveDataStruct moveData);
    void AdjustPosition(float x, float y, float delay);

    /// A jump that follows half a second after its effect.
    void Flash(engine::Vec3 pos);
    engine::Routine FlashToPoint(engine::Vec3 pos);

private:
    // What the copy does between reports.
    struct Standing {};
    /// On in the reported direction, at the reported speed.
    struct Walking {};
    /// Along the reported direction until level with `destination`, then in line with it, then walking.
    struct CatchingUp {
        engine::Vec3 destination;
    };
    /// Straight to where its player stopped, in a fifth of a second; then standing. Of the glides that have
    /// begun, only the one with this number goes on.
    struct Gliding {
        unsigned number;
    };
    using Copy = std::variant<Standing, Walking, CatchingUp, Gliding>;

    /// What can happen to the copy.
    enum class CopyEvent {
        /// Its player stopped. It stands until the glide to where they did begins.
        StopReport,
        GlideBegins,
        GlideEnds,
        /// Its player walks, in line with the copy.
        WalkReport,
        /// Its player walks, and the copy has turned, is held up or is far off: it catches up to `place`.
        StrayReport,
        /// A catch-up reached its destination.
        Arrived,
        /// Its player has reached `place`, which lies ahead of the copy.
        CellAhead,
        Jumped,
        Halted,
    };

    void Update() override;

    void LocalStep();
    void ReportWalk();
    /// Every change of the copy's mode.
    void ChangeCopy(CopyEvent event, engine::Vec3 place = engine::Vec3(0));
    template <class Mode>
    bool CopyIs() const {
        return std::holds_alternative<Mode>(copy);
    }
    bool GlideGoesOn(unsigned number) const;
    void ProxyStep();
    void CatchUpStep(float length);
    /// Walks up to `length` the way that the character faces, as far as there is room.
    void Advance(float length);
    void KeepOffWalls(float length);

    float moveRatePassed = 0;
    engine::Ref<Role> role;
    engine::Ref<engine::Object> roleTransform;
    float speed = 0;
    SmoothMoveData smoothMoveData;
    /// The speed of the player's newest report, taken or not: a walking copy keeps to it from the frame in
    /// which the report arrives.
    float reportedPace = 0;
    /// Where the last report of a walk was sent from.
    engine::Vec3 prePosition{0};
    EDirection lastDirection = EDirection::Stop;
    engine::Ref<engine::RigidBody> rigidbody;
    /// Whether a report of being blocked, or of stopping, is still due.
    bool bFirstCollide = true;
    bool bFirstStop = true;
    bool reportedSinceRequest = false;

    Copy copy;
    unsigned glidesBegun = 0;
};
