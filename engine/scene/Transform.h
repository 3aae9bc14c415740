/*
 * Declares a node of the scene tree that stores only local values and derives the world ones on
 * request. World reads combine the values of the parents; world writes convert back to local
 * before storing, so there is no second copy to keep in step. The tree is linked from both ends,
 * parent_ here and children_ in the parent, and SetParent changes both together.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of an object relative to its parent, and the ordered children.
class Transform : public Component {
  public:
    const char* typeName() const override { return "Transform"; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    // World values.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The delta is in world axes, whatever the rotation of this transform or its parents.
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // A bad index throws std::out_of_range; a negative one turns into a huge size_t and throws as
    // well.
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    // SetParent and the sibling setters edit this very list, so a loop that moves children must
    // walk a copy.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or by a path of names ("Arm/Hand"); inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

  private:
    friend class SceneObject;
    friend class Scene;

    std::vector<Transform*>& siblings();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // Null for a root, whose siblings are then the scene's roots_.
    Transform* parent_ = nullptr;
    // Plain pointers in sibling order; the vector does not own the children.
    std::vector<Transform*> children_;
};

}  // namespace engine
