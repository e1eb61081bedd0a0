// The journal's compact values read back exactly, and a cut or bad stream reads as failed, not as garbage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Journal.h"

namespace wc {

// The reader is called in the order of the writes: the whole numbers, then each real as an f64 and
// an f32, then the texts.
TEST(JournalStream, ValuesReadBackBitForBit) {
    // 127 and 128, and 16383 and 16384, sit on either side of 2^7 and 2^14, where a varint of
    // seven bits a byte grows by one byte.
    const uint64_t whole[] = {0, 1, 127, 128, 16383, 16384, uint64_t(1) << 35, std::numeric_limits<uint64_t>::max()};
    const double reals[] = {0.0, -0.0, 1.0 / 60, 0.016667, 1e-300, -std::numeric_limits<double>::infinity()};
    // The explicit length 3 keeps the zero byte and the b, which a plain C string would drop.
    const std::string texts[] = {"", "Vertical", std::string("a\0b", 3), std::string(300, 'x')};
    Journal::Writer w;
    for (uint64_t v : whole) w.varint(v);
    for (double v : reals) {
        w.f64(v);
        w.f32(float(v));
    }
    for (const std::string& t : texts) w.text(t);
    Journal::Reader r(w.data);
    for (uint64_t v : whole) EXPECT_EQ(r.varint(), v);
    for (double v : reals) {
        double d = r.f64();
        float f = r.f32(), expected = float(v);
        // Bytes are compared because == holds 0.0 and -0.0 equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&d, &v, sizeof d), 0) << v;
        EXPECT_EQ(std::memcmp(&f, &expected, sizeof f), 0) << v;
    }
    for (const std::string& t : texts) EXPECT_EQ(r.text(), t);
    EXPECT_TRUE(r.at_end());
    EXPECT_FALSE(r.failed());
}

TEST(JournalStream, CutOrMalformedStreamsFailInsteadOfReadingPastTheEnd) {
    Journal::Writer w;
    w.text("Horizontal");
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"a text cut short", w.data.substr(0, 4)},
        {"a text longer than the stream", std::string("\x7f") + "abc"},
        {"a number that never ends", std::string(11, '\xff')},
        {"nothing at all", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal::Reader r(c.data);
        std::string text = r.text();
        EXPECT_TRUE(r.failed());
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(r.varint(), 0u) << "a failed reader reads zeros from then on";
    }
}

TEST(JournalStream, WindowFrameTimesAreWholeMicrosecondsThatSurviveTheRoundTrip) {
    for (double seconds : {0.0166671234, 0.1, 1.0 / 60, 0.0333333333}) {
        double kept = Journal::whole_microseconds(seconds);
        EXPECT_NEAR(kept, seconds, 0.5e-6);
        // Turning the kept time into a count of microseconds and back must give the same double:
        // 0.0166671234 becomes 16667, then 0.016667.
        EXPECT_EQ(double(std::llround(kept * 1e6)) / 1e6, kept);
    }
}

}  // namespace wc
