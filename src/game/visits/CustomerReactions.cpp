// The customers' line banks. Every line is the English key of its translation, looked up under the translator
// comment written beside it (or none), so the texts and comments must stay letter for letter as they are.
#include "game/orders/OrderWords.h"
#include "game/visits/CustomerReactions.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/RemoteConfig.h"
#include "core/ToppingInfo.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"

namespace customer_reactions_detail {

// A line with a translator comment of its own, for the Mother's Day lists, where the comment can
// differ from line to line. The other lists hold bare texts and get one comment, or none, for the
// whole list at lookup.
struct Line {
    const char* context;
    const char* text;
};

// ---- the bands' lines (no translator comment, except winter's) ----
// The early lists are what a brand-new shop hears on days 1-3.

constexpr const char* kBadEarly[] = {
    "You still need to develop some ovenist skills. See you next time!",
    "Not bad for a new pizzeria.",
};

// Used for bags filled from day 4 on. Spaces at the end of a text, as in "Even the pizza is
// telling me to kill it. ", belong to the lookup key, so an editor that trims them would cut the
// line off from its translation.
constexpr const char* kBad[] = {
    "You call this a pizza? Sheesh",
    "You do know how to make pizza right?",
    "You’re lucky I’m hungry. This looks terrible",
    "Were you slapping the pizza over and over in the face?",
    "You kicked the yeast out of that pizza. Looks dead.",
    "Are you even trying anymore?",
    "Get an energy drink or something. This looks so bad.",
    "Focus buddy, focus! This pizza is so bad!",
    "This is a real pizza... pizza dookie!",
    "This pizza looks gross...",
    "Even the pizza is telling me to kill it. ",
    "You should call your shop “Home of the Ugly Zuzuz”",
    "I don’t think I want pizza anymore...",
    "noooope. nope.",
    "Oh geez..",
    "oh… ohhhh…. ahhh…",
    "I cannot tell if that is actually pizza.",
    "Think I’ve just become pizza intolerant.",
    "Garbage.",
    "I need to put this thing out of it’s misery.",
    "Show this pizza some mercy!",
    "You made my stomach cry.",
    "Gah!",
    "Franken-pizza!",
};

// With two lines the bag is empty after two draws. If the early days are not over by then, the
// same two go in again, and draw() sees to it that the line just heard does not open the new
// round.
constexpr const char* kAverageEarly[] = {
    "Good start. Could be better, though.",
    "I hoped this would be way better than Revovure's, but it's only a tiny bit better.",
};

// Holds the bare "..." too, which translateLine() hands back without a lookup.
constexpr const char* kAverage[] = {
    "Eh... I’ll eat it... I guess",
    "Well... You tried.",
    "A for effort. C- for everything else.",
    "I’ll accept this.",
    "Beggars can’t be choosers, I guess.",
    "Am I too lazy to get pizza somewhere else? Guess so. ",
    "...Thanks?",
    "...",
    "Um… um?",
    "Eh. Yeah.",
    "That is pizza.. I think.",
    "Mmmm... yes...",
    "Not much to say about this one.",
    "This one is meh.",
    "Little janky there.",
    "Could be better.",
    "Could use some work.",
    "Could use a bit of love, dude.",
    "Gotta start somewhere.",
    "Heh. almost.",
};

constexpr const char* kOkEarly[] = {
    "Tasty pizza! I think this will become my new go-to pizza place.",
    "Almost perfect! I'll come again when you have more choices on the menu.",
};

constexpr const char* kOk[] = {
    "This looks alright.",
    "eh….. okay. Yeah. Alright.",
    "Keep trying. You’ll get it.",
    "Keep going.",
    "Keep on working on that.",
    "Solid okay.",
    "You’ll get better, don’t worry.",
    "Zuzuz is pizza.",
    "Messed up a little, but that’s alright.",
    "Oopsie. I’ll still take it.",
    "No worries. It’s just pizza.",
    "It’s not perfect, but that’s okay.",
    "Haha it’s alright. It’s alright.",
    "Hey, alright cool.",
    "Cool.",
    "haha whoops.",
    "Okay job.",
    "Average pizza.",
    "Average pizza for an average person like me, I guess.",
    "Nothing special, but that’s alright.",
};

// From this band upwards there is no early list: fill() uses the same lines whatever the day.
constexpr const char* kGood[] = {
    "Thaaank you.",
    "Thumbs up.",
    "Cool. Thank you.",
    "Thanks for this pizza.",
    "Could use just a wee bit more work.",
    "Could be just a bit better.",
    "Looking better than Revovure’s pizza!",
    "I’d recommend this pizza to a friend. ",
    "Thanks.",
    "Yep.",
    "Yes.",
};

// Two string literals without a comma between them make one line, as in the one about the
// architect. A comma lost between two entries would therefore join them silently into a key that
// has no translation.
constexpr const char* kGreat[] = {
    "Yes yes yes.",
    "Pretty nice.",
    "9/10 Looks good.",
    "Oh nice! I like this pizza!",
    "Good.",
    "Good job!",
    "Nice.",
    "Tasty pizza. Yes. Indeed.",
    "Didn’t expect anything good. Pleasant surprise!",
    "Pretty good, buddy, pretty good.",
    "Not quite perfect, but pretty close!",
    "You made my stomach dance.",
    "Are you some kind of pizza wizard?",
    "Somebody give this ovenist a medal for flavor.",
    "This pizza just made my day! Thank you!",
    "I wish I could clone this pizza!",
    "When it comes to pizza baking, you wrote the book!",
    "Ohhh it’s so gooood!",
    "This is a good looking pizza!",
    "Dang pizza, you lookin goooood!",
    "This pie is out of this world. Somebody call the space station and tell them.",
    "I know a whole flock of pigeons who’d fight me for this pie.",
    "Rarely do I debase my palate with the cuisine of commoners... but this pizza is just so good.",
    "I’m going to cry a little this pizza looks so good.",
    "Great great great!",
    "Fornalia!",
    "Roses are red. Violets are blue. This pizza is great. And so are you!",
    "You’re an artist - no, an architect - no, a painter! - no, an architect! An architect of dough and sauce and "
    "cheese!",
    "Oh nearly perfect. Fantastic.",
    "What’s that pizza? You’re beautiful? Yes I agree.",
    "I just want to hug this pizza for a few hours.",
};

constexpr const char* kPerfect[] = {
    "Couldn't be better! Thank you!",
    "Square root of pi...carry the one... I checked the sums twice! This is a mathematically perfect pizza!",
    "I will whisper the name of this pizza on my very last day.",
    "Impressed! That is me!",
    "Someone give me a tinfoil hat. This ovenist just read my mind.",
    "I’m gonna smooch this pizza good.",
    "This pizza is great just like you!",
    "Perfection! Wow!",
    "Great! Exactly what I asked for.",
    "I love everything about this pizza.",
    "I’m going to marry this pizza. ",
    "My life has led up to this moment. This pizza is amazing.",
    "I’m speechless. Fantastic pizza.",
    "I like this pizza so much I want to buy a second pizza that I can share with this pizza.",
    "You gosh dang beautiful person. Thank you for this perfect pizza.",
    "Wow! I mean wow! ",
    "10/10!",
    "No pizza I eat will live up to this one in my hands.",
    "How dare you.. make this perfect pizza.",
    "Sing to me pizza. Sing to me you beautiful goddess of oven-baked flat bread.",
    "My life was terrible until this pizza.",
    "If a dragon ever stole this pizza I would climb every tower in the land to get it back.",
    "With this pizza I am complete.",
    "If I had three wishes I would wish for three more of these beautiful pizzas.",
    "Play the victory fanfare. I have received the perfect pizza.",
    "I hope this pizza never ends.",
    "I’ve never appreciated food more than this pizza.",
    "Ohh this pizza gave me that alligator jiggling fever!",
    "If I win the lottery, I’m going to hire you as my personal chef.",
    "This is the world’s greatest pizza!",
    "You must be a necromancer, because your pizza just brought me back to life.",
    "Delicious! Delicious! Delicious!",
    "Wow, wow, wow, wow, wow. Hands down the best pizza I’ve ever had!",
};

// Looked up under kWinterContext, which the whole list shares. These lines take the place of a
// high score's usual band now and then during the winter season; draw() decides when.
constexpr const char* kWinter[] = {
    "When I'm done with this delicious pizza, my belly will shake like a bowl full of jelly!",
    "Just what I needed! It's been cold lately, but this pizza will warm me right up!",
    "Pizzas like this can make any day merry and bright!",
    "Aw, you got me a gift? And you even put it in a cute box, how sweet!",
    "It may be the season of giving, but there's no way I'm sharing this tasty pizza pie!",
    "Joy to the World, this pizza's great!",
    "Thank you, I hope you have a wonderful Winter Festival!",
    "Have you seen all the pretty lights outside? Winter Festival's amazing, and so's this pizza!",
};

constexpr const char* kAspect0Early[] = {
    "If you try harder I believe this pizza can be a great one. Just a little more work on the [topping].",
    "Cool, maybe next time put [topping] more evenly distributed. It’ll look and taste even better.",
};

// A mixed list: the line that starts with plain "Toppings" has no bracketed placeholder, so
// complaint() looks it up without a comment, while its neighbours go under the topping comment.
constexpr const char* kAspect0Late[] = {
    "The [toppings] are all over the place! This sucks!",
    "Did you close your eyes and just toss the [toppings] at this? Terrible.",
    "Toppings are poorly distributed. Unacceptable.",
    "The [toppings] should probably be spread out a bit more evenly...",
};

constexpr const char* kAspect1Early[] = {
    "Acceptable, but wish I could have more [topping] on it. Good luck on your new business!",
    "Not bad for a new pizzeria, but please remember to add more [topping] next time.",
};

// The space sits inside "[ half]" so that removing the placeholder leaves no gap. "Not enough
// [topping][ half]!" becomes "Not enough ham on this half!" for one half and "Not enough ham!" for
// a whole pizza.
constexpr const char* kAspect1Late[] = {
    "Trying to skimp out on my pizza? This has barely any [topping][ half]!",
    "Is this seriously all the [topping][ half] I get?",
    "You can’t sell a pizza that is missing this much [topping][ half]...",
    "Next time try putting on more [topping][ half]!",
    "Not enough [topping][ half]!",
    "Where’s the [topping][ half]?! We want the [topping]!",
};

constexpr const char* kAspect2Early[] = {
    "I think I’ll take it. Don’t worry about the [topping], it’s fine!",
    "Umm, these [topping] are quite unexpected… thanks anyways!",
};

// "[Topping]" with a capital is a placeholder of its own for the start of a sentence, and is
// filled with the name in its kept case rather than the one used within a sentence.
constexpr const char* kAspect2Late[] = {
    "Where did [toppings] come from?!",
    "I... didn’t ask for [toppings][ half]...",
    "Is this someone else’s pizza? I don’t want [toppings][ half].",
    "This [topping] just snuck its way on I guess.",
    "Wrong. [Topping] shouldn’t be there.",
};

// A list may hold a single line; the draw then has one possible result, and customers in the first
// days hear the same words each time.
constexpr const char* kAspect3Early[] = {
    "Looks like the two halves can be more separated, but it’s ok. See you next time!",
};

constexpr const char* kAspect3Late[] = {
    "Is this even half and half? I can’t tell.",
    "Everything is kind of... mixed together...",
    "This isn’t really half and half like I asked for...",
    "You should probably try to separate these toppings more...",
    "Separation. The key to half and half pizzas. You need more of it.",
};

// No placeholder here, yet the line is looked up under the topping comment, because complaint()
// does so for early lines whatever they contain.
constexpr const char* kAspect4Early[] = {
    "It smell delicious, but the slices could be cut more evenly.",
};

constexpr const char* kAspect4Late[] = {
    "When it comes to cutting pizzas badly, you wrote the book.",
    "Did you cut this with your eyes closed?",
    "I think you need to go back to geometry class. This is not evenly cut...",
    "Close I guess... This needs to be cut more evenly.",
    "I hope this tastes better than it’s cut. It’s cut pretty bad...",
};

constexpr const char* kAspect5Early[] = {
    "I can cut this pizza myself, but it’d be better if you did it.",
};

constexpr const char* kAspect5Late[] = {
    "Is it extra for you to cut it? Forget this.",
    "I think you forgot to cut the pizza...",
    "Hey you know that cutter of yours? Clearly just decoration.",
    "I could try eating this as one slice. I’d rather it was cut though.",
    "Is cutting the pizza too much to ask for?",
    "Suppose if I use a fork and knife this will be fine.",
};

constexpr const char* kAspect6Early[] = {
    "I could have done a better job just cutting it myself.",
};

constexpr const char* kAspect6Late[] = {
    "The number of cuts is wrong!",
    "Do you know how to count? This is the wrong number of slices.",
    "This isn’t the number of slices I asked for!",
    "Why are there the wrong number of slices?",
    "Well that’s an interesting number of slices...",
};

// Serves as both the early and the late list of aspect 10. As that aspect never counts as early
// and no line names a topping, these are looked up without a comment on any day.
constexpr const char* kAspect10[] = {
    "This pizza is a little too burnt for my liking.",
    "I think you left it in the oven for too long...",
    "This pizza was way too overcooked!",
    "I didn't really ask for a burnt pizza. The crust is rock hard.",
    "I've never seen a pizza this color before. Is it still edible?",
    "I usually like well done pizzas, but this one spent a little too much time in the oven.",
};

constexpr Line kMothersDayNeutral[] = {
    {"Male or Female MD NeutralReaction01", "Mmm, not bad! Not as good as my mama makes it, though."},
    {"Male or Female MD NeutralReaction02", "This pizza could use a mother's touch. But it's still pretty good!"},
    {"Male or Female MD NeutralReaction03",
     "When I was young, I used to ask my mom for help. Maybe yours can help you make your pizza perfect!"},
};

constexpr Line kMothersDayGood[] = {
    {"Male or Female MD GoodReaction01", "This pizza tastes amazing! Is this a family recipe?"},
    {"Male or Female MD GoodReaction02", "Mmm! I can't wait to take this home and share it with my grandma!"},
    {"Male or Female MD GoodReaction03",
     "People say the world needs mothers. But I say, the world needs pizzas like this!"},
    {"Male or Female MD GoodReaction04",
     "If you're half as decent as this pizza is, I'd say your mother raised you right!"},
    {"Male or Female MD GoodReaction05",
     "Oh man, this is great! Way better than the frozen pizzas my mom used to bake."},
    {"Male or Female MD GoodReaction06", "Wow! This tastes just like the pizza pies my granny used to make!"},
};

// Chosen for voice class 0, and the next list for class 1, but just in the share of draws that the
// general good lines leave over.
constexpr Line kMothersDayMale[] = {
    {"Male MD GoodReaction07",
     "This looks delicious! It's just what I need to give my wife a break from cooking for me and the kids."},
    {"Male MD GoodReaction08", "My wife's gonna be so happy I got dinner from her favorite pizzeria for Mother's Day!"},
};

constexpr Line kMothersDayFemale[] = {
    {"Female MD GoodReaction09",
     "You know, it's hard being a mother. But this pizza's the perfect way to treat myself!"},
    {"Female MD GoodReaction10", "This is my Mother's Day gift to myself! Hooray, me!"},
};

// Both entries carry the same comment, so here the text alone tells the two translations apart.
constexpr Line kMothersDayBest[] = {
    {"Best reaction for pizza while Mother's day event", "I’ll share this pizza with my mother."},
    {"Best reaction for pizza while Mother's day event", "My mom will definitely love this!"},
};

// The first of four lists that slowServiceAddOn() chooses between, by how long the wait was and
// whether the line before it was a complaint or praise. The wording has to fit as a second
// sentence: "also" and "too" after a complaint, "though" and "yet" after praise.
constexpr const char* kSlowAfterComplaint[] = {
    "It took so long too!",
    "I had to wait so much as well!",
    "The delivery was also so slow!",
    "I was also standing here forever!",
    "Plus I almost fell asleep waiting so long!",
    "Also I shouldn’t have to wait so long for my pizza!",
    "You are also lagging it on the time.",
};

constexpr const char* kBitSlowAfterComplaint[] = {
    "It also took a little long!",
    "I did have to wait a bit as well!",
    "It wasn’t the fastest delivery too...",
    "I was standing here a while too...",
    "Could have been made a little faster as well!",
    "You also could have done better on time!",
};

constexpr const char* kSlowAfterPraise[] = {
    "It took so long, though!",
    "Yet I had to wait so much!",
    "The delivery was so slow, though!",
    "Yet I was standing here forever!",
    "Although, I almost fell asleep waiting so long!",
    "But I shouldn’t have to wait so long for my pizza.",
    "You are lagging it on the time, though.",
};

constexpr const char* kBitSlowAfterPraise[] = {
    "Took a little long, though...",
    "Yet I did have to wait a bit.",
    "It wasn’t the fastest delivery, though.",
    "Although, I was standing here a while.",
    "But it could have been made a little faster.",
    "Yet you could have done better on time.",
};

// The placeholders are still in the text that specialToppingRequestLine() returns; its caller has
// to fill in the topping's name. One line may hold the same placeholder twice, so each occurrence
// needs replacing.
constexpr const char* kToppingRequests[] = {
    "Can I get a pizza with [topping]?",
    "Could I get a [topping] pizza?",
    "Could I get [topping] on my pizza?",
    "I don't see [topping]. Could I get [topping]?",
    "I need [topping]. Do you have that?",
    "I gotta get me some of that [topping]. That cool?",
    "Do you have [topping]?",
    "Do you have [topping] on you today?",
    "Does this place have [topping]?",
    "I love [topping]. Do you have [topping]?",
    "Do you have any [topping] that I could put on my pizza?",
    "[Topping]?",
    "So... uh... [topping]?",
    "You have [topping], right?",
    "I can't eat a pizza without [topping]. Do you have it?",
};

constexpr const char* kLockedToppingReactions[] = {
    "What?! How do you not have [topping]!?",
    "Seriously? Do don't have [topping]?",
    "Even Revovure has [topping]!",
    "You should definitely get [topping] then.",
    "That's alright, I'm sure you'll have [topping] soon.",
    "It's all good. Hope you get [topping] soon.",
    "Go get some [topping].",
    "Tonight, buy those [topping]!",
    "That's too bad. [Topping] tastes so good.",
    "I was really looking forward to the [topping].",
    "[Topping] [topping] [topping].",
    "More [topping] means more business!",
    "It only makes sense to get some [topping].",
    "You can't have a pizza shop without [topping]!",
    "I'll definitely be back once you get [topping].",
    "Awww... my belly was excited to eat some [topping].",
};

// The bags reset() creates. The spelling has to agree with the band names in the score table and
// with the comparisons in fill(), including the capitals of "OK". "Winter" is set by draw() itself
// when the season's roll succeeds.
constexpr const char* kBands[] = {"Bad", "Average", "OK", "Good", "Great", "Perfect", "Winter"};
constexpr const char* kWinterContext = "Winter: Customer (M/F) Reaction01";
// The one line that reads the same in every language.
constexpr const char* kUntranslated = "...";
// Part of the lookup key along with the line, so even the double space before "You can" has to
// stay.
constexpr const char* kToppingContext =
    "[topping] is replaced with singular form of the topping name and [toppings] is replaced with the plural "
    "form of the topping name.  You can use which ever makes sense grammatically";
constexpr const char* kAfterComplaintContext = "Added onto a complaint about a poorly made pizza";
constexpr const char* kAfterPraiseContext = "Added onto a comment about a well-made pizza";
// The comment for the whole list of requests, whatever line is drawn.
constexpr const char* kRequestContext = "Zuzuz request with special topping";
// The escape is the curly apostrophe that the lines above contain as a typed character; a straight
// one would make a different key.
constexpr const char* kLockedContext =
    "customer reaction when they ask for a specific topping, but player hasn\u2019t unlocked the topping yet.";

// Inclusive: day 3 still counts as early, day 4 does not.
constexpr int32_t kLastEarlyDay = 3;
// Inclusive as well, so day 3 is both early and open to winter lines. The two do not clash,
// because the winter list has no early version.
constexpr int32_t kWinterFirstDay = 3;
constexpr int32_t kWinterFirstScore = 90;
// Compared with a roll of 0 to 99: the values 0 to 11 bring a winter line, 12 in 100.
constexpr int kWinterPercent = 12;
// Only Mother's Day uses this limit; the ordinary bands take theirs from the score table.
constexpr int32_t kBestScore = 94;
// Inclusive: 70 is already praise, 69 still a complaint.
constexpr int32_t kPraiseScore = 70;
// Both limits are exclusive. Patience of 0.4 adds nothing, 0.39 down to 0.2 adds a mild remark,
// and anything below 0.2 a strong one.
constexpr float kSlowPatience = 0.4f;
constexpr float kVerySlowPatience = 0.2f;
// Rolls of 0 to 66 keep to the general good lines; the other 33 in 100 go by voice class.
constexpr int kSpecialGoodPercent = 67;

std::string translateLine(const char* text, const char* context) {
    // Wrapped in a string because comparing two char pointers would compare addresses rather than
    // text.
    if (std::string(text) == kUntranslated) return text;
    // A null comment is not the same as an empty one here: it selects the lookup for lines that
    // were entered without a translator comment.
    return context ? I18N::translate(text, context) : I18N::translateNoComment(text);
}

// The template takes the length from the array itself, so a list can grow or shrink without a
// count to adjust. The result is finished text, which means that a bag filled in one language
// keeps it until it is used up, even if the language changes meanwhile.
template <size_t N>
std::vector<std::string> translateAll(const char* const (&lines)[N], const char* context) {
    std::vector<std::string> translated;
    translated.reserve(N);
    for (const char* line : lines) translated.push_back(translateLine(line, context));
    return translated;
}

// Returns the English key, not yet translated, so the caller must look it up under the comment
// belonging to that list. Taking the array by reference keeps its length known, and lists of
// different lengths still give the same return type.
template <size_t N>
const char* pickLine(const char* const (&lines)[N]) {
    return lines[randomInt(static_cast<uint32_t>(N))];
}

// Unlike the overload for bare texts this one returns the translation, as each entry brings its
// comment along. The result must not be translated again.
template <size_t N>
std::string pickLine(const Line (&lines)[N]) {
    const Line& line = lines[randomInt(static_cast<uint32_t>(N))];
    return I18N::translate(line.text, line.context);
}

// Whether a complaint line names the topping (it is then looked up with the topping comment).
bool namesTopping(const std::string& line) {
    // The closing bracket is part of each search text, so singular and plural forms need separate
    // entries. "[ half]" is left out on purpose of the check: it alone does not make a line one
    // about a topping.
    for (const char* placeholder :
         {"[topping]", "[Topping]", "[toppings]", "[Toppings]", "[with topping]", "[want topping]", "[want toppings]"})
        if (line.find(placeholder) != std::string::npos) return true;
    return false;
}

// One row of the table in complaint(). Plain pointers with counts let lists of different lengths
// share a type; the rows own nothing and point at the constant lists above.
struct Complaints {
    const char* const* early;
    size_t earlyCount;
    const char* const* late;
    size_t lateCount;
};

// Takes both lengths from the arrays, so a row's counts cannot disagree with its lists. Being
// constexpr, it lets the table be built at compile time.
template <size_t E, size_t L>
constexpr Complaints complaints(const char* const (&early)[E], const char* const (&late)[L]) {
    return {early, E, late, L};
}

}  // namespace customer_reactions_detail

