// A won decoration is shown in place in a default shop: floors, walls and boxes replace the default, anything
// else joins the door frame; the preview writes nothing to the profile.
#include "decor/RewardManager.h"
#include "engine/base/RefPtr.h"
#include "interior/ShopViewFixture.h"
#include "ui/AdvLabel.h"
#include "ui/InteriorPreviewLayer.h"

namespace shop_view_test {
namespace {

ShopInteriorController* shopIn(engine::Node* node) {
    if (auto* shop = dynamic_cast<ShopInteriorController*>(node)) return shop;
    for (engine::Node* child : node->getChildren())
        if (ShopInteriorController* shop = shopIn(child)) return shop;
    return nullptr;
}

TEST_F(ShopView, AWonDecorationIsPreviewedInADefaultShop) {
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo sign = decor->getShopItem(26);
    ASSERT_EQ(sign.subType, "OPENSIGN") << "the shipped open sign";
    const bool activeBefore = PlayerProfile::getInstance()->isDecorActivated(26);

    engine::RefPtr<engine::Node> made = RewardManager::getInstance()->createRewardInfoPopup("OPENSIGN", 26);
    auto* popup = dynamic_cast<InteriorPreviewLayer*>(made.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPreviewTitle()->getString(), sign.label);
    ShopInteriorController* shop = shopIn(popup);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isPreviewMode());
    std::vector<int> placed;
    for (const PlacedDecor& p : shop->getPlacedDecor()) placed.push_back(p.info.id);
    EXPECT_NE(std::find(placed.begin(), placed.end(), 136), placed.end()) << "the door frame is always up";
    EXPECT_NE(std::find(placed.begin(), placed.end(), 26), placed.end()) << "the won sign is up";
    EXPECT_EQ(PlayerProfile::getInstance()->isDecorActivated(26), activeBefore);

    EXPECT_EQ(RewardManager::getInstance()->createRewardInfoPopup("OPENSIGN", 99999), nullptr);
}

}  // namespace
}  // namespace shop_view_test
