#pragma once
// The chapter-4 story achievements, read off the player's progress: the first garlic from the garden, the robot
// helper joining the kitchen, the farmer's harvest brought in and the chapter's mystery solved. Each milestone
// sets its achievement variable once it is reached; setting it again changes nothing, so the day's end, the
// garden's harvest and the robot's arrival may all ask at any time.
class PlayerProfile;

namespace story_milestones {

// The variables of the story achievements these milestones complete.
constexpr const char* kGardenGarlic = "story_garden_garlic";
constexpr const char* kRobotCook = "story_robot_cook";
constexpr const char* kFarmerHarvest = "story_farmer_harvest";
constexpr const char* kChapter4Done = "story_chapter_4_done";

// The chapter-4 step the farmer's quest leaves behind, and the chapter's last step.
constexpr int kAfterFarmerQuest = 27;
constexpr int kChapter4LastStep = 49;

// Sets the variable of every milestone the profile has reached.
void record(const PlayerProfile& profile);

}  // namespace story_milestones
