#pragma once

class GameScene;

/// An optional extension of a match: one component on the same object as the GameScene.
class IGameExt {
public:
    /// When the scene object is created, before any component has started.
    virtual void Init(GameScene& mainScene) = 0;
    /// At the end of the scene's first frame.
    virtual void ExStart() = 0;
    virtual void OnDestroy() = 0;

protected:
    ~IGameExt() = default;
};
