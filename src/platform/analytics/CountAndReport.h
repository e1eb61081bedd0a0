#pragma once

#include "platform/analytics/Analytics.h"
#include "platform/store/Prefs.h"

#include <string>
#include <vector>

namespace wc {

// Increments the int counter and sends an event whose value is the new count.
void count_and_report(Prefs& prefs, Analytics& analytics, const std::string& counter_key, const std::string& event_name);
// Numbered form: counter_prefix + n and event_prefix + n, n in plain decimal ("Fail0", "Fail10").
void count_and_report(Prefs& prefs, Analytics& analytics, const std::string& counter_prefix,
                      const std::string& event_prefix, int n);

// A text table of event names, counts and last values, one line per event.
std::string format_summary_table(const std::vector<Analytics::EventSummary>& rows);

} // namespace wc
