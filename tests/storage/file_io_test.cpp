#include "storage/file_io.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kolom {
namespace {

using testing::TempFolder;

TEST(ReplaceFiles, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    dir.write("a.txt", "a much longer old content\r\n");
    const auto failures =
        replaceEachFile({{dir.path() / "a.txt", "new"}, {dir.path() / "b.txt", "b"}});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(dir.read("a.txt"), "new");
    EXPECT_EQ(dir.read("b.txt"), "b");
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFiles, AFolderInTheWayFailsWithItsNameAndKeepsTheOtherFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "Kolom.out");
    dir.write("default.txt", "old");
    const std::vector<FileContent> files = {{dir.path() / "Kolom.out", "report"},
                                            {dir.path() / "default.txt", "new"}};

    const auto each = replaceEachFile(files);
    ASSERT_EQ(each.size(), 1u);
    EXPECT_EQ(each[0].fileName, "Kolom.out");
    EXPECT_FALSE(each[0].reason.empty());
    EXPECT_NE(each[0].message().find("\"Kolom.out\""), std::string::npos);
    EXPECT_EQ(dir.read("default.txt"), "new");
    EXPECT_EQ(dir.entryCount(), 2u);

    dir.write("default.txt", "old");
    const auto together = replaceAllOrNothing(files);
    ASSERT_EQ(together.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Kolom.out"));
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFiles, AllOrNothingWritesNothingWhenTheFolderIsMissing) {
    TempFolder dir;
    const auto missing = dir.path() / "nowhere";
    const auto failures =
        replaceAllOrNothing({{missing / "Kolom.out", "r"}, {missing / "default.txt", "d"}});
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ReplaceFiles, ReadOnlyFilesAndFoldersAreKept) {
    if (!testing::permissionsAreEnforced())
        GTEST_SKIP() << "running as root";
    TempFolder dir;
    dir.write("default.txt", "old");
    ::chmod((dir.path() / "default.txt").c_str(), 0444);
    auto failures = replaceEachFile({{dir.path() / "default.txt", "new"}});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");

    ::chmod((dir.path() / "default.txt").c_str(), 0644);
    ::chmod(dir.path().c_str(), 0555);
    failures = replaceEachFile({{dir.path() / "default.txt", "new"}});
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(dir.read("default.txt"), "old");
}

TEST(ReadWholeFile, MissingFileIsNotAFailure) {
    TempFolder dir;
    const ReadResult none = readWholeFile(dir.path() / "default.txt");
    EXPECT_FALSE(none.exists);
    EXPECT_FALSE(none.failure);
    dir.write("default.txt", std::string("a\0b", 3));
    const ReadResult some = readWholeFile(dir.path() / "default.txt");
    EXPECT_TRUE(some.exists);
    EXPECT_EQ(some.bytes, std::string("a\0b", 3));
}

} // namespace
} // namespace kolom
