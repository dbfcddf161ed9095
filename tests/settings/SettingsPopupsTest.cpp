// The popups the settings open: data sharing with its final question, the account's logout and deletion,
// the sign-in that says why it failed, the save chooser and the photo's share dialog.
#include <functional>
#include <memory>
#include <vector>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/settings/SettingsRules.h"
#include "quests/TutorialSystem.h"
#include "support/ServerExchange.h"
#include "title/AccountPopup.h"
#include "title/DataCollectionLayer.h"
#include "title/LoginLayer.h"
#include "title/SyncConflictLayer.h"
#include "ui/CaptionContrast.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"
#include "title/ShareLayer.h"
#include "SettingsFixture.h"

namespace {

using engine::testing::Harness;
using settings_test::SettingsTest;

// Popups answer through callbacks, so each test turns an answer into a word in log_ and compares
// it with takeLog(). The expectations rely on takeLog() handing back only what arrived since the
// previous call, so a stray or second answer shows up in the next comparison.
class SettingsPopupsTest : public SettingsTest {
protected:
    // The consent popup, writing its answers into the log ("true" or "false", "+follow" with a follow-up).
    DataCollectionLayer* openConsent() {
        // The follow-up is only noted, not run, so a test that expects plain "true" or "false"
        // also proves that none was passed.
        return show(DataCollectionLayer::create([this](bool changed, const std::function<void()>& followUp) {
            log_.push_back(std::string(changed ? "true" : "false") + (followUp ? "+follow" : ""));
        }));
    }
    // The final question's green (false) or red (true) answer.
    void answerQuestion(bool optOut) {
        // The ASSERTs below leave only this helper, not the calling test, which goes on to its own
        // expectations after a failure here.
        auto* question = found<CustomizedPopupLayer>("optOutQuestion");
        ASSERT_NE(question, nullptr);
        // The caption is read from the game's text table, so rewording the answer there doesn't
        // break the lookup.
        const std::string caption = CSVManager::getInstance()->getMiscLine(optOut ? "data_opt_out_confirmation_yes"
                                                                                  : "data_opt_out_confirmation_no");
        AdvButton* button = nullptr;
        // The answer buttons are told apart by caption, so the whole tree under the question is
        // walked. The lambda is held in a std::function because it calls itself for the children.
        // If two buttons had the same caption, the one visited last would win.
        std::function<void(engine::Node*)> search = [&](engine::Node* node) {
            if (auto* candidate = dynamic_cast<AdvButton*>(node))
                if (candidate->getCaption() && candidate->getCaption()->getString() == caption) button = candidate;
            for (engine::Node* child : node->getChildren()) search(child);
        };
        search(question);
        ASSERT_NE(button, nullptr) << caption;
        input().tapNode(button);
        Harness::step(0.4f);
    }
    // The address goes into the environment first and the settings are loaded again after it,
    // since load() is what picks it up. The fixture's TearDown unsets the variable and reloads.
    void useServer() {
        setenv("FORNALIA_SERVER_URL", "https://game.example", 1);
        platform::GameSettings::getInstance().load();
        ServerAPI::getInstance()->setGameId("vexo");
    }
};

TEST_F(SettingsPopupsTest, ConsentAnswersOnceAndOnlyWhatHappened) {
    // Opted out: sharing again clears the flag and reports a change.
    profile()->setDataCollectionOptOut(true);
    // With the flag set the popup opens on its opt-in page, which is where shareAgainButton is
    // found. The later parts start with the flag cleared and get the sharing page.
    openConsent();
    EXPECT_NE(found<engine::Node>("privacyLink"), nullptr) << "the opt-in page shows privacy and terms";
    tapName("shareAgainButton");
    EXPECT_FALSE(profile()->isDataCollectionOptOut());
    EXPECT_EQ(takeLog(), "true");

    // Sharing: keep sharing; a touch on the link released outside it opens nothing; the final No keeps sharing.
    openConsent();
    tapName("keepSharingButton");
    EXPECT_EQ(takeLog(), "false");
    DataCollectionLayer* consent = openConsent();
    // Closing can drop the scene's reference to the popup, and isClosing() is read after that. The
    // extra reference keeps the object valid until the test ends.
    const engine::RefPtr<DataCollectionLayer> heldConsent(consent);  // asked after it has closed
    auto* link = found<engine::Node>("optOutLink");
    ASSERT_NE(link, nullptr);
    // Both points are given in the link's own space and converted: the press lands 2 units inside
    // its corner, the release 200 to the left of it. Only a press and release on the link may open
    // the question.
    input().touchDown(link->convertToWorldSpace(engine::Vec2(2, 2)));
    input().touchUp(link->convertToWorldSpace(engine::Vec2(-200, 200)));
    Harness::step(0.3f);
    EXPECT_EQ(found<engine::Node>("optOutQuestion"), nullptr);
    tapName("optOutLink");
    answerQuestion(false);
    EXPECT_EQ(takeLog(), "false");
    EXPECT_FALSE(profile()->isDataCollectionOptOut());
    EXPECT_TRUE(consent->isClosing());

    // With a session the server must acknowledge: unanswered, nothing changes and the popup stays.
    giveSession();
    // No answer is registered for any message, so the opt-out request gets no acknowledgement and
    // must end in the failure toast.
    auto server = test_support::ServerExchange::install();
    consent = openConsent();
    tapName("optOutLink");
    answerQuestion(true);
    Harness::step(0.3f);
    EXPECT_FALSE(profile()->isDataCollectionOptOut());
    EXPECT_EQ(toast(), I18N::translate("Something went wrong, please try again later.",
                                       "Description to show when something is failed to show."));
    EXPECT_FALSE(consent->isClosing());
    EXPECT_EQ(takeLog(), "");
    // The popup has just refused to close, so it is taken out by hand. Left in the scene, its
    // optOutLink could be the one found by name in the next part.
    consent->removeFromParent();

    // Without a session the opt-out applies here and says the server's copy stays.
    ServerAPI::getInstance()->clearAccount();
    openConsent();
    tapName("optOutLink");
    answerQuestion(true);
    EXPECT_TRUE(profile()->isDataCollectionOptOut());
    EXPECT_NE(toast().find("could not be removed"), std::string::npos) << toast();
    EXPECT_EQ(takeLog(), "true");
}

TEST_F(SettingsPopupsTest, TheSignUpReminderReachesConsentAndLoginThroughTheWiring) {
    // The popup is made through its slot instead of its own create(). An unwired slot, or one that
    // builds another class, gives null after the cast; show() passes null through and the ASSERT
    // reports it.
    auto* consent = dynamic_cast<DataCollectionLayer*>(
        screen_links::call(&screen_links::Slots::dataConsentPopup,
                           [this](bool agreed) { log_.push_back(agreed ? "agreed" : "declined"); }));
    ASSERT_NE(show(consent), nullptr);
    // Keep sharing changes nothing, so the callback gets false, logged here as "declined",
    // matching the "false" of the popup opened directly.
    tapName("keepSharingButton");
    EXPECT_EQ(takeLog(), "declined");
    auto* login = dynamic_cast<LoginLayer*>(
        screen_links::call(&screen_links::Slots::loginPopup, [this] { log_.push_back("done"); }));
    ASSERT_NE(show(login), nullptr);
    // Closing without signing in still has to call back, or whoever opened the login would wait
    // for good.
    login->getCloseButton()->performClick();
    Harness::step(0.4f);
    EXPECT_EQ(takeLog(), "done");
}

TEST_F(SettingsPopupsTest, AccountLogoutWithoutFundsSaysWhyAndLeavingKeepsWhatItShould) {
    EXPECT_EQ(AccountPopup::badgeIcon(true, true), "ui/icon_store") << "the store account wins over e-mail";
    EXPECT_EQ(AccountPopup::badgeIcon(false, true), "ui/icon_email");
    EXPECT_EQ(AccountPopup::badgeIcon(false, false), "");

    giveSession();
    profile()->setBrindlexId("acct-7");
    profile()->setFunds(0);
    profile()->save();
    auto server = test_support::ServerExchange::install();
    AccountPopup* account = show(AccountPopup::create());
    ASSERT_NE(account, nullptr);
    tapName("logout");
    auto* prompt = found<PromptLayer>("logoutPrompt");
    ASSERT_NE(prompt, nullptr);
    // With funds at 0, pressing this button must end in a toast naming the funds, with the popup
    // still open and the account id untouched.
    input().tapNode(prompt->getDeclineButton());
    Harness::step(0.4f);
    EXPECT_NE(toast().find("funds"), std::string::npos) << toast();
    EXPECT_FALSE(account->isClosing());
    EXPECT_EQ(profile()->getBrindlexId(), "acct-7") << "a refused logout changes nothing";

    // Leaving after a deletion keeps the progress; after a logout a new game starts in the same language.
    profile()->setCurrentLanguage("fr");
    // Read before the resets, because the second one starts a new game and the birth date must
    // come through it unchanged.
    const int32_t birth = profile()->getPlayerBirthDate();
    // The order matters: false keeps day 12 and drops only the account, which can be seen only
    // before true takes the day back to 1.
    ServerAPI::getInstance()->resetLocalAccount(false);
    EXPECT_EQ(profile()->getDay(), 12u);
    EXPECT_EQ(profile()->getBrindlexId(), "");
    EXPECT_FALSE(ServerAPI::getInstance()->hasSession());
    ServerAPI::getInstance()->resetLocalAccount(true);
    EXPECT_EQ(profile()->getDay(), 1u);
    EXPECT_EQ(profile()->getCurrentLanguage(), "fr");
    EXPECT_EQ(profile()->getPlayerBirthDate(), birth);
    // The profile is a single shared instance and SettingsTest::SetUp sets no language, so French
    // is undone here.
    profile()->setCurrentLanguage("en");
}

TEST_F(SettingsPopupsTest, SignInSaysWhyItFailedAndCompletesOnce) {
    using settings_rules::LoginFailure;
    struct Case {
        const char* what;
        bool server;
        bool storeOn;
        // A maker of replies instead of a reply, since a unique_ptr can't be copied into the
        // table's rows. Null means the server stays silent.
        std::function<std::unique_ptr<ServerMessage>()> answer;
        std::string said;  // the failure prompt's text; empty after a good login
        // What the callback must have logged once the popup is gone: "true" for a login, "false"
        // when it was closed after a failure.
        const char* completions;
    };
    auto loggedIn = []() -> std::unique_ptr<ServerMessage> {
        return std::make_unique<LoginResultMessage>(
            "s3ss10n", 0,
            std::map<std::string, std::string>{{"email", "0"}, {"steam", "1"}, {"profile0", ""}, {"player_id", "7"}});
    };
    // Each failing row takes away or changes one thing: the address, the store, the reply, then
    // the reply's content. The server's own text is shown on one line: "Account\n locked" loses
    // its line break and keeps the space, giving "Account locked".
    const Case cases[] = {
        {"no server set", false, true, nullptr, settings_rules::loginFailureText(LoginFailure::NoServer, ""), "false"},
        {"store not running", true, false, nullptr, settings_rules::loginFailureText(LoginFailure::PlatformDown, ""),
         "false"},
        {"no answer", true, true, nullptr, settings_rules::loginFailureText(LoginFailure::NoAnswer, ""), "false"},
        {"the server's text", true, true,
         []() -> std::unique_ptr<ServerMessage> { return std::make_unique<ErrorMessage>(5, "Account\n locked"); },
         "Account locked", "false"},
        {"a good login", true, true, loggedIn, "", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.server) useServer();
        if (!c.storeOn) setenv("FORNALIA_STORE", "off", 1);
        // Needed even after useServer(), whose own load ran before FORNALIA_STORE was set. It also
        // clears what the previous row had loaded.
        platform::GameSettings::getInstance().load();
        auto server = test_support::ServerExchange::install();
        if (c.answer) {
            auto answer = c.answer;
            // The handler ignores the request and builds a new message on each call, from its own
            // copy of the row's maker.
            server->answers[ServerAPI::kLoginWithSteamMessageId] = [answer](const ServerMessage&) { return answer(); };
        }
        LoginLayer* login =
            show(LoginLayer::create([this](bool signedIn) { log_.push_back(signedIn ? "true" : "false"); }));
        ASSERT_NE(login, nullptr);
        const engine::RefPtr<LoginLayer> held(login);  // asked after it has closed
        EXPECT_EQ(login->getTitleLabel()->getString(),
                  I18N::translate("Cloud Save", "Title of the sign-in popup's cloud tab"));
        input().tapNode(login->getLoginButton());
        Harness::step(0.4f);
        auto* prompt = found<PromptLayer>("loginFailure");
        if (c.said.empty()) {
            EXPECT_EQ(prompt, nullptr);
            EXPECT_TRUE(login->isClosing());
        } else {
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->getTextLabel()->getString(), c.said);
            EXPECT_TRUE(login->getLoginButton()->isEnabled()) << "Login works again";
            EXPECT_EQ(takeLog(), "") << "no answer while the popup is open";
            // Escape is meant for the failure prompt on top; the login under it is then closed
            // with its own button. Only that close reports "false", as the empty log just before
            // shows.
            pressEscape();
            login->getCloseButton()->performClick();
            Harness::step(0.4f);
        }
        EXPECT_EQ(takeLog(), c.completions) << "one completion call";
        // Every row starts clean: an old loginFailure prompt would be found by name, and a good
        // login could leave a session behind. The variables are only unset here; the next row's
        // load, or TearDown's, makes that count.
        scene_->removeAllChildren();
        Harness::step(0.1f);
        ServerConnection::getInstance()->setExchange(nullptr);
        ServerAPI::getInstance()->clearAccount();
        unsetenv("FORNALIA_SERVER_URL");
        unsetenv("FORNALIA_STORE");
    }
}

