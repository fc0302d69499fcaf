/*
 * Takes the point's number from its object's name on creation, keeping 0 when the name yields
 * none.
 */
#include "match/items/point_target.h"

#include "match/scene/numbered_name.h"

void PointTarget::OnCreate() {
    pointID = NumberInName(Self().name).value_or(pointID);
}
