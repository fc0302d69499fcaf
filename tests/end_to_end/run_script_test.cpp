#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <net/if.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "end_to_end/desktop.h"
#include "engine/io/files.h"
#include "support/own_network.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kRunScript = TILEBANG_RELEASE_BIN "/../../../run.sh";
constexpr const char* kServer = TILEBANG_RELEASE_BIN "/tilebang-server";

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A program of this process's own on 127.0.0.1:9001, the port that a Tilebang server would take. A thread
/// hands each connection to `answer`, one at a time, until the object goes.
class ProgramOnTheServersPort {
public:
    /// Takes the peer, which it may leave open, and whether the program is ending.
    using Answer = std::function<void(int peer, const std::atomic<bool>& stop)>;

    explicit ProgramOnTheServersPort(Answer answer)
        : answer(std::move(answer)), listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const sockaddr_in address = Loopback(9001);
        listening = bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    listen(listener, 8) == 0;
        if (listening) serving = std::thread([this] { Serve(); });
    }
    ~ProgramOnTheServersPort() {
        stop = true;
        if (serving.joinable()) serving.join();
        close(listener);
    }
    ProgramOnTheServersPort(const ProgramOnTheServersPort&) = delete;
    ProgramOnTheServersPort& operator=(const ProgramOnTheServersPort&) = delete;

    bool listening = false;

private:
    void Serve() const {
        while (!stop) {
            pollfd waiting{.fd = listener, .events = POLLIN};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            answer(peer, stop);
            close(peer);
        }
    }

    Answer answer;
    int listener;
    std::atomic<bool> stop = false;
    std::thread serving;
};

/// Some other web server on the port that a Tilebang server would take. Its answer is not in Base64.
struct OtherProgramOnTheServersPort : ProgramOnTheServersPort {
    OtherProgramOnTheServersPort()
        : ProgramOnTheServersPort([](int peer, const std::atomic<bool>&) {
              constexpr std::string_view kReply = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
              if (write(peer, kReply.data(), kReply.size()) < 0) {
                  // The peer has gone: so much the better.
              }
          }) {}
};

/// Until either side closes, or the program ends.
void PassBetween(int peer, int server, const std::atomic<bool>& stop) {
    while (!stop) {
        std::array<pollfd, 2> ends{pollfd{.fd = peer, .events = POLLIN},
                                   pollfd{.fd = server, .events = POLLIN}};
        if (poll(ends.data(), ends.size(), 50) <= 0) continue;
        for (std::size_t end = 0; end < ends.size(); ++end) {
            if (ends[end].revents == 0) continue;
            std::array<char, 4096> bytes{};
            const ssize_t size = read(ends[end].fd, bytes.data(), bytes.size());
            if (size <= 0 || write(ends[1 - end].fd, bytes.data(), size) != size) return;
        }
    }
}

/// A program that answers as the address service does, as it passes each connection on to a Tilebang
/// server's address service at `port`, byte for byte.
struct PassedOn : ProgramOnTheServersPort {
    explicit PassedOn(int port)
        : ProgramOnTheServersPort([port](int peer, const std::atomic<bool>& stop) {
              const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
              const sockaddr_in address = Loopback(port);
              if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                  PassBetween(peer, server, stop);
              close(server);
          }) {}
};

/// A second address of the machine's own, beside loopback, in the test's own network: one of the
/// documentation's, which no other machine has.
constexpr const char* kSecondAddress = "192.0.2.7";

bool AddSecondAddress() {
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq device{};
    std::strncpy(device.ifr_name, "lo:1", IFNAMSIZ - 1);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    inet_pton(AF_INET, kSecondAddress, &address.sin_addr);
    std::memcpy(&device.ifr_addr, &address, sizeof address);
    const bool added = control >= 0 && ioctl(control, SIOCSIFADDR, &device) == 0;
    if (control >= 0) close(control);
    return added;
}

