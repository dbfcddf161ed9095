#pragma once
// The order dialogs and the day's queue of them. The rows of the per-language "dialog.csv" (and of
// "autoOrder.csv") are read here; every day the counter draws the day's queue from them, in one of two ways: the
// plain arrangement that favours toppings not ordered for a while, or the weighted draw of festival days and
// running promotional ads. The generic customers then take the queued dialogs in turn. The queue lasts the run
// (the counter, the kitchen's recipe book and the story's ad week all draw it anew), so it is one shared
// instance; its methods take the catalogue and the profile they read.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/PromoAdInfo.h"
#include "core/TableReader.h"
#include "engine/base/Singleton.h"
#include "game/OrderDialog.h"

class GameManager;
class PlayerProfile;

class OrderQueue : public engine::Singleton<OrderQueue> {
public:
    // The order dialogs and the automatic orders: a row without its id column is skipped.
    static constexpr TableLayout kDialogTable{
        .member = "dialog.csv", .minFields = 8, .perLanguage = true, .skipBlankRows = true};
    static constexpr TableLayout kAutoOrderTable{
        .member = "autoOrder.csv", .minFields = 9, .perLanguage = true, .skipBlankRows = true};

    // What shapes a day's queue besides the dialogs: today's festival (11: none) with its toppings, and the
    // running promotional ad (tier -1: none).
    struct DayContext {
        int32_t festival = 11;
        std::vector<int32_t> festivalToppings;
        PromoAdInfo ad;
    };

    // Reads this language's "dialog.csv" (rows of weight "0" left out; a row too short to have an id is
    // skipped with a log line) and shuffles it.
    void loadDialogs(const TableReader& tables);
    void loadAutoOrders(const TableReader& tables);
    // Every row of "dialog.csv", in the order of the last shuffle.
    const std::vector<OrderDialog>& dialogs() const { return dialogs_; }
    // The rows of "autoOrder.csv", shuffled; carried, read by nothing yet.
    const std::vector<OrderDialog>& autoOrders() const { return autoOrders_; }

    // Draws the day's queue anew from today's festival and the running ad, and starts it from its first dialog.
    void generate(const GameManager& game, PlayerProfile& profile, int32_t day);
    // The same with the festival and ad given.
    void generateFor(const GameManager& game, PlayerProfile& profile, int32_t day, const DayContext& context);
    // The day's queue as drawn.
    const std::vector<OrderDialog>& dayQueue() const { return dayQueue_; }
    // Where the next customer starts looking in the queue.
    int32_t cursor() const { return cursor_; }
    // Lays out a queue by hand, the next customer looking from `cursor` on.
    void setDayQueue(std::vector<OrderDialog> queue, int32_t cursor);
    // The first dialog of the queue, from the cursor on and once round, that `suits`; the cursor moves past every
    // dialog looked at. None when none suits.
    std::optional<OrderDialog> takeNext(const std::function<bool(const OrderDialog&)>& suits);

    // The dialog's real toppings; empty for an id without an entry.
    std::vector<int32_t> getDialogToppings(int32_t dialogId) const;
    static bool dialogHasTopping(const OrderDialog& dialog, int32_t id);
    // Whether the dialog may come up on that day when no festival and no ad shape the queue.
    static bool isDialogEligible(const GameManager& game, PlayerProfile& profile, const OrderDialog& dialog,
                                 int32_t day, const std::map<std::string, std::vector<int32_t>>& categoryMap);

private:
    friend class engine::Singleton<OrderQueue>;
    friend class OrderQueuePlainSequence;
    OrderQueue() = default;

    // A topping's weight in the plain arrangement and the eligible dialogs (positions in eligible_) that
    // feature it.
    struct ToppingWeight {
        float weight = 1.0f;
        std::vector<size_t> dialogs;
    };

    std::vector<OrderDialog> dialogs_;
    std::vector<OrderDialog> autoOrders_;
    std::vector<OrderDialog> dayQueue_;
    int32_t cursor_ = 0;
    std::map<int32_t, ToppingWeight> toppingWeights_;
    std::vector<OrderDialog> eligible_;
    std::map<int32_t, std::vector<int32_t>> dialogToppings_;  // dialogId -> its real toppings, sorted
};
