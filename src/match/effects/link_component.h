/*
 * Stores lines between characters in a plain list, in the order added, and offers removal by line
 * or by either end and type.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"

class Role;

enum class ELinkType { Attack = 1 };

/// A line that `lineObj` draws between two characters.
struct LinkLine {
    engine::Ref<engine::Object> lineObj;
    engine::Ref<Role> from;
    engine::Ref<Role> to;
    ELinkType type = ELinkType::Attack;

    // Compares all four members, so lines that differ in type alone stay distinct.
    bool operator==(const LinkLine&) const = default;
};

/// Keeps lines between characters. Removing one destroys its object.
class LinkComponent : public engine::Component {
public:
    const std::vector<LinkLine>& Lines() const { return lines; }

    // Does not look for duplicates; RemoveLine drops one entry per call.
    void AddLine(const LinkLine& line) { lines.push_back(line); }
    void RemoveLine(LinkLine line);
    void RemoveLineByToRole(const Role& toRole, ELinkType type);
    void RemoveLineByFromRole(const Role& fromRole, ELinkType type);

private:
    void RemoveLinesWith(engine::Ref<Role> LinkLine::*end, const Role& role, ELinkType type);

    std::vector<LinkLine> lines;
};
