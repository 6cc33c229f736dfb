#pragma once
// Scene: a named set of root objects, built by a registered scene builder.
// Objects die with their scene unless moved to the keep-alive scene.

#include <string>
#include <vector>

namespace korvath {

class GameObject;
class Transform;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return int(roots_.size()); }
    // Roots in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

} // namespace korvath
