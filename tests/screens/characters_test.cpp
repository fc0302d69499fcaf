/*
 * Tests the screen on which a player picks a character or buys a new one. Cards are looked up by
 * character type and pressed, and the outcome is read from the cards, the profile in Global, the
 * default character in LocalStorage and the player's figure in the lobby. A purchase passes a
 * message box and a check of the wallet before a request leaves, and the profile changes once the
 * server has accepted it.
 */
#include "screens/characters/select_role_panel.h"
#include "screens/screen_test.h"

namespace {

using namespace protoPB;

class CharactersTest : public ScreenTest {
protected:
    /// With 20 gems and 300 gold: just enough for RTOldMan, and too little for RTNinjia.
    CharactersTest() {
        // LogIn comes first, since the lines after it need a profile to change. Character and
        // wallet are set before the screen opens, because its cards are ordered by what is owned.
        LogIn();
        Profile().AddRoleType(RTThor);
        Profile().UpdateGem(20);
        Profile().SetGold(300);
        Press("Characters");
    }

    // Throws when there is no profile, that is, before a login.
    static RoleInfoData& Profile() { return Global::Instance().RoleInfo.value(); }

    static std::vector<ERoleType> Order() {
        std::vector<ERoleType> types;
        for (const auto* card : engine::FindComponents<SelectRoleItem>()) types.push_back(card->RoleType());
        return types;
    }
    static SelectRoleItem& Card(ERoleType type) {
        for (auto* card : engine::FindComponents<SelectRoleItem>()) {
            if (card->RoleType() == type) return *card;
        }
        // Ends the test at once, as there is no card to return a reference to.
        throw std::out_of_range("no such card");
    }
    static bool Highlighted(ERoleType type) {
        return Card(type).Self().Require<engine::ui::Image>().color == SelectRoleItem::selectedColor;
    }
    static std::string_view PlayerPicture() {
        return Find("Player/Figure").Require<engine::ui::Image>().sprite.Path();
    }

