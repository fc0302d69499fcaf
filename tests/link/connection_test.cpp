/*
 * Plays a scripted server against the client's real link and checks framing, the bounded package
 * queue, the handler table, the version check, pings, and what is left after a loss or a restart.
 * The socket is read on a thread of its own, which queues packages until a frame of the game hands
 * them to their handlers. Tests therefore send, then run frames or wait, and only then look at the
 * bodies, boxes, sounds or log lines. The fixture collects the body of each Debug command, which
 * makes that command the probe for what got through.
 */
#include <functional>
#include <thread>

#include "data/global.h"
#include "link/command_handlers.h"
#include "link/link_test.h"
#include "link/little_endian.h"
#include "link/loading.h"
#include "link/restart.h"
#include "link/send.h"
#include "services/msg_box_manager.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class ConnectionTest : public LinkTest {
protected:
    ConnectionTest() {
        // The link has to be up before a test sends anything. The log is cleared last, so that
        // Errors() and LogLines() hold only what the test itself causes.
        Connect();
        handlers.On(protoPB::Debug, [this](const Package& package) {
            bodies.push_back(package.GetData());
            // Calling an empty std::function would throw, and most tests set none.
            if (onBody) onBody();
        });
        ClearLog();
    }

    static std::string Frame(const std::string& body) {
        return ScriptedServer::EncodeFrame(protoPB::Debug, body);
    }

    // Returns once at least `count` bodies are there, so a test that cares about extra ones
    // compares the whole list.
    void AwaitBodies(std::size_t count) {
        ServeUntil([&] { return bodies.size() >= count; });
    }

    /// Waits, up to a deadline, for the package queue to hold as many as `count`.
    static void AwaitQueued(std::size_t count) {
        // Running out of time is not reported here; the caller's own check has to notice it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (TheClient().ReceivedCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }

    CommandHandlers handlers;
    std::vector<std::string> bodies;
    std::function<void()> onBody;  ///< Runs after each body is taken.
};

TEST_F(ConnectionTest, FramesSplitAtAnyByteArriveWholeAndInOrder) {
    const std::string stream = Frame("abc") + Frame("") + Frame("de");
    // Cut 0 sends the whole stream in the second piece; the later cuts fall inside a length, a
    // command, a body or between two frames. The empty body in the middle shows that a frame
    // without content is still delivered.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        server.SendRaw(stream.substr(0, cut));
        // A round trip through the socket's thread, in which that reads the first piece.
        server.TakeCommands();
        server.SendRaw(stream.substr(cut));
        AwaitBodies(3);
        // Emptying the list lets the next cut start from nothing over the same link.
        EXPECT_THAT(std::exchange(bodies, {}), ElementsAre("abc", "", "de")) << cut;
    }
}