CustomerReactions::CustomerReactions(int32_t day, ToppingName toppingName)
    : day_(day), toppingName_(std::move(toppingName)) {}

// The day is read once, here. An object kept past the end of the day would go on choosing by the
// old one, so make a new one when the day changes. The lambda passes topping names on from
// OrderWords, while the constructor accepts any other source of names with the same parameters.
CustomerReactions CustomerReactions::of(const GameManager& game) {
    return CustomerReactions(game.getDay(), [](int32_t id, bool plural, bool keepCase, bool declension) {
        return OrderWords::toppingName(id, plural, keepCase, declension);
    });
}

// ---- the band line -----------------------------------------------------------------------------------------

std::string ScoreReactionBags::draw(int32_t score, int32_t day) {
    namespace d = customer_reactions_detail;
    // Scores outside the table's range use its ends: -5 looks up row 0 and 120 looks up row 100.
    const int32_t clamped = std::clamp(score, 0, 100);
    const std::map<int32_t, ScoreReference> reference = CSVManager::getInstance()->getScoreReference();
    const auto row = reference.find(clamped);
    std::string band = row == reference.end() ? std::string() : row->second.band;
    // The first draw creates the bags. Later draws skip this, because the map keeps its entries
    // even when the bags inside are empty.
    if (bags_.empty()) reset();
    // The conditions run from left to right, so the dice are rolled only in season, from day 3 and
    // from a score of 90. On success the winter bag replaces the band found in the table, and that
    // band's own bag stays as it was.
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active() && day >= d::kWinterFirstDay &&
        clamped >= d::kWinterFirstScore && randomInt(100) < d::kWinterPercent)
        band = "Winter";
    // Lines are drawn without putting them back, so a band runs through its whole list before any
    // line returns. The refill must come before the pick, as there is nothing to index in an empty
    // bag.
    if (bags_[band].empty()) fill(band, day);
    std::vector<std::string>& bag = bags_[band];
    const size_t n = bag.size();
    // A repeat threatens just after a refill, since a drawn line leaves its bag. Say a two-line
    // bag ended with its second line: if the new bag rolls index 1 again, (1 + 1) % 2 = 0 takes
    // the first line instead.
    size_t i = static_cast<size_t>(randomInt(static_cast<uint32_t>(n)));
    // Never the same line twice in a row.
    if (band == lastBand_ && bag[i] == lastLine_) i = (i + 1) % n;
    lastBand_ = band;
    lastLine_ = bag[i];
    // Copied out before the next step overwrites its place.
    std::string line = bag[i];
    // Moving the last line into the gap avoids shifting the rest. This changes the order within
    // the bag, which does not matter because each pick is random.
    bag[i] = bag.back();
    bag.pop_back();
    return line;
}

