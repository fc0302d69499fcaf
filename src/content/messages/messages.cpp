/*
 * Registers the templates of the two notices and builds the canvas that holds the message box
 * manager. The manager receives builders for the boxes, which it can use on demand, and finished
 * but hidden objects for the developer panel, the mask and the waiting sign.
 */
#include "content/messages/messages.h"

#include "content/messages/boxes.h"
#include "content/messages/developer_panel.h"
#include "content/ui/widgets.h"
#include "services/msg_box_manager.h"
#include "services/waitting.h"

namespace content {
namespace {

void BuildRedNotice(engine::Object& notice) {
    // The heavy outline keeps it readable over the red team's slots.
    MakeLabel(notice, Fill(), "", {.size = 36, .color = theme::kRed, .bold = true, .outlined = true})
        .outlineWidth = 5;
    notice.Add<RedText>();
}

void BuildPickupNotice(engine::Object& notice) {
    MakePanel(notice, Centered({420, 80}));
    notice.Add<GetPropMsgBox>().ContentLab =
        Label(notice, "Content", Inset(20, 8, 20, 8), "", {.size = 30, .color = theme::kGold, .bold = true});
}

engine::Object& WaitIndicator(engine::Object& canvas) {
    engine::Object& panel = Panel(canvas, "Waitting", Centered({320, 120})).Self();
    // The bomb reaches from 24 to 100, and the text starts at 116, so a wider icon needs a larger
    // inset there.
    Icon(panel, "Bomb", At(kLeft, {24, 2}, {76, 76}), "logo/bomb");
    // Set from the left, so that the words stand still while the dots come and go.
    panel.Add<Waitting>().waitTxt =
        Label(panel, "Text", Inset(116, 16, 16, 16), "",
              {.size = theme::kHeadingSize, .align = ui::Align::Start, .bold = true});
    panel.SetActive(false);
    return panel;
}

}  // namespace

void RegisterMessages() {
    engine::RegisterTemplate("Prefab/UI/RedMsgText", BuildRedNotice);
    engine::RegisterTemplate("Prefab/UI/MsgBox/GetPropMsg", BuildPickupNotice);
}

void AddMsgBoxManager(engine::Object& scene) {
    engine::Object& canvas = Screen(scene, "MsgBoxManager");
    canvas.Add<KelAdmob>();

    auto& manager = canvas.Add<MsgBoxManager>();
    // A name and a builder: no box exists yet when this function returns.
    manager.msgBoxPrefab = {"MsgBox", BuildInfoBox};
    manager.okCancelBoxPrefab = {"OkCancelBox", BuildOkCancelBox};
    // Unlike the other boxes, this one is found by its path, so a template has to be registered
    // under exactly this name.
    manager.resultBoxPrefab = engine::LoadTemplate("Prefab/UI/MsgBox/ResultBox");
    manager.eventSystemPrefab = {"EventSystem",
                                 [](engine::Object& object) { object.Add<ui::EventSystem>(); }};

    manager.DbgPanel = DeveloperPanel(canvas);
    manager.Mask = Mask(canvas, "MsgBoxMask");
    // Starts hidden, like the panel and the waiting sign, as it would otherwise cover the first
    // scene.
    manager.Mask->SetActive(false);
    manager.waittingObj = WaitIndicator(canvas);
}

}  // namespace content
