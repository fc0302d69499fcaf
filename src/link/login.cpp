/*
 * Sends the stored cookie to the server and picks the next scene from the reply.
 */
#include "link/login.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "link/send.h"

void Login::Start() {
    engine::LogInfo("Login");
    // Registered before the request is sent, since a reply that finds no handler is dropped.
    handlers.On(protoPB::ReqLogin, this, &Login::OnLogin);
    LoginRequest();
}

void Login::LoginRequest() {
    protoPB::RequestLogin request;
    request.set_cookie(LocalStorage::GetCookie());
    SendCommand(protoPB::ReqLogin, request);
}

void Login::LoginFailed() {
    engine::LoadScene("Register");
}

void Login::OnLogin(const protoPB::LoginResponse& reply) {
    // Success without role info counts as a failure too, as there would be nothing to give
    // InitRoleInfos().
    if (!reply.state() || !reply.has_roleinfo()) {
        LoginFailed();
        return;
    }
    Global::Instance().InitRoleInfos(reply.roleinfo());
    engine::LoadScene("Lobby");
}