TEST_F(ConnectionTest, FullQueueStopsTheReadingUntilTheGameMakesRoom) {
    constexpr int kFrames = 1000;
    std::string flood;
    std::vector<std::string> sent;
    for (int frame = 0; frame < kFrames; ++frame) {
        sent.push_back(std::to_string(frame));
        flood += Frame(sent.back());
    }
    server.SendRaw(flood);

    // No frame runs meanwhile, so all that the link takes stays queued.
    AwaitQueued(PackageQueue::kCapacity);
    // The round trip gives the socket's thread a chance to read on, so a count still at the
    // capacity shows that it has stopped, not that it is slow.
    server.TakeCommands();
    EXPECT_EQ(TheClient().ReceivedCount(), PackageQueue::kCapacity);

    // Now frames run and empty the queue. Equal lists mean that the pause lost, doubled and
    // reordered nothing, and the absent box that it did not pass for a lost link.
    AwaitBodies(kFrames);
    EXPECT_EQ(bodies, sent);
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(ConnectionTest, AFrameHandlesNoMoreThanAFullQueueHoweverFastTheServerRefillsIt) {
    std::string flood;
    for (int frame = 0; frame < 1000; ++frame) flood += Frame("flood");
    server.SendRaw(flood);
    AwaitQueued(PackageQueue::kCapacity);
    // Once the queue has run dry, the link refills it before the frame may go on.
    onBody = [refilled = false]() mutable {
        // The exchange is reached only when the queue is empty, and yields false just once, so the
        // wait happens a single time. A frame that went on until the queue was empty would then
        // handle the refill too, and end with more bodies than the capacity.
        if (TheClient().ReceivedCount() == 0 && !std::exchange(refilled, true)) AwaitQueued(1);
    };
    RunFrames();
    EXPECT_LE(bodies.size(), PackageQueue::kCapacity);
}

TEST_F(ConnectionTest, LongestFrameIsAccepted) {
    // A frame's length counts two bytes besides the body: 2046 + 2 = 2048, the highest length that
    // is taken.
    server.Send(protoPB::Debug, std::string(2046, 'x'));
    EXPECT_THAT(bodies, ElementsAre(std::string(2046, 'x')));
}

TEST_F(ConnectionTest, BadFrameLengthLosesTheLink) {
    // 2049 is one past the limit, and 1 is too short for the two bytes that even an empty body has
    // before it. The negative lengths must not be taken for huge unsigned ones.
    for (const std::int32_t length : {2049, 1, 0, -1, std::numeric_limits<std::int32_t>::min()}) {
        server.SendRaw(ToLittleEndian(length) + Frame("never read"));
        EXPECT_EQ(AwaitBox(), kLinkLost) << length;
        EXPECT_TRUE(WaitUntil([&] { return server.LinkClosed(); }, 1)) << "no pings go on over it";
        // Sets up a fresh link, which the next length needs.
        ExpectOkToRestart();
    }
    EXPECT_THAT(bodies, IsEmpty());
}

TEST_F(ConnectionTest, LocalCommandsFromTheWireAreDropped) {
    // Connect and Disconnect are commands that the client gives itself. Frames are handled in
    // order, so once "after" has arrived the two before it have been dealt with. Had they been
    // obeyed, there would be a box or another version request.
    server.SendRaw(ScriptedServer::EncodeFrame(protoPB::Disconnect, "") +
                   ScriptedServer::EncodeFrame(protoPB::Connect, "\x01") + Frame("after"));
    AwaitBodies(1);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(server.TakeCommands(), IsEmpty());
}

TEST_F(ConnectionTest, LostLinkBoxPopsOnceAndReturnsOnlyAfterAnotherBoxTookItsPlace) {
    server.CloseLink();
    EXPECT_EQ(BoxTexts(), kLinkLost);

    // Discards the sound of the first pop, so that a sound after this can only come from a second
    // one. The command sent over the dead link must not cause it.
    TakeSounds();
    SendCommand(protoPB::ExitRoom);
    RunSeconds(3);
    EXPECT_THAT(TakeSounds(), IsEmpty());

    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info, {"title", "text"});
    RunSeconds(1);
    EXPECT_THAT(BoxTexts(), ElementsAre("title", "text"));
    Press("Ok");
    RunSeconds(1);
    EXPECT_EQ(BoxTexts(), kLinkLost);
    ExpectOkToRestart();
}

TEST_F(ConnectionTest, LostLinkBoxStaysBehindWhenAnotherBoxRestarts) {
    server.CloseLink();
    // The third string's place is followed by what Ok runs, here the restart itself. The box of
    // the old link must not come back over the new start-up in the second that follows.
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info, {"title", "text", Restart::ReLoadInitScene});
    RunFrames();
    ExpectOkToRestart();
    RunSeconds(1);
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(ConnectionTest, OperationsLeaveInOrderInTheirEnvelope) {
    SendOperation(protoPB::DropBomb, Proto<protoPB::OpDropBomb>("GID: 37"));
    SendOperation(protoPB::DropBomb, Proto<protoPB::OpDropBomb>("GID: 38"));
    const auto drops = server.TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb);
    ASSERT_THAT(drops, SizeIs(2));
    EXPECT_EQ(std::pair(drops[0].gid(), drops[1].gid()), std::pair(37, 38));
}

