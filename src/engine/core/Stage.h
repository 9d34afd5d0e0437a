#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameDefinition.h"
#include "engine/core/Node.h"
#include "engine/core/Service.h"

namespace Velloran {

/// Holds the loaded scene and the long-lived nodes, and calls their components. As an object it lasts for the whole
/// run, so it can own the handlers that a start-up hook attaches.
class Stage : public Service<Stage>, public Object {
public:
    /// The unseen parent of the scene's top-level nodes: `Stage::Root().AddChild("Name")`.
    static Node& Root() { return *Get().sceneRoot; }
    static Node& LongLivedRoot() { return *Get().longLivedRoot; }

    static const std::string& SceneName() { return Get().sceneName; }
    /// Replaces the scene when this frame ends; of several requests the last one counts.
    static void LoadScene(std::string_view name);
    /// Both carry the scene's name.
    static Event<const std::string&>& SceneLoaded() { return Get().sceneLoaded; }
    static Event<const std::string&>& SceneUnloaded() { return Get().sceneUnloaded; }

    // Searches go depth first through the scene, then through the long-lived nodes, and give null for nothing.
    static Node* FindNode(std::string_view name, Search search = Search::ActiveOnly);
    static Node* FindTagged(std::string_view tag);

    template <class T>
    static T* Find(Search search = Search::ActiveOnly) {
        T* found = Root().GetInTree<T>(search);
        return found ? found : LongLivedRoot().GetInTree<T>(search);
    }

    template <class T>
    static std::vector<T*> FindAll(Search search = Search::ActiveOnly) {
        std::vector<T*> all = Root().GetAllInTree<T>(search);
        for (T* found : LongLivedRoot().GetAllInTree<T>(search)) all.push_back(found);
        return all;
    }

    static std::optional<int> FindLayer(std::string_view name);
    static std::optional<int> FindSortingLayer(std::string_view name);

    // ---- For the app

    explicit Stage(GameDefinition definition);
    ~Stage() override;

    /// Runs the start-up hooks around loading that scene.
    void Open(std::string_view firstScene);
    void StartNewComponents();
    void RunPhase(Phase phase);
    void ApplySceneChange();
    void FreeDestroyed();
    void NotifyPause() { NotifyAll(&Component::OnAppPause); }
    void NotifyResume() { NotifyAll(&Component::OnAppResume); }
    /// The quit hook, then the scene goes, then the long-lived nodes.
    void Close();

private:
    friend class Component;
    friend class Node;

    static std::unique_ptr<Node> MakeRoot();
    static void DestroyChildren(Node& root);
    static void NotifyAll(void (Component::*hook)());
    static Node* FindFirst(const std::function<bool(Node&)>& matches, Search search);

    void Enlist(Component& component);
    void QueueStart(Component& component) { starting.emplace_back(component); }
    void Bury(std::unique_ptr<Node> node) { graveyard.push_back(std::move(node)); }
    void Announce(Event<const std::string&>& event);

    GameDefinition game;
    std::string sceneName;
    const Template* requestedScene = nullptr;
    Event<const std::string&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    std::unique_ptr<Node> sceneRoot = MakeRoot();
    std::unique_ptr<Node> longLivedRoot = MakeRoot();
    std::vector<std::unique_ptr<Node>> graveyard;

    std::vector<Ref<Component>> starting;
    /// For each phase, the components that take part in it, in the order they were created.
    std::array<std::vector<Component*>, static_cast<std::size_t>(Phase::Count)> phases;
};

} // namespace Velloran
