#pragma once
// A value that every instance of a class shares (a static member), put back to its first value
// whenever an engine starts: a new game, or the next test in the same program, starts clean
// instead of seeing what the last one left. One engine runs at a time.
//
//   class playscreen : public wc::Behaviour {
//       static wc::ClassWide<int> value;
//   };
//   wc::ClassWide<int> playscreen::value{0};    // in its .cpp
//
// It reads and assigns as the value itself (`value = 3`, `if (value == 3)`); a class value's
// members are reached through `->` (`ins->get()`).
#include <utility>

namespace wc {

class ClassWideValue {
public:
    // Every class-wide value back to its first value; an engine calls it as it starts.
    static void reset_all();

protected:
    ClassWideValue();
    ~ClassWideValue();
    ClassWideValue(const ClassWideValue&) = delete;
    ClassWideValue& operator=(const ClassWideValue&) = delete;

private:
    virtual void reset() = 0;
    ClassWideValue* next_;
    ClassWideValue* prev_ = nullptr;
};

template <class T>
class ClassWide final : public ClassWideValue {
public:
    explicit ClassWide(T first = T{}) : first_(first), value_(std::move(first)) {}

    ClassWide& operator=(const T& value) {
        value_ = value;
        return *this;
    }
    ClassWide& operator=(const ClassWide& other) { return *this = other.value_; }  // a = b = false
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    void reset() override { value_ = first_; }
    const T first_;
    T value_;
};

}  // namespace wc
