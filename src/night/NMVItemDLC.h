#pragma once
// An add-on bundle row of the night menu: a card half again as large, no description or price, and the
// checkmark once the bundle is bought. It keeps the add-on's store application id for the press handler.
#include "night/NMVItem.h"

class NMVItemDLC : public NMVItem {
public:
    // The row shows what the list builder passes; it does not ask the store itself.
    static NMVItemDLC* create(const std::string& iconName, const std::string& bundleName, uint32_t appId, bool bought);
    virtual bool initWithBundle(const std::string& iconName, const std::string& bundleName, uint32_t appId,
                                bool bought);
    void updateLook(bool inUse, bool animate) override;
    uint32_t getAppId() const { return appId_; }

protected:
    NMVItemDLC() = default;

private:
    uint32_t appId_ = 0;
};
