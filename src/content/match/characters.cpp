/*
 * Registers builders for the templates that a match creates as it goes: the characters, the label
 * over their heads, the bomb, the death marker and the hat. Each builder receives an object, adds
 * its components and hands the game's own component the parts that it will work with. Visible
 * meshes sit in a child called "Model", so that scaling or shifting the picture leaves the
 * colliders on the object itself alone. Characters and labels are separate templates; a character
 * only keeps a reference to the label's and the bomb's.
 */
#include "content/match/characters.h"

#include <array>
#include <string>

#include "content/match/emitters.h"
#include "content/match/jump_streak.h"
#include "content/ui/widgets.h"
#include "match/characters/player_marks.h"
#include "match/characters/red_cross.h"
#include "match/characters/role.h"
#include "match/characters/role_top.h"
#include "match/characters/role_walk_sound_comp.h"
#include "match/grid/bomb.h"
#include "match/grid/hat.h"
#include "match/scene/tag.h"

namespace content {
namespace {

using engine::Object;

/// As the character table names them.
constexpr std::array kCharacters{"Human", "OldMan", "Thor", "ChGirl", "Ninjia", "WuKong", "Engineer"};
// Applies to the model child only. The body's size is given unscaled.
constexpr float kModelScale = 0.08f;
/// The scarf, cape or ribbons of a character that is on no team.
constexpr engine::Color kTeamlessTint = engine::Rgb(0xF0503C);
/// What touches pickups, doors and zones. Walls are the forward probe's business.
constexpr engine::Vec3 kBodySize{0.5f, 1, 0.5f};

// Used both to register the label and to load it for a character, so that the two cannot differ.
constexpr const char* kLabelTemplate = "Prefab/Ember/RoleTop";

engine::Template Effect(const std::string& name) {
    return engine::LoadTemplate("Prefab/ParticleEffect/" + name);
}

// Returns the child rather than the parent, so that the caller can scale, shift or animate the
// mesh alone.
Object& AddModel(Object& parent, std::string model) {
    Object& mesh = parent.AddChild("Model");
    mesh.Add<engine::MeshRenderer>(std::move(model));
    return mesh;
}

void AddBody(Object& character) {
    auto& box = character.Add<engine::BoxCollider>();
    auto& sphere = character.Add<engine::SphereCollider>();
    box.size = kBodySize;
    // Half the body's width: a sphere of radius 0.25 within a box 0.5 wide and 1 high.
    sphere.radius = kBodySize.x / 2;
    // Both shapes are centred 0.5 above the origin, so the box reaches from the feet at 0 up to 1.
    box.center = sphere.center = engine::kUp * (kBodySize.y / 2);
    character.Add<engine::RigidBody>();
}

// `prefab` is one of kCharacters. It selects the model and decides on the jump streak; all else is
// the same for every character.
void BuildCharacter(Object& character, std::string_view prefab) {
    character.tag = Tag::Role;
    character.layer = ActorLayer();
    AddBody(character);

    auto& role = character.Add<Role>();
    role.TargetType = protoPB::Role;
    // The model has to exist before the ring is added below, which hangs from it.
    role.defaultMesh = AddCharacterModel(character, prefab);
    role.BombPrefab = engine::LoadTemplate(kBombTemplate);
    role.roleTopPrefab = engine::LoadTemplate(kLabelTemplate);

    // Compares with the names in kCharacters, so renaming a character there without changing it
    // here silently loses its streak.
    if (prefab == "Thor") character.Add<JumpStreak>(engine::Rgb(0x6FD8FF));
    if (prefab == "Ninjia") character.Add<JumpStreak>(engine::Rgb(0x7A55E0));

    // Plays whenever the character is shown: as it enters the match, and as it comes back from the dead.
    AddParticles(character.AddChild("Arrival"), 1.2f, Fountain());

    // The footsteps have a child of their own, which keeps their audio source apart from the
    // character's other components.
    Object& steps = character.AddChild("Steps");
    steps.Add<engine::AudioSource>(engine::LoadAudioClip("Sounds/footstep"));
    role.WalkSoundComp = steps.Add<RoleWalkSoundComp>();

    // Under the model, so that a disguise hides the ring too.
    character.Add<PlayerMarks>().ring =
        role.defaultMesh->AddChild("Ring").Add<engine::MeshRenderer>("Role/Ring");
}

/// Laid out at twice the size at which it is shown, upward from the character's head.
void BuildLabel(Object& canvas) {
    canvas.Add<ui::Canvas>();
    Object& top = Group(canvas, "Top", At(kBottom, {0, 0}, {300, 216}));
    auto& label = canvas.Add<RoleTop>();
    label.topRoot = top;
    // Shared by the two icons, so that the rim lies exactly on the team's shield. Only the shield
    // is given to RoleTop, as roleColor.
    const Place shield = At(kBottom, {0, 54}, {40, 40});
    label.roleColor = Icon(top, "Team", shield, "shield_field");
    Icon(top, "Rim", shield, "shield_rim");
    label.nameTxt = Label(top, "Name", BottomRow(88, 48), "", {.size = 36, .bold = true, .outlined = true});
    // Starts hidden. Its name comes from PlayerMarks, so the two must keep using the same
    // constant.
    Icon(top, PlayerMarks::kPointerName, At(kBottom, {0, 130}, {64, 56}), "pointer").Self().SetActive(false);
    label.infoTxt = Label(top, "Info", BottomRow(126, 88), "", {.size = 68, .bold = true, .outlined = true});
}

void BuildBomb(Object& object) {
    object.layer = BombLayer();
    // The whole cell: whoever is on it can leave, and nobody can come back.
    object.Add<engine::BoxCollider>();
    object.Add<Bomb>().effectPrefab = Effect("Blast");
    Object& model = AddModel(object, "Thing/Bomb");
    // Lowers the picture by Bomb::posHeight without moving the collider, which stays with the
    // object. An object placed at that height thus shows its bomb on the ground.
    model.SetLocalPosition(-engine::kUp * Bomb::posHeight);
    model.Add<engine::Animator>().states = {{.name = "idle"}};
}

// Both effects are loaded as the marker is built, so RedCross has them at hand for a death and for
// a revival.
void BuildMarker(Object& object) {
    auto& marker = object.Add<RedCross>();
    marker.defaultMeshTran = AddModel(object, "Thing/RedCross");
    marker.deadEffectPrefab = Effect("Death");
    marker.reliveEffectPrefab = Effect("Revive");
}

void BuildHat(Object& object) {
    object.Add<Hat>().defaultMesh = AddModel(object, "Thing/Hat");
}

}  // namespace

// Needs no Role, so it also serves a figure that is only shown. It turns the character itself but
// scales, tints and animates only the model, which it returns. The prefab "Thor" shows the model
// "Role/Thor".
Object& AddCharacterModel(Object& character, std::string_view prefab) {
    character.SetRotation(Facing(EDirection::Down));
    Object& model = AddModel(character, "Role/" + std::string(prefab));
    model.SetLocalScale(engine::Vec3(kModelScale));
    model.Require<engine::MeshRenderer>().material.tint = kTeamlessTint;
    auto& animator = model.Add<engine::Animator>();
    // Idle has no condition, so it fits whenever the character is neither dead nor moving.
    animator.states = {{.name = "fall", .when = {{RoleState::kIsDead}}},
                       {.name = "walk", .when = {{RoleState::kIsMove}}},
                       {.name = "idle"}};
    animator.SetInteger(RoleState::kOpState, static_cast<int>(ERoleAnimeState::Idle));
    return model;
}

// Each name in kCharacters becomes both a template and a model path: "Thor" is registered as
// "Prefab/Role/Thor" and drawn with "Role/Thor". A new name therefore needs a model to match.
void RegisterCharacters() {
    for (const char* prefab : kCharacters) {
        engine::RegisterTemplate(std::string("Prefab/Role/") + prefab,
                                 [prefab](Object& object) { BuildCharacter(object, prefab); });
    }
    engine::RegisterTemplate(kLabelTemplate, BuildLabel);
    engine::RegisterTemplate(kBombTemplate, BuildBomb);
    engine::RegisterTemplate("Prefab/Ember/RedCross", BuildMarker);
    engine::RegisterTemplate("Prefab/Ember/Hat", BuildHat);
}

}  // namespace content
