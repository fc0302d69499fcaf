/*
 * Runs the characters' skills. KindOf maps the skill name in a character's pawn to a shared
 * SkillKind, whose Start, End and Effect hold what differs between skills. UseSkill checks the
 * conditions, starts the skill and stores a RunningSkill in user.skill. EndSkill takes it out
 * again, undoes the change and announces the end, called by StepSkills when time is up or by other
 * rules earlier.
 */
#include "server/rules/skills.h"

#include <string_view>

#include "server/rules/moves.h"

namespace server {
namespace {

// Null if no rival is alive. Of two equally near, the strict comparison keeps the first in the
// map's order. The pointer leads into arena.characters, so it lasts only while that character
// stays in the match.
Character* NearestRival(Arena& arena, const Character& user) {
    const auto distanceTo = [&](const Character& other) {
        return Distance(arena.PositionOf(user), arena.PositionOf(other));
    };
    Character* nearest = nullptr;
    for (auto& [id, other] : arena.characters) {
        if (other.Team() == user.Team() || !other.IsAlive()) continue;
        if (!nearest || distanceTo(other) < distanceTo(*nearest)) nearest = &other;
    }
    return nearest;
}

bool IsStoodOn(const Arena& arena, Cell cell, const Character* except = nullptr) {
    return std::any_of(arena.characters.begin(), arena.characters.end(), [&](const auto& entry) {
        const Character& other = entry.second;
        // A trapped character still blocks its cell, a dead one does not. `except` is compared by
        // address, so it must be the arena's own character and not a copy.
        return &other != except && other.life != Life::Dead && arena.CellOf(other) == cell;
    });
}

/// Where a jump may land: free floor where nobody but the jumper stands.
bool IsLanding(const Arena& arena, const Character& user, std::optional<Cell> cell) {
    // An empty `cell` means there was no such cell on the map. It is tested first because the
    // other checks dereference it.
    return cell && arena.IsFree(*cell) && !IsStoodOn(arena, *cell, &user);
}

/// What one kind of skill does. The defaults suit a skill that only lasts a while.
class SkillKind {
public:
    virtual ~SkillKind() = default;

    /// Changes the arena and notes in `skill` what End needs. False if the skill cannot be used here.
    virtual bool Start(Arena&, Character&, RunningSkill&) const { return true; }
    // Runs after user.skill has been cleared, so whatever it needs must come from `skill`.
    virtual void End(Arena&, const Character&, const RunningSkill&) const {}
    /// The encoded effect message: the start's while `user.skill` is set, and after that the end's.
    virtual std::string Effect(const Arena& arena, const Character& user,
                               const RunningSkill& skill) const = 0;
};

// Start and End have nothing to do here. Effect sends Speed() as it stands at the call, so
// user.skill must be set or cleared before the message is built.
class Sprint : public SkillKind {
    std::string Effect(const Arena&, const Character& user, const RunningSkill&) const override {
        protoPB::SkillPropertyEffect effect;
        effect.set_property(protoPB::EPSpeed);
        effect.set_value(user.Speed());
        return effect.SerializeAsString();
    }
};

class ChangeState : public SkillKind {
    std::string Effect(const Arena&, const Character& user, const RunningSkill&) const override {
        protoPB::SkillStateEffect effect;
        // Set means that the skill is starting or running, so the state is entered. EndSkill has
        // emptied it by the time it asks, so the same state is then left.
        if (user.skill) {
            effect.set_tostate(user.pawn.skill().exstate());
        } else {
            effect.set_fromstate(user.pawn.skill().exstate());
        }
        return effect.SerializeAsString();
    }
};

// Subclasses only choose the cell. Without one, Start fails before it has changed anything.
class Jump : public SkillKind {
    virtual std::optional<Cell> Destination(Arena& arena, const Character& user, Direction facing) const = 0;

    bool Start(Arena& arena, Character& user, RunningSkill& skill) const override {
        const auto cell = Destination(arena, user, skill.direction);
        if (!cell) return false;
        // Kept because Effect may be asked long after the jump, for a later start frame or for the
        // end message. Both name the landing cell, wherever the user has walked since.
        skill.cell = *cell;
        // Place first sends the latest of the user's waiting moves, so the others get them before
        // the jump. Passing the heading on lets a walking user count as still walking, where the
        // default would have it stand.
        Place(arena, user, *cell, user.heading);
        return true;
    }

    std::string Effect(const Arena&, const Character&, const RunningSkill& skill) const override {
        protoPB::SkillNewPosEffect effect;
        effect.set_gid(skill.cell);
        return effect.SerializeAsString();
    }
};

/// Over anything, to the farthest landing in range.
class Flash : public Jump {
    std::optional<Cell> Destination(Arena& arena, const Character& user, Direction facing) const override {
        if (facing == Direction::Stop) return std::nullopt;
        // From far to near, looking at the landing cell alone. With a length of 3, a crate 3 cells
        // ahead and free floor at 2, it lands at 2, whatever is on cell 1. A length of 0 finds
        // nothing.
        for (int steps = user.pawn.skill().length(); steps > 0; --steps) {
            const auto cell = arena.grid.Ahead(arena.CellOf(user), facing, steps);
            if (IsLanding(arena, user, cell)) return cell;
        }
        return std::nullopt;
    }
};

// Jumps beside the nearest rival, on the first side in the order of kHeadings that is free; the
// facing plays no part. Other rivals are not tried, so if all sides of the nearest are blocked,
// the skill cannot be used.
class Assassinate : public Jump {
    std::optional<Cell> Destination(Arena& arena, const Character& user, Direction) const override {
        const Character* rival = NearestRival(arena, user);
        if (!rival) return std::nullopt;
        for (const Direction side : kHeadings) {
            const auto cell = arena.grid.Ahead(arena.CellOf(*rival), side);
            if (IsLanding(arena, user, cell)) return cell;
        }
        return std::nullopt;
    }
};

class BuildBarrier : public SkillKind {
    bool Start(Arena& arena, Character& user, RunningSkill& skill) const override {
        const auto cell = arena.grid.Ahead(arena.CellOf(user), skill.direction);
        // No exception is passed to IsStoodOn, so the user itself would block the cell as well.
        if (!cell || !arena.IsFree(*cell) || IsStoodOn(arena, *cell)) return false;
        skill.cell = *cell;
        // The tile and the entry in arena.barriers must come and go together: CanStandOn looks the
        // entry up with at() for every barrier tile.
        arena.grid.Set(*cell, Tile::Barrier);
        Barrier& barrier = arena.barriers[*cell];
        barrier.roseAt = arena.now;
        for (const auto& [id, other] : arena.characters) {
            // Nobody's cell is this one, but a character this close to its centre may be stepping
            // in already. It is let through, so that its next report is not refused for standing
            // in a barrier.
            if (Distance(arena.PositionOf(other), arena.grid.Centre(*cell)) <= kPositionSlack)
                barrier.passable.insert(id);
        }
        return true;
    }

