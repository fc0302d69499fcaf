#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "support/engine_rig.h"

/// Writes each callback into a journal as "<object> <callback>", then runs whatever the test hung on it.
class Probe : public engine::Component {
public:
    explicit Probe(std::vector<std::string>& journal) : journal(journal) {}

    std::map<std::string, std::function<void()>> on;
    /// The steps come every frame, so only some tests want them in the journal.
    bool notesSteps = false;

    void Note(const std::string& what) {
        journal.push_back(Self().name + " " + what);
        if (on.contains(what)) on[what]();
    }

private:
    void OnCreate() override { Note("create"); }
    void OnShow() override { Note("show"); }
    void Start() override { Note("start"); }
    void OnHide() override { Note("hide"); }
    void OnDestroy() override { Note("destroy"); }
    void OnTriggerEnter(engine::Object& other) override { Note("meets " + other.name); }
    void OnTriggerExit(engine::Object& other) override { Note("leaves " + other.name); }
    void FixedUpdate() override { NoteStep("physics"); }
    void Update() override { NoteStep("update"); }
    void LateUpdate() override { NoteStep("late"); }

    void NoteStep(const std::string& what) {
        if (notesSteps) Note(what);
    }

    std::vector<std::string>& journal;
};

class ProbeTest : public testing::Test, public EngineRig {
protected:
    ~ProbeTest() override { Shutdown(); }

    Probe& Spawn(std::string name, engine::Object& parent = engine::SceneRoot()) {
        return parent.AddChild(std::move(name)).Add<Probe>(journal);
    }

    /// What happened since the last call.
    std::vector<std::string> Heard() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};
