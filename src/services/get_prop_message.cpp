/*
 * Shows queued pickup notices one after another. Update takes the next text only while no box is
 * up; each box closes itself by a timer, and its callback clears the flag that holds back the
 * next.
 */
#include "services/get_prop_message.h"

#include "services/sound_manager.h"

void GetPropMsgBox::Show(const std::string& str, std::function<void()> cb) {
    callback = std::move(cb);
    ContentLab->text = "获得 " + str;
    StartTimer("Close", visibleTime, [this] { Close(); });
}

void GetPropMsgBox::Close() {
    if (callback) callback();
    Self().Destroy();
}

GetPropMsgComp::GetPropMsgComp(engine::Object& parent)
    : getPropMsgBoxPrefab(engine::LoadTemplate("Prefab/UI/MsgBox/GetPropMsg")), parentTran(parent) {}

void GetPropMsgComp::Update() {
    // Three pickups at once take about 1.8 seconds to show.
    if (msgQueue.empty() || bCurHasMsgBox) return;
    const std::string text = std::move(msgQueue.front());
    msgQueue.pop();

    PlayUiSound(ESound::TakeProp);
    getPropMsgBoxPrefab.Instantiate(*parentTran).Require<GetPropMsgBox>().Show(text, [this] {
        OnCurBoxClosed();
    });
    bCurHasMsgBox = true;
}
