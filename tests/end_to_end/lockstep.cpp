#include "end_to_end/lockstep.h"

#include <algorithm>
#include <thread>

#include "engine/core/time.h"
#include "link/client.h"
#include "proto/decode.h"
#include "support/wire/local_server.h"

namespace {

/// Reached only when a test is going to fail anyway.
constexpr auto kPatience = std::chrono::minutes(1);

/// A ping that no client sends by itself. The server answers it like any other, and its clock ignores it.
const std::string& Mark() {
    static const std::string mark = [] {
        protoPB::PingPong ping;
        ping.set_time(-1);
        return ping.SerializeAsString();
    }();
    return mark;
}

bool IsMark(const server::Frame& frame) {
    return frame.command == protoPB::Ping && frame.body == Mark();
}

void Breathe() {
    // Unlike a yield, this does not give a whole time slice away on a loaded machine.
    std::this_thread::sleep_for(std::chrono::microseconds(1));
}

}  // namespace

Lockstep::Lockstep(LocalServer& server, std::uint32_t seed)
    : server(server),
      relay(server.GamePort()),
      gate("127.0.0.1", 0, relay.Port(), {}, {}),
      up{std::mt19937(seed)},
      down{std::mt19937(seed + 1)} {}

server::Time Lockstep::LongestRoundTrip() const {
    return toClient.mean + toClient.jitter + toServer.mean + toServer.jitter;
}

void Lockstep::Stall(server::Time span) {
    stalls.push_back({engine::Time(), engine::Time() + server::Seconds(span)});
}

double Lockstep::Way::DueAt(const Lag& lag) {
    const double spread = 2.0 * random() / std::mt19937::max() - 1;
    double delay = server::Seconds(lag.mean) + server::Seconds(lag.jitter) * spread;
    if (lag.loss > 0 && static_cast<double>(random()) / std::mt19937::max() < lag.loss) {
        // A sender waits about a round trip and four times its spread before it sends again, and never
        // less than 200 ms.
        delay += std::max(server::Seconds(2 * lag.mean + 4 * lag.jitter), 0.2F);
    }
    lastDue = std::max(lastDue, engine::Time() + std::max(delay, 0.0));
    return lastDue;
}

bool Lockstep::IsStalled(double at) const {
    return std::ranges::any_of(stalls,
                               [at](const Held& stall) { return stall.from <= at && at < stall.until; });
}

void Lockstep::Advance(float seconds, const std::function<void()>& onStep) {
    if (!paused) owed += seconds;
    const float step = server::Seconds(server::kStep);
    // Where the server's clock stands, on the game clock.
    double at = engine::Time() + seconds - owed;
    for (; owed >= step; owed -= step) {
        at += step;
        Deliver(at, false);
        server.Advance(server::kStep);
        onStep();
    }
    Exchange();

    const double now = engine::Time();
    for (; !onTheWay.empty() && onTheWay.front().dueAt <= now && !IsStalled(now); onTheWay.pop_front()) {
        Package& package = onTheWay.front().package;
        if (package.GetCmd() == protoPB::ReqOperate) {
            const auto operation = Decode<protoPB::OperatePackage>(package.GetData());
            if (operation.optype() == protoPB::Move)
                heard[operation.oprole()].push_back(Decode<protoPB::OpMove>(operation.data()));
        }
        Client::GetInstance()->Receive(std::move(package));
    }
}

void Lockstep::Exchange() {
    Client& client = *Client::GetInstance();
    client.Send(Package(protoPB::Ping, Mark()));
    client.Flush();

    bool markPassed = false;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        server.Poll();
        relay.Accept();
        for (server::Frame& frame : relay.FromClient()) {
            if (IsMark(frame)) {
                // All that the client sent before it is on its way. What the server said back to that comes
                // before the mark, too.
                Deliver(engine::Time(), true);
                relay.ToClient(frame);
                markPassed = true;
            } else {
                if (frame.command == protoPB::ReqOperate) {
                    const auto operation = Decode<protoPB::OperatePackage>(frame.body);
                    if (operation.optype() == protoPB::Move)
                        reported.push_back(Decode<protoPB::OpMove>(operation.data()));
                }
                toServerQueue.push_back({std::move(frame), up.DueAt(toServer)});
            }
        }
        while (auto package = client.TakeReceived()) {
            if (package->GetCmd() == protoPB::Disconnect)
                throw std::runtime_error("the client's link closed");
            if (markPassed && package->GetCmd() == protoPB::Ping && package->GetData() == Mark()) return;
            onTheWay.push_back({std::move(*package), down.DueAt(toClient)});
        }
        Breathe();
    }
    throw std::runtime_error("the client's marked ping did not come back");
}

void Lockstep::Deliver(double at, bool always) {
    bool delivered = false;
    for (; !toServerQueue.empty() && toServerQueue.front().dueAt <= at && !IsStalled(at);
         toServerQueue.pop_front()) {
        relay.ToServer(toServerQueue.front().frame);
        delivered = true;
    }
    if (delivered || always) PassServersUpToMark();
}

void Lockstep::PassServersUpToMark() {
    relay.ToServer({protoPB::Ping, Mark()});
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (bool answered = false; !answered && relay.Connected();) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the server did not answer a ping");
        server.Poll();
        for (const server::Frame& frame : relay.FromServer()) {
            // What came after the answer goes on, too: it would only come sooner than the next look.
            if (IsMark(frame)) {
                answered = true;
            } else {
                relay.ToClient(frame);
            }
        }
        if (!answered) Breathe();
    }
}
