#include "app/VisitStartScenes.h"

#include "app/InvestigationProfile.h"
#include "core/PlayerProfile.h"
#include "story/SceneKehShop.h"
#include "story/SceneRevovureShop.h"

namespace visitstartscenes_detail {
constexpr int32_t kGems = 5;
constexpr const char* kKehVisit = "Ch5_act3_keh_conv6";
constexpr const char* kRevovureVisit = "Ch5_act2_revovure_conv3";
}  // namespace visitstartscenes_detail

engine::Scene* createVisitStartScene(const std::string& start) {
    namespace d = visitstartscenes_detail;
    if (start != "keh_shop" && start != "revovure_shop") return nullptr;
    seedInvestigationProfile();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setGems(d::kGems);
    const bool keh = start == "keh_shop";
    const char* evidence = keh ? "zuzuz_chain_mockup" : "zucchini_seed_bag";
    profile->setCh5EvidenceStep(-1, evidence);
    profile->setCh5EvidenceHighlight(evidence, true);
    profile->setCh5CallCharacterStep(keh ? "keh" : "revovure", keh ? "seal" : "request_completed");
    return keh ? SceneKehShop::createScene(d::kKehVisit, true) : SceneRevovureShop::createScene(d::kRevovureVisit, true);
}
