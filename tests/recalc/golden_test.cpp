// Whole outputs of several columns under every rule set, against stored copies:
// the report, the input file, every drawing and the grid call by call, and the
// load check to the last bit. Set KOLOM_WRITE_GOLDEN=1 to write the copies anew
// (and look at the difference before committing it).

#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "draw/tabulasi.h"
#include "engine/capacity.h"
#include "engine/hitung.h"
#include "fixtures.h"
#include "recording_grid.h"
#include "report/kolom_out.h"
#include "storage/default_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kolom {
namespace {

// Without a format argument, to_chars writes the shortest text that reads back as the same double,
// so a change in the last bit changes the text. A double needs at most 24 characters in this form,
// as in -2.2250738585072014e-308, so 40 are enough. The buffer is not null-terminated, which is
// why the string ends at r.ptr.
std::string num(double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string rgb(Rgb c) {
    return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b);
}

// An empty value still takes up one word, so every load row keeps the same number of words and
// compareNumbers stays in step with the stored copy. A lone "-" does not parse as a number and is
// therefore compared as text.
std::string opt(std::optional<double> v) {
    return v ? num(*v) : std::string("-");
}

// Every call of a drawing as one line of text, numbers to the shortest exact form.
class TextSurface final : public DrawingSurface {
public:
    explicit TextSurface(std::string name) : name_(std::move(name)) {}
    std::string text;