void ScoreReactionBags::reset() {
    // The last band and line are not cleared, so the guard against hearing a line twice in a row
    // holds across a reset.
    bags_.clear();
    // Naming the key is enough: operator[] inserts an empty bag, which draw() fills when the band
    // first comes up. This puts off translating a list until it is needed.
    for (const char* band : customer_reactions_detail::kBands) bags_[band];
}

void ScoreReactionBags::fill(const std::string& band, int32_t day) {
    namespace d = customer_reactions_detail;
    // A bag filled on the first days keeps its short list until it is used up.
    const bool early = day <= d::kLastEarlyDay;
    std::vector<std::string> lines;
    // The day matters for "Bad", "Average" and "OK" alone. Any name not matched in this chain gets
    // the winter list, so a bag is never left empty for draw() to index.
    if (band == "Bad") lines = early ? d::translateAll(d::kBadEarly, nullptr) : d::translateAll(d::kBad, nullptr);
    else if (band == "Average")
        lines = early ? d::translateAll(d::kAverageEarly, nullptr) : d::translateAll(d::kAverage, nullptr);
    else if (band == "OK") lines = early ? d::translateAll(d::kOkEarly, nullptr) : d::translateAll(d::kOk, nullptr);
    else if (band == "Good") lines = d::translateAll(d::kGood, nullptr);
    else if (band == "Great") lines = d::translateAll(d::kGreat, nullptr);
    else if (band == "Perfect") lines = d::translateAll(d::kPerfect, nullptr);
    else lines = d::translateAll(d::kWinter, d::kWinterContext);
    bags_[band] = std::move(lines);
}