TEST_F(SettingsPopupsTest, TheChooserNeverTradesTheLocalGameForAnUnknownOne) {
    // No summary: the cloud side says so and cannot be chosen.
    SyncConflictLayer* chooser =
        show(SyncConflictLayer::create([this](bool cloud) { log_.push_back(cloud ? "cloud" : "local"); }));
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->getCloudButton()->isEnabled());
    EXPECT_NE(textOf("cloudDay").find("could not be read"), std::string::npos);
    // The words on the green choices read on their face, as a green button's caption does.
    engine::Color3B face;
    // The colour comes back through the second argument, so a failed lookup must stop the test
    // before any contrast is measured against it.
    ASSERT_TRUE(CaptionContrast::faceColour("ui/greenbutton_normal", face));
    for (const char* name : {"localTitle", "localDay", "localFunds", "cloudTitle"}) {
        // The search starts at the chooser, so a node of the same name elsewhere in the scene
        // can't stand in for it.
        const engine::Node* words = Harness::findByName(chooser, name);
        ASSERT_NE(words, nullptr) << name;
        EXPECT_GE(CaptionContrast::ratio(words->getColor(), face), CaptionContrast::kLeastRatio) << name;
    }
    // Called directly, past the disabled button, to show that choose() itself refuses the cloud
    // when there is no summary.
    chooser->choose(true);
    EXPECT_EQ(takeLog(), "");
    // One press answers once.
    chooser->choose(false);
    chooser->choose(false);
    EXPECT_EQ(takeLog(), "local");
    Harness::step(0.6f);

    RemoteProfileSummary summary;
    summary.day = 31;
    summary.funds = 12345;
    ServerAPI::getInstance()->setRemoteProfileSummary(&summary);
    struct Case {
        bool cloud;
        bool withCallback;
        const char* heard;
    };
    // The second row passes no callback: choosing the cloud must still pop the scene, with nothing
    // logged.
    for (const Case c : {Case{false, true, "local"}, Case{true, false, ""}}) {
        SCOPED_TRACE(c.heard);
        engine::Scene* pushed = engine::Scene::create();
        SyncConflictLayer* layer =
            c.withCallback
                ? SyncConflictLayer::create([this](bool cloud) { log_.push_back(cloud ? "cloud" : "local"); })
                : SyncConflictLayer::create(nullptr);
        ASSERT_NE(layer, nullptr);
        // Set before the layer joins the scene; in this mode an answer is expected to pop the
        // pushed scene as well as call back.
        layer->shownAsScene = true;
        pushed->addChild(layer);
        engine::Director::getInstance()->pushScene(pushed);
        Harness::step(0.3f);
        // The summary's funds are shown a hundredfold: 12345 becomes 1234500 before formatting.
        EXPECT_EQ(textOf("cloudFunds"), "Funds: " + formatNumber(1234500, false));
        EXPECT_EQ(textOf("cloudDay"), "Day: 31");
        input().tapNode(c.cloud ? layer->getCloudButton() : layer->getLocalButton());
        Harness::step(0.3f);
        EXPECT_EQ(Harness::runningScene(), scene_) << "the pushed scene is popped";
        EXPECT_EQ(takeLog(), c.heard);
    }
    // The summary is a local of this test, so it is withdrawn before it goes out of scope.
    ServerAPI::getInstance()->setRemoteProfileSummary(nullptr);
}

