#pragma once
// The receipt of the counter day that is running, kept for the whole run: the shared day's ledger
// (DayLedger::getInstance) books onto it, the counter empties it when a day starts and the night copies it.
#include "core/DayReceipt.h"
#include "engine/base/Singleton.h"

class RunningDayReceipt : public engine::Singleton<RunningDayReceipt> {
public:
    static RunningDayReceipt& getInstance() { return *Singleton::getInstance(); }

    DayReceipt receipt;

private:
    friend class engine::Singleton<RunningDayReceipt>;
    RunningDayReceipt() = default;
};
