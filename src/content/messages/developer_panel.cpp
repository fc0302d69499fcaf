/*
 * Builds the developer panel, a hidden window with a command list, a value field, a log and a send
 * button. The button calls the panel's OnClickDebugRequest, and the panel sends its requests
 * through the function set here.
 */
#include "content/messages/developer_panel.h"

#include "content/ui/widgets.h"
#include "link/send.h"

namespace content {

DebugPanel& DeveloperPanel(engine::Object& canvas) {
    constexpr float kMargin = theme::kMargin;
    engine::Object& window = Panel(canvas, "DebugPanel", At(kLeft, {kMargin, 0}, {360, 480})).Self();
    window.SetActive(false);
    Caption(window, "Title", TopRow(18, 60, kMargin), {"开发者面板", "Developer panel"}, {.size = 30});
    KeyHint(window, kTopRight, {-18, -18}, "F4");

    auto& panel = window.Add<DebugPanel>();
    // Handed in as a function, so that the panel itself need not know the link.
    panel.send = [](const protoPB::DebugRequest& request) { SendCommand(protoPB::Debug, request); };
    panel.cmdDropdown = DropdownBox(window, "Command", TopRow(92, theme::kTouchSize, kMargin));
    panel.cmdDropdown->AddOption("addgem");
    panel.intValueField = InputBox(window, "Value", TopRow(168, theme::kTouchSize, kMargin), "数值 Value");
    panel.intValueField->digitsOnly = true;

    // The window is 480 high, which leaves the well 480 - 244 - 128 = 108, and 92 inside its
    // border of 8. Three lines of 26 with gaps of 2 take 82, so three show at once.
    const auto& well = Panel(window, "Well", Inset(kMargin, 244, kMargin, 128), Surface::Well);
    panel.content =
        ScrollGrid(well, "Lines", Fill(8), {.cellSize = {270, 26}, .spacing = {0, 2}}).content->Self();
    panel.ItemPrefab = {"Line", [](engine::Object& line) {
                            MakeLabel(line, Fill(), "",
                                      {.size = theme::kSmallSize, .align = ui::Align::Start});
                        }};

    IconButton(window, "SendDebugRequest", BottomRow(28, theme::kButtonSize.y, kMargin),
               {.icon = "gem", .words = {"发送", "Send"}, .tone = Tone::Main})
        .onClick.Add(panel, &DebugPanel::OnClickDebugRequest);
    return panel;
}

}  // namespace content
