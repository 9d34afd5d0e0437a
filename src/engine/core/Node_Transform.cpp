/*
 * Keeps a node's local values and derives its world transform from them on demand. A changed local
 * value only marks the subtree stale, and the next read recomputes it. World-space setters convert
 * through the parent and end in the local setters.
 */
#include "engine/core/Node.h"

namespace Velloran {

void Node::SetLocalPosition(Vec2 value) {
    if (std::exchange(localPosition, value) != value) MarkMoved();
}

void Node::SetLocalRotation(float degrees) {
    const float wrapped = WrapDegrees(degrees);
    if (std::exchange(localRotation, wrapped) != wrapped) MarkMoved();
}

void Node::SetLocalScale(Vec2 value) {
    if (std::exchange(localScale, value) != value) MarkMoved();
}

void Node::SetPosition(Vec2 value) {
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

float Node::Rotation() const {
    const float outer = parent ? parent->Rotation() : 0;
    return outer == 0 ? localRotation : WrapDegrees(outer + localRotation);
}

void Node::SetRotation(float degrees) {
    // With the parent at 350 and a target of 10, the difference of -340 is wrapped to 20 by
    // SetLocalRotation.
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

Vec2 Node::Scale() const {
    return parent ? parent->Scale() * localScale : localScale;
}

void Node::MarkMoved() {
    // Whatever lies under a stale node is stale already.
    if (std::exchange(worldStale, true)) return;
    for (const auto& child : children) child->MarkMoved();
}

void Node::ComputeWorldTransform() const {
    const Vec2 right = localRotation == 0 ? Vec2{1, 0} : Rotated({1, 0}, localRotation);
    const Transform local{right * localScale.x, Vec2{-right.y, right.x} * localScale.y, localPosition};
    // Asking the parent refreshes it first, so this node never turns fresh under a stale parent,
    // which the early return in MarkMoved relies on.
    world = parent ? parent->WorldTransform() * local : local;
    worldStale = false;
}

} // namespace Velloran