TEST_F(ConnectionTest, FailingOrMissingHandlerDoesNotHoldUpTheFrame) {
    handlers.On(protoPB::ReqLogin, [](const Package&) { throw std::runtime_error("broken"); });
    // All four arrive together, so "last" is reached only if the three before it fail one by one.
    // The byte 0xFF opens a number that never ends, so it cannot be parsed as a message. The
    // command without a handler leaves no error line.
    server.SendTogether([&] {
        server.Send(protoPB::ReqLogin);
        server.Send(static_cast<protoPB::EClientMsg>(-5));
        server.Send(protoPB::CheckVersion, "\xff");
        server.Send(protoPB::Debug, "last");
    });
    EXPECT_THAT(bodies, ElementsAre("last"));
    EXPECT_THAT(Errors(), ElementsAre("ReqLogin: broken", testing::StartsWith("CheckVersion: ")));
}

TEST_F(ConnectionTest, CommandKeepsItsFirstHandler) {
    {
        CommandHandlers latecomer;
        EXPECT_THROW(latecomer.On(protoPB::Debug, [](const Package&) {}), std::invalid_argument);
        // The latecomer's end must free ReqLogin, which it did get, so that it can be registered
        // again below. It must leave Debug alone, which it was refused; the body "mine" shows that
        // the first handler still stands.
        latecomer.On(protoPB::ReqLogin, [](const Package&) {});
    }
    EXPECT_NO_THROW(handlers.On(protoPB::ReqLogin, [](const Package&) {}));
    server.Send(protoPB::Debug, "mine");
    EXPECT_THAT(bodies, ElementsAre("mine"));
}

TEST_F(ConnectionTest, HandlersFromBeforeARestartLeaveTheNewTableAlone) {
    auto stale = std::make_unique<CommandHandlers>();
    stale->On(protoPB::MakeProp, [](const Package&) {});
    Restart::ReLoadInitScene();
    SendCommand(protoPB::ExitRoom);
    AwaitLink();

    int calls = 0;
    handlers.On(protoPB::MakeProp, [&](const Package&) { ++calls; });
    // The new handler is registered before the old owner goes, as otherwise there would be nothing
    // that its destructor could wrongly remove.
    stale.reset();
    server.Send(protoPB::MakeProp);
    EXPECT_EQ(calls, 1);
}

TEST_F(ConnectionTest, RestartInTheMiddleOfAFrameClosesTheLink) {
    TheClient().SetRoleID(3);
    // Eight bytes are the length (4), the command (2) and "un". If this rest were kept, the new
    // link would read the version reply as the missing part of the body, and the check below would
    // not pass.
    server.SendRaw(Frame("unfinished").substr(0, 8));
    Restart::ReLoadInitScene();
    ASSERT_TRUE(WaitUntil([&] { return server.LinkClosed(); }));
    PassVersionCheck();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    // The role number 3 went with the old connection object; the new one starts at -1.
    EXPECT_TRUE(TheClient().IsLocalRole(-1));
}

