/*
 * Gathers the registration of messages, scenes and templates into one call; only the start scenes
 * receive the options.
 */
#include "content/content.h"

#include "content/match/match_content.h"
#include "content/messages/messages.h"
#include "content/screens/screens.h"
#include "content/start/start_scenes.h"

namespace content {

void RegisterAll(const Options& options) {
    RegisterMessages();
    RegisterStartScenes(options);
    RegisterMatch();
    RegisterLobby();
    RegisterWaitingRoom();
}

}  // namespace content