// ---- complaints --------------------------------------------------------------------------------------------

std::string CustomerReactions::complaint(int32_t aspect, int32_t toppingId, bool onHalf) const {
    namespace d = customer_reactions_detail;
    // Rows 0 to 6 stand at the index of their aspect and aspect 10 comes last, at index 7. A row
    // inserted or moved would pair aspects with the wrong lines unless the mapping below changes
    // with it.
    static constexpr d::Complaints kByAspect[] = {
        d::complaints(d::kAspect0Early, d::kAspect0Late), d::complaints(d::kAspect1Early, d::kAspect1Late),
        d::complaints(d::kAspect2Early, d::kAspect2Late), d::complaints(d::kAspect3Early, d::kAspect3Late),
        d::complaints(d::kAspect4Early, d::kAspect4Late), d::complaints(d::kAspect5Early, d::kAspect5Late),
        d::complaints(d::kAspect6Early, d::kAspect6Late), d::complaints(d::kAspect10, d::kAspect10)};
    size_t index = 0;
    // Aspects 7 to 9, negative values and those above 10 have no row and leave with the neutral
    // line, so the table is never read out of range.
    if (aspect >= 0 && aspect <= 6) index = static_cast<size_t>(aspect);
    else if (aspect == 10) index = 7;
    else return I18N::translateNoComment("No complaints I guess...");

    const d::Complaints& list = kByAspect[index];
    // Goes by the day the object was made with. Aspect 10 is excluded because its early flag would
    // send the lines to the topping comment, under which they are not kept.
    const bool early = day_ <= d::kLastEarlyDay && aspect != 10;
    const char* const* lines = early ? list.early : list.late;
    const size_t count = early ? list.earlyCount : list.lateCount;
    const std::string english = lines[randomInt(static_cast<uint32_t>(count))];
    // The choice is made on the English text, before translation, since that is the key.
    // Placeholders are filled afterwards for the same reason: a line with the topping's name
    // already in it would find no translation.
    std::string line = early || d::namesTopping(english) ? I18N::translate(english, d::kToppingContext)
                                                         : I18N::translateNoComment(english);
    // The lines for aspects 0 to 2 name the topping, so these need a real topping id; the other
    // aspects have no topping placeholders and work without one.
    if (toppingId != ToppingInfo::kNoTopping) {
        const std::string singular = toppingName_(toppingId, false, false, false);
        const std::string plural = toppingName_(toppingId, true, false, false);
        // The order of these replacements is free, because the brackets keep the placeholders
        // apart: "[topping]" does not match inside "[toppings]" or "[with topping]". The "[with
        // ...]" and "[want ...]" forms occur in none of the English lines here and can only come
        // in with a translation that needs another case.
        stringReplaceAll("[topping]", singular, line);
        stringReplaceAll("[Topping]", toppingName_(toppingId, false, true, false), line);
        stringReplaceAll("[toppings]", plural, line);
        stringReplaceAll("[Toppings]", toppingName_(toppingId, true, true, false), line);
        stringReplaceAll("[with topping]", toppingName_(toppingId, true, false, true), line);
        stringReplaceAll("[want topping]", russianAccusativeEnding(singular), line);
        stringReplaceAll("[want toppings]", russianAccusativeEnding(plural), line);
    }
    // Stands outside the topping block so that the placeholder goes in any case: it becomes the
    // translated words for one half, or nothing for a whole pizza.
    stringReplaceAll("[ half]", onHalf ? I18N::translate(" on this half", "Replacement for [ half]") : "", line);
    return line;
}