int Count(const std::string& text, std::string_view word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

/// What ninja would do to bring the release tree up to date: empty if nothing. Named by its whole path, the
/// manifest is not a target of its own, so the dry run does not stop at re-checking the globs, as it always
/// would.
std::string ReleaseTreeWork() {
    const fs::path tree = fs::path(TILEBANG_RELEASE_BIN).parent_path();
    ChildProcess ninja({TILEBANG_NINJA, "-C", tree.string(), "-f", (tree / "build.ninja").string(), "-n"});
    const int status = ninja.AwaitExit();
    const std::string output = ninja.Output();
    if (status == 0 && output.find("ninja: no work to do.") != std::string::npos) return "";
    return output.empty() ? "ninja gave status " + std::to_string(status) : output;
}

/// The script's runs, on a machine of their own: a home folder and a network.
class RunScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (!network.refusal.empty())
            GTEST_SKIP() << "needs a network of its own, for the default ports: " << network.refusal;
        ASSERT_TRUE(AddSecondAddress()) << "the network's second address: " << std::strerror(errno);
        static const std::string work = ReleaseTreeWork();
        if (!work.empty())
            GTEST_FAIL() << "the release tree is out of date: run ./test.sh or cmake --build build/release. "
                            "ninja would do:\n"
                         << work;
    }

    /// `command` with this home, and the programs as they are built: building them here would replace them
    /// under the other tests that run them.
    std::vector<std::string> AtHome(std::vector<std::string> command) const {
        command.insert(command.begin(),
                       {"env", "XDG_DATA_HOME=" + home.Path(), "HOME=" + home.Path(), "TILEBANG_AS_BUILT=1"});
        return command;
    }
    /// The run script, as a player types it.
    std::vector<std::string> Script(const std::vector<std::string>& options) const {
        std::vector<std::string> command{"bash", kRunScript};
        command.insert(command.end(), options.begin(), options.end());
        return AtHome(command);
    }
    std::string ServerFolder() const { return home.Path() + "/tilebang"; }

    OwnNetwork network;
    TemporaryFolder home;
};

/// A window that the script opens on a display of its own. The script stops its server as it ends.
struct Window : Desktop {
    ~Window() {
        if (!script) return;
        if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
            std::cerr << script->Output() << '\n';
        script->Terminate();
    }

    void Start(std::vector<std::string> command) {
        command.insert(command.end(), {"--size", kSize});
        script.emplace(On(command));
    }
    /// Where the game goes from its start and its login: the name form, or the lobby.
    std::string FirstScene() {
        std::string scene = "Init";
        while (scene == "Init" || scene == "Login") scene = script->AwaitLine("showing ");
        return scene;
    }
    /// The script's own line about the server, which comes before the game's start.
    std::string ServerLine() {
        script->AwaitLine("showing Init");
        const std::string output = script->Output();
        const std::size_t at = output.find("playing on it, at ");
        return at == std::string::npos ? "" : output.substr(at + 18, output.find('\n', at) - at - 18);
    }
    void Register(const std::string& name) {
        ASSERT_EQ(FirstScene(), "Register");
        FocusWindow();
        Type(name);
        Tap("Return");
        script->AwaitLine("showing Lobby");
    }

    std::optional<ChildProcess> script;
};

TEST_F(RunScriptTest, HelpIsTheScriptsAndTroubleIsNamedBeforeAnyServerStarts) {
    ChildProcess help(Script({"--help"}));
    EXPECT_EQ(help.AwaitExit(), 0);
    EXPECT_THAT(help.Output(),
                HasSubstr("Usage: " + std::string(kRunScript) + " [--build-only | CLIENT OPTIONS]"));
    EXPECT_THAT(help.Output(), HasSubstr("--address-service HOST[:PORT]"));
    EXPECT_THAT(help.Output(), Not(HasSubstr("tilebang [OPTIONS]"))) << "the binary's own usage line";
    EXPECT_THAT(help.Output(), Not(HasSubstr("--check-options")));

    ChildProcess mistyped(Script({"--adress-service", "10.77.0.1:9001"}));
    EXPECT_NE(mistyped.AwaitExit(), 0);
    EXPECT_THAT(mistyped.Output(), HasSubstr("--adress-service"));
    EXPECT_THAT(mistyped.Output(), Not(HasSubstr("listening on"))) << "a server was started";

    const OtherProgramOnTheServersPort other;
    ASSERT_TRUE(other.listening);
    const TemporaryFolder data;
    ChildProcess play(Script({"--data-dir", data.Path()}));
    EXPECT_EQ(play.AwaitExit(), 1);
    EXPECT_THAT(play.Output(), HasSubstr("port 9001 is taken by a program other than the server of"));
    EXPECT_THAT(play.Output(), HasSubstr("give it a terminal of its own"));
    EXPECT_THAT(play.Output(), HasSubstr("--http-port"));
    EXPECT_THAT(play.Output(), HasSubstr("--address-service 127.0.0.1:"));
    EXPECT_THAT(play.Output(), Not(HasSubstr("display"))) << "the client did not start";
}

