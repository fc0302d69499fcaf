/*
 * Keeps one handler for each command and runs it when a package with that command is dispatched.
 */
#include "link/cmd_notify.h"

#include <stdexcept>

#include "link/client.h"
#include "proto/decode.h"

void CmdNotify::RegisterCallBack(protoPB::EClientMsg crt, CmdNotifyCallBack callBack) {
    if (!callBackMap.emplace(crt, std::move(callBack)).second) {
        throw std::invalid_argument("An element with the same key already exists in the dictionary.");
    }
}

void CmdNotify::DoCallBack(const Package& pkg) const {
    const auto found = callBackMap.find(pkg.GetCmd());
    // A command without a handler is ignored silently.
    if (found == callBackMap.end()) return;

    // A copy, since a handler may remove itself.
    const CmdNotifyCallBack handler = found->second;
    // A handler's exception is reported with the command's name and goes no further, so the caller
    // can continue with the next package.
    try {
        handler(pkg);
    } catch (const std::exception& error) {
        Client::DoCallBackFail(EnumName(pkg.GetCmd()) + ": " + error.what());
    }
}
