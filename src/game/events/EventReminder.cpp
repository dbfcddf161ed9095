/*
 * Picks one inbox message in a single pass, remembering the best running and the best upcoming
 * candidate, then words the bubble for it. The choice carries its running flag along, which
 * decides both the date counted to and the sentence used.
 */
#include "game/events/EventReminder.h"

#include "core/CalendarDates.h"
#include "core/I18nUtils.h"

namespace event_reminder {

namespace detail {
constexpr const char* kComment = "Event notification reminder";

// Whole days between the calendar dates of two instants; 0 when a date cannot be read.
int daysBetween(int64_t from, int64_t to) {
    const std::string start = formatMonthDay(from);
    const std::string end = formatMonthDay(to);
    return getDaysBetweenDates(start, end);
}

// The translated sentence with the title in place of "%s" and the count in place of "%d"; the server's title
// is never read as a format.
std::string fill(const std::string& format, const std::string& title, int days) {
    std::string text;
    bool titleDone = false, daysDone = false;
    for (size_t at = 0; at < format.size(); ++at) {
        // Each placeholder is replaced once, and a second one is copied as plain text. The title
        // goes straight to the output and is not scanned again, so a "%d" inside it stays as
        // written. The extra ++at skips the placeholder's letter.
        if (format.compare(at, 2, "%s") == 0 && !titleDone) {
            text += title;
            titleDone = true;
            ++at;
        } else if (format.compare(at, 2, "%d") == 0 && !daysDone) {
            text += std::to_string(days);
            daysDone = true;
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}
}  // namespace detail

std::optional<Choice> pick(const std::vector<NotificationInfo>& inbox, uint32_t now,
                           const std::function<bool(uint32_t id)>& isSeen) {
    // These point into the inbox; the message is copied into the Choice on return, so the result
    // does not depend on the list's lifetime.
    const NotificationInfo* running = nullptr;
    const NotificationInfo* upcoming = nullptr;
    for (const NotificationInfo& message : inbox) {
        if (isSeen && isSeen(message.id)) continue;
        // A message starting exactly now is still upcoming, while one ending exactly now is over.
        // The strict comparisons below let the earlier message win a tie.
        if (message.startTime < now) {
            if (message.endTime <= now) continue;
            if (!running || message.endTime < running->endTime) running = &message;
        } else if (!upcoming || message.startTime < upcoming->startTime) {
            upcoming = &message;
        }
    }
    if (running) return Choice{*running, true};
    if (upcoming) return Choice{*upcoming, false};
    return std::nullopt;
}

std::string bubbleText(const Choice& choice, int64_t now) {
    namespace d = detail;
    const NotificationInfo& message = choice.message;
    if (message.flag != 0) return message.title;
    // Zero days selects the "Today" sentences, which have no "%d", so the count goes unused there.
    const int days = d::daysBetween(now, choice.running ? message.endTime : message.startTime);
    if (choice.running)
        return d::fill(days == 0 ? I18N::translate("%s ends Today!", d::kComment)
                                 : I18N::translate("%s ends in %d days", d::kComment),
                       message.title, days);
    return d::fill(days == 0 ? I18N::translate("%s starts Today!", d::kComment)
                             : I18N::translate("%s comes in %d days", d::kComment),
                   message.title, days);
}

}  // namespace event_reminder