// ---- mother's day and slow service -------------------------------------------------------------------------

std::string CustomerReactions::mothersDayLine(int32_t score, int32_t voiceClass) {
    namespace d = customer_reactions_detail;
    const auto& thresholds = CSVManager::getInstance()->getBandThresholds();
    // An empty result means there is no Mother's Day line for so low a score, and the caller has
    // to be ready for that.
    if (score < thresholds[CSVManager::BandAverage]) return std::string();
    if (score < thresholds[CSVManager::BandOk]) return d::pickLine(d::kMothersDayNeutral);
    // Has to come before the roll, or a top score would be given an ordinary good line.
    if (score >= d::kBestScore) return d::pickLine(d::kMothersDayBest);
    // For a good score below 94, a roll of 66 stays with the general lines and 67 goes on to the
    // voice class. Classes other than 0 and 1 end up in the general list either way.
    if (randomInt(100) < d::kSpecialGoodPercent) return d::pickLine(d::kMothersDayGood);
    if (voiceClass == 0) return d::pickLine(d::kMothersDayMale);
    if (voiceClass == 1) return d::pickLine(d::kMothersDayFemale);
    return d::pickLine(d::kMothersDayGood);
}

std::string CustomerReactions::slowServiceAddOn(int32_t score, float patience) {
    namespace d = customer_reactions_detail;
    if (patience >= d::kSlowPatience) return std::string();
    const bool praise = score >= d::kPraiseScore;
    const bool verySlow = patience < d::kVerySlowPatience;
    // A score of 70 with patience 0.1 draws from kSlowAfterPraise; a score of 50 with patience 0.3
    // draws from kBitSlowAfterComplaint. The result is still the English key.
    const char* line = praise
                           ? (verySlow ? d::pickLine(d::kSlowAfterPraise) : d::pickLine(d::kBitSlowAfterPraise))
                           : (verySlow ? d::pickLine(d::kSlowAfterComplaint) : d::pickLine(d::kBitSlowAfterComplaint));
    // The comment follows the same praise flag as the list. The two must stay paired, as a line
    // looked up under the other comment is a different key.
    return I18N::translate(line, praise ? d::kAfterPraiseContext : d::kAfterComplaintContext);
}

// ---- topping requests --------------------------------------------------------------------------------------

std::string CustomerReactions::specialToppingRequestLine() {
    namespace d = customer_reactions_detail;
    // A fresh random pick on each call, with no memory as the bags have, so the same request can
    // come twice in a row.
    return I18N::translate(d::pickLine(d::kToppingRequests), d::kRequestContext);
}

std::string CustomerReactions::lockedToppingLine() {
    namespace d = customer_reactions_detail;
    // Takes no topping, so "[topping]" and "[Topping]" are still in the returned text for the
    // caller to replace, in either case of the first letter.
    return I18N::translate(d::pickLine(d::kLockedToppingReactions), d::kLockedContext);
}
