/*
 * Start() loads the data and starts a routine that looks once a frame for two independent signals:
 * the client is up, and the logo's animation state has called LogoAnimeDone() on its parent's
 * InitScene.
 */
#include "link/init_scene.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/device.h"
#include "link/client.h"
#include "services/sound_manager.h"

void InitScene::Start() {
    // A broken table costs the player what is in it and behind it, not the whole game.
    engine::LogExceptions([] { Global::Instance().InitGlobalData(); });
    engine::Device::Get().KeepScreenAwake();
    StartRoutine(LeaveWhenReady());
}

engine::Routine InitScene::LeaveWhenReady() {
    const auto versionChecked = [] {
        // Fetched anew for each check, so a client that does not exist yet just means another
        // frame of waiting.
        const auto client = Client::GetInstance();
        return client && client->IsUp();
    };
    while (!versionChecked() || !bLogoAnimeDone) co_await engine::NextFrame{};
    engine::LoadScene(LocalStorage::IsInited() ? "Login" : "Register");
}

void LogoAnimeBehaviour::OnStateEnter() {
    PlayUiSound(ESound::InitScene);
}

void LogoAnimeBehaviour::OnStateUpdate(const engine::Object& logo, float normalizedTime) {
    // Updates may go on past the end of the animation, at 1; the flag lets only the first of them
    // report.
    if (normalizedTime < 1 || isAnimeDone) return;
    logo.Parent()->Require<InitScene>().LogoAnimeDone();
    isAnimeDone = true;
}
