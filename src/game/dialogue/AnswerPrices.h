#pragma once
// What the customers' paid answers cost in gems now: a helper brought in, a chapter-5 hint, and staying longer in
// a visit scene. They start at 1 and last as long as the run (not saved); the story raises them as they are paid.
// One instance, shared by the counter, the visit scenes and the characters' answers (AnswerPrices::getInstance).
#include <cstdint>

#include "engine/base/Singleton.h"

class AnswerPrices : public engine::Singleton<AnswerPrices> {
public:
    static AnswerPrices& getInstance() { return *Singleton::getInstance(); }

    int32_t helpPriceGems = 1;
    int32_t ch5HintPriceGems = 1;
    int32_t visitStayPriceGems = 1;

    // A counter setting up its day: the helper costs 1 gem again, and so does the chapter-5 hint when
    // `withHint`; the visit-scene stay keeps its price.
    void resetCounterDayPrices(bool withHint) {
        helpPriceGems = 1;
        if (withHint) ch5HintPriceGems = 1;
    }

private:
    friend class engine::Singleton<AnswerPrices>;
    AnswerPrices() = default;
};