/// The scripts alone in a folder, where the package tools are stand-ins that say that they are called. The
/// install prints a screenful, and succeeds if APT_WORKS is set. APT_OFFLINE names the steps of apt (update,
/// install) that say what the real one says of a mirror that it cannot reach, and with APT_HAS_NO_LISTS the
/// install finds no package. sudo runs what it is given, unless SUDO_SAYS holds what the real one says as it
/// refuses.
class ScriptCopyTest : public testing::Test {
protected:
    ScriptCopyTest() {
        fs::create_directories(copy / "scripts");
        fs::create_directories(copy / "tools");
        fs::copy_file(kRunScript, copy / "run.sh");
        fs::copy_file(fs::path(kRunScript).parent_path() / "scripts/setup.sh", copy / "scripts/setup.sh");
        StandIn("apt-get",
                "seq -f 'apt says %g' 40\n"
                "case \"$APT_OFFLINE\" in *$1*) seq -f \"W: Failed to fetch http://mirror.example/%g  "
                "Temporary failure resolving 'mirror.example'\" 3;; esac\n"
                "[ $1 != install ] || [ -z \"$APT_HAS_NO_LISTS\" ] || "
                "echo 'E: Unable to locate package tilebang-no-such-package'\n"
                "[ -n \"$APT_WORKS\" ]");
        StandIn("sudo",
                "[ -z \"$SUDO_SAYS\" ] || { printf '%s\\n' \"$SUDO_SAYS\" >&2; exit 1; }\n"
                "exec \"$@\"");
    }

    /// The run script with `option`, and these settings of the environment.
    std::vector<std::string> Run(const std::string& option,
                                 const std::vector<std::string>& settings = {}) const {
        return WithTools({"bash", (copy / "run.sh").string(), option}, settings);
    }
    /// `command` with the stand-ins first on the PATH, and these settings of the environment.
    std::vector<std::string> WithTools(const std::vector<std::string>& command,
                                       const std::vector<std::string>& settings = {}) const {
        std::vector<std::string> line{"env", "PATH=" + (copy / "tools").string() + ":" + std::getenv("PATH")};
        line.insert(line.end(), settings.begin(), settings.end());
        line.insert(line.end(), command.begin(), command.end());
        return line;
    }
    /// `command` as a user who is not root: this one, or else nobody, who is then given the copy.
    std::vector<std::string> AsPlainUser(std::vector<std::string> command) const {
        if (geteuid() != 0) return command;
        constexpr uid_t kNobody = 65534;
        EXPECT_EQ(chown(copy.c_str(), kNobody, kNobody), 0);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy))
            EXPECT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
        command.insert(command.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return command;
    }
    /// A PATH of this machine's programs less sudo, with the stand-in apt first. It is a folder of links of
    /// its own, as giving the copy to nobody would give nobody what they link to.
    std::string PathWithoutSudo() const {
        const fs::path programs = linkedPrograms.Path();
        fs::permissions(programs, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(copy / "tools/apt-get", programs / "apt-get");
        fs::permissions(programs / "apt-get", fs::perms::all);
        for (const char* folder : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"}) {
            if (!fs::is_directory(folder)) continue;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                const fs::path name = entry.path().filename();
                if (name != "sudo" && !fs::exists(fs::symlink_status(programs / name)))
                    fs::create_symlink(entry.path(), programs / name);
            }
        }
        return programs.string();
    }
    std::string Called() const {
        std::ostringstream text;
        text << std::ifstream(called).rdbuf();
        return text.str();
    }

    TemporaryFolder folder, linkedPrograms;
    fs::path copy = folder.Path();
    fs::path called = copy / "called";

private:
    void StandIn(const std::string& tool, const std::string& body) const {
        std::ofstream(copy / "tools" / tool) << "#!/bin/sh\necho \"$0 $*\" >>" << called << "\n"
                                             << body << "\n";
        fs::permissions(copy / "tools" / tool, fs::perms::owner_all);
    }
};

// A newcomer's first --help comes before the minutes of the first build: here nothing can be installed or
// built, and nothing is tried.
TEST_F(ScriptCopyTest, HelpComesFirstAndNothingIsInstalledWithoutTheListOfPackages) {
    for (const char* option : {"--help", "--build-only"}) {
        SCOPED_TRACE(option);
        ChildProcess run(Run(option));
        EXPECT_EQ(run.AwaitExit(), 1);
        EXPECT_THAT(run.Output(),
                    HasSubstr(copy.string() + "/packages.txt is missing, so nothing is installed"));
        EXPECT_THAT(run.Output(), Not(HasSubstr("Installing")));
        EXPECT_FALSE(fs::exists(called)) << std::ifstream(called).rdbuf();
        if (option == std::string("--help")) {
            EXPECT_THAT(run.Output(), HasSubstr("once it is built"));
        }
    }
}

