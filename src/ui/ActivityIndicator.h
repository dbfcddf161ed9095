#pragma once
// The waiting overlay shown while the game waits for the server: it dims the screen, spins a pizza with
// three small bears running on its rim, shows an optional caption and takes every touch. Requests overlap,
// so showing and hiding are counted: the first show puts an indicator on screen, the hide that brings the
// count back to zero takes it away. An indicator that leaves with its scene resets the count.
//
//     ActivityIndicator::create()->show(translate("Loading...", ""));
//     ...
//     ActivityIndicator::hide();
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine
class AdvLabel;

class ActivityIndicator : public engine::Node {
public:
    static constexpr const char* SPINNER_PICTURE = "loadingpizza.ccz";
    static constexpr int Z_ORDER = 100;
    static constexpr int DIM_OPACITY = 127;

    // A new indicator, not yet on screen.
    static ActivityIndicator* create();
    bool init() override;

    // Counts a request; only the first puts this indicator on screen with `caption` (may be empty).
    void show(const std::string& caption);
    // Counts a request done; the last one takes the indicator away. More hides than shows are harmless.
    static void hide();

    static int getShowCount() { return showCount_; }
    static ActivityIndicator* getShown() { return shown_; }

    void cleanup() override;

protected:
    ActivityIndicator() = default;
    ~ActivityIndicator() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void addBear(float angleOffset, float scale);
    void dismiss();
    void forgetIfShown();

    engine::RefPtr<engine::Node> dim_;
    engine::RefPtr<engine::Node> spinner_;
    engine::RefPtr<engine::Node> caption_;
    static inline ActivityIndicator* shown_ = nullptr;
    static inline int showCount_ = 0;
};
