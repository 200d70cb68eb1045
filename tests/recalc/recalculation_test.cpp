/*
 * Runs whole recalculations in a temporary folder and checks the returned result against what is
 * on disk afterwards. A success must replace both files, a refusal must leave both as they were,
 * and a report that cannot be written must not keep the inputs from being saved. Expected contents
 * are rendered afresh, so these tests fix which files are written and not their exact text.
 */
#include "recalc/recalculation.h"

#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

using testing::TempFolder;

TEST(Recalculate, WritesTheReportAndTheInputs) {
    TempFolder dir;
    // Old content shows that an existing file is replaced, not kept or appended to.
    dir.write("default.txt", "stale");
    const Recalculation r =
        recalculate(builtInDefaults(), NumberStyle::reference(), dir.path(), WritePolicy::EachFile);
    ASSERT_FALSE(r.refused());
    ASSERT_TRUE(r.hasil);
    EXPECT_TRUE(r.writeFailures.empty());
    EXPECT_EQ(dir.read("Kolom.out"), renderKolomOut(*r.hasil, NumberStyle::reference()));
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
}

TEST(Recalculate, ARefusalWritesNothing) {
    TempFolder dir;
    dir.write("default.txt", "old inputs");
    dir.write("Kolom.out", "old report");
    DataKolom bad = builtInDefaults();
    // Two separate faults in one input: both must be listed, so checking may not stop at the
    // first.
    bad.ny = 1;
    bad.fc = 0;
    for (WritePolicy policy : {WritePolicy::EachFile, WritePolicy::AllOrNothing}) {
        const Recalculation r = recalculate(bad, NumberStyle::reference(), dir.path(), policy);
        EXPECT_TRUE(r.refused());
        EXPECT_EQ(r.refusals.size(), 2u);
        EXPECT_FALSE(r.hasil);
        EXPECT_EQ(dir.read("default.txt"), "old inputs");
        EXPECT_EQ(dir.read("Kolom.out"), "old report");
    }
    DataKolom unreachable = builtInDefaults();
    unreachable.fy = 100000;
    EXPECT_TRUE(
        recalculate(unreachable, NumberStyle::reference(), dir.path(), WritePolicy::EachFile)
            .refused());
    EXPECT_EQ(dir.read("Kolom.out"), "old report");
}

TEST(Recalculate, AFailedReportStillSavesTheInputsForTheWindow) {
    TempFolder dir;
    // A folder that already has the report's name makes writing that file fail, while the rest of
    // the directory stays writable.
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    const Recalculation r =
        recalculate(builtInDefaults(), NumberStyle::reference(), dir.path(), WritePolicy::EachFile);
    ASSERT_TRUE(r.hasil);
    ASSERT_EQ(r.writeFailures.size(), 1u);
    EXPECT_EQ(r.writeFailures[0].fileName, "Kolom.out");
    EXPECT_EQ(dir.read("default.txt"), saveData(builtInDefaults()));
}

} // namespace
} // namespace kolom
