#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "link/cmd_notify.h"
#include "proto/decode.h"

class Client;

/// The handlers that one component has in the command table. As a member of the component it removes them
/// with it, which is harmless if a restart has taken the connection object away or made a new one.
/// Register in Start(): by then the last scene is destroyed and has removed its handlers, and the whole new
/// scene, which the handlers may reach into, is built.
///
///     void Login::Start() { handlers.On(protoPB::ReqLogin, this, &Login::OnLogin); }
///     void Login::OnLogin(const protoPB::LoginResponse& reply) { ... }
class CommandHandlers {
public:
    /// What opens the connection object's command table, which only this class can make.
    class Key {
        friend class CommandHandlers;
        Key() = default;
    };

    CommandHandlers() = default;
    ~CommandHandlers() { Clear(); }
    CommandHandlers(const CommandHandlers&) = delete;
    CommandHandlers& operator=(const CommandHandlers&) = delete;

    /// Throws when the command already has a handler. Does nothing without a connection object.
    void On(protoPB::EClientMsg command, CmdNotify::CmdNotifyCallBack handler);

    /// `method` is given the decoded message, and is not called once `component` is destroyed.
    template <class Owner, class Base, class Message>
    void On(protoPB::EClientMsg command, Owner* component, void (Base::*method)(const Message&)) {
        On(command, [owner = engine::Ref<Owner>(component), method](const Package& package) {
            if (owner) (owner.Get()->*method)(Decode<Message>(package.GetData()));
        });
    }

    /// Removes them all now.
    void Clear();

private:
    struct Entry {
        engine::Ref<Client> client;
        protoPB::EClientMsg command;
    };

    std::vector<Entry> entries;
};
