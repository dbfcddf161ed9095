/*
 * Runs a sign-in attempt in two stages, first the store platform and then the game server, from a
 * popup built once in init. A tab and its page share a key, and selecting the key shows that page
 * and hides the others. Pressing the button raises a waiting flag and notes which kind of login
 * was asked for; the listener methods use that note to ignore platform reports this popup didn't
 * ask for. An attempt ends in onLoginAnswer or fail, which both clear the flag and hide the
 * indicator.
 */
#include "title/LoginLayer.h"

#include <memory>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/StorePlatform.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/net/ServerAPI.h"
#include "platform/GameSettings.h"
#include "platform/StoreClient.h"
#include "ui/ActivityIndicator.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace login_layer_detail {
constexpr int kPromptZ = 1000;
}  // namespace login_layer_detail

// The completion is stored only after init has succeeded, so init can't use it. On a null result
// it is never called, and the opener has to carry on by itself.
LoginLayer* LoginLayer::create(const std::function<void(bool)>& completion) {
    LoginLayer* layer = engine::createAndInit<LoginLayer>();
    if (layer) layer->completion_ = completion;
    return layer;
}

LoginLayer::~LoginLayer() {
    // The indicator isn't a child of this layer: left alone, it would stay on screen after a popup
    // destroyed in the middle of an attempt.
    if (waiting_) ActivityIndicator::hide();
}

bool LoginLayer::init() {
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    // Must be set before buildTabs, which sizes the page's text by it. Any value under 1 also
    // turns on the extra line spacing there.
    textScale_ = language == "ja" || language == "ko" ? 0.9f : 1.0f;
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/frame_login");
    // The window takes the size of its frame picture; the fixed size only steps in when that frame
    // isn't loaded.
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(640, 440);
    if (!PopupView::init(PopupConfig{size, I18N::translate("Brindlex ID", "Login with email popup"), true, WINDOW_FRAME,
                                     RIBBON_FRAME}))
        return false;
    setName("login");
    setCascadeOpacityEnabled(true);
    buildTabs();
    return true;
}

void LoginLayer::buildTabs() {
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    tabBar_ = engine::Node::create();
    tabBar_->setName("tabBar");
    tabBar_->setCascadeOpacityEnabled(true);
    tabBar_->setPosition(engine::Vec2(0.005f * w, 0.9f * h));
    // Behind the window, so the window's edge overlaps the tabs; the page goes in front at 1.
    window->addChild(tabBar_.get(), -1);
    addTab(kStoreTab, "ui/icon_store", I18N::translate("Cloud Save", "Title of the sign-in popup's cloud tab"));
    engine::Node* page = buildStorePage();
    pages_[kStoreTab] = page;
    window->addChild(page, 1);
    // Comes last, because the tab, its title and its page must all be registered under the key.
    selectTab(kStoreTab);
}

// Needs the tab bar to exist. When the button can't be created nothing is registered, and
// selectTab then simply finds no tab for the key.
void LoginLayer::addTab(const std::string& key, const std::string& icon, const std::string& title) {
    AdvButton* tab = AdvButton::create("ui/tab_pink_left", "ui/tab_white_left", "ui/tab_pink_left");
    if (!tab) return;
    tab->setName(key);
    tab->setIcon(icon, icon);
    tab->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    const engine::Size size = tab->getContentSize();
    // The count of earlier tabs gives the place: with a tab 100 wide and 60 high, the first is at
    // y = -30 and the second at -135. So the tab must be added to the map after this line.
    tab->setPosition(engine::Vec2(0.0f, -size.height / 2 - float(tabs_.size()) * size.width * 1.05f));
    tab->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    tab->setClickCallback([this, key](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) selectTab(key);
    });
    tabBar_->addChild(tab);
    tabs_[key] = tab;
    tabTitles_[key] = title;
}

