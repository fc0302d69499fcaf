/*
 * Toggles the developer panel, sends its one fixed request, and fills dropdowns and numbered text
 * lines on demand.
 */
#include "services/debug_panel.h"

void DebugPanel::ShowDebug() {
    bShow = !bShow;
    Self().SetActive(bShow);
}

void DebugPanel::OnClickDebugRequest() const {
    protoPB::DebugRequest request;
    request.set_cmd("addgem");
    send(request);
}

void DebugPanel::InitDropdown(engine::ui::Dropdown& dropdown,
                              const google::protobuf::EnumDescriptor& enumType) {
    dropdown.ClearOptions();
    for (int index = 0; index < enumType.value_count(); ++index)
        dropdown.AddOption(enumType.value(index)->name());
}

engine::ui::Text& DebugPanel::GetItemText(int i) {
    // Indexing adds an empty entry for a new number. Holding it by reference lets the new line be
    // stored in place, so later calls find it.
    engine::Ref<engine::ui::Text>& line = itemDict[i];
    if (!line) {
        engine::Object& item = ItemPrefab.Instantiate(*content);
        item.SetActive(true);
        line = item.Require<engine::ui::Text>();
    }
    return *line;
}
