#pragma once
// The funnel points the first play logs as the kitchen's guide reaches its steps: the two ingredients (3),
// the cheese (6), the oven (9 and 12), the cut (14) and the end of the guidance (16).
namespace guide_funnel {

// The funnel point of the guide's step, or 0 for a step that logs none.
int pointOf(int step);

}  // namespace guide_funnel