// What apt says is shown where it tells the player something: all of it if the install fails, and where it
// could not reach the mirror, the script's own word for that first, and one line of apt's. A source that only
// the lists could not reach is not blamed for an install that failed otherwise.
TEST_F(ScriptCopyTest, WhatAptSaysIsShownOnlyWhenTheInstallFails) {
    std::ofstream(copy / "packages.txt") << "# To build and play\ntilebang-no-such-package\n# To test\n";
    const std::string log = copy.string() + "/build/install.log";
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        int aptLines, mirrorLines;
        bool mirrorBlamed;
    };
    for (const Case& c : {
             Case{"apt works", {"APT_WORKS=1"}, 0, 0, false},
             Case{"apt fails", {}, 80, 0, false},
             Case{"no mirror", {"APT_OFFLINE=update install"}, 0, 1, true},
             Case{"no mirror and no lists yet", {"APT_OFFLINE=update", "APT_HAS_NO_LISTS=1"}, 0, 1, true},
             Case{"another source is down", {"APT_OFFLINE=update"}, 80, 3, false},
         }) {
        SCOPED_TRACE(c.name);
        ChildProcess run(Run("--build-only", c.settings));
        EXPECT_EQ(run.AwaitExit(), 1) << "there is nothing to build";
        const std::string output = run.Output();
        const std::size_t installing = output.find("Installing 1 package that this script needs");
        ASSERT_NE(installing, std::string::npos) << output;
        EXPECT_EQ(Count(output, "apt says"), c.aptLines) << output;
        EXPECT_EQ(Count(output, "Temporary failure resolving 'mirror.example'"), c.mirrorLines);
        const std::string_view after = std::string_view(output).substr(output.find('\n', installing) + 1);
        EXPECT_EQ(after.starts_with("tilebang: the package mirror could not be reached"), c.mirrorBlamed);
        EXPECT_EQ(Count(output, log), c.aptLines || c.mirrorLines ? 1 : 0);
        EXPECT_EQ(Count(output, "Configuring release"), c.aptLines || c.mirrorLines ? 0 : 1);
    }
}

// A plain user installs through one sudo, which asks for a password once at most. Where sudo refuses, apt
// never ran, and the script tells the player why in its own words after sudo's (as the real one says them),
// and what would mend it.
TEST_F(ScriptCopyTest, APlainUserIsAskedOnceAndToldWhySudoRefused) {
    // The second name would be another if the shell read it.
    std::ofstream(copy / "packages.txt")
        << "# To build and play\ntilebang-no-such-package\ntilebang-$(echo spliced)\n# To test\n";
    enum Told { kInstalls, kAptFails, kMayNotInstall, kWrongPassword, kNoTerminal };
    struct Case {
        const char* name;
        std::string setting;
        Told told;
    };
    const std::string again =
        "tilebang: sudo refused the password, so nothing is installed.\nRunning this "
        "script again asks for it again.\n";
    const std::string command = "\n    sudo apt-get update && sudo apt-get install";
    for (const Case& c : {
             Case{"apt works", "APT_WORKS=1", kInstalls},
             Case{"apt fails", "APT_WORKS=", kAptFails},
             Case{"not in sudoers", "SUDO_SAYS=nobody is not in the sudoers file.", kMayNotInstall},
             Case{"not allowed",
                  "SUDO_SAYS=Sorry, user nobody is not allowed to execute '/usr/bin/sh -c echo' as root on "
                  "vm.",
                  kMayNotInstall},
             Case{"wrong password", "SUDO_SAYS=sudo: 3 incorrect password attempts", kWrongPassword},
             Case{"no password given",
                  "SUDO_SAYS=sudo: no password was provided\nsudo: a password is required", kWrongPassword},
             Case{"no terminal",
                  "SUDO_SAYS=sudo: a terminal is required to read the password; either use the -S option to "
                  "read from standard input or configure an askpass helper\nsudo: a password is required",
                  kNoTerminal},
         }) {
        SCOPED_TRACE(c.name);
        fs::remove(called);
        ChildProcess run(AsPlainUser(Run("--build-only", {c.setting})));
        EXPECT_EQ(run.AwaitExit(), 1) << "there is nothing to build";
        const std::string output = run.Output();
        const bool refused = c.told >= kMayNotInstall;
        EXPECT_EQ(Count(Called(), "tools/sudo "), 1) << Called();
        EXPECT_EQ(Count(Called(), "tools/apt-get "), refused ? 0 : 2) << Called();
        EXPECT_EQ(Count(Called(),
                        "install -y -qq --no-install-recommends tilebang-no-such-package "
                        "tilebang-$(echo spliced)\n"),
                  refused ? 0 : 1);

        EXPECT_THAT(output,
                    HasSubstr("Installing 2 packages that this script needs, as root through sudo\n"));
        if (refused) {
            EXPECT_THAT(output, HasSubstr(c.setting.substr(10) + "\ntilebang: ")) << "sudo's own word";
            // Each sentence of the script's own fits a terminal of 80 columns, as no path is in them.
            std::string line;
            for (std::istringstream lines(output); std::getline(lines, line);) {
                if (c.setting.find(line) == std::string::npos) {
                    EXPECT_LE(line.size(), 80U) << line;
                }
            }
        }
        EXPECT_EQ(Count(output, "sudo does not let this user install packages"), c.told == kMayNotInstall);
        EXPECT_EQ(Count(output, again), c.told == kWrongPassword) << output;
        EXPECT_EQ(
            Count(output,
                  "there is no terminal here to ask for it.\nNothing is installed: run this script again "
                  "in a terminal.\n"),
            c.told == kNoTerminal);
        EXPECT_EQ(Count(output, command), c.told == kMayNotInstall || c.told == kNoTerminal);
        EXPECT_EQ(Count(output, "tilebang-no-such-package"),
                  c.told == kMayNotInstall || c.told == kNoTerminal);

        EXPECT_EQ(Count(output, "apt says"), c.told == kAptFails ? 80 : 0);
        EXPECT_EQ(Count(output, "apt-get could not install the packages"), c.told == kAptFails);
        EXPECT_EQ(Count(output, "Configuring release"), c.told == kInstalls);
    }
}

