/*
 * Opens the lobby's profile, shop and account panels and checks their texts, buttons and server
 * traffic. The login in the fixture supplies the wallet that the first two panels show. For the
 * account panel, SignIn stores a platform user in the global state and AnswerBinding plays the
 * server's reply, whose outcome is written back to that user. The reply counts only while the
 * panel is open, so the order of opening and answering matters.
 */
#include "screens/characters/add_gem.h"
#include "screens/lobby/role_info_panel.h"
#include "screens/screen_test.h"

namespace {

class AccountPanelsTest : public ScreenTest {
protected:
    AccountPanelsTest() { LogIn(); }

    // Replaces any earlier user. The reference stays good until the next emplace or reset, so a
    // test can watch the stored state through it.
    static GameCenterData& SignIn() { return Global::Instance().GCData.emplace(LocalUser{"G:7", "ann_7"}); }
    void AnswerBinding(const std::string& error) {
        Receive<protoPB::BindGameCenterRes>(protoPB::BindGameCenter, "Err: " + error);
    }
};

TEST_F(AccountPanelsTest, ProfileShowsTheWalletAndDescribesAPressedItem) {
    Press("OpenBag");
    EXPECT_EQ(TextOf("ProfilePanel/Gems"), "方块: 100");
    EXPECT_EQ(TextOf("ProfilePanel/Gold"), "金条: 500");

    auto& profile = Find("ProfilePanel").Require<RoleInfoPanel>();
    const auto add = [&]() -> InfoItem& {
        const auto prefab = engine::LoadTemplate("Prefab/UI/InfoItem");
        return prefab.Instantiate(*profile.scrollViewContent).Require<InfoItem>();
    };
    auto& guns = add().Init(protoPB::SmallGun, 3, [&](InfoItem& item) { profile.OnClickPropItem(item); });
    // With a count of 0 and no handler, the item shows no number and takes no press.
    auto& inert = add().Init(protoPB::Medkit, 0, nullptr);
    RunFrames();
    EXPECT_THAT(Texts(guns), ElementsAre("3"));
    EXPECT_THAT(Texts(inert), IsEmpty());
    EXPECT_FALSE(CanPress(*inert.selectBtn));

    Press(*guns.selectBtn);
    EXPECT_EQ(TextOf("PropInfo"), "玩具枪 Pop gun × 3\r\n砰！ Pop!");
    EXPECT_TRUE(IsShown("PropIcon"));

    Press("Close");
    Press("OpenBag");
    // Items added to the first showing of the panel must not survive into the next.
    EXPECT_THAT(engine::FindComponents<InfoItem>(), IsEmpty());
}

TEST_F(AccountPanelsTest, ShopListsItsPacksAndSellsNothing) {
    Press("OpenShop");
    // Drops the commands sent until now, so the last check speaks of Buy alone.
    server.TakeCommands();
    EXPECT_EQ(TextOf("GemPanel/Gems"), "100");
    EXPECT_THAT(TextOfEach<UIAddGemItem>("Buy"), ElementsAre("￥6", "￥18", "￥30"));
    Press("Buy");
    EXPECT_THAT(LogLines(), Contains("Buy"));
    EXPECT_THAT(server.TakeCommands(), IsEmpty());
}

TEST_F(AccountPanelsTest, WithoutAPlatformAccountNothingCanBeBound) {
    Press("OpenAccount");
    // No user is stored here, so the successful answer has nothing to mark as bound and must pass
    // without an error.
    AnswerBinding("SE_NoneErr");
    EXPECT_EQ(TextOf("State"), "未绑定 Game Center");
    EXPECT_FALSE(CanPress("Bind"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AccountPanelsTest, BindsOnlyWhileThePanelIsShown) {
    const auto& account = SignIn();
    // With the panel closed, the answer changes nothing even though it reports success.
    AnswerBinding("SE_NoneErr");
    EXPECT_FALSE(account.IsBind());

    Press("OpenAccount");
    Press("Bind");
    EXPECT_THAT(server.Take<protoPB::BindGameCenterReq>(protoPB::BindGameCenter),
                ElementsAre(Reads("GameCenterID: \"G:7\"")));
    AnswerBinding("SE_NoneErr");
    EXPECT_TRUE(account.IsBind());
    EXPECT_EQ(TextOf("State"), "已绑定 Game Center");
    EXPECT_EQ(TextOf("UserName"), "ann_7");
    EXPECT_FALSE(IsShown("Bind"));
}

TEST_F(AccountPanelsTest, SwitchesToTheBoundAccountOnceItsTokenIsKnown) {
    auto& account = SignIn();
    Press("OpenAccount");
    AnswerBinding("SE_GameCenterAlreadyBind");
    EXPECT_THAT(BoxTexts(), ElementsAre("提  示", "GameCenter 已经绑定过账号,是否切换账号?"));
    // OldBindCookie has not been set yet, so agreeing to the switch leaves the player in the
    // lobby.
    Confirm();
    EXPECT_EQ(Destination(), "Lobby");

    // With the cookie known, agreeing stores it as the local one and leads to Init.
    account.OldBindCookie = "other";
    AnswerBinding("SE_GameCenterAlreadyBind");
    Confirm();
    EXPECT_EQ(Destination(), "Init");
    EXPECT_EQ(LocalStorage::GetCookie(), "other");
}

}  // namespace
