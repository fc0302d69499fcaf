#pragma once

#include <functional>
#include <map>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "proto/protoPB.pb.h"

/// The developer panel. Its object starts hidden.
class DebugPanel : public engine::Component {
public:
    /// Empty until the panel has first been shown.
    static engine::Ref<DebugPanel> Instance() { return instance; }

    /// One line of text, with a Text.
    engine::Template ItemPrefab;
    engine::Ref<engine::Object> content;
    engine::Ref<engine::ui::InputField> intValueField;
    engine::Ref<engine::ui::Dropdown> cmdDropdown;
    /// Hands a request to the server link.
    std::function<void(const protoPB::DebugRequest&)> send;

    /// Shows the panel, or hides it again.
    void ShowDebug();
    void OnClickDebugRequest() const;

    /// One option for each value of the enumeration.
    static void InitDropdown(engine::ui::Dropdown& dropdown,
                             const google::protobuf::EnumDescriptor& enumType);
    /// The line of that number, made at first use.
    engine::ui::Text& GetItemText(int i);

private:
    void OnCreate() override { instance = this; }

    static inline engine::Ref<DebugPanel> instance;
    std::map<int, engine::Ref<engine::ui::Text>> itemDict;
    bool bShow = false;
};
