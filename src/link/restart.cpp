#include "link/restart.h"

#include "engine/core/scene.h"
#include "link/client.h"
#include "services/msg_box_manager.h"

void Restart::ReLoadInitScene() {
    if (const auto client = Client::GetInstance()) client->Self().DestroyNow();
    // The scene lasts until the frame ends. It must not miss the connection object, or ask for another scene.
    engine::SceneRoot().SetActive(false);
    engine::LoadScene("Init");
}

void Restart::Offer(std::string title, std::string text) {
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info,
                                          {std::move(title), std::move(text), ReLoadInitScene});
}
