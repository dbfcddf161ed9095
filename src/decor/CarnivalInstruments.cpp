/*
 * Animates an instrument and a layer of notes over it while its music plays. Init sets up the
 * music part with this piece's track, then adds the hidden note sprite. showPlaying() clears both
 * sprites' actions, then restores the resting picture or starts the two loops, so it can be called
 * repeatedly.
 */
#include "decor/CarnivalInstruments.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"

CarnivalInstruments* CarnivalInstruments::create(const DecorItemInfo& record, MusicItemList* host, engine::Node* view) {
    return engine::autoreleaseIfInit(
        new CarnivalInstruments(), [&](CarnivalInstruments* item) { return item->initWithRecord(record, host, view); });
}

bool CarnivalInstruments::initWithRecord(const DecorItemInfo& record, MusicItemList* host, engine::Node* view) {
    if (!initMusicDecoration(record, host, view, kTrack)) return false;
    const std::string base = frameBase();
    engine::SpriteFrame* noteFrame = decor_item::frameNamed(base + "_note01");
    // An empty sprite is used when the picture is missing, so showPlaying() needs no null check on
    // note_.
    note_ = noteFrame ? engine::Sprite::createWithSpriteFrame(noteFrame) : engine::Sprite::create();
    note_->setVisible(false);
    note_->setAnchorPoint(engine::Vec2(0, 1));
    note_->setPosition(engine::Vec2(0, getContentSize().height));
    addChild(note_);
    noteFrames_ = decor_item::numberedRange(base + "_note", 1, 5);
    return true;
}

void CarnivalInstruments::showPlaying() {
    const std::string base = frameBase();
    // This also cancels a note start still waiting in its delay, so notes cannot appear after the
    // music stops.
    stopAllActions();
    note_->stopAllActions();
    note_->setVisible(false);
    if (!playing) {
        setSpriteFrame(decor_item::frameNamed(base + "01"));
        return;
    }
    const float delay = record_.frameDelay;
    if (engine::ActionInterval* loop = decor_item::playFrames(instrumentFrames_, delay))
        runAction(engine::RepeatForever::create(loop));
    engine::Sprite* note = note_;
    const std::vector<engine::SpriteFrame*> notes = noteFrames_;
    engine::SpriteFrame* second = decor_item::frameNamed(base + "02");
    // Runs beside the instrument loop and brings the notes in one delay later: at 0.2 s a picture,
    // 0.2 s after the start.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, note, notes, delay, second] {
                                           note->setVisible(true);
                                           if (engine::ActionInterval* loop = decor_item::playFrames(notes, delay))
                                               note->runAction(engine::RepeatForever::create(loop));
                                           if (second) setSpriteFrame(second);
                                       })));
}