// The command for someone who may install names each missing package once, the game's and the tests' together
// (or with the analysis tools too, for the scripts that use them), and installs them as the scripts do, in
// lines that fit a terminal: typed as shown, it installs without asking anything more.
TEST_F(ScriptCopyTest, TheCommandForSomeoneWhoMayInstallInstallsWhatTheScriptsNeedAtOnce) {
    std::string play, test = " tilebang-test-one tilebang-$(echo spliced)";
    std::ofstream list(copy / "packages.txt");
    list << "# To build and play\n";
    for (int n = 1; n <= 30; ++n) {
        list << "tilebang-to-play-" << n << "\n";
        play += " tilebang-to-play-" + std::to_string(n);
    }
    // dpkg, which any apt has, is not asked for.
    list << "# To test and measure\ntilebang-test-one\ndpkg\ntilebang-$(echo spliced)\n"
         << "# To fuzz and analyse\ntilebang-analyse-one\n";
    list.close();
    const std::string setUp = copy.string() + "/scripts/setup.sh";
    struct Case {
        const char* name;
        std::vector<std::string> command;
        std::string packages, root, why;
    };
    for (const Case& c : {
             Case{"run.sh", Run("--build-only", {"SUDO_SAYS=nobody is not in the sudoers file."}),
                  play + test, "sudo ", "sudo does not let this user install packages"},
             Case{"the analysis tools",
                  WithTools({"bash", "-c", "source " + setUp + " && install_packages analyse"},
                            {"SUDO_SAYS=nobody is not in the sudoers file."}),
                  play + test + " tilebang-analyse-one", "sudo ",
                  "sudo does not let this user install packages"},
             Case{"no sudo here",
                  {"env", "PATH=" + PathWithoutSudo(), "bash", (copy / "run.sh").string(), "--build-only"},
                  play + test,
                  "",
                  "there is no sudo here"},
         }) {
        SCOPED_TRACE(c.name);
        fs::remove(called);
        ChildProcess run(AsPlainUser(c.command));
        EXPECT_EQ(run.AwaitExit(), 1);
        const std::string output = run.Output();
        EXPECT_THAT(output, HasSubstr("tilebang: " + c.why));
        EXPECT_EQ(Count(Called(), "tools/apt-get"), 0) << "apt ran";
        EXPECT_EQ(Count(output, "tilebang-to-play-30"), 1) << output;
        EXPECT_EQ(Count(output, " dpkg"), 0) << "it is installed";
        EXPECT_THAT(output, HasSubstr("\nThen run this script again.\n"));

        std::string typed, line;
        for (std::istringstream lines(output); std::getline(lines, line);) {
            if (!line.starts_with("    ")) continue;
            EXPECT_LE(line.size(), 80U) << line;
            typed += line + "\n";
        }
        std::string joined = typed;
        for (std::size_t at; (at = joined.find(" \\\n")) != std::string::npos;) joined.replace(at, 3, " ");
        joined.erase(0, joined.find_first_not_of(' '));
        const std::string install = "apt-get install -y --no-install-recommends";
        EXPECT_EQ(joined.substr(0, joined.find(install)), c.root + "apt-get update && " + c.root) << typed;

        // Typed by someone who may install, it gets past the shell, and apt is given each name as it is.
        fs::remove(called);
        ChildProcess helper(WithTools({"sh", "-c", typed}, {"APT_WORKS=1", "SUDO_SAYS="}));
        EXPECT_EQ(helper.AwaitExit(), 0) << helper.Output();
        const std::string apt = (copy / "tools/apt-get ").string();
        EXPECT_THAT(Called(), HasSubstr(apt + "update\n"));
        EXPECT_THAT(Called(), testing::EndsWith(apt + install.substr(8) + c.packages + "\n"));
    }
}

