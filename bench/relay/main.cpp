// A relay between players and a server on this machine, which gives each player's link the faults of a real
// one: delay, jitter, loss, stalls and a pulled cable. It listens on the addresses given and forwards only to
// loopback. Lines on its control pipe change the link while it runs: `set ROUND-TRIP JITTER LOSS`,
// `stall ADDRESS SECONDS`, `pull ADDRESS SECONDS`; `mark NAME` notes a moment, `where` prints where each
// player is and is shown, `summary` prints the counts.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/relay/faults.h"
#include "bench/relay/move_watch.h"

namespace bench {
namespace {

// Run goes through each connection on each pass, and each holds two sockets, so 64 of them take
// 128 descriptors. Accept closes the client that would be the sixty-fifth.
constexpr std::size_t kMostConnections = 64;
/// Of bytes waiting in one direction; beyond it the relay stops reading the sender, as a full window would.
constexpr std::size_t kMostQueued = 1 << 20;
// One read becomes one Segment, so up to 16384 bytes share one arrival time. The limit above is
// tested before a read and not after it, so a direction can hold at most 1048575 + 16384 = 1064959
// bytes.
constexpr std::size_t kReadSize = 16 * 1024;
// Sizes the read buffer, and caps the unfinished line that is kept between two reads.
constexpr std::size_t kLongestControlLine = 256;
// In seconds. ReadControl answers a longer stall or pull as an unknown line.
constexpr double kLongestOutage = 60;

// Written by the signal handlers and read by Run. A handler may do little more than set a flag of
// this type, so the loop does the actual stopping.
volatile std::sig_atomic_t stopRequested = 0;

// Owns one file descriptor and closes it once. It can be moved but not copied, so an early return
// or a throw closes whatever was opened until then. -1 stands for none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    // The source is left with -1; if both kept the number, it would be closed twice, the second
    // time perhaps as someone else's descriptor.
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    // The old descriptor goes into `other` and is closed when that is destroyed, which for a
    // temporary is the end of the statement.
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    int Get() const { return fd; }

private:
    int fd;
};

// Splits at the last colon and takes dotted numbers only, so a host name throws. Text after the
// colon that does not start as a number makes std::stoi throw, which main reports in the same way.
sockaddr_in ParseAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (colon == std::string::npos ||
        inet_pton(AF_INET, text.substr(0, colon).c_str(), &address.sin_addr) != 1)
        throw std::invalid_argument("not an IPv4 address and port: " + text);
    address.sin_port = htons(static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1))));
    return address;
}

