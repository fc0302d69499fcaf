#pragma once

#include <functional>
#include <queue>
#include <string>

#include "engine/core/template.h"
#include "engine/ui/text.h"

/// The notice of one pickup.
class GetPropMsgBox : public engine::Component {
public:
    engine::Ref<engine::ui::Text> ContentLab;

    /// `cb` runs when the notice closes.
    void Show(const std::string& str, std::function<void()> cb);
    void Close();

private:
    /// Seconds.
    static constexpr float visibleTime = 0.6f;

    std::function<void()> callback;
};

/// Shows pickup notices one at a time. It must last as long as `parent`.
class GetPropMsgComp {
public:
    explicit GetPropMsgComp(engine::Object& parent);

    void Show(std::string content) { msgQueue.push(std::move(content)); }
    /// Once a frame.
    void Update();

private:
    void OnCurBoxClosed() { bCurHasMsgBox = false; }

    engine::Template getPropMsgBoxPrefab;
    engine::Ref<engine::Object> parentTran;
    std::queue<std::string> msgQueue;
    bool bCurHasMsgBox = false;
};
