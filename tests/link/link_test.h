#pragma once

#include "link/client.h"
#include "support/game_test.h"

class LinkTest : public GameTest {
protected:
    /// A title and a text.
    using Box = std::vector<std::string>;
    using WebReply = ScriptedServer::WebReply;

    const Box kLookupFailed{"提示", "获取服务地址失败,请尝试重启游戏"};
    const Box kConnectFailed{"网络异常", "网络链接失败,尝试重新连接"};
    const Box kLinkLost{"网络异常", "与服务器断开连接,尝试重启客户端"};

    static Client& TheClient() { return *Client::GetInstance(); }

    void Connect() {
        Launch();
        AwaitLink();
    }

    Box AwaitBox() {
        ServeUntil([] { return !BoxTexts().empty(); });
        return BoxTexts();
    }

    /// Presses the box's button, which must run the whole start-up again with a new connection object.
    void ExpectOkToRestart() {
        const auto old = Client::GetInstance();
        Press("Ok");
        EXPECT_FALSE(old);
        EXPECT_EQ(engine::ActiveSceneName(), "Init");
        PassVersionCheck();
        EXPECT_THAT(BoxTexts(), testing::IsEmpty());
    }
};
