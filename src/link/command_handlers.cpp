/*
 * Adds one component's handlers to the connection's command table and notes each here with the
 * client that took it, so that Clear() removes exactly those.
 */
#include "link/command_handlers.h"

#include "link/client.h"

void CommandHandlers::Clear() {
    for (const Entry& entry : entries) {
        if (Client* client = entry.client.Get()) client->Commands({}).UnRegisterCallBack(entry.command);
    }
    entries.clear();
}

void CommandHandlers::On(protoPB::EClientMsg command, CmdNotify::CmdNotifyCallBack handler) {
    const engine::Ref<Client> client = Client::GetInstance();
    if (!client) return;
    client->Commands({}).RegisterCallBack(command, std::move(handler));
    // Reached only when registering did not throw; otherwise Clear() would remove the handler that
    // already had the command.
    entries.push_back({client, command});
}
