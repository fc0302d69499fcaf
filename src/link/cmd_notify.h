#pragma once

#include <functional>
#include <map>

#include "link/package.h"

/// The command table: one handler for each command. Components fill it through CommandHandlers.
class CmdNotify {
public:
    using CmdNotifyCallBack = std::function<void(const Package&)>;

    /// A command that has a handler keeps it, and the call throws std::invalid_argument.
    void RegisterCallBack(protoPB::EClientMsg crt, CmdNotifyCallBack callBack);
    void UnRegisterCallBack(protoPB::EClientMsg crt) { callBackMap.erase(crt); }
    std::size_t Count() const { return callBackMap.size(); }

    /// Drops a package that has no handler. An exception from the handler is logged and goes no further.
    void DoCallBack(const Package& pkg) const;

private:
    std::map<protoPB::EClientMsg, CmdNotifyCallBack> callBackMap;
};
