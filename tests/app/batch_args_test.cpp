/*
 * Checks how parseBatchArguments turns a list of argument strings into a request or a reason for
 * refusing them. An accepted list must yield a filled request, which the tests assert before
 * reading its fields; a refused one must leave the request empty and put a telling fragment in the
 * error. The accepting cases cover spelling, defaults and option order, the refusing ones run from
 * a table of argument lists, and the last test covers how a section of a table is addressed.
 */
#include "app/batch_args.h"

#include <gtest/gtest.h>

namespace kolom {
namespace {

TEST(BatchArguments, AcceptsEachOptionInBothForms) {
    const ParsedArguments p =
        parseBatchArguments({"--loads", "beban.csv", "--diagram=d.svg", "--pdf", "l.pdf"});
    ASSERT_TRUE(p.request) << p.error;
    EXPECT_EQ(p.request->loads, std::filesystem::path("beban.csv"));
    EXPECT_EQ(p.request->diagram, std::filesystem::path("d.svg"));
    EXPECT_EQ(p.request->pdf, std::filesystem::path("l.pdf"));
    EXPECT_FALSE(p.request->help);

    // No arguments at all is a valid request: the three file options stay unset and scale starts
    // at 1.
    const ParsedArguments none = parseBatchArguments({});
    ASSERT_TRUE(none.request);
    EXPECT_FALSE(none.request->loads || none.request->diagram || none.request->pdf);
    EXPECT_EQ(none.request->scale, 1);
    // The upper-case suffix must count as PNG, because --scale is refused for other diagram
    // formats.
    const ParsedArguments png = parseBatchArguments({"--diagram", "D.PNG", "--scale=4"});
    ASSERT_TRUE(png.request) << png.error;
    EXPECT_EQ(png.request->scale, 4);
    EXPECT_FALSE(png.request->annotated);
    // --annotated comes before the --diagram it depends on, so that dependence can only be judged
    // once the whole list has been read.
    const ParsedArguments annotated = parseBatchArguments({"--annotated", "--diagram", "d.svg"});
    ASSERT_TRUE(annotated.request) << annotated.error;
    EXPECT_TRUE(annotated.request->annotated);
    EXPECT_TRUE(parseBatchArguments({"--help"}).request->help);
    EXPECT_TRUE(parseBatchArguments({"--version"}).request->version);
}

TEST(BatchArguments, RefusesWrongUsageWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several rows break more than one rule, which fixes the message that wins: the repeated
    // --aturan row also lacks --loads, yet the repetition must be reported. "dir.svg/a" shows that
    // the format comes from the file name's own suffix, not from a folder that happens to end in
    // .svg.
    const Case cases[] = {
        {{"extra"}, "\"extra\""},
        {{"--loads"}, "--loads"},
        {{"--loads="}, "--loads"},
        {{"--loads", ""}, "--loads"},
        {{"--pdf", "a.pdf", "--pdf", "b.pdf"}, "lebih dari sekali"},
        {{"--diagramx=a.svg"}, "tidak dikenal"},
        {{"--diagram", "a.bmp"}, "\"a.bmp\" tidak dikenal"},
        {{"--diagram", "dir.svg/a"}, ".svg, .pdf atau .png"},
        {{"--pdf", "a.svg"}, ".pdf"},
        {{"--scale", "2"}, "--scale hanya"},
        {{"--diagram", "a.svg", "--scale=2"}, "--scale hanya"},
        {{"--diagram", "a.png", "--scale", "3"}, "1, 2 atau 4"},
        {{"--diagram", "a.png", "--scale"}, "1, 2 atau 4"},
        {{"--diagram", "a.png", "--scale=2", "--scale=4"}, "lebih dari sekali"},
        {{"--annotated"}, "--annotated hanya"},
        {{"--pdf", "a.pdf", "--annotated"}, "--annotated hanya"},
        {{"--penampang", "t.csv", "--aturan", "lama", "--loads", "L.csv"}, "BERKAS:NAMA"},
        {{"--penampang", ":K1", "--aturan", "lama", "--loads", "L.csv"}, "BERKAS:NAMA"},
        {{"--penampang", "t.csv:", "--aturan", "lama", "--loads", "L.csv"}, "BERKAS:NAMA"},
        {{"--penampang"}, "BERKAS:NAMA"},
        {{"--penampang=t.csv:A", "--penampang=t.csv:B", "--aturan=lama"}, "lebih dari sekali"},
        {{"--penampang", "t.csv:K1", "--aturan", "sni", "--loads", "L.csv"}, "bukan \"sni\""},
        {{"--penampang", "t.csv:K1", "--aturan", "lama", "--aturan", "lama"}, "lebih dari sekali"},
        {{"--penampang", "t.csv:K1", "--loads", "L.csv"}, "memerlukan --aturan"},
        {{"--aturan", "ACI318-19", "--loads", "L.csv"}, "hanya berlaku bersama --penampang"},
        {{"--penampang", "t.csv:K1", "--aturan", "lama"}, "memerlukan --loads"},
        {{"--penampang", "t.csv:K1", "--aturan", "lama", "--rancang"},
         "--rancang bersama --penampang memerlukan --loads"},
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parseBatchArguments(c.args);
        EXPECT_FALSE(p.request) << c.mentions;
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    }
}

TEST(BatchArguments, ASectionOfATableIsNamedAfterTheLastColon) {
    struct Case {
        std::vector<std::string> args;
        const char* path;
        const char* nama;
        Aturan aturan;
    };
    // Splitting at the last colon keeps a drive letter in the path: "C:/tabel/p.csv:K 1" gives
    // "C:/tabel/p.csv" and "K 1", and "a:b:c" gives "a:b" and "c". A name may therefore hold a
    // space but no colon.
    const Case cases[] = {
        {{"--penampang", "penampang.csv:K1", "--aturan", "SNI2847-2019", "--loads", "L.csv"},
         "penampang.csv",
         "K1",
         Aturan::SNI2847_2019},
        {{"--penampang=C:/tabel/p.csv:K 1", "--aturan=ACI318-19", "--diagram", "d.svg"},
         "C:/tabel/p.csv",
         "K 1",
         Aturan::ACI318_19},
        {{"--aturan", "lama", "--pdf", "r.pdf", "--penampang", "a:b:c"}, "a:b", "c", Aturan::Lama},
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parseBatchArguments(c.args);
        ASSERT_TRUE(p.request) << p.error;
        EXPECT_EQ(p.request->penampang, std::filesystem::path(c.path));
        EXPECT_EQ(p.request->namaPenampang, c.nama);
        EXPECT_EQ(p.request->aturan, c.aturan);
    }
}

} // namespace
} // namespace kolom
