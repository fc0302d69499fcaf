/*
 * Removes lines one at a time or by character and type; each path ends in RemoveLine, which
 * destroys the line's object and drops its entry.
 */
#include "match/effects/link_component.h"

#include <algorithm>

#include "match/characters/role.h"

void LinkComponent::RemoveLine(LinkLine line) {
    if (line.lineObj) line.lineObj->Destroy();
    if (const auto found = std::find(lines.begin(), lines.end(), line); found != lines.end())
        lines.erase(found);
}

void LinkComponent::RemoveLineByToRole(const Role& toRole, ELinkType type) {
    RemoveLinesWith(&LinkLine::to, toRole, type);
}

void LinkComponent::RemoveLineByFromRole(const Role& fromRole, ELinkType type) {
    RemoveLinesWith(&LinkLine::from, fromRole, type);
}

// `end` picks the side to compare, so a role at the other end does not match.
void LinkComponent::RemoveLinesWith(engine::Ref<Role> LinkLine::*end, const Role& role, ELinkType type) {
    // A copy, because each removal changes the list.
    for (const LinkLine& line : std::vector(lines)) {
        if ((line.*end).Get() == &role && line.type == type) RemoveLine(line);
    }
}
