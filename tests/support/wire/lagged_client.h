#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "server/net/client_clock.h"
#include "server/rules/moves.h"

/// Each way that the moves go from standing, a stop included, once for each change.
inline std::vector<int> Ways(const std::vector<protoPB::OpMove>& moves) {
    std::vector<int> ways{0};
    for (const protoPB::OpMove& move : moves) {
        if (ways.back() != move.direction()) ways.push_back(move.direction());
    }
    return ways;
}

/// A stretch of a scripted walk: so many cells one way, or for Stop so many seconds standing. `pace` is the
/// share of its speed at which it walks there; a cheat's may be more.
struct Leg {
    server::Direction heading;
    float amount;
    float pace = 1;
};

/// A player's client behind a link of its own. It walks its legs by its own clock, reports as the client does
/// (at each turn, every 100 ms while it walks, and when it stops) and pings every second with that clock. The
/// link holds each frame for `latency`, give or take up to `jitter`; a `loss` share of them is lost once and
/// comes a retransmission later; all that is sent during a stall waits until the stall ends. It keeps their
/// order, as TCP does.
class LaggedClient {
public:
    /// What arrives: a ping that tells the client's clock in seconds, or a move report.
    struct Frame {
        std::optional<float> ping;
        protoPB::OpMove report;
        server::Time arrival{};
    };
    /// Hands over a frame that has arrived by `now`.
    using Deliver = std::function<void(const Frame&, server::Time now)>;

    LaggedClient(server::Point start, float speed, Deliver deliver)
        : position(start), speed(speed), deliver(std::move(deliver)) {}

    std::deque<Leg> legs;
    server::Time latency = server::Time(40);
    server::Time jitter{};
    double loss = 0;
    server::Time stallFrom = server::Time::max();
    server::Time stallUntil = server::Time::max();
    /// How fast the clock that its pings tell runs. A cheat's may run fast.
    float clockRate = 1;

    server::Point Position() const { return position; }
    server::Direction Heading() const { return heading; }
    /// Where the server has put it, once it hears.
    void MoveTo(server::Point place) { position = place; }
    bool IsDone() const { return legs.empty() && heading == server::Direction::Stop && onTheWay.empty(); }
    bool IsClear() const { return onTheWay.empty(); }
    /// Every report that it has sent, in order.
    const std::vector<protoPB::OpMove>& Reported() const { return reported; }

    /// One step of the match's clock: walks, sends, and hands over what has arrived by `now`.
    void Step(server::Time now) {
        Walk(now);
        clock += server::Seconds(server::kStep) * clockRate;
        if ((sincePing += server::kStep) >= server::kPingInterval) {
            sincePing = {};
            Send(now, {.ping = clock});
        }
        for (; !onTheWay.empty() && onTheWay.front().arrival <= now; onTheWay.pop_front())
            deliver(onTheWay.front(), now);
    }

private:
    void Walk(server::Time now) {
        if (legs.empty()) return Head(now, server::Direction::Stop);
        Leg& leg = legs.front();
        if (leg.heading == server::Direction::Stop) {
            Head(now, server::Direction::Stop);
            if ((leg.amount -= server::Seconds(server::kStep)) <= 0) legs.pop_front();
            return;
        }
        const bool turned = heading != leg.heading;
        heading = leg.heading;
        const float step = std::min(speed * leg.pace * server::Seconds(server::kStep), leg.amount);
        position = server::Moved(position, heading, step);
        if ((leg.amount -= step) <= 1e-4F) legs.pop_front();
        if (turned || (sinceReport += server::kStep) >= server::kReportInterval) Report(now);
    }

    void Head(server::Time now, server::Direction way) {
        if (std::exchange(heading, way) != way) Report(now);
    }

    void Report(server::Time now) {
        sinceReport = {};
        reported.push_back(server::MoveReport(heading, speed, position));
        Send(now, {.report = reported.back()});
    }

    void Send(server::Time now, Frame frame) {
        using Span = std::chrono::duration<double, std::milli>;
        const double spread = std::uniform_real_distribution<double>(-1, 1)(random);
        Span delay = Span(latency) + Span(jitter) * spread;
        if (loss > 0 && std::uniform_real_distribution<double>(0, 1)(random) < loss) {
            // A sender waits about a round trip and four times its spread before it sends again, and never
            // less than 200 ms.
            delay += std::max(Span(2 * latency + 4 * jitter), Span(200));
        }
        server::Time due = now + std::chrono::ceil<server::Time>(std::max(delay, Span(0)));
        if (now >= stallFrom && now < stallUntil) due = stallUntil;
        frame.arrival = onTheWay.empty() ? due : std::max(due, onTheWay.back().arrival);
        onTheWay.push_back(std::move(frame));
    }

    server::Point position;
    const float speed;
    Deliver deliver;
    server::Direction heading = server::Direction::Stop;
    server::Time sinceReport{};
    server::Time sincePing{};
    float clock = 250;
    std::mt19937 random{7};
    std::deque<Frame> onTheWay;
    std::vector<protoPB::OpMove> reported;
};