// An unknown key hides every page and leaves the title as it was. The lookups use find so that
// they don't insert empty entries.
void LoginLayer::selectTab(const std::string& key) {
    for (auto& [pageKey, page] : pages_) page->setVisible(pageKey == key);
    if (auto title = tabTitles_.find(key); title != tabTitles_.end() && getTitleLabel())
        getTitleLabel()->setString(title->second);
    if (auto tab = tabs_.find(key); tab != tabs_.end()) tab->second->setSelected(true);
}

engine::Node* LoginLayer::buildStorePage() {
    const engine::Size size = getWindow()->getContentSize();
    const float w = size.width, h = size.height;
    engine::Node* page = engine::Node::create();
    page->setName("storePage");
    page->setContentSize(size);
    page->setCascadeOpacityEnabled(true);

    loginButton_ = popup_parts::makeButton(
        "ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(0.423f * w, 0),
        I18N::translate("Login", "Login overlay button caption"), popup_parts::darkCaption(), 0.45f, 0.9f, 0.8f);
    if (loginButton_) {
        // Cuts the button to 80% of the height it was made with; the width is given again because
        // the call sets both.
        loginButton_->setContentSize(engine::Size(0.423f * w, 0.8f * loginButton_->getContentSize().height));
        loginButton_->setName("okay");
        loginButton_->setPosition(engine::Vec2(0.5f * w, 0.172f * h));
        loginButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) startLogin();
        });
        page->addChild(loginButton_.get(), 1);
    }

    struct Line {
        std::string text;
        const char* mark;
    };
    const Line lines[] = {
        {I18N::translate("save progress in a cloud.", "Sign-in popup's cloud tab line"),
         "ui/small-dark-green-check-mark"},
        {I18N::translate("play on any computer where you sign in to the store.", "Sign-in popup's cloud tab line"),
         "ui/small-dark-green-check-mark"},
        {I18N::translate("can't transfer progress to devices without the store.", "Sign-in popup's cloud tab line"),
         "ui/notification_Icon"}};
    const float ribbon = getRibbon() ? getRibbon()->getContentSize().height : 0.12f * h;
    // A ribbon 100 high gives letters of 40, or 36 for Japanese and Korean. The marks below use
    // the unscaled 40.
    const float fontSize = ribbon / 2.5f * textScale_;
    float top = 0.85f * h;
    int index = 0;
    for (const Line& line : lines) {
        AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), line.text, engine::TextHAlignment::LEFT);
        // A label that fails takes its mark with it and uses up no number or room.
        if (!label) continue;
        label->setName("pageLine" + std::to_string(index++));
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(fontSize);
        // A fixed width with height 0 lets the text wrap and grow downwards.
        label->setDimensions(0.846f * w, 0);
        if (textScale_ < 1.0f) label->setLineSpacing(fontSize * 0.125f);
        label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        label->setPosition(engine::Vec2(0.13f * w, top));
        page->addChild(label, 1);
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(line.mark);
        const float markHeight = mark->getContentSize().height;
        // An empty picture has no height to divide by, so it keeps its scale.
        if (markHeight > 0) mark->setScale(ribbon / 2.5f / markHeight);
        // Uses the scaled height, so the scale has to be set first: a mark 40 high is centred 30
        // below the line's top, beside the first row of a wrapped text.
        mark->setPosition(engine::Vec2(0.075f * w, top - mark->getBoundingBox().size.height * 0.75f));
        page->addChild(mark, 1);
        // Moves down by the height the label really took, so a line that wraps pushes the next
        // ones lower.
        top -= label->getContentSize().height;
    }
    return page;
}