// The tests of run.sh play the programs as they are built, while other tests run them: nothing is installed
// or built, and a tree without them is named.
TEST_F(ScriptCopyTest, AsBuiltInstallsAndBuildsNothing) {
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "built" : "not built");
        if (built) {
            fs::create_directories(copy / "build/release/bin");
            for (const char* program : {"tilebang", "tilebang-server"}) {
                std::ofstream(copy / "build/release/bin" / program)
                    << "#!/bin/sh\nprintf 'Usage: the stand-in\\nOptions:\\n  --of-the-stand-in\\n'\n";
                fs::permissions(copy / "build/release/bin" / program, fs::perms::owner_all);
            }
        }
        ChildProcess run(Run("--help", {"TILEBANG_AS_BUILT=1"}));
        EXPECT_EQ(run.AwaitExit(), built ? 0 : 1);
        EXPECT_THAT(run.Output(),
                    HasSubstr(built ? "\n  --of-the-stand-in\n" : "has no programs: run ./test.sh"));
        EXPECT_THAT(run.Output(), Not(HasSubstr("packages.txt is missing"))) << "it would install";
        EXPECT_FALSE(fs::exists(copy / "build/release.log")) << "it would build";
    }
}

// Whichever window starts the server, the accounts stay in the server's own folder: a guest window's
// --data-dir holds that window's login only.
TEST_F(RunScriptTest, AGuestWindowFirstAndThenThePlainOneBothFindTheirAccounts) {
    const TemporaryFolder guestData;
    {
        Window plain;
        plain.Start(Script({}));
        plain.Register("Silver");
        Window guest;
        guest.Start(Script({"--data-dir", guestData.Path()}));
        guest.Register("Guest");
        plain.script->AwaitLine("logged in as account 2");
    }
    Window guest;
    guest.Start(Script({"--data-dir", guestData.Path()}));
    ASSERT_EQ(guest.FirstScene(), "Lobby");
    ChildProcess& server = *guest.script;
    server.TakeLine("logged in as account 2");
    Window plain;
    plain.Start(Script({}));
    EXPECT_EQ(plain.ServerLine(), "127.0.0.1:9001.");
    ASSERT_EQ(plain.FirstScene(), "Lobby");
    server.AwaitLine("logged in as account 1");
    EXPECT_FALSE(fs::exists(guestData.Path() + "/accounts.sqlite"));
}

