/*
 * Raises saved counters and logs each new count as an analytics event, and lays out the log's
 * summary as aligned text. The numbered form builds on the plain one.
 */
#include "platform/analytics/CountAndReport.h"

#include <algorithm>
#include <cstdio>

namespace wc {

void count_and_report(Prefs& prefs, Analytics& analytics, IntKey counter, const std::string& event_name) {
    int32_t count = prefs.add(counter, 1);
    // A float holds whole numbers exactly only up to 16777216; larger counts may be rounded in the
    // event.
    analytics.send(event_name, static_cast<float>(count));
}

void count_and_report(Prefs& prefs, Analytics& analytics, const NumberedIntKeys& counters, const std::string& event_prefix,
                      int n) {
    // With n 3 and prefix "Fail" this raises counters[3] and sends "Fail3".
    count_and_report(prefs, analytics, counters[n], event_prefix + std::to_string(n));
}

std::string format_summary_table(const std::vector<Analytics::EventSummary>& rows) {
    if (rows.empty()) return "no analytics events\n";
    const std::string name_header = "event";
    size_t name_width = name_header.size();
    for (const Analytics::EventSummary& row : rows) name_width = std::max(name_width, row.name.size());

    // Holds only the number columns; names can be of any length, so they are padded and joined as
    // strings.
    char line[64];
    std::snprintf(line, sizeof line, "%8s  %12s\n", "count", "last value");
    std::string table = name_header + std::string(name_width - name_header.size(), ' ') + "  " + line;
    for (const Analytics::EventSummary& row : rows) {
        std::snprintf(line, sizeof line, "%8d  %12g\n", row.count, static_cast<double>(row.last_value));
        table += row.name + std::string(name_width - row.name.size(), ' ') + "  " + line;
    }
    return table;
}

}  // namespace wc