TEST_F(SettingsPopupsTest, TheShareDialogCountsRealPhotosAndJoinsTheLesson) {
    // Later checks compare with this starting count, so they don't depend on what the profile
    // already held.
    const uint32_t before = profile()->getStoryVariable(ShareLayer::kShareStat);
    // A photo that is no picture shares nothing.
    engine::Scene* plain = ShareLayer::createScene(engine::Node::create(), nullptr);
    // This scene is never pushed, so the dialog is looked up inside it and share() is called
    // directly instead of tapped.
    auto* dialog = dynamic_cast<ShareLayer*>(Harness::findByName(plain, "share"));
    ASSERT_NE(dialog, nullptr);
    dialog->share();
    EXPECT_EQ(profile()->getStoryVariable(ShareLayer::kShareStat), before);

    auto* picture = engine::RenderTexture::create(64, 48, engine::RenderTexture::PixelFormat::RGBA8888,
                                                  engine::RenderTexture::DepthStencilFormat::NONE);
    engine::Director::getInstance()->pushScene(ShareLayer::createScene(picture, nullptr));
    Harness::step(0.3f);
    dialog = found<ShareLayer>("share");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isInLesson()) << "no lesson at another step";
    input().tapNode(dialog->getShareButton());
    Harness::step(0.2f);
    EXPECT_EQ(profile()->getStoryVariable(ShareLayer::kShareStat), before + 1);
    dialog->getCloseButton()->performClick();
    Harness::step(0.4f);
    EXPECT_EQ(Harness::runningScene(), scene_);

    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Both are set before the dialog is created. Opening it during step 1 must join the lesson and
    // move it on to step 2, with no tap needed.
    tutorial->step = 1;
    tutorial->active = true;
    engine::Director::getInstance()->pushScene(
        ShareLayer::createScene(engine::RenderTexture::create(64, 48, engine::RenderTexture::PixelFormat::RGBA8888,
                                                              engine::RenderTexture::DepthStencilFormat::NONE),
                                nullptr));
    Harness::step(0.3f);
    dialog = found<ShareLayer>("share");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isInLesson());
    EXPECT_EQ(tutorial->step, 2);
    // The tutorial is a shared instance too, so it is put back to no active lesson for the tests
    // that follow.
    tutorial->step = 0;
    tutorial->active = false;
}

}  // namespace
