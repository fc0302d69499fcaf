#include "content/content.h"

#include "content/messages/messages.h"
#include "content/start/start_scenes.h"

namespace content {

void RegisterAll(const Options& options) {
    RegisterMessages();
    RegisterStartScenes(options);
}

}  // namespace content
