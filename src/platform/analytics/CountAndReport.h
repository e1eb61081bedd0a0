#pragma once

#include "platform/analytics/Analytics.h"
#include "platform/store/Prefs.h"

#include <string>
#include <vector>

namespace wc {

// Increments the int counter and sends an event whose value is the new count.
void count_and_report(Prefs& prefs, Analytics& analytics, IntKey counter, const std::string& event_name);
// Numbered form: counters[n] and event_prefix + n, n in plain decimal ("Fail0", "Fail10").
void count_and_report(Prefs& prefs, Analytics& analytics, const NumberedIntKeys& counters, const std::string& event_prefix,
                      int n);

// A text table of event names, counts and last values, one line per event.
std::string format_summary_table(const std::vector<Analytics::EventSummary>& rows);

}  // namespace wc