    void End(Arena& arena, const Character&, const RunningSkill& skill) const override {
        arena.grid.Set(skill.cell, Tile::Floor);
        arena.barriers.erase(skill.cell);
    }

    std::string Effect(const Arena&, const Character&, const RunningSkill& skill) const override {
        protoPB::SkillSpawnEffect effect;
        effect.set_gid(skill.cell);
        effect.set_direction(static_cast<int>(skill.direction));
        return effect.SerializeAsString();
    }
};

/// The target is in the match for as long as this runs: its leaving ends the skill first.
class SlowRival : public SkillKind {
    bool Start(Arena& arena, Character& user, RunningSkill& skill) const override {
        Character* rival = NearestRival(arena, user);
        if (!rival) return false;
        skill.target = rival->Id();
        // Keyed by the user, so two users can slow the same rival at once, and each one's End
        // removes its own factor and leaves the other's.
        rival->slowFactors[user.Id()] = user.pawn.skill().value();
        return true;
    }

    void End(Arena& arena, const Character& user, const RunningSkill& skill) const override {
        arena.characters.at(skill.target).slowFactors.erase(user.Id());
    }

    std::string Effect(const Arena& arena, const Character&, const RunningSkill& skill) const override {
        protoPB::SkillDropHatEffect effect;
        effect.set_targetrole(skill.target);
        // EndSkill calls End before Effect, so the end message carries the speed without this
        // user's factor, and the start message the speed with it.
        effect.set_speed(arena.characters.at(skill.target).Speed());
        return effect.SerializeAsString();
    }
};

// One constant object for each kind, shared by all characters and matches. A kind must therefore
// keep no state of its own: what belongs to one use goes into RunningSkill.
template <class Kind>
const Kind kKind{};

/// Null for a character without a known skill.
const SkillKind* KindOf(const Character& user) {
    const std::string_view name = user.pawn.skill().name();
    if (name == "Property") return &kKind<Sprint>;
    if (name == "ChangeState") return &kKind<ChangeState>;
    if (name == "Flash") return &kKind<Flash>;
    if (name == "Assassinate") return &kKind<Assassinate>;
    if (name == "Spawn") return &kKind<BuildBarrier>;
    if (name == "DropHat") return &kKind<SlowRival>;
    return nullptr;
}

}  // namespace

void UseSkill(Arena& arena, Character& user, Direction facing) {
    const SkillKind* kind = KindOf(user);
    // A running skill must not be replaced, or its End would never run and a barrier or slowdown
    // would stay.
    if (!kind || !user.IsAlive() || user.skill || arena.now < user.skillReadyAt) return;
    RunningSkill skill{.endsAt = arena.now + Time(user.pawn.skill().duration()), .direction = facing};
    // Works on a local copy, so a failed start leaves user.skill empty and costs no cool-down.
    if (!kind->Start(arena, user, skill)) return;

    user.skill = skill;
    // The cool-down counts from the start, not the end. With a duration of 2000 and a cool-down of
    // 5000, the skill is ready 3000 after it ends, less the slack.
    user.skillReadyAt = arena.now + Time(user.pawn.skill().colddown()) - kCoolDownSlack;
    if (const auto start = SkillStartFrame(arena, user)) arena.Echo(user, *start);
}

void EndSkill(Arena& arena, Character& user) {
    // Emptied first, so that Effect builds the end's message. A second call finds nothing and
    // returns, so callers need not check whether a skill is running.
    const auto skill = std::exchange(user.skill, std::nullopt);
    if (!skill) return;
    // Not null: a skill only got to run because UseSkill found its kind.
    const SkillKind& kind = *KindOf(user);
    kind.End(arena, user, *skill);

    protoPB::GEOnSkillDone done;
    done.set_oprole(user.Id());
    done.set_res(kind.Effect(arena, user, *skill));
    arena.Announce(protoPB::Evt_SkillEffectDone, done);
}

void StepSkills(Arena& arena) {
    for (auto& [id, character] : arena.characters) {
        // A skill with a duration of 0 still gets both messages, its end coming at the next call
        // of this.
        if (character.skill && arena.now >= character.skill->endsAt) EndSkill(arena, character);
    }
}

std::optional<Frame> SkillStartFrame(const Arena& arena, const Character& user) {
    if (!user.skill) return std::nullopt;
    // Can be built at any time while the skill runs, since it draws on the stored RunningSkill and
    // the current arena.
    return OperationFrame(protoPB::OpSkill, user.Id(), KindOf(user)->Effect(arena, user, *user.skill));
}

}  // namespace server
