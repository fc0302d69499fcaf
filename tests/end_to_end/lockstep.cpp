#include "end_to_end/lockstep.h"

#include <thread>

#include "engine/core/time.h"
#include "link/client.h"
#include "support/wire/local_server.h"

void Lockstep::Advance(float seconds, const std::function<void()>& onStep) {
    if (!paused) owed += seconds;
    const float step = server::Seconds(server::kStep);
    for (; owed >= step; owed -= step) {
        server.Advance(server::kStep);
        onStep();
    }
    Exchange();

    for (; !onTheWay.empty() && onTheWay.front().dueAt <= engine::Time(); onTheWay.pop_front()) {
        Client::GetInstance()->Receive(std::move(onTheWay.front().package));
    }
}

void Lockstep::Exchange() {
    protoPB::PingPong ping;
    ping.set_time(-1);
    const std::string mark = ping.SerializeAsString();
    Client& client = *Client::GetInstance();
    client.Send(Package(protoPB::Ping, mark));
    client.Flush();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        server.Poll();
        while (auto package = client.TakeReceived()) {
            if (package->GetCmd() == protoPB::Disconnect)
                throw std::runtime_error("the client's link closed");
            if (package->GetCmd() == protoPB::Ping && package->GetData() == mark) return;
            onTheWay.push_back({std::move(*package), engine::Time() + server::Seconds(lag)});
        }
        // Unlike a yield, this does not give a whole time slice away on a loaded machine.
        std::this_thread::sleep_for(std::chrono::microseconds(1));
    }
    throw std::runtime_error("the server did not answer a ping");
}
