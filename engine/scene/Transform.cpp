/*
 * Works out world positions, rotations and scales by walking up the parent chain, and edits the
 * child lists that order the hierarchy. Nothing is cached, so a change to an ancestor shows at the
 * next read and deep chains cost more. World setters store only the local value. The list edits go
 * through siblings(), which picks the list from the current parent_.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A zero divisor gives 0 on that axis, where plain division would put infinity or NaN into the
// stored local values.
Vector3 safeDivide(Vector3 v, Vector3 s) {
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as (14 - 10) / 2 = 2,
    // and position() gives back 10 + 2 * 2 = 14.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return safeDivide(rotation().inverse() * (world - position()), lossyScale());
}

std::vector<Transform*>& Transform::siblings() {
    return parent_ ? parent_->children_ : scene().roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // The old list has to be found before parent_ changes, because siblings() reads parent_; the
    // second call below returns the new list.
    auto& old = siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    parent_ = newParent;
    siblings().push_back(this);
    scene().noteLayoutChange();

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = safeDivide(worldScale, ps);
    }
    gameObject().refreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index counts the remaining siblings: moving A in [A, B, C]
    // to 2 leaves [B, C] and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& list = siblings();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            // The first child of that name is taken for good: if it lacks the next part, a later
            // child of the same name is not tried and the result is null.
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which also makes SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