    void SetUserScale(double x1, double y1, double x2, double y2) override {
        line("scale", {x1, y1, x2, y2});
    }
    void ClearSurface() override { line("clear", {}); }
    // The colour is written only when one is given, so a segment drawn in the surface's current
    // ink and one given the same colour explicitly produce different lines.
    void DrawSegment(double x1, double y1, double x2, double y2,
                     std::optional<Rgb> colour) override {
        line("segment", {x1, y1, x2, y2}, colour);
    }
    void DrawSegmentTo(double x2, double y2, std::optional<Rgb> colour) override {
        line("segmentTo", {x2, y2}, colour);
    }
    void DrawRect(double x1, double y1, double x2, double y2, std::optional<Rgb> colour) override {
        line("rect", {x1, y1, x2, y2}, colour);
    }
    void DrawCircleAt(double x, double y, double r, Rgb colour) override {
        line("circle", {x, y, r}, colour);
    }
    void MoveTo(double x, double y) override { line("move", {x, y}); }
    // Builds its line without line(), because the items mix numbers and texts in a significant
    // order. The # and the quotes keep the number 5 (#5) apart from the text "5".
    void PrintItems(const std::vector<PrintItem>& items) override {
        std::string s = name_ + " print";
        for (const PrintItem& i : items)
            s += i.isNumber ? " #" + num(i.number) : " \"" + i.text + "\"";
        text += s + "\n";
    }
    void setPenWidth(int pixels) override { line("penWidth", {double(pixels)}); }
    void setPenStyle(PenStyle style) override {
        line(style == PenStyle::Solid ? "solid" : "dotted", {});
    }
    Rgb inkColour() const override { return ink_; }
    // The colour has to be kept as well as logged: inkColour() returns it, so drawing code that
    // reads the ink and later puts it back gets the real value.
    void setInkColour(Rgb colour) override {
        ink_ = colour;
        line("ink", {}, colour);
    }
    void setFillColour(Rgb colour) override { line("fill", {}, colour); }
    void setFillMode(FillMode mode) override {
        line(mode == FillMode::Solid ? "fillSolid" : "fillTransparent", {});
    }
    void setShown(bool shown) override { line(shown ? "show" : "hide", {}); }
    // The helper takes numbers only, so the border flag is written as 1 or 0 after the four
    // measures.
    void setPlacement(const Placement& p) override {
        line("place", {p.left, p.top, p.width, p.height, p.border ? 1.0 : 0.0});
    }

private:
    // Puts the surface name first, then the operation, its numbers and the colour if there is one:
    // setPenWidth(2) on p1 gives "p1 penWidth 2". The name keeps the calls apart once the texts of
    // several surfaces are joined.
    void line(const char* op, std::vector<double> args, std::optional<Rgb> colour = {}) {
        std::string s = name_ + " " + op;
        for (double a : args)
            s += " " + num(a);
        if (colour)
            s += " " + rgb(*colour);
        text += s + "\n";
    }
    std::string name_;
    Rgb ink_ = BLACK;
};

// The name becomes the first part of the stored file names, so renaming a case means writing its
// copies anew.
struct Case {
    const char* name;
    DataKolom data;
};

// Columns whose balanced load is a compression under every rule set.
std::vector<Case> cases() {
    // The values are positional, in the order of DataKolom's members, so a member inserted among
    // them would shift these columns. The rule set is not given here; each test assigns aturan
    // before it calculates.
    DataKolom slender{300, 700, 45, 55, 19, 3, 6, 420, 35, 0.65, 0.8, 3, 1500, 250};
    DataKolom square{500, 500, 60, 60, 25, 5, 5, 420, 45, 0.7, 0.85, 1, 4000, 120};
    DataKolom strong{450, 450, 50, 50, 16, 3, 3, 500, 70, 0.65, 0.9, 0, 800, 60};
    DataKolom reportExample{400, 600, 60, 60, 19, 4, 4, 400, 30, 0.65, 0.80, 1, 0, 0};
    return {{"worked", testing::workedExample()},
            {"largest", testing::largestCase()},
            {"slender", slender},
            {"square", square},
            {"strong", strong},
            {"report", reportExample}};
}

// The result is part of the stored file names. With no default label, a compiler can warn when a
// rule set is added without a case, and the return after the switch still gives every path a
// value.
std::string setName(Aturan a) {
    switch (a) {
    case Aturan::SNI2847_2019:
        return "sni";
    case Aturan::ACI318_19:
        return "aci";
    case Aturan::Lama:
        break;
    }
    return "lama";
}

// Joins the logs surface by surface and not in order of time. Within one surface the order of
// calls counts, but a change in how Plot_Notasi alternates between n1 and n2 would not show.
std::string drawings(const HasilHitung& h) {
    const NumberStyle style = NumberStyle::reference();
    const SectionFigures figures{h.derived.nTul, h.derived.rho, h.data.dia};
    TextSurface p1("p1"), p2("p2");
    Plot_KurvaINT(p1, h);
    // The curve and the loads go to the same surface in this order, so p1's text also fixes that
    // the loads are drawn after the curve. The second load is the same for every case and has both
    // signs negative and the flag off.
    Plot_Beban(p1, h, {{h.data.Pu, h.data.Mu, true}, {-200, -50, false}});
    Plot_Penampang(p2, h.section, h.data, figures, style);
    TextSurface n1("n1"), n2("n2");
    Plot_Notasi(n1, n2, h.section, h.data, figures, style);
    RecordingGrid grid;
    Tabulasi(grid, h, style);
    std::string out = p1.text + p2.text + n1.text + n2.text;
    for (const std::string& entry : grid.log)
        out += "grid " + entry + "\n";
    return out;
}

// Writes one line of capacities, then one line per load: the load, a bar, five values that may be
// empty, and the verdict. compareNumbers reads this text word by word, so a new column needs newly
// stored copies.
std::string loadChecks(const HasilHitung& h) {
    const KurvaRencana kurva(h);
    std::string out = "cap " + num(kurva.phiPnMax()) + " " + num(kurva.phiMnMax()) + " " +
                      num(kurva.phiPnTarik()) + " " + num(kurva.cMax()) + "\n";
    const double P = kurva.phiPnMax();
    const double M = kurva.phiMnMax();
    // Most loads are fractions of the column's own capacities, so small and large columns are
    // probed at the same relative places. With P = 2000 and M = 400, {0.9 * P, -1.2 * M} is 1800
    // and -480. The list also covers the origin, an axial load above phiPnMax, pure bending, and
    // tension at half of phiPnTarik.
    const std::vector<std::pair<double, double>> loads = {{0, 0},
                                                          {h.data.Pu, h.data.Mu},
                                                          {0.5 * P, 0.3 * M},
                                                          {0.9 * P, -1.2 * M},
                                                          {0.1 * P, 1.5 * M},
                                                          {-0.2 * P, 0.2 * M},
                                                          {1.2 * P, 0},
                                                          {0, M},
                                                          {kurva.phiPnTarik() * 0.5, 0}};
    for (const auto& [Pu, Mu] : loads) {
        const CekBeban c = kurva.cek(Pu, Mu);
        out += num(Pu) + " " + num(Mu) + " | " + opt(c.phiPnC) + " " + opt(c.phiMnC) + " " +
               opt(c.dcRadial) + " " + opt(c.phiMnPu) + " " + opt(c.dcAksial) + " " +
               (c.aman ? "AMAN" : "TIDAK") + "\n";
    }
    return out;
}

// The load check is solved to 1e-9 relative, not to the last bit: its numbers are
// compared to that accuracy, its verdicts and empty cells exactly.
void compareNumbers(const std::string& file, const std::string& actual) {
    const std::filesystem::path path = std::filesystem::path(KOLOM_TEST_DATA) / "golden" / file;
    // Only the presence of the variable is tested, so even the value 0 turns writing on. In that
    // mode nothing is compared.
    if (std::getenv("KOLOM_WRITE_GOLDEN")) {
        // The golden folder is not created here. The calls to compare() for the same case come
        // first and create it, so this order must be kept in the test.
        testing::writeFile(path, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    // Extraction with >> splits at white space, so spacing and line breaks are not compared, only
    // the sequence of words.
    std::istringstream expected(testing::readFile(path)), got(actual);
    std::string e, a;
    int word = 0;
    while (expected >> e) {
        ++word;
        ASSERT_TRUE(got >> a) << file << ": ends before word " << word;
        double x = 0, y = 0;
        // A word counts as a number only if from_chars consumes it to the end. "AMAN", "cap", "|"
        // and "-" fail this and are compared as text, and so is a number that stands where the
        // other side has an empty cell.
        const bool ex =
            std::from_chars(e.data(), e.data() + e.size(), x).ptr == e.data() + e.size();
        const bool ax =
            std::from_chars(a.data(), a.data() + a.size(), y).ptr == a.data() + a.size();
        // The tolerance is relative above 1 and absolute below it: 2.5e-6 for a stored 2500, but
        // 1e-9 for a stored 0.002. A purely relative one would demand an exact match where the
        // stored value is 0.
        if (ex && ax)
            EXPECT_NEAR(y, x, 1e-9 * std::max(1.0, std::fabs(x))) << file << " word " << word;
        else
            EXPECT_EQ(a, e) << file << " word " << word;
    }
    // The loop ends with the stored words, so surplus words in the new output would go unnoticed
    // without this check.
    EXPECT_FALSE(got >> a) << file << ": longer than stored";
}

void compare(const std::string& file, const std::string& actual) {
    const std::filesystem::path path = std::filesystem::path(KOLOM_TEST_DATA) / "golden" / file;
    if (std::getenv("KOLOM_WRITE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        testing::writeFile(path, actual);
        return;
    }
    // A missing copy ends only this comparison. The caller carries on, so one run names every
    // missing file.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string expected = testing::readFile(path);
    if (expected == actual)
        return;
    // Finds the first differing byte. If one text is the beginning of the other, this is the
    // length of the shorter one, so the excerpts below stay within both strings.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // The excerpt starts up to 80 bytes before the difference and spans 200 bytes: a difference at
    // byte 500 shows bytes 420 to 619. Near the start of the file it begins at 0, because the
    // unsigned subtraction would wrap.
    const std::size_t from = at > 80 ? at - 80 : 0;
    ADD_FAILURE() << file << " differs at byte " << at << "\nexpected: …"
                  << expected.substr(from, 200) << "\nactual:   …" << actual.substr(from, 200);
}

TEST(Golden, EveryOutputOfEveryCaseUnderEveryRuleSetIsUnchanged) {
    for (const Case& c : cases()) {
        for (Aturan a : ALL_ATURAN) {
            DataKolom d = c.data;
            d.aturan = a;
            const std::string stem = std::string(c.name) + "_" + setName(a);
            SCOPED_TRACE(stem);
            const HasilHitung h = Hitung(d);
            compare(stem + ".out", renderKolomOut(h, NumberStyle::reference()));
            compare(stem + ".default.txt", saveData(d));
            compare(stem + ".draw.txt", drawings(h));
            // The load check comes from an iterative solution, so it has its own comparison with a
            // tolerance; the three outputs above must match byte for byte.
            compareNumbers(stem + ".check.txt", loadChecks(h));
        }
    }
}

// The stored copies must not pin a balanced row whose load is a tension.
TEST(Golden, EveryCaseHasACompressiveBalancedResultant) {
    for (const Case& c : cases()) {
        for (Aturan a : ALL_ATURAN) {
            DataKolom d = c.data;
            d.aturan = a;
            const std::vector<Lapis> layers = LayerTul_Rodidize(d);
            // The balanced neutral axis depth comes from the last layer, which must therefore be
            // the deepest. For the report example, with fy 400 and its last layer at 540 mm, cb =
            // 600 / 1000 * 540 = 324 mm.
            const double cb = (600 / (600 + d.fy)) * layers.back().yLapis;
            EXPECT_GT(gayaDalam(cb, d, layers).Pn, 0) << c.name << " " << setName(a);
        }
    }
}

} // namespace
} // namespace kolom
