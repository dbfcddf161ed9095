#pragma once
// The start-up's word to the player when the saved progress could not be read and the game starts anew
// (the profile keeps the unreadable files aside). Until the title scene can say it in its own popup, a
// system message box does; headless runs log it. And the in-play notice of a save that could not be written.

// Shows the notice once when the loaded profile reports unreadable progress; true when there was one.
bool tellAboutUnreadableProgress();

// Makes a failed save show the game's drop-down notice ("saveFailedNotice"), once per run of failures; one
// that fails before any scene runs, or while the loading screen shows, is shown as soon as the scene after it
// runs (the title, at a launch). A read-only save folder is named as such.
void wireSaveFailureNotice();