    // Searches within the card, since cards share their button names.
    void PressOn(ERoleType type, const char* button) { Press(*Card(type).Self().Find(button)); }
    // Takes the requests off the server, so a second call tells of newer ones.
    std::vector<UnlockRoleRequest> Requests() { return server.Take<UnlockRoleRequest>(MallRequest); }
};

TEST_F(CharactersTest, OwnedCardsComeFirstAndEachTellsItsSkill) {
    EXPECT_THAT(Order(), ElementsAre(RTHuman, RTThor, RTOldMan, RTChGirl, RTNinjia, RTWuKong, RTEngineer));
    EXPECT_THAT(TextOfEach<SelectRoleItem>("Skill"), testing::Each(testing::Not(IsEmpty())));
    EXPECT_TRUE(Highlighted(RTHuman));
    EXPECT_TRUE(CanPress(Card(RTThor)));
    EXPECT_FALSE(CanPress(Card(RTOldMan)));
    EXPECT_FALSE(Card(RTThor).gemPriceTxt->Shown());
}

TEST_F(CharactersTest, CardShowsItsRecord) {
    auto& card = Card(RTOldMan);
    card.Init(Proto<PawnCfgData>("RoleType: RTOldMan Price: 7 Power { Min: 2 Max: 5 }"), false, nullptr);
    EXPECT_EQ(TextOf(*card.gemPriceTxt), "7");
    EXPECT_FALSE(card.goldPriceTxt->Shown());
    // The maximum of 5 spans half the full width, so the scale runs to 10. The minimum is drawn as
    // a share of the maximum: 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(card.power->maxSlider->Width(), card.power->defaultSlider->Width() / 2);
    EXPECT_FLOAT_EQ(card.power->minSlider->Value(), 0.4f);
    // The record has no speed, so both its ends are 0; the share has to come out as 0 and not as 0
    // / 0.
    EXPECT_EQ(card.speed->minSlider->Value(), 0);
}

TEST_F(CharactersTest, ChoiceIsStoredWhenTheScreenCloses) {
    Press(Card(RTThor));
    EXPECT_TRUE(Highlighted(RTThor));
    EXPECT_FALSE(Highlighted(RTHuman));
    // The highlight has moved already, but the stored choice follows with Done.
    EXPECT_EQ(LocalStorage::GetDefaultRole(), RTHuman);

    Press("Done");
    EXPECT_EQ(LocalStorage::GetDefaultRole(), RTThor);
    EXPECT_EQ(PlayerPicture(), "Texture/Role/Thor");
    EXPECT_EQ(TextOf("Player/Name"), "Ann");
    EXPECT_EQ(TextOf("Player/Rank"), "段位:白银 Silver");

    Press("Characters");
    // Seven cards as before: reopening must not add a second set.
    EXPECT_EQ(Order().size(), 7);
    EXPECT_TRUE(Highlighted(RTThor));
}

TEST_F(CharactersTest, UnknownStoredDefaultCanBeReplaced) {
    // No card has type 42, so the screen opens without a match, and closing it with nothing chosen
    // has to work as well.
    LocalStorage::SetDefaultRole(static_cast<ERoleType>(42));
    OpenScene("Lobby");
    EXPECT_EQ(TextOf("Player/Name"), "Ann");
    Press("Characters");
    Press("Done");

    Press("Characters");
    Press(Card(RTHuman));
    Press("Done");
    EXPECT_EQ(PlayerPicture(), "Texture/Role/Human");
    EXPECT_TRUE(Find("Player/Figure").Require<engine::ui::Image>().Shown());
}

TEST_F(CharactersTest, PurchaseIsConfirmedAndCheckedBeforeItIsSent) {
    PressOn(RTOldMan, "GemBuy");
    EXPECT_THAT(BoxTexts(), ElementsAre("提  示", "你将花费20宝石购买白爷爷 Gramps"));
    EXPECT_THAT(Requests(), IsEmpty());
    Confirm();
    // The character is still locked after the first request, so it can be asked for again, this
    // time with gold.
    PressOn(RTOldMan, "GoldBuy");
    EXPECT_THAT(BoxTexts(), ElementsAre("提  示", "你将花费300金币购买白爷爷 Gramps"));
    Confirm();
    EXPECT_THAT(Requests(),
                ElementsAre(Reads("RoleType: RTOldMan IsGem: true"), Reads("RoleType: RTOldMan")));

    // RTEngineer costs more than the wallet holds in either currency. The box comes up all the
    // same, and after it is confirmed a notice appears instead of a request.
    for (const auto& [button, notice] :
         {std::pair{"GemBuy", "当前版本暂不支持充值"}, {"GoldBuy", "金币不足"}}) {
        PressOn(RTEngineer, button);
        Confirm();
        EXPECT_TRUE(ShowsText(notice));
    }
    EXPECT_THAT(Requests(), IsEmpty());

    Press("AddGems");
    EXPECT_TRUE(ShowsText("当前版本不能充值"));
    EXPECT_FALSE(IsShown("GemPanel"));
}

TEST_F(CharactersTest, OnlyAnAcceptedUnlockChangesTheCardsAndTheWallet) {
    const std::string unlock = "LockRoleType: RTWuKong CurGem: 4 CurGold: 55";
    // Err is left out here and its default is not the success value, so the answer counts as a
    // refusal.
    Receive<UnlockRoleResponse>(MallRequest, unlock);
    EXPECT_FALSE(Profile().HasRoleType(RTWuKong));
    EXPECT_EQ(Profile().Gold(), 300);

    Receive<UnlockRoleResponse>(MallRequest, unlock + " Err: SE_NoneErr");
    // RTWuKong moves up behind the characters already owned. The wallet takes over the amounts in
    // the answer; no price is subtracted from the old ones.
    EXPECT_THAT(Order(), ElementsAre(RTHuman, RTThor, RTWuKong, RTOldMan, RTChGirl, RTNinjia, RTEngineer));
    EXPECT_EQ(TextOf("CharacterScreen/Gems"), "4");
    EXPECT_EQ(TextOf("CharacterScreen/Gold"), "55");
}

}  // namespace