void LoginLayer::startLogin() {
    // A press during an attempt or while the popup is leaving is dropped, so two requests never
    // overlap.
    if (waiting_ || isClosing()) return;
    // Without a game server there is nothing to sign in to: say so at once.
    if (platform::GameSettings::getInstance().serverUrl().empty() || ServerAPI::getInstance()->getGameId().empty()) {
        fail(settings_rules::LoginFailure::NoServer, "");
        return;
    }
    // All of this state must stand before initSteam, which answers inside the call. Set
    // afterwards, loginKind_ would be empty when onLoggedIn checks it, and a failure's reset would
    // be overwritten, leaving the button disabled.
    waiting_ = true;
    ActivityIndicator::create()->show("");
    if (loginButton_) loginButton_->setEnabled(false);
    loginKind_ = kStoreTab;
    initSteam();  // answers through onLoggedIn or onLoggedOut before it returns
}

void LoginLayer::onLoggedIn() {
    if (loginKind_ != kStoreTab) return;
    // Cleared at once so that a repeated platform report sends no second request; waiting_ stays
    // set until the server answers.
    loginKind_.clear();
    const std::string userId = std::to_string(platform::StoreClient::getInstance().getUserId());
    const std::string ticket = getSteamAuthTicketHex();
    appendToGameLog("Passing AppID: " + userId);
    // Only the ticket's length is ever written down: the ticket itself signs the player in.
    appendToGameLog("Passing store ticket of " + std::to_string(ticket.size()) + " characters");
    // The callbacks hold this reference, so the layer outlives a popup closed while the request is
    // still under way.
    engine::RefPtr<LoginLayer> self(this);
    ServerAPI::getInstance()->loginWithSteam(
        userId, ticket,
        [self](uint32_t revision, const std::map<std::string, std::string>& data) {
            self->onLoginAnswer(revision, data);
        },
        [self](const std::string& message, int code) {
            const std::string text = settings_rules::tidyServerText(message);
            appendToGameLog("Error from our Server: " + text);
            engine::log("Failed! %s", text.c_str());
            // The tidied text is for the logs only; sorting the error and telling the player start
            // from the server's raw message.
            self->fail(settings_rules::classifyLoginError(code, message), message);
        });
}

void LoginLayer::onLoggedOut() {
    // Read before the note is cleared, or the report would never count as this popup's own.
    const bool mine = loginKind_ == kStoreTab;
    loginKind_.clear();
    if (mine) fail(settings_rules::LoginFailure::PlatformDown, "");
}

void LoginLayer::onLoginError() {
    const bool mine = loginKind_ == kStoreTab;
    loginKind_.clear();
    if (mine) fail(settings_rules::LoginFailure::NoAnswer, "");
}

void LoginLayer::onLoginAnswer(uint32_t dataRevision, const std::map<std::string, std::string>& data) {
    appendToGameLog("Response from our Server:");
    // Cleared before anything else, so the destructor won't later hide an indicator that someone
    // else has put up.
    waiting_ = false;
    ActivityIndicator::hide();
    ServerAPI::getInstance()->handleLoginData(data, dataRevision);
    // Has to come before the close button's press: closing leads to complete(false), which must
    // find the completion already used.
    complete(true);
    if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
}

void LoginLayer::fail(settings_rules::LoginFailure failure, const std::string& serverText) {
    // The reset runs even when the popup is closing; only the prompt is left out then. A failure
    // found before the attempt began never touches the indicator.
    if (waiting_) ActivityIndicator::hide();
    waiting_ = false;
    if (loginButton_) loginButton_->setEnabled(true);
    if (isClosing()) return;
    PromptLayer* prompt = PromptLayer::create(settings_rules::loginFailureText(failure, serverText),
                                              I18N::translateNoComment("Okay"), "", nullptr);
    if (!prompt) return;
    prompt->setName("loginFailure");
    popup_parts::openOver(this, prompt, login_layer_detail::kPromptZ);
}

void LoginLayer::complete(bool signedIn) {
    // Taken out and emptied before the call, so a completion that closes the popup can't be called
    // again from within. The explicit nullptr is needed because a moved-from std::function has no
    // guaranteed state.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(signedIn);
}

// Reports false only if no answer was given before; after a good login this does nothing.
void LoginLayer::onPopupClosed() { complete(false); }
