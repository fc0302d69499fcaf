#include "fuzz/watched_client.h"

#include "content/content.h"
#include "data/global.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "fuzz/choices.h"
#include "link/loading.h"
#include "proto/decode.h"
#include "support/offscreen_display.h"

namespace fuzz {
namespace {

/// Pixels are slow and prove nothing here.
constexpr glm::ivec2 kWindowSize{320, 180};
/// Far more than any input can ask for one at a time.
constexpr std::size_t kMostObjects = 100'000;

}  // namespace

WatchedClient::WatchedClient() {
    google::protobuf::SetLogHandler(nullptr);
    engine::SeedRandom(1);
    engine::SetDevicePixels(kWindowSize);
    Global::Instance() = {};
    Loading::NextSceneName.clear();
}

void WatchedClient::Launch(const std::string& addressService) {
    content::RegisterAll({.addressService = addressService});
    Open("Init");
}

void WatchedClient::OnLogLine(std::string_view line) {
    Trace(fmt::format("    log: {}", line));
    // A room list is given up at a room that cannot be shown.
    const bool refusal = line.find("has the unknown game type") != std::string_view::npos;
    if (HandlingOtherThan<DecodeError>() && !refusal) finds.Add(fmt::format("exception: {}", line));
}

void WatchedClient::Open(std::string_view scene) {
    Trace(fmt::format("open {}", scene));
    engine::LoadScene(scene);
    RunFrames(2);
}

void WatchedClient::Paint() {
    Trace("paint");
    if (engine::Referable::LiveCount() > kMostObjects) finds.Add("objects without bound");
    engine::VisitActiveObjects([this](const engine::Object& object) {
        if (!engine::IsFinite(object.Position())) finds.Add(object.name + " is at no position");
        return true;
    });

    // Opening a display takes as long as many inputs.
    static OffscreenDisplay display(kWindowSize);
    display.Draw();
}

void WatchedClient::Finish() {
    Paint();
    Shutdown();
    finds.ThrowIfAny();
}

}  // namespace fuzz