// Bound to another address of the machine, it is still the server of the folder, and the plain window's
// account is there.
TEST_F(RunScriptTest, PlaysOnTheServerThatHoldsItsFolderWhereverThatListens) {
    {
        Window window;
        window.Start(Script({}));
        window.Register("Hosty");
    }
    {
        ChildProcess server(AtHome({kServer, "--bind", "127.0.0.2"}));
        server.AwaitLine("listening on 127.0.0.2:9001");
        Window window;
        window.Start(Script({}));
        EXPECT_EQ(window.ServerLine(), "127.0.0.2:9001.");
        EXPECT_THAT(window.script->Output(), HasSubstr("is already running"));
        EXPECT_THAT(window.script->Output(), Not(HasSubstr("another server uses"))) << "a second server";
        ASSERT_EQ(window.FirstScene(), "Lobby") << "the account made on 127.0.0.1 was not found";
        server.AwaitLine("logged in as account 1");
        server.Terminate();
    }

    // Another window's server holds the folder and listens, but has yet to say so: the script's own server
    // waits for it and ends, and the script plays where the other has said, even on the address that its own
    // would take. The other is this test, which passes what comes to it on to a server of another folder.
    const int holder = open((ServerFolder() + "/server.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    ASSERT_EQ(ftruncate(holder, 0), 0);
    const TemporaryFolder otherData;
    ChildProcess other(
        {kServer, "--data-dir", otherData.Path(), "--http-port", "9101", "--game-port", "9677"});
    other.AwaitLine("listening on 127.0.0.1:9101");
    const PassedOn passedOn(9101);
    ASSERT_TRUE(passedOn.listening);
    Window window;
    window.Start(Script({}));
    window.script->AwaitLine("waiting for the server that uses " + ServerFolder());
    ASSERT_EQ(write(holder, "127.0.0.1:9001\n", 15), 15);
    EXPECT_EQ(window.ServerLine(), "127.0.0.1:9001.");
    EXPECT_THAT(window.script->Output(), HasSubstr("has just started the server"));
    EXPECT_EQ(window.FirstScene(), "Register");
    close(holder);
}

// Another folder's server on port 9001, another user's say, is not sent the home login, nor can it replace
// it: a plain run advises other ports, and a window that names that server plays with a login of its own.
// Nor is it the folder's server where the folder is held by a program that does not listen where it says.
TEST_F(RunScriptTest, AnotherFoldersServerOnTheDefaultPortGetsNothingOfThePlayers) {
    {
        Window window;
        window.Start(Script({}));
        window.Register("Ann");
    }
    const std::string settings = home.Path() + "/tilebang/settings.json";
    const std::string before = engine::ReadFile(settings).value();

    const TemporaryFolder otherData;
    ChildProcess other({kServer, "--data-dir", otherData.Path()});
    other.AwaitLine("listening on 127.0.0.1:9001");
    const int holder = open((ServerFolder() + "/server.lock").c_str(), O_RDWR | O_CLOEXEC);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by a program that does not listen" : "not held");
        if (held) {
            ASSERT_EQ(flock(holder, LOCK_EX), 0);
            ASSERT_EQ(write(holder, "127.0.0.1:9001\n", 15), 15);
        }
        ChildProcess refused(Script({}));
        EXPECT_EQ(refused.AwaitExit(), 1);
        EXPECT_THAT(refused.Output(),
                    HasSubstr("port 9001 is taken by a program other than the server of " + ServerFolder()));
        EXPECT_THAT(refused.Output(), Not(HasSubstr("playing on")));
    }
    close(holder);

    // Named, it is played on with a login of its own.
    {
        Window window;
        window.Start(Script({"--address-service", "127.0.0.1:9001"}));
        window.Register("Eve");
        EXPECT_THAT(window.script->Output(), Not(HasSubstr("That is the server of")));
        other.AwaitLine("logged in as account 1");
    }
    const auto after = nlohmann::json::parse(engine::ReadFile(settings).value());
    const auto first = nlohmann::json::parse(before);
    for (const char* key : {"Cookie", "PlayerName", "InitFlag"})
        EXPECT_EQ(after.at(key), first.at(key)) << key;
    EXPECT_EQ(after.at("PlayerName@another@127.0.0.1:9001"), "Eve");
    other.Terminate();

    Window window;
    window.Start(Script({}));
    ASSERT_EQ(window.FirstScene(), "Lobby") << "the home login was lost";
    EXPECT_THAT(window.script->Output(), HasSubstr("logged in as account 1"));
}

// localhost, 127.0.0.0/8 and the machine's other addresses are this machine, where the server listens there.
TEST_F(RunScriptTest, EachNameOfThisMachinePlaysTheOneLogin) {
    {
        ChildProcess running(AtHome({kServer}));
        running.AwaitLine("listening on 127.0.0.1:9001");
        {
            Window window;
            window.Start(Script({}));
            window.Register("Ann");
        }
        for (const char* address : {"localhost:9001", "localhost", "LOCALHOST"}) {
            SCOPED_TRACE(address);
            Window window;
            window.Start(Script({"--address-service", address}));
            ASSERT_EQ(window.FirstScene(), "Lobby") << "a second account on the player's own server";
            EXPECT_THAT(window.script->Output(), HasSubstr("That is the server of"));
            running.AwaitLine("logged in as account 1");
        }
        running.Terminate();
    }
    ChildProcess running(AtHome({kServer, "--bind", "0.0.0.0"}));
    running.AwaitLine("listening on 0.0.0.0:9001");
    const std::string second = std::string(kSecondAddress) + ":9001";
    Window window;
    window.Start(Script({"--address-service", second}));
    ASSERT_EQ(window.FirstScene(), "Lobby") << "the machine's second address was taken for another's";
    EXPECT_THAT(window.script->Output(), HasSubstr("That is the server of"));
    running.AwaitLine("logged in as account 1");
}

/// The words of the line of the script's output that holds `part`.
std::vector<std::string> WordsOfLine(const std::string& output, const std::string& part) {
    const std::size_t at = output.find(part);
    if (at == std::string::npos) throw std::runtime_error("no line holds " + part + " in " + output);
    const std::size_t start = output.rfind('\n', at) + 1;
    std::istringstream line(output.substr(start, output.find('\n', at) - start));
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    return words;
}

// With another program on port 9001, the script's advice and a plain run are one player on one account,
// whichever comes first, and so is a window of an older script that kept its login under the other address.
TEST_F(RunScriptTest, TheAdviceForATakenPortAndAPlainRunPlayOneAccount) {
    const OtherProgramOnTheServersPort other;
    ASSERT_TRUE(other.listening);
    ChildProcess refused(Script({}));
    EXPECT_EQ(refused.AwaitExit(), 1);
    const std::vector<std::string> server = WordsOfLine(refused.Output(), "tilebang-server --");
    std::vector<std::string> advice = WordsOfLine(refused.Output(), " --address-service ");
    EXPECT_EQ(advice.front(), kRunScript);
    advice.erase(advice.begin());
    ASSERT_THAT(advice, testing::ElementsAre("--address-service", "127.0.0.1:9101"));

    // A window that did not know the server for the folder's, and kept its login under the address it named.
    const std::vector<std::string> olderWindow{"env",
                                               "XDG_DATA_HOME=/nonexistent",
                                               TILEBANG_RELEASE_BIN "/tilebang",
                                               "--data-dir",
                                               ServerFolder(),
                                               "--address-service",
                                               "127.0.0.1:9101"};
    const struct {
        const char* order;
        std::vector<std::string> first, then;
    } orders[] = {{"the advice first", Script(advice), Script({})},
                  {"a plain run first", Script({}), Script(advice)},
                  {"an older script's window first", AtHome(olderWindow), Script({})}};
    for (const auto& [order, first, then] : orders) {
        SCOPED_TRACE(order);
        fs::remove_all(ServerFolder());
        ChildProcess running(AtHome(server));
        running.AwaitLine("listening on 127.0.0.1:9101");
        {
            Window window;
            window.Start(first);
            window.Register("Ann");
        }
        running.AwaitLine("logged in as account 1");
        Window window;
        window.Start(then);
        ASSERT_EQ(window.FirstScene(), "Lobby") << "the login was kept for another server";
        running.AwaitLine("logged in as account 1");
        EXPECT_THAT(window.script->Output(), HasSubstr("127.0.0.1:9101"));
        running.Terminate();
    }
}

// The folder's server on every address of the machine, IPv6 and IPv4, is one server for each address that
// names it; another folder's server keeps a login of its own.
TEST_F(RunScriptTest, EachAddressOfTheFoldersServerFindsItsOneLogin) {
    ChildProcess running(AtHome({kServer, "--bind", "::", "--http-port", "9101", "--game-port", "9677"}));
    running.AwaitLine("listening on [::]:9101");
    {
        Window window;
        window.Start(Script({"--address-service", "[::1]:9101"}));
        window.Register("Ann");
    }
    for (const char* address : {"", "127.0.0.2:9101", "localhost:9101"}) {
        SCOPED_TRACE(address);
        Window window;
        window.Start(*address ? Script({"--address-service", address}) : Script({}));
        ASSERT_EQ(window.FirstScene(), "Lobby") << "the login was kept for another server";
        running.AwaitLine("logged in as account 1");
    }

    const TemporaryFolder friendsData;
    ChildProcess friends({kServer, "--bind", "127.0.0.3", "--http-port", "9102", "--game-port", "9678",
                          "--data-dir", friendsData.Path()});
    friends.AwaitLine("listening on 127.0.0.3:9102");
    {
        Window window;
        window.Start(Script({"--address-service", "127.0.0.3:9102"}));
        window.Register("Guest");
        friends.AwaitLine("logged in as account 1");
        EXPECT_THAT(window.script->Output(), Not(HasSubstr("That is the server of")));
    }
    Window window;
    window.Start(Script({}));
    ASSERT_EQ(window.FirstScene(), "Lobby") << "the friend's login replaced the home one";
    running.AwaitLine("logged in as account 1");

    // Names that only begin like one of this machine's addresses may be anywhere.
    for (const char* name : {"127.evil.invalid:9101", "127.0.0.1.invalid:9101"}) {
        ChildProcess named(Script({"--address-service", name, "--version"}));
        EXPECT_EQ(named.AwaitExit(), 0) << named.Output();
        EXPECT_THAT(named.Output(), Not(HasSubstr("That is the server of"))) << name;
    }
}

// A server that was killed leaves its address in the folder, where another server may listen by now.
TEST_F(RunScriptTest, AnAddressLeftByAServerThatIsGoneIsNotPlayedOn) {
    const TemporaryFolder otherData;
    ChildProcess other({kServer, "--bind", "127.0.0.2", "--data-dir", otherData.Path()});
    other.AwaitLine("listening on 127.0.0.2:9001");
    fs::create_directories(ServerFolder());
    std::ofstream(ServerFolder() + "/server.lock") << "127.0.0.2:9001\n";
    Window window;
    window.Start(Script({}));
    EXPECT_EQ(window.ServerLine(), "") << "played on another folder's server";
    EXPECT_EQ(window.FirstScene(), "Register");
    EXPECT_THAT(window.script->Output(), HasSubstr("listening on 127.0.0.1:9001")) << "no server of its own";
}

TEST_F(RunScriptTest, TwoWindowsStartedAtOnceEndOnOneServer) {
    const TemporaryFolder guestData;
    Window plain;
    Window guest;
    plain.Start(Script({}));
    guest.Start(Script({"--data-dir", guestData.Path()}));
    for (Window* window : {&plain, &guest}) EXPECT_EQ(window->FirstScene(), "Register");
    const std::string both = plain.script->Output() + guest.script->Output();
    EXPECT_EQ(Count(both, "listening on"), 1) << both;
    EXPECT_THAT(both, Not(HasSubstr("cannot listen")));
}

}  // namespace
