#pragma once
// A chapter-5 profile made in memory for the collection app's start scene and its tests: act 3 of the
// investigation with items collected, the locked diary and the other evidence found, all seven stone pieces,
// one piece of evidence used up, two days in the log and new entries of every kind waiting. Nothing is
// written to disk. The visit and character work add what their scenes need to the same profile.
namespace engine {
class Scene;
}

void seedInvestigationProfile();
// The collection app over that profile, on its Evidence tab.
engine::Scene* createInvestigationStartScene();
