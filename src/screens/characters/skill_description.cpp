/*
 * Maps a skill's name to a fixed text of two lines; "ChangeState" is split further by its
 * `exstate`, and a name or state without a case falls through to the empty string.
 */
#include "screens/characters/skill_description.h"

std::string DescribeSkill(const protoPB::PawnSkill& skill) {
    const std::string& name = skill.name();
    if (name == "Property") return "短暂冲刺\nSprints for a moment";
    if (name == "DropHat") return "减慢最近的对手\nSlows the nearest rival";
    if (name == "Flash") return "向前跃过几格\nJumps a few cells ahead";
    if (name == "Assassinate") return "现身于对手身旁\nAppears beside a rival";
    if (name == "Spawn") return "在面前筑起路障\nBuilds a barrier ahead";
    if (name == "ChangeState") {
        if (skill.exstate() == protoPB::StateExInvincible) return "短暂无敌\nBriefly invincible";
        if (skill.exstate() == protoPB::StateExChange) return "伪装成木箱\nHides as a crate";
    }
    return "";
}
