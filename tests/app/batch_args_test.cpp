/*
 * Checks how parseBatchArguments turns the words of a command line into a request or an error
 * text. The first test reads back the fields of accepted requests; the second runs a table of
 * wrong command lines and looks for a telling part of the message. A set request counts as
 * acceptance, an empty one as refusal.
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

    const ParsedArguments none = parseBatchArguments({});
    ASSERT_TRUE(none.request);
    EXPECT_FALSE(none.request->loads || none.request->diagram || none.request->pdf);
    EXPECT_EQ(none.request->scale, 1);
    // Upper case is accepted in the extension, and 4 is one of the scales a PNG may have.
    const ParsedArguments png = parseBatchArguments({"--diagram", "D.PNG", "--scale=4"});
    ASSERT_TRUE(png.request) << png.error;
    EXPECT_EQ(png.request->scale, 4);
    EXPECT_FALSE(png.request->annotated);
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
    // "dir.svg/a" has its dot in the folder's name, so the file itself has no extension. A scale
    // needs a PNG, so 2 is refused for an SVG although it is a valid scale.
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
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parseBatchArguments(c.args);
        EXPECT_FALSE(p.request) << c.mentions;
        // The message is printed on a mismatch, which shows what the parser objected to instead.
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
    }
}

} // namespace
} // namespace kolom