TEST_F(ConnectionTest, RestartOutranksASceneThatIsAboutToStart) {
    for (const char* scene : {"Loading", "InRoom"}) {
        Loading::NextSceneName = "Lobby";
        engine::LoadScene(scene);
        RunFrames();
        Restart::ReLoadInitScene();
        RunFrames();
        // The scene that was about to start, and the one named to follow it, both have to give
        // way. The version check then shows that the start-up really works, and prepares the
        // second round.
        ASSERT_EQ(engine::ActiveSceneName(), "Init") << scene;
        PassVersionCheck();
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ConnectionTest, PingsStartWithTheAcceptedVersionAndMeasureTheDelay) {
    const auto pings = [&] { return server.Take<protoPB::PingPong>(protoPB::Ping); };
    RunSeconds(2);
    EXPECT_THAT(pings(), IsEmpty());

    server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
    // The first ping leaves at once on acceptance and the others follow each second. Take()
    // removes what it returns, so the next count is of new ones only.
    EXPECT_THAT(pings(), SizeIs(1));
    RunSeconds(2);
    EXPECT_THAT(pings(), SizeIs(2));

    RunFrames(3);
    // The delay is measured although the body cannot be parsed, so it comes from the client's own
    // clock and not from the reply.
    server.Send(protoPB::Ping, "not a message");
    EXPECT_EQ(TheClient().GetNetDelay(), 66);
}

TEST_F(ConnectionTest, VersionAcceptedTwicePingsOnceASecond) {
    for (int answer = 0; answer < 2; ++answer) {
        server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
        RunSeconds(0.5f);
    }
    // Drops the pings sent so far. Two in the next two seconds means one timer; a second one
    // started by the second answer would make it four.
    server.Take<protoPB::PingPong>(protoPB::Ping);
    RunSeconds(2);
    EXPECT_THAT(server.Take<protoPB::PingPong>(protoPB::Ping), SizeIs(2));
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(ConnectionTest, AConnectOnceTheLinkIsUpAsksForNoSecondCheck) {
    server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
    // The socket's word that it has connected, come late.
    TheClient().Receive(Package(protoPB::Connect, "\x01"));
    RunSeconds(1);
    EXPECT_THAT(server.Take<protoPB::RequestCheckVersion>(protoPB::CheckVersion), IsEmpty());
    EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(ConnectionTest, AnAcceptanceAfterARefusalOrALossIsNotActedOn) {
    const Package acceptance(protoPB::CheckVersion,
                             Proto<protoPB::CheckViersionRes>("IsCheck: true").SerializeAsString());
    const std::pair<std::function<void()>, Box> ends[] = {
        {[&] { server.Send(protoPB::CheckVersion); }, Box{"提示", "客户端版本过低,请下载最新的客户端"}},
        {[&] { server.CloseLink(); }, kLinkLost}};
    for (const auto& [end, box] : ends) {
        SCOPED_TRACE(box.back());
        end();
        TakeSounds();
        // Put straight into the queue, as the server has no link left to send it over in the
        // second case.
        TheClient().Receive(acceptance);
        // Long enough for the logo, after which an accepted version would open the form.
        RunSeconds(3);
        EXPECT_EQ(engine::ActiveSceneName(), "Init");
        EXPECT_EQ(BoxTexts(), box);
        EXPECT_THAT(TakeSounds(), IsEmpty()) << "the box popped again";
        Restart::ReLoadInitScene();
        AwaitLink();
    }
}

TEST_F(ConnectionTest, RefusedVersionOffersTheDownloadPageEvenWhenTheLinkThenCloses) {
    server.Send(protoPB::CheckVersion);
    RunSeconds(2);
    EXPECT_EQ(BoxTexts(), (Box{"提示", "客户端版本过低,请下载最新的客户端"}));
    // Losing the link must not put its own box over the refusal, whose Ok leads to the download
    // page and not to a restart.
    server.CloseLink();
    RunSeconds(15);
    EXPECT_EQ(BoxTexts(), (Box{"提示", "客户端版本过低,请下载最新的客户端"}));
    Press("Ok");
    EXPECT_THAT(OpenedUrls(), ElementsAre(testing::StartsWith("https://")));
    EXPECT_EQ(engine::ActiveSceneName(), "Init");
}

TEST_F(ConnectionTest, PlatformLoginFillsTheAccountRecordIfThereIsOne) {
    const auto reply = Proto<protoPB::GameCenterLoginRes>(
        R"(AlreadyBinded: true CurCookie: "secret1" OldCookie: "secret2")");
    auto& account = Global::Instance().GCData;
    server.Send(protoPB::GameCenterLogin, reply);
    // The reply alone must not create a record. Only after emplace() does the same reply have
    // something to fill.
    EXPECT_FALSE(account);

    account.emplace(LocalUser{"id", "Ann"});
    server.Send(protoPB::GameCenterLogin, reply);
    EXPECT_TRUE(account->IsBind());
    EXPECT_EQ(account->OldBindCookie, "secret2");
    // Covers both replies: neither cookie may appear in the log.
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("secret"))));
}

}  // namespace