std::string HostOf(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

void SetNonBlocking(int fd) {
    // The flags are read first so that O_NONBLOCK is added to them and does not replace them.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

struct Forward {
    Descriptor listener;
    sockaddr_in target{};
};

// What one read brought, or what is left of it after a partial send, and the earliest moment at
// which Write may pass it on.
struct Segment {
    Clock::time_point arrives;
    std::string bytes;
};

/// One direction of a connection.
struct Pipe {
    // Copies of the descriptors' numbers, which the Connection owns; a Pipe never closes them.
    int from = -1;
    int to = -1;
    FaultyDirection faults;
    std::deque<Segment> queue;
    // The sum of the sizes in `queue`. Read adds and Write subtracts, and both must keep it exact,
    // as WantsToRead rests on it.
    std::size_t queued = 0;
    // The sender has ended its side, but bytes may still be queued. `closed` follows once they are
    // delivered and the end has been passed on.
    bool senderDone = false;
    bool closed = false;

    bool WantsToRead() const { return !senderDone && queued < kMostQueued; }
};

// The two sockets and the two pipes that cross over them. The members are initialised in the order
// in which they are declared, so the descriptors and the host must stay above the pipes and the
// watch that use them. `this->` is needed there because the parameters of the same names have been
// moved from.
struct Connection {
    Connection(Descriptor client, Descriptor server, std::string host, const Conditions& conditions,
               std::mt19937& dice, Clock::time_point start)
        : client(std::move(client)),
          server(std::move(server)),
          host(std::move(host)),
          up{this->client.Get(), this->server.Get(), FaultyDirection(conditions, dice)},
          down{this->server.Get(), this->client.Get(), FaultyDirection(conditions, dice)},
          watch(this->host, start) {}

    Descriptor client;
    Descriptor server;
    std::string host;
    Pipe up;
    Pipe down;
    MoveWatch watch;
    bool failed = false;

    // An error ends both directions at once. An orderly end needs both, since one side may finish
    // sending and still be receiving.
    bool Done() const { return failed || (up.closed && down.closed); }
};

// Everything happens on the thread that calls Run, one pass after another, so nothing here is
// locked, and no call in a pass may block except poll.
class Relay {
public:
    Relay(Conditions conditions, unsigned seed) : conditions(conditions), dice(seed) {}

    void Listen(const std::string& listen, const std::string& target);
    void Control(const std::string& path);
    /// Until `seconds` have passed, `quit` comes or a signal stops it.
    void Run(double seconds);

private:
    void Accept(const Forward& forward);
    void ReadControl();
    void Read(Connection& connection, Pipe& pipe, bool fromClient);
    void Write(Connection& connection, Pipe& pipe, bool fromClient);
    void PrintSummary() const;
    double Since(Clock::time_point now) const { return std::chrono::duration<double>(now - start).count(); }

    Conditions conditions;
    std::mt19937 dice;
    // The zero of the printed times and of the relay's life. Each MoveWatch gets it too, so their
    // lines and these share one time scale.
    Clock::time_point start = Clock::now();
    std::vector<Forward> forwards;
    std::list<Connection> connections;
    // By the player's address as HostOf writes it, so an outage holds for all connections from
    // there, also for one made after the command. A new one replaces the last.
    std::map<std::string, Outage> outages;
    /// Summaries of the connections that have closed.
    std::vector<std::string> closedSummaries;
    Descriptor control;
    std::string controlLine;
    bool quit = false;
};

void Relay::Listen(const std::string& listen, const std::string& target) {
    // The Forward owns its socket from the start, so the throws below close it.
    Forward forward{Descriptor(socket(AF_INET, SOCK_STREAM, 0)), ParseAddress(target)};
    // Whatever the options say, nothing leaves this machine.
    if ((ntohl(forward.target.sin_addr.s_addr) >> 24) != 127)
        throw std::invalid_argument("the relay forwards to loopback only, not to " + target);
    const sockaddr_in address = ParseAddress(listen);
    const int yes = 1;
    // Must come before bind. Without it, a relay started again soon could not bind while
    // connections of the last run linger in TIME_WAIT.
    setsockopt(forward.listener.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(forward.listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(forward.listener.Get(), 16) != 0)
        throw std::runtime_error("cannot listen on " + listen);
    SetNonBlocking(forward.listener.Get());
    forwards.push_back(std::move(forward));
}

void Relay::Control(const std::string& path) {
    // Held open for writing too, so that the pipe never reads as ended between two writers.
    control = Descriptor(open(path.c_str(), O_RDWR | O_NONBLOCK));
    if (control.Get() < 0) throw std::runtime_error("cannot open the control pipe " + path);
}

// Takes at most one client a call. If more wait, the listener stays readable and the next poll
// returns at once.
void Relay::Accept(const Forward& forward) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    Descriptor client(accept(forward.listener.Get(), reinterpret_cast<sockaddr*>(&peer), &length));
    // The first case is the usual one, as Run calls this whether or not anybody is waiting.
    // Returning here or further down closes the sockets opened so far, which the player sees as a
    // closed connection.
    if (client.Get() < 0 || connections.size() >= kMostConnections) return;
    Descriptor server(socket(AF_INET, SOCK_STREAM, 0));
    // From a loopback address of the player's own, so that the server tells players apart by address as it
    // would on a real network: 10.77.1.2 comes from 127.77.1.2.
    sockaddr_in source{};
    // The port stays 0, so the kernel picks a free one and a player can have several connections.
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(0x7f000000U | (ntohl(peer.sin_addr.s_addr) & 0x00ffffffU));
    if (bind(server.Get(), reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) return;
    // On loopback, a connection is made or refused at once.
    if (connect(server.Get(), reinterpret_cast<const sockaddr*>(&forward.target), sizeof forward.target) != 0)
        return;
    const int yes = 1;
    // Only after connect: on a non-blocking socket it could report that it is still in progress,
    // which the test above would take for a refusal. TCP_NODELAY keeps the kernel from holding
    // back small writes, which would add a delay that the relay did not choose.
    for (const int fd : {client.Get(), server.Get()}) {
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        SetNonBlocking(fd);
    }
    connections.emplace_back(std::move(client), std::move(server), HostOf(peer), conditions, dice, start);
}

// Adds what the pipe has to `controlLine` and carries out each whole line. The rest waits for the
// next call, since a read may end in the middle of a line.
void Relay::ReadControl() {
    char bytes[kLongestControlLine];
    const ssize_t count = read(control.Get(), bytes, sizeof bytes);
    if (count <= 0) return;
    controlLine.append(bytes, static_cast<std::size_t>(count));
    for (auto end = controlLine.find('\n'); end != std::string::npos; end = controlLine.find('\n')) {
        std::istringstream words(controlLine.substr(0, end));
        controlLine.erase(0, end + 1);
        std::string verb;
        words >> verb;
        const auto now = Clock::now();
        // A good `set` continues with the next line. A bad one, with a word missing or a number
        // out of range, falls through to the hint below.
        if (verb == "set") {
            // ROUND-TRIP JITTER LOSS, the first two in milliseconds and the last in percent.
            int roundTrip = -1;
            int jitter = -1;
            double loss = -1;
            words >> roundTrip >> jitter >> loss;
            if (roundTrip >= 0 && roundTrip <= 5000 && jitter >= 0 && jitter <= 5000 && loss >= 0 &&
                loss <= 50) {
                conditions = {Milliseconds(roundTrip), Milliseconds(jitter), loss};
                fmt::print("{:8.3f} round trip {} ms, jitter {} ms, loss {}%\n", Since(now), roundTrip,
                           jitter, loss);
                continue;
            }
        }
        std::string host;
        double seconds = 0;
        // A missing or unreadable number leaves `seconds` at 0, which the test for stall and pull
        // turns down. For `mark`, the first word after it is the name.
        words >> host >> seconds;
        if (verb == "set") {
            fmt::print("set wants ROUND-TRIP JITTER LOSS\n");
        } else if (verb == "mark") {
            fmt::print("{:8.3f} mark {}\n", Since(now), host);
        } else if (verb == "where") {
            for (const Connection& connection : connections) {
                if (const std::string where = connection.watch.Where(); !where.empty())
                    fmt::print("{:8.3f} {}\n", Since(now), where);
            }
        } else if (verb == "quit") {
            quit = true;
        } else if (verb == "summary") {
            PrintSummary();
        } else if ((verb == "stall" || verb == "pull") && seconds > 0 && seconds <= kLongestOutage) {
            // The cast is needed because the clock counts in whole ticks, to which a fraction of
            // seconds does not convert by itself.
            const auto span =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            outages[host] = Outage{now, now + span, verb == "pull"};
            fmt::print("{:8.3f} {}: {} for {:.1f} s\n", Since(now), host,
                       verb == "pull" ? "link pulled" : "link stalls", seconds);
        } else {
            fmt::print("the control pipe said something unknown\n");
        }
    }
    // Only an unfinished line is left here. Dropping it at 256 bytes keeps a writer who sends no
    // newline from growing it without end.
    if (controlLine.size() >= kLongestControlLine) controlLine.clear();
}

// Takes one read from the sender, shows it to the watch and queues it with the arrival time that
// the faults give it. Nothing is sent from here.
void Relay::Read(Connection& connection, Pipe& pipe, bool fromClient) {
    std::string bytes(kReadSize, '\0');
    const ssize_t count = read(pipe.from, bytes.data(), bytes.size());
    if (count < 0) {
        // EAGAIN is the usual answer, since Run tries each socket whether or not poll found it
        // ready.
        if (errno != EAGAIN && errno != EINTR) connection.failed = true;
        return;
    }
    if (count == 0) {
        // The end is not passed on yet: Write does that when the queue is empty, so that delayed
        // bytes still arrive before it.
        pipe.senderDone = true;
        return;
    }
    bytes.resize(static_cast<std::size_t>(count));
    const auto now = Clock::now();
    // The server's side of the relay is the server's own end of the link: it has sent what it has written.
    if (fromClient) {
        connection.watch.Sent(bytes);
    } else {
        connection.watch.Received(bytes, now);
    }
    const auto outage = outages.find(connection.host);
    const auto arrives = pipe.faults.Arrival(
        now, outage == outages.end() ? std::nullopt : std::optional<Outage>(outage->second));
    // Counted before the move on the next line, which leaves `bytes` without its contents.
    pipe.queued += bytes.size();
    pipe.queue.push_back({arrives, std::move(bytes)});
}

// Hands on the segments that are due, in the order in which they were read. Only the front is
// looked at, so a segment that is due waits behind one that is not, and the stream keeps its order
// as TCP must.
void Relay::Write(Connection& connection, Pipe& pipe, bool fromClient) {
    const auto now = Clock::now();
    while (!pipe.queue.empty() && pipe.queue.front().arrives <= now) {
        Segment& segment = pipe.queue.front();
        // Without MSG_NOSIGNAL, a receiver that has gone would end the whole relay with SIGPIPE.
        // With it, send fails and only this connection ends.
        const ssize_t count = send(pipe.to, segment.bytes.data(), segment.bytes.size(), MSG_NOSIGNAL);
        if (count < 0) {
            if (errno != EAGAIN && errno != EINTR) connection.failed = true;
            return;
        }
        const auto sent = static_cast<std::size_t>(count);
        // Before the bytes are erased or popped, as the view points into them, and before the
        // server is read again, so the watch knows a report before it can see its echo. Only the
        // part that the kernel took counts.
        if (fromClient) connection.watch.Delivered(std::string_view(segment.bytes).substr(0, sent), now);
        pipe.queued -= sent;
        if (sent < segment.bytes.size()) {
            // If 600 of 1000 bytes were taken, the other 400 stay at the front under the same
            // arrival time and go first in the next pass.
            segment.bytes.erase(0, sent);
            return;
        }
        pipe.queue.pop_front();
    }
    if (pipe.senderDone && pipe.queue.empty() && !pipe.closed) {
        // Ends this direction only; the other may still carry bytes.
        shutdown(pipe.to, SHUT_WR);
        pipe.closed = true;
    }
}

void Relay::Run(double seconds) {
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!quit && !stopRequested && Clock::now() < end) {
        // Built anew on each pass, as connections come and go. A pipe that is full or at its end
        // is left out, because its socket could stay readable and poll would then never sleep.
        std::vector<pollfd> polled;
        for (const Forward& forward : forwards) polled.push_back({forward.listener.Get(), POLLIN, 0});
        if (control.Get() >= 0) polled.push_back({control.Get(), POLLIN, 0});
        Clock::time_point wake = end;
        for (Connection& connection : connections) {
            for (Pipe* pipe : {&connection.up, &connection.down}) {
                if (pipe->WantsToRead()) polled.push_back({pipe->from, POLLIN, 0});
                if (!pipe->queue.empty()) wake = std::min(wake, pipe->queue.front().arrives);
            }
        }
        // Rounded up, since rounding down would wake the loop just before a segment is due and
        // make it spin. Below 0 poll would wait without end, so a time already past becomes 0. The
        // cap of 1000 ms bounds how late a signal that lands just before poll is noticed.
        const auto wait = std::chrono::ceil<Milliseconds>(wake - Clock::now());
        poll(polled.data(), polled.size(),
             static_cast<int>(std::clamp<Milliseconds::rep>(wait.count(), 0, 1000)));

        // Poll's results are not looked at: each descriptor is tried and, being non-blocking, says
        // if it has nothing. Reading comes before writing, so a segment that is due at once leaves
        // in the same pass.
        for (const Forward& forward : forwards) Accept(forward);
        if (control.Get() >= 0) ReadControl();
        for (Connection& connection : connections) {
            if (connection.up.WantsToRead()) Read(connection, connection.up, true);
            if (connection.down.WantsToRead()) Read(connection, connection.down, false);
            Write(connection, connection.up, true);
            Write(connection, connection.down, false);
        }
        for (auto it = connections.begin(); it != connections.end();) {
            if (!it->Done()) {
                ++it;
                continue;
            }
            // Taken before the erase, which destroys the watch and closes both sockets.
            if (const std::string summary = it->watch.Summary(Clock::now()); !summary.empty())
                closedSummaries.push_back(summary);
            it = connections.erase(it);
        }
        // Into a pipe or a file, stdout is buffered in blocks, and a script would see the lines
        // late.
        std::fflush(stdout);
    }
    PrintSummary();
}

// Closed connections first, then those still open with their counts of segments. Run calls it at
// the end, and the control pipe at any time.
void Relay::PrintSummary() const {
    for (const std::string& summary : closedSummaries) fmt::print("{}\n", summary);
    for (const Connection& connection : connections) {
        if (const std::string summary = connection.watch.Summary(Clock::now()); !summary.empty())
            fmt::print("{}\n", summary);
        fmt::print("summary {} link: {} segments up, {} down; {} and {} resent\n", connection.host,
                   connection.up.faults.segments, connection.down.faults.segments,
                   connection.up.faults.resent, connection.down.faults.resent);
    }
    std::fflush(stdout);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) try {
    CLI::App command("Passes players' links to a server on this machine, with the faults of a real link.");
    std::vector<std::string> forwards;
    int roundTrip = 0;
    int jitter = 0;
    double loss = 0;
    std::string control;
    double seconds = 600;
    unsigned seed = 1;
    command.add_option("--forward", forwards, "LISTEN:PORT=127.x.x.x:PORT, as often as needed")->required();
    command.add_option("--round-trip", roundTrip, "Milliseconds, both ways together")
        ->check(CLI::Range(0, 5000));
    command.add_option("--jitter", jitter, "Milliseconds, both ways together")->check(CLI::Range(0, 5000));
    command.add_option("--loss", loss, "Percent of the segments of each direction")
        ->check(CLI::Range(0.0, 50.0));
    command.add_option("--control", control, "A named pipe for stalls and pulled links");
    command.add_option("--seconds", seconds, "The relay ends after this long")
        ->check(CLI::Range(1.0, 3600.0));
    command.add_option("--seed", seed, "Of the dice of jitter and loss");
    // Returns from main by itself after --help or an option that is wrong or out of range.
    CLI11_PARSE(command, argc, argv);

    std::signal(SIGTERM, [](int) { bench::stopRequested = 1; });
    std::signal(SIGINT, [](int) { bench::stopRequested = 1; });
    bench::Relay relay({bench::Milliseconds(roundTrip), bench::Milliseconds(jitter), loss}, seed);
    for (const std::string& forward : forwards) {
        const auto equals = forward.find('=');
        if (equals == std::string::npos) throw std::invalid_argument("--forward wants LISTEN=TARGET");
        relay.Listen(forward.substr(0, equals), forward.substr(equals + 1));
    }
    if (!control.empty()) relay.Control(control);
    // Printed and flushed only when all listeners are bound and the control pipe is open, so a
    // script can wait for this line before it connects.
    fmt::print("relaying\n");
    std::fflush(stdout);
    relay.Run(seconds);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
