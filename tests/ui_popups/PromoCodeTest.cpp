// The promo-code popup against the loopback game server: the local checks, the wait before sending, every
// kind of answer, Escape while a code is on its way, and a game with no server.
#include <gtest/gtest.h>

#include "core/I18nUtils.h"
#include "core/KeyValueStorage.h"
#include "decor/GotDecorPopup.h"
#include "engine/ui/TextInputHub.h"
#include "engine/ui/TextField.h"
#include "game/decor/DecorManager.h"
#include "engine/services/Application.h"
#include "game/net/PromoCodeRules.h"
#include "support/RecordedBrowser.h"
#include "title/SettingsLayer.h"
#include "ui/ActivityIndicator.h"
#include "ui/PromoCodePopup.h"
#include "ui/PromptLayer.h"
#include "PopupsFixture.h"

namespace {

using engine::testing::Harness;

// Checks the text rules by themselves, with no popup, scene or server. The first table covers what
// a typed code becomes and whether it may be sent; the second covers what a reward line is worth
// once parsed.
TEST(PromoCodeRules, CodesAndRewardLists) {
    struct CodeCase {
        const char* typed;
        const char* sent;
        bool allowed;
    };
    // Normalising lowers the letters and leaves the rest alone: "Free Basil" becomes "free basil"
    // with its space, and forbidden characters stay in for the next check to find. Letters,
    // digits, space, hyphen and underscore pass. Semicolon, colon and the two bytes of an accented
    // letter are refused. The semicolon matters most, since it also ends a code in the profile's
    // saved list of used codes.
    for (const CodeCase c :
         {CodeCase{"PIZZA2024", "pizza2024", true}, CodeCase{"Free Basil", "free basil", true},
          CodeCase{"a-b_c", "a-b_c", true}, CodeCase{"pizza;gems:10", "pizza;gems:10", false},
          CodeCase{"key:value", "key:value", false}, CodeCase{"caf\xc3\xa9", "caf\xc3\xa9", false}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(promo_code::normalise(c.typed), c.sent);
        EXPECT_EQ(promo_code::hasOnlyCodeCharacters(promo_code::normalise(c.typed)), c.allowed);
    }
    using Kind = promo_code::Reward::Kind;
    using List = std::vector<promo_code::Reward>;
    struct ListCase {
        const char* text;
        List rewards;
    };
    // The cases sit on both sides of the limits: 4999 gems, 999999 funds and decoration 0 are
    // kept, while 5000 gems, 1000000 funds, 0 funds and decoration 10000 are dropped. A bad entry
    // is skipped without an error, so a list of bad entries gives an empty result. The fifth case
    // tries the malformed shapes: no colon, no name, two colons, wrong letter case, a minus sign,
    // a trailing letter, no number and an unknown name.
    for (const ListCase& c :
         {ListCase{"gems:10;funds:500", {{Kind::Gems, 10}, {Kind::Funds, 500}}}, ListCase{"gems:5000;funds:0", {}},
          ListCase{"gems:4999;funds:999999;DECOR:0", {{Kind::Gems, 4999}, {Kind::Funds, 999999}, {Kind::Decor, 0}}},
          ListCase{"DECOR:203;", {{Kind::Decor, 203}}},
          ListCase{";;gems;:5;gems:1:2;GEMS:5;gems:-5;gems:5x;gems:;hats:3", {}},
          ListCase{"DECOR:10000;funds:1000000", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(promo_code::parseRewards(c.text), c.rewards);
    }
}

// Adds the loopback server to the popup fixture. The server starts when the fixture object is
// built, before SetUp asks for its address, and it outlives TearDown, so a late request still
// finds it running.
class PromoCodeTest : public popups_test::PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        // Must follow the base SetUp, which unsets the server address and loads the settings
        // without it. Called earlier, this address would be lost and the tests would run as a game
        // with no server.
        useServer(server_.url());
    }

    // The scene owns the popup and the caller gets a plain pointer. A test that reads the popup
    // after it may have closed has to hold a RefPtr of its own.
    PromoCodePopup* open() {
        PromoCodePopup* popup = PromoCodePopup::create();
        EXPECT_NE(popup, nullptr);
        scene_->addChild(popup, 10);
        stepFrames(1);
        return popup;
    }
    // Types as the player does: a press on the field's panel, then the keys.
    static void type(PromoCodePopup* popup, const std::string& text) {
        auto* panel = dynamic_cast<AdvButton*>(popup->getWindow()->getChildByName("codePanel"));
        ASSERT_NE(panel, nullptr);
        panel->performClick();
        // The popup keeps its field between tries, so the previous code is cleared first;
        // otherwise the new text would join it. The text then goes through the input hub and not
        // straight into the field, so the field's own length limit applies.
        popup->getCodeField()->setString("");
        engine::ui::TextInputHub::getInstance()->insertText(text);
    }
    // Redeem, then wait out the delay and the answer.
    void redeemAndWait(PromoCodePopup* popup, float delay = PromoCodePopup::kSendDelay) {
        popup->getRedeemButton()->performClick();
        ASSERT_TRUE(popup->isWaiting());
        // Two clocks are at work. The send delay runs on game time, which can be jumped over, but
        // the answer comes from a server thread in real time and has to be waited for. The extra
        // 0.1 s puts the jump safely past the moment of sending.
        Harness::advance(delay + 0.1f);
        ASSERT_TRUE(stepUntil([popup] { return !popup->isWaiting(); }));
        stepFrames(2);
    }
    // The message of the prompt shown over the popup ("" when none), and closes it.
    static std::string takePrompt(PromoCodePopup* popup) {
        auto* prompt = dynamic_cast<PromptLayer*>(popup->getChildByName("promoPrompt"));
        if (!prompt) return "";
        // A prompt without a label gives "?" so that it can't pass for no prompt at all. The text
        // is copied before the prompt is removed, and the removal lets the next case in a loop
        // start without an old message.
        const std::string text = prompt->getTextLabel() ? prompt->getTextLabel()->getString() : "?";
        prompt->removeFromParent();
        return text;
    }

    popups_test::PromoServer server_;
};

TEST_F(PromoCodeTest, LocalChecksRefuseWithoutContactingTheServer) {
    // The mark is stored in lower case while the case below types "UsedCode", so this also shows
    // that the used check runs on the normalised code.
    profile()->addUsedPromoCode("usedcode");
    PromoCodePopup* popup = open();
    struct Case {
        const char* typed;
        std::string toast, prompt;
    };
    // A code that is too short gets a passing toast, the other two refusals a prompt. Both texts
    // are compared in each case, so a message in the wrong place fails as well.
    const Case cases[] = {
        {"abc", lines()->getPopupLine("promo_code_error_short"), ""},
        {"UsedCode", "", lines()->getPopupLine("promo_code_error_used")},
        {"pizza;gems:10", "", lines()->getMiscLine("promo_error_invalid")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(popup, c.typed);
        popup->getRedeemButton()->performClick();
        EXPECT_FALSE(popup->isWaiting());
        EXPECT_EQ(ui_test::takeToast(), c.toast);
        EXPECT_EQ(takePrompt(popup), c.prompt);
    }
    // Twenty seconds is longer than the slow 15 s delay, so a send scheduled by mistake for one of
    // the three codes would be due by now.
    Harness::advance(20);
    EXPECT_EQ(server_.takeReceived(), "");

    // Of the 26 letters the field keeps the first 20, still in capitals: lowering happens when the
    // code is redeemed, not while it is typed.
    type(popup, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(popup->getCodeField()->getString(), "ABCDEFGHIJKLMNOPQRST") << "no 21st character";
}

TEST_F(PromoCodeTest, CodesGoInLowerCaseWithTheirSpacesAndTheFixedText) {
    PromoCodePopup* popup = open();
    type(popup, "Free Basil");
    redeemAndWait(popup);
    EXPECT_EQ(server_.takeReceived(), "free basil");
    ASSERT_EQ(server_.tags().size(), 1u);
    EXPECT_EQ(server_.tags()[0], platform::GameSettings::getInstance().promoFixedText());
    // The fixed text travels with each request but must stay out of the log, so every line
    // captured since SetUp is searched for it.
    for (const std::string& line : log_.lines)
        EXPECT_EQ(line.find(platform::GameSettings::getInstance().promoFixedText()), std::string::npos) << line;
}

TEST_F(PromoCodeTest, EveryThirdTryWaitsFifteenSeconds) {
    // One popup serves all four tries, because the count of tries has to carry on from one to the
    // next. The server has no answer set for this code and replies with error 9, which leaves the
    // code unused, so it can be sent again.
    PromoCodePopup* popup = open();
    // Tries 1 and 2 wait 4 s, try 3 waits 15 s, try 4 waits 4 s again.
    for (const float delay : {4.0f, 4.0f, 15.0f, 4.0f}) {
        SCOPED_TRACE(delay);
        type(popup, "wrongcode");
        popup->getRedeemButton()->performClick();
        // Stops half a second short of the send, then steps 0.6 s over it: 3.5 s and 4.1 s for a
        // normal try, 14.5 s and 15.1 s for the third. A delay that is too short fails the first
        // check, one that is too long the second.
        Harness::advance(delay - 0.5f);
        stepFrames(2);
        EXPECT_EQ(server_.takeReceived(), "") << "not yet";
        Harness::advance(0.6f);
        ASSERT_TRUE(stepUntil([popup] { return !popup->isWaiting(); }));
        EXPECT_EQ(server_.takeReceived(), "wrongcode");
        takePrompt(popup);
    }
}

TEST_F(PromoCodeTest, ErrorsAreExplainedAndTheCodeStaysFree) {
    struct Case {
        const char* code;
        const char* line;
        std::string prompt;
    };
    const std::string offline = I18N::translate("No Internet Connection", "Error message");
    // The line "what is this" makes the server send a valid message of an unrelated kind, which is
    // explained like error 9. Error 41 has no text of its own and falls back to the offline
    // message, as error 8 does.
    const Case cases[] = {{"garbled", "what is this", lines()->getMiscLine("promo_error_invalid")},
                          {"offline", "error 8", offline},
                          {"invalid", "error 9", lines()->getMiscLine("promo_error_invalid")},
                          {"expired", "error 22", lines()->getMiscLine("promo_error_expired")},
                          {"strange", "error 41", offline}};
    PromoCodePopup* popup = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        server_.answer(c.code, c.line);
        type(popup, c.code);
        // Three answers in, every third try waits the longer time.
        redeemAndWait(popup, PromoCodePopup::kSlowSendDelay);
        EXPECT_EQ(takePrompt(popup), c.prompt);
        // A failed try must not burn the code: it stays unmarked and Redeem is on again, so the
        // player can repeat it later.
        EXPECT_FALSE(profile()->isPromoCodeUsed(c.code));
        EXPECT_EQ(ActivityIndicator::getShown(), nullptr) << "the spinner is gone";
        EXPECT_TRUE(popup->getRedeemButton()->isEnabled());
    }
}

TEST_F(PromoCodeTest, RewardListsPayForGoodAndCloseThePopup) {
    const int32_t gems = profile()->getGems(), funds = profile()->getFunds();
    server_.answer("bigpayday", "reward gems:10;funds:500");
    PromoCodePopup* popup = open();
    // The scene drops its reference when the popup closes. This one keeps the object alive for the
    // checks at the end.
    engine::RefPtr<PromoCodePopup> held(popup);
    type(popup, "BigPayday");
    redeemAndWait(popup);
    EXPECT_EQ(profile()->getGems(), gems + 10);
    // The profile has a current and a saved balance. The reward has to reach both, or going back
    // to the saved one would take it away.
    EXPECT_EQ(profile()->getSavedGems(), gems + 10) << "kept through a restarted day";
    EXPECT_EQ(profile()->getFunds(), funds + 500);
    EXPECT_EQ(profile()->getSavedFunds(), funds + 500);
    EXPECT_TRUE(profile()->isPromoCodeUsed("bigpayday"));
    // On disk before anything else is saved: a game closed now keeps the reward and the code's mark.
    const velmora::KeyValueStorage saved("profile.dat");
    EXPECT_EQ(saved.getLong("gems", 0), gems + 10);
    EXPECT_EQ(saved.getLong("funds", 0), funds + 500);
    // The saved list holds the lower-case code followed by a semicolon, which is why a code
    // containing one is refused before it is sent.
    EXPECT_NE(saved.getString("used_promocodes", "").find("bigpayday;"), std::string::npos);
    EXPECT_FALSE(popup->getRedeemButton()->isEnabled());
    EXPECT_EQ(popup->getCoinMeter()->getAnimationCount(), 1) << "the gems fly in";
    // The two steps land on 2.3 s and 2.6 s, either side of the 2.5 s timer. The gap before it
    // leaves room for the frames already stepped after the answer.
    Harness::advance(2.3f);
    EXPECT_FALSE(popup->isClosing());
    Harness::advance(0.3f);
    EXPECT_TRUE(popup->isClosing()) << "closed 2.5 s after the reward";
}

TEST_F(PromoCodeTest, AnEmptyRewardPaysNothingButUsesTheCode) {
    const int32_t gems = profile()->getGems(), funds = profile()->getFunds();
    // Both entries are outside the accepted ranges, so the parsed list is empty. The answer still
    // counts as a success: the code is marked used, but with nothing paid the closing timer
    // doesn't start.
    server_.answer("toomuch", "reward gems:5000;funds:0");
    PromoCodePopup* popup = open();
    type(popup, "toomuch");
    redeemAndWait(popup);
    EXPECT_EQ(profile()->getGems(), gems);
    EXPECT_EQ(profile()->getFunds(), funds);
    EXPECT_TRUE(profile()->isPromoCodeUsed("toomuch"));
    EXPECT_TRUE(popup->getRedeemButton()->isEnabled());
    Harness::advance(3);
    EXPECT_FALSE(popup->isClosing());
    // The second refusal is local, so the prompt is there right after the click and no waiting is
    // needed.
    type(popup, "toomuch");
    popup->getRedeemButton()->performClick();
    EXPECT_EQ(takePrompt(popup), lines()->getPopupLine("promo_code_error_used")) << "refused the second time";
}

TEST_F(PromoCodeTest, ACatalogueDecorationShowsItsGiftAndAnUnknownOneIsSkipped) {
    server_.answer("poster", "reward DECOR:203");
    // Both numbers are within the range the parser accepts. 9876 is turned down later, because no
    // such decoration exists, and the log names it.
    server_.answer("nosuchthing", "reward DECOR:9876");
    PromoCodePopup* popup = open();
    engine::RefPtr<PromoCodePopup> held(popup);

    // The unknown decoration goes first because it leaves the popup open for the second code; the
    // real one ends with the popup closing.
    type(popup, "nosuchthing");
    redeemAndWait(popup);
    EXPECT_FALSE(profile()->isDecorUnlocked(9876));
    EXPECT_EQ(popup->getChildByName("gotDecor"), nullptr);
    EXPECT_TRUE(logged("9876"));
    EXPECT_FALSE(popup->isClosing());

    type(popup, "poster");
    redeemAndWait(popup);
    EXPECT_TRUE(profile()->isDecorUnlocked(203));
    EXPECT_TRUE(popup->getRedeemButton()->isEnabled()) << "a decoration alone leaves Redeem on";
    auto* gift = dynamic_cast<GotDecorPopup*>(Harness::findByName(popup, "gotDecor"));
    ASSERT_NE(gift, nullptr);
    // Longer than the 2.5 s after which gems or funds close the popup. A decoration waits for the
    // player to collect it instead.
    Harness::advance(3);
    EXPECT_FALSE(popup->isClosing()) << "no timer for a decoration";
    gift->getCollectButton()->performClick();
    Harness::advance(1);
    EXPECT_TRUE(popup->isClosing()) << "closing the gift closes the promo";
}

TEST_F(PromoCodeTest, EscapeWaitsForTheCodeOnItsWay) {
    server_.answer("patience", "reward gems:10");
    const int32_t gems = profile()->getGems();
    PromoCodePopup* popup = open();
    engine::RefPtr<PromoCodePopup> held(popup);
    type(popup, "patience");
    popup->getRedeemButton()->performClick();
    // Both ways out are tried while the code is under way. Closing here would lose the popup that
    // has to receive the answer and pay the reward.
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    popup->getCloseButton()->performClick();
    EXPECT_FALSE(popup->isClosing());
    Harness::advance(PromoCodePopup::kSendDelay + 0.1f);
    ASSERT_TRUE(stepUntil([popup] { return !popup->isWaiting(); }));
    EXPECT_EQ(profile()->getGems(), gems + 10) << "the answer still found the popup";
    EXPECT_EQ(ActivityIndicator::getShown(), nullptr);
}

TEST_F(PromoCodeTest, LeavingWhileWaitingTakesTheSpinnerAlong) {
    PromoCodePopup* popup = open();
    type(popup, "goneaway");
    popup->getRedeemButton()->performClick();
    ASSERT_NE(ActivityIndicator::getShown(), nullptr);
    // No reference is held here, so the popup may be destroyed at this point. The checks that
    // follow go through the indicator and the server and don't touch the pointer.
    popup->removeFromParent();
    stepFrames(1);
    EXPECT_EQ(ActivityIndicator::getShowCount(), 0);
    // Passes the moment the send was due. A timer that outlived the popup would fire here and the
    // server would note the code.
    Harness::advance(PromoCodePopup::kSendDelay + 1);
    EXPECT_EQ(server_.takeReceived(), "") << "the send went with the popup";
}

TEST_F(PromoCodeTest, WithoutAServerRedeemSaysSoAndSendsNothing) {
    // Undoes the address set in SetUp. The loopback server itself keeps running, so its empty list
    // shows that nothing reached it, and the pending count covers requests to any other address.
    useServer("");
    PromoCodePopup* popup = open();
    type(popup, "pizza2024");
    popup->getRedeemButton()->performClick();
    EXPECT_FALSE(popup->isWaiting());
    EXPECT_EQ(takePrompt(popup), lines()->getPopupLine("promo_code_needs_server"));
    Harness::advance(20);
    EXPECT_EQ(server_.takeReceived(), "");
    EXPECT_EQ(engine::network::HttpClient::getInstance()->getPendingCount(), 0u);
}

}  // namespace

namespace {

// The same fixture under a second suite name, for the tests that reach the popup or its sticker
// through the settings.
class PromoBySettingsTest : public PromoCodeTest {};

TEST_F(PromoBySettingsTest, TheStickerLeadsToACodeThatPays) {
    // Thirty times 365 days leaves out the leap days, so the player is a few days short of thirty,
    // still far above the age of 16 the sticker asks for.
    profile()->setPlayerBirthDate(int32_t(popups_test::kNoon - 30 * 365 * 86400LL));
    const int32_t gems = profile()->getGems();
    server_.answer("summerpie", "reward gems:10");
    SettingsLayer* settings = SettingsLayer::create(nullptr);
    ASSERT_NE(settings, nullptr);
    scene_->addChild(settings, 1000);
    stepFrames(2);
    ASSERT_TRUE(input().tapNode(Harness::findByName(settings, "promoSticker")));
    // Built by the tap, it shows once its pictures are in and fades in.
    auto* popup = dynamic_cast<PromoCodePopup*>(Harness::findByName(settings, "promoCode"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible()) << "shown in the tap's own frame";
    Harness::advance(0.5f);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getOpacity(), 255);
    engine::RefPtr<PromoCodePopup> held(popup);
    // Real taps are used here in place of performClick, so the panel and the button must also be
    // reachable by touch inside the settings.
    ASSERT_TRUE(input().tapNode(Harness::findByName(popup, "codePanel")));
    engine::ui::TextInputHub::getInstance()->insertText("SummerPie");
    ASSERT_TRUE(input().tapNode(popup->getRedeemButton()));
    ASSERT_TRUE(popup->isWaiting());
    Harness::advance(PromoCodePopup::kSendDelay + 0.1f);
    ASSERT_TRUE(stepUntil([&popup] { return !popup->isWaiting(); }));
    EXPECT_EQ(server_.takeReceived(), "summerpie");
    EXPECT_EQ(profile()->getGems(), gems + 10);
    // At 2.2 s the meter must already show the new total, before the popup starts closing at 2.5
    // s. The next steps reach 2.6 s, when it is closing, and 3.1 s, when it has left its parent.
    Harness::advance(2.2f);
    EXPECT_EQ(popup->getCoinMeter()->getLabel()->getString(), std::to_string(gems + 10)) << "the gems flew in";
    Harness::advance(0.4f);
    EXPECT_TRUE(popup->isClosing());
    Harness::advance(0.5f);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PromoBySettingsTest, TheStickerAndCommunityRowAreForGrownUps) {
    setenv("FORNALIA_COMMUNITY_URL", "https://community.example/invite", 1);
    setenv("FORNALIA_SOCIAL_NETWORK_URL", "javascript:alert(1)", 1);
    platform::GameSettings::getInstance().load();
    test_support::RecordedBrowser browser;
    struct Case {
        int32_t age;
        bool optedOut;
        bool sticker, community;
    };
    // The sticker needs an age of 16 and no opt-out from data collection; the community row needs
    // the age alone. The third case separates the two.
    for (const Case c : {Case{15, false, false, false}, Case{16, false, true, true}, Case{30, true, false, true}}) {
        SCOPED_TRACE(c.age);
        // The 30 extra days outweigh the leap days, so the age is truly reached. For 16 that is
        // 5870 days, while sixteen calendar years up to the test's date are 5844.
        profile()->setPlayerBirthDate(int32_t(popups_test::kNoon - (c.age * 365 + 30) * 86400LL));
        profile()->setDataCollectionOptOut(c.optedOut);
        SettingsLayer* settings = SettingsLayer::create(nullptr);
        ASSERT_NE(settings, nullptr);
        scene_->addChild(settings);
        EXPECT_EQ(Harness::findByName(settings, "promoSticker") != nullptr, c.sticker);
        auto* community = dynamic_cast<AdvButton*>(Harness::findByName(settings, "communityLink"));
        EXPECT_EQ(community != nullptr, c.community);
        EXPECT_EQ(Harness::findByName(settings, "socialNetworkLink"), nullptr) << "not a web address: no button";
        if (community) community->performClick();
        settings->removeFromParent();
    }
    // Two of the three cases show the row and press it, so the address is opened twice.
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{"https://community.example/invite", "https://community.example/invite"}));
    // Environment variables belong to the whole process and the fixture's TearDown clears just the
    // server address. Left set, these would reach the tests that run after this one.
    unsetenv("FORNALIA_COMMUNITY_URL");
    unsetenv("FORNALIA_SOCIAL_NETWORK_URL");
    platform::GameSettings::getInstance().load();
}

}  // namespace
