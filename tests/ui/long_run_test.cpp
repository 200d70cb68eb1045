// Many recalculations in one window, alternating the worked example and the
// largest input: the heap and the window's objects stay as they were after the
// first few. Memory that is freed only with the window grows here, while what
// is lost for good shows in the leak check of the sanitizer build.

#include "fixtures.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"
#include "ui/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define KOLOM_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLOM_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef KOLOM_HEAP_FROM_ASAN
// The sanitizer's allocator keeps freed blocks in quarantine, so only its own
// count tells the bytes still held. Declared here: not every compiler ships the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kolom {
namespace {

using testing::TempFolder;

const NumberStyle REF = NumberStyle::reference();

// Bytes the program holds on the heap now, and how far that count may move
// without anything being kept: glibc counts the blocks in its per-thread caches
// as in use, up to 7 of each of 64 sizes from 24 to 1032 bytes, some 236 kB.
#ifdef KOLOM_HEAP_FROM_ASAN
std::size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
constexpr std::size_t HEAP_NOISE = 4 * 1024;
#else
std::size_t heapInUse() {
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}
constexpr std::size_t HEAP_NOISE = 256 * 1024;
#endif

// Click number i types the worked example when i is even and the largest input
// (ny = 100, nTambahan = 22) when odd.
void clickAlternately(Form1& w, int from, int count) {
    for (int i = from; i < from + count; ++i) {
        const bool large = i % 2 != 0;
        w.textField(Field::ny)->setText(large ? "100" : "4");
        w.textField(Field::nTambahan)->setText(large ? "22" : "2");
        w.command1()->click();
        QApplication::processEvents();
        ASSERT_EQ(w.command1()->text(), CAPTION_FRESH) << "click " << i;
    }
}

TEST(LongRun, MemoryStaysFlat) {
    TempFolder dir;
    Form1 w(REF, dir.path());
    std::vector<QString> messages;
    w.setMessageHook([&](const QString&, const QString& text) { messages.push_back(text); });
    w.startUp();
    w.show();
    QApplication::processEvents();

    // The first clicks fill the caches of fonts, glyphs and the table's items.
    constexpr int WARM_UP = 20;
    clickAlternately(w, 0, WARM_UP);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const qsizetype objectsBefore = w.findChildren<QObject*>().size();

    // 300 clicks in six spans, each ending on the largest input as the warm-up
    // did, so nothing needs to be kept from one span end to the next. A thread
    // that Qt's pool starts now and then stays with its few kilobytes and shows
    // as a single step; something kept by every click grows every span.
    constexpr int SPANS = 6;
    constexpr int SPAN_CLICKS = 50;
    std::vector<long long> growth;
    int flatSpans = 0;
    for (int s = 0; s < SPANS; ++s) {
        const std::size_t before = heapInUse();
        clickAlternately(w, WARM_UP + s * SPAN_CLICKS, SPAN_CLICKS);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::size_t after = heapInUse();
        growth.push_back(static_cast<long long>(after) - static_cast<long long>(before));
        flatSpans += after <= before + HEAP_NOISE;
    }
    std::string spans;
    for (long long g : growth)
        spans += " " + std::to_string(g);
    EXPECT_GE(flatSpans, SPANS - 2)
        << "heap growth per span of " << SPAN_CLICKS << " clicks, in bytes:" << spans;
    EXPECT_EQ(w.findChildren<QObject*>().size(), objectsBefore);
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(w.lastResult());
    const DataKolom largest = testing::largestCase();
    EXPECT_EQ(w.lastResult()->data, largest);
    EXPECT_EQ(dir.read("Kolom.out"), renderKolomOut(*w.lastResult(), REF));
    EXPECT_EQ(dir.read("default.txt"), saveData(largest));
    EXPECT_EQ(dir.entryCount(), 2u);
}

} // namespace
} // namespace kolom
