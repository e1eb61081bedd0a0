#include "platform/core/ClassWide.h"

namespace wc {

namespace {
// Constant-initialised, so values defined in any file may link in before or after this one.
constinit ClassWideValue* g_first = nullptr;
}  // namespace

ClassWideValue::ClassWideValue() : next_(g_first) {
    if (next_) next_->prev_ = this;
    g_first = this;
}

ClassWideValue::~ClassWideValue() {
    if (prev_) prev_->next_ = next_;
    else g_first = next_;
    if (next_) next_->prev_ = prev_;
}

void ClassWideValue::reset_all() {
    for (ClassWideValue* v = g_first; v; v = v->next_) v->reset();
}

}  // namespace wc
