/*
 * Paints the printed report of one column calculation onto a paged Qt device, or into PDF bytes
 * held in memory. The number of pages in each part is worked out before anything is drawn, because
 * the footer states the total; a single loop then walks the page numbers and hands each one to the
 * painter of its part. The parts follow in a fixed order: diagram page, load checks, biaxial,
 * design, slenderness, and last the text of "Kolom.out". Every sheet gets a new drawing object
 * that sets the painter to millimetres, while the fonts are shared by the whole run. The painters
 * trust the page counts, so the sums and the loop must change together.
 */
#include "ui/report_pages.h"

#include "ui/report_biaxial.h"
#include "ui/report_writer.h"

#include "engine/cek.h"
#include "engine/refusal.h"
#include "report/kolom_out.h"
#include "ui/painter_surface.h"
#include "ui/picture.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace kolom {

namespace {

// The rule is drawn at 7 mm, so 2 mm stay free before the content starts.
constexpr double HEADER_HEIGHT = 9;  // mm, header band with its rule
constexpr double FOOTER_HEIGHT = 7;  // mm, page number band
constexpr double TEXT_LINE = 3.9;    // mm, one line of "Kolom.out"
constexpr double TEXT_POINTS = 8.5;  // the monospaced font of "Kolom.out"
// This is an upper limit for the curve tables: they shrink their rows when there are many points,
// and never grow beyond it.
constexpr double TABLE_ROW = 4.4;    // mm, a table row at full size
constexpr double TABLE_POINTS = 8.0; // the table font at full size
// Shrinks in the same proportion as the row height, so text keeps fitting its row: a row of 3.3 mm
// gives 7 · 3.3 / 4.4 = 5.25 points.
constexpr double CURVE_POINTS = 7.0; // the curve tables' font at full size
// Below this row height (mm) the two curve tables become one of both curves.
constexpr double MIN_SPLIT_ROW = 3.2;
const QColor WARNA_BARIS_TIDAK_AMAN(255, 222, 222);

// Windows-1252 bytes as text: Latin-1 except the typographic characters of 0x80..0x9F.
QString fromCp1252(const std::string& bytes) {
    // Indexed by the byte minus 0x80. The replacement character 0xFFFD stands where the code page
    // assigns nothing, which keeps the table free of gaps.
    static constexpr std::array<char16_t, 32> HIGH = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // The loop variable must be unsigned: where plain char is signed, bytes from 0x80 up would be
    // negative and miss the range test. Each byte gives exactly one QChar, so the reserved length
    // is enough.
    for (unsigned char c : bytes)
        text += (c >= 0x80 && c < 0xA0) ? QChar(HIGH[c - 0x80]) : QChar(c);
    return text;
}

// A font together with its metrics on the painter's device. The metrics are in text units, not
// millimetres.
struct Fonts {
    QFont font;
    QFontMetricsF metrics;
};
// What tells cached fonts apart. The device is not part of the key, so one cache must serve one
// device only.
struct FontKey {
    double points;
    bool bold, mono;
};
// A report of many pages sets the same few fonts again and again; each is made once.
using FontCache = std::vector<std::pair<FontKey, std::unique_ptr<Fonts>>>;

// Draws in millimetres from the top-left corner of the printable area.
class Page {
public:
    // The transform is reset first because the painter lives on from page to page; without that,
    // the scale would multiply with that of the previous page. Each direction uses its own
    // resolution, so a millimetre is right even where the two differ.
    Page(QPainter& p, QPagedPaintDevice& device, FontCache& fonts)
        : p_(p), dpi_(device.logicalDpiY()), fonts_(fonts) {
        const QRectF r = device.pageLayout().paintRect(QPageLayout::Millimeter);
        size_ = r.size();
        p_.resetTransform();
        p_.scale(device.logicalDpiX() / 25.4, dpi_ / 25.4);
    }
    QSizeF size() const { return size_; }
    QPainter& painter() { return p_; }

    // A font of `points` as it reads on paper in text units (see text()).
    QFont font(double points, bool bold = false, bool mono = false) const {
        // The family comes from the system or the application, so column widths must not rest on a
        // particular typeface.
        QFont f =
            mono ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QGuiApplication::font();
        if (mono) {
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
        }
        // Qt turns points into units by dpi / 72, so dividing by dpi here cancels the resolution.
        // With 100 units per mm, 9 points become 9 · 25.4 · 100 / 72 = 317.5 units, or about 3.2
        // mm on paper.
        f.setPointSizeF(points * 25.4 * TEXT_UNITS_PER_MM / dpi_);
        f.setBold(bold);
        return f;
    }
    // Text is laid out in hundredths of a millimetre: font sizes are rounded to whole
    // units of the painter, and a millimetre is too coarse a unit for that. A text wider
    // than its box is shortened with "…", and line breaks show as spaces, so that nothing
    // runs into the next cell; the lines of "Kolom.out" (`mono`) are set as they are.
    void text(const QRectF& r, const QString& s, double points, int flags = Qt::AlignLeft,
              bool bold = false, bool mono = false) {
        // The returned reference stays valid for the whole call, even if the cache grows later.
        const Fonts& f = fonts(points, bold, mono);
        // The metrics count in text units, so the box has to be converted before the two can be
        // compared.
        const double width = r.width() * TEXT_UNITS_PER_MM;
        QString shown = s;
        if (!mono) {
            for (QChar& c : shown)
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
                    c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                    c = QLatin1Char(' ');
        }
        // Measured after the line breaks are replaced, since that is the string that gets drawn.
        // The shortened text is measured again because right and centred placement need its true
        // width.
        double advance = f.metrics.horizontalAdvance(shown);
        if (!mono && advance > width) {
            shown = f.metrics.elidedText(shown, Qt::ElideRight, width);
            advance = f.metrics.horizontalAdvance(shown);
        }
        // Placed by hand from the metrics already at hand: a laid-out box per cell makes a
        // report of many loads take minutes.
        double x = 0;
        // Only the horizontal flags are read; anything else is set from the left edge. Vertically,
        // text is centred in its box in all cases.
        if (flags & Qt::AlignRight)
            x = width - advance;
        else if (flags & Qt::AlignHCenter)
            x = (width - advance) / 2;
        // drawText places the baseline, not the top: half the leftover height centres the line,
        // and the ascent leads from its top down to the baseline.
        const double baseline =
            (r.height() * TEXT_UNITS_PER_MM - f.metrics.height()) / 2 + f.metrics.ascent();
        // Kept so that it can be put back below; the callers go on drawing in millimetres.
        const QTransform page = p_.worldTransform();
        // Qt applies the left factor first: text units become millimetres, then move to the corner
        // of the box, then pass through the page's scale. In another order the offset of the box
        // would be scaled down as well.
        p_.setWorldTransform(QTransform::fromScale(1 / TEXT_UNITS_PER_MM, 1 / TEXT_UNITS_PER_MM) *
                             QTransform::fromTranslate(r.x(), r.y()) * page);
        // The painter itself is asked for its current font and pen, because pictures, rules and
        // tables change them in between; a remembered value could be stale.
        if (p_.font() != f.font)
            p_.setFont(f.font);
        if (p_.pen() != QPen(Qt::black))
            p_.setPen(Qt::black);
        p_.drawText(QPointF(x, baseline), shown);
        p_.setWorldTransform(page);
    }
    // The width of a text in millimetres.
    double width(const QString& s, double points, bool bold = false) {
        // Measures the text as given, without the shortening or the replaced line breaks of
        // text().
        return fonts(points, bold, false).metrics.horizontalAdvance(s) / TEXT_UNITS_PER_MM;
    }
    // Leaves its pen set on the painter. Whatever draws lines here therefore sets a pen of its own
    // first.
    void rule(double y, double width = 0.25) {
        p_.setPen(QPen(Qt::black, width));
        p_.drawLine(QPointF(0, y), QPointF(size_.width(), y));
    }

private:
    const Fonts& fonts(double points, bool bold, bool mono) {
        // A linear search is enough for a handful of fonts. The sizes are compared exactly, so a
        // size must be computed in the same way each time to find its entry again.
        for (const auto& [key, value] : fonts_)
            if (key.points == points && key.bold == bold && key.mono == mono)
                return *value;
        QFont f = font(points, bold, mono);
        // The entries sit behind unique_ptr so that references handed out earlier survive when the
        // vector grows and moves its elements.
        fonts_.push_back({FontKey{points, bold, mono},
                          std::make_unique<Fonts>(Fonts{f, QFontMetricsF(f, p_.device())})});
        return *fonts_.back().second;
    }
    QPainter& p_;
    double dpi_;
    QSizeF size_;
    // Owned by paintReport and outlives each Page, which is what lets later pages reuse the fonts.
    FontCache& fonts_;
};

// The column and the rule set on the left, the date on the right, without touching.
void headerAndFooter(Page& page, const QString& title, const QString& date, int number, int count) {
    // The date gets the width it needs plus 1 mm, but at most a third of the page; a longer one is
    // shortened. The title has the rest less a gap of 3 mm.
    const double w = page.size().width();
    const double dateWidth = std::min(w / 3, page.width(date, 9) + 1);
    page.text(QRectF(0, 0, w - dateWidth - 3, 6), title, 9, Qt::AlignLeft, true);
    page.text(QRectF(w - dateWidth, 0, dateWidth, 6), date, 9, Qt::AlignRight);
    page.rule(7);
    // The number's band is 5 mm high and ends at the lower edge, inside the 7 mm that the other
    // parts keep free.
    const double h = page.size().height();
    page.text(QRectF(0, h - 5, w, 5), QStringLiteral("Halaman %1 dari %2").arg(number).arg(count),
              8, Qt::AlignHCenter);
}

// The width is that of the whole cell; table() takes 1 mm off each side for padding, so the text
// has 2 mm less.
struct Column {
    QString heading;
    double width; // mm
    int align;
};

// A ruled table with a heading row; returns the height it took.
// Rows marked in `tidakAman` are shaded and set bold.
double table(Page& page, QPointF at, const std::vector<Column>& columns,
             const std::vector<QStringList>& rows, double rowHeight, double points,
             const std::vector<bool>* tidakAman = nullptr) {
    // Draws in layers: fills first, then texts, then lines, since a later fill would cover what
    // lies beneath it. The sum of the column widths is the table's width; nothing here checks it
    // against the page.
    QPainter& p = page.painter();
    double width = 0;
    for (const Column& c : columns)
        width += c.width;
    const double height = rowHeight * static_cast<double>(rows.size() + 1);
    p.fillRect(QRectF(at, QSizeF(width, rowHeight)), QColor(230, 230, 230));
    // A missing list, or one shorter than the rows, counts as not marked, so callers without
    // verdicts can leave it out.
    auto unsafe = [&](std::size_t r) {
        return tidakAman && r < tidakAman->size() && (*tidakAman)[r];
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (unsafe(r))
            p.fillRect(
                QRectF(at.x(), at.y() + rowHeight * static_cast<double>(r + 1), width, rowHeight),
                WARNA_BARIS_TIDAK_AMAN);
    double x = at.x();
    for (const Column& c : columns) {
        page.text(QRectF(x + 1, at.y(), c.width - 2, rowHeight), c.heading, points, c.align, true);
        x += c.width;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = at.y() + rowHeight * static_cast<double>(r + 1);
        x = at.x();
        // Cells are matched to columns by position. A row that is too short leaves its last cells
        // blank, and surplus cells are dropped.
        for (std::size_t c = 0; c < columns.size() && c < static_cast<std::size_t>(rows[r].size());
             ++c) {
            page.text(QRectF(x + 1, y, columns[c].width - 2, rowHeight),
                      rows[r][static_cast<qsizetype>(c)], points, columns[c].align, unsafe(r));
            x += columns[c].width;
        }
    }
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at, QSizeF(width, height)));
    p.drawLine(QPointF(at.x(), at.y() + rowHeight), QPointF(at.x() + width, at.y() + rowHeight));
    p.setPen(QPen(QColor(170, 170, 170), 0.1));
    // Starts at 2 because the line under the heading is already drawn in black, and the lower edge
    // belongs to the frame. With no rows or one row there is nothing to draw.
    for (std::size_t r = 2; r <= rows.size(); ++r) {
        const double y = at.y() + rowHeight * static_cast<double>(r);
        p.drawLine(QPointF(at.x(), y), QPointF(at.x() + width, y));
    }
    return height;
}

// The result is used as the height taken on the page; firstPage sets its notes below it.
double picture(Page& page, const Picture& pic, QPointF at, double width) {
    return framedPicture(page.painter(), pic, at, width);
}

QString inputText(const DataKolom& d, Field f, const NumberStyle& style) {
    return qs(GeneralNumber(field(d, f), style));
}

// The fields that lay out the form's rectangle, which another section does not read.
bool isRectangleField(Field f) {
    return f == Field::b || f == Field::h || f == Field::cx || f == Field::cy || f == Field::dia ||
           f == Field::nx || f == Field::ny;
}

// The rows that describe a circle or a polygon in place of the rectangle's fields.
std::vector<QStringList> sectionRows(const Section& s, const NumberStyle& style) {
    const auto number = [&](double v) { return qs(GeneralNumber(v, style)); };
    // The areas come from the section itself, not from the form's fields, so they hold for any
    // outline.
    const SifatPenampang p = sifatPenampang(s);
    std::vector<QStringList> rows;
    if (s.bentuk == Bentuk::Bulat) {
        rows.push_back({QStringLiteral("D"), QStringLiteral("Diameter penampang"), number(s.D),
                        QStringLiteral("mm")});
        // The first bar speaks for all of them, which suits bars on one ring around the origin.
        // With D = 400 and a bar at (140, 0) the row shows 200 − 140 = 60 mm. Without bars there
        // is no front(), so the row is left out.
        if (!s.bars.empty()) {
            const Tulangan& t = s.bars.front();
            rows.push_back({QStringLiteral("Selimut"), QStringLiteral("Muka ke pusat tulangan"),
                            number(s.D / 2 - std::hypot(t.x, t.y)), QStringLiteral("mm")});
        }
    } else {
        rows.push_back({QStringLiteral("b"), QStringLiteral("Lebar (arah x)"), number(s.b),
                        QStringLiteral("mm")});
        rows.push_back({QStringLiteral("h"), QStringLiteral("Tinggi (arah y)"), number(s.h),
                        QStringLiteral("mm")});
        rows.push_back({QStringLiteral("Titik"), QStringLiteral("Titik sudut poligon"),
                        number(static_cast<double>(s.outline.size())), QString()});
    }
    const auto area = [&](double v) { return qs(FrmAngka(v, 0, 0, style)); };
    rows.push_back({QStringLiteral("Ag"), QStringLiteral("Luas penampang"), area(p.Ag),
                    QStringLiteral("mm\u00B2")});
    rows.push_back({QStringLiteral("n"), QStringLiteral("Jumlah tulangan"),
                    number(static_cast<double>(s.bars.size())), QStringLiteral("batang")});
    rows.push_back({QStringLiteral("Ast"), QStringLiteral("Luas tulangan"), area(p.Ast),
                    QStringLiteral("mm\u00B2")});
    // Every kind of tie other than the spiral is printed as "ikat"; a further kind would need a
    // case of its own.
    rows.push_back(
        {QStringLiteral("Sengkang"), QStringLiteral("Tulangan transversal"),
         s.sengkang == Sengkang::Spiral ? QStringLiteral("spiral") : QStringLiteral("ikat"),
         QString()});
    return rows;
}

// An input as engineers name it, with its unit.
struct InputName {
    Field field;
    const char* symbol;
    const char* meaning;
    const char* unit;
};

// The rows are printed in this order.
constexpr InputName INPUT_NAMES[] = {
    {Field::b, "b", "Lebar penampang", "mm"},
    {Field::h, "h", "Tinggi penampang", "mm"},
    {Field::cx, "cx", "Beton penutup arah x", "mm"},
    {Field::cy, "cy", "Beton penutup arah y", "mm"},
    {Field::dia, "D", "Diameter tulangan", "mm"},
    {Field::nx, "nx", "Tulangan per sisi arah x", "batang"},
    {Field::ny, "ny", "Lapis tulangan arah y", "lapis"},
    {Field::fy, "fy", "Kuat leleh baja", "MPa"},
    {Field::fc, "f\u2032c", "Kuat tekan beton", "MPa"},
    {Field::phiKolom, "\u03C6 kolom", "Faktor reduksi kolom (tekan)", ""},
    {Field::phiBalok, "\u03C6 balok", "Faktor reduksi balok (lentur)", ""},
    {Field::nTambahan, "Titik tambahan", "Titik tambahan per zona", "titik"},
    {Field::Pu, "Pu", "Beban aksial luar", "kN"},
    {Field::Mu, "Mu", "Momen luar", "kN\u00B7m"},
};
// A new field stops the build here until it has a row. Only the number of rows is compared, so
// each field still has to be listed exactly once.
static_assert(std::size(INPUT_NAMES) == FIELD_COUNT);

// The note of a curve point in words; the marks of the report file stand for zones.
QString pointNote(const std::string& label) {
    if (label == "--")
        return QStringLiteral("Zona tekan");
    if (label == "++")
        return QStringLiteral("Zona tarik");
    if (label == "Full tarik")
        return QStringLiteral("Tarik penuh");
    return qs(label);
}

// An empty ratio means that none could be given; it is printed in words so that it cannot be
// mistaken for zero.
QString ratioText(const std::optional<double>& v, const NumberStyle& style) {
    return v ? qs(FrmAngka(*v, 0, 4, style)) : QStringLiteral("di luar");
}

QString verdict(bool aman) {
    return aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN");
}

// What sorts the loads by danger: a load outside without a radial ratio is worst.
double radialKey(const CekBeban& c) {
    return c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
}

// "n dari N beban tidak aman" and the worst load; empty without listed loads.
QStringList loadSummary(const std::vector<CheckedLoad>& loads, const NumberStyle& style) {
    if (loads.empty())
        return {};
    std::size_t unsafe = 0;
    std::size_t worst = 0;
    // The strict comparison keeps the first of equally bad loads. For the ratios 0.8, none, 1.2,
    // none, the second load is named. The count goes by the verdict of each check, not by the
    // ratio.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        unsafe += loads[i].check.aman ? 0 : 1;
        if (radialKey(loads[i].check) > radialKey(loads[worst].check))
            worst = i;
    }
    const CekBeban& w = loads[worst].check;
    // The name and the ratio are filled in by one arg() call: a load's name may itself contain
    // "%2", which a second call would replace.
    return {QStringLiteral("%1 dari %2 beban tidak aman").arg(unsafe).arg(loads.size()),
            QStringLiteral("Terburuk: \u201C%1\u201D, D/C radial %2")
                .arg(qs(loads[worst].nama), ratioText(w.dcRadial, style))};
}

// Lays the page out from top to bottom with `y` as the running edge: title, inputs beside the
// section, then the diagram beside the curve tables. Only the curve tables adapt to the height
// left; the blocks above them take what they need.
void firstPage(Page& page, const HasilHitung& h, const NumberStyle& style, const QDate& date,
               const std::vector<CheckedLoad>& loads, const std::vector<TandaBeban>& marks,
               const std::vector<GarisPembesaran>& joins, const DaftarBiaksial* biaksial) {
    const double w = page.size().width();
    const double bottom = page.size().height() - FOOTER_HEIGHT;
    double y = HEADER_HEIGHT + 1;
    const Bentuk bentuk = h.section.bentuk;
    page.text(QRectF(0, y, w, 7),
              bentuk == Bentuk::Persegi ? QStringLiteral("Diagram Interaksi Kolom Persegi")
              : bentuk == Bentuk::Bulat ? QStringLiteral("Diagram Interaksi Kolom Bulat")
                                        : QStringLiteral("Diagram Interaksi Kolom Poligon"),
              13, Qt::AlignLeft, true);
    y += 9;

    // The inputs on the left, the section with its notation on the right.
    std::vector<QStringList> inputs =
        bentuk == Bentuk::Persegi ? std::vector<QStringList>{} : sectionRows(h.section, style);
    // For a section that is not rectangular, the rows of sectionRows() already stand at the top
    // and the remaining fields follow them.
    for (const InputName& n : INPUT_NAMES)
        if (bentuk == Bentuk::Persegi || !isRectangleField(n.field))
            inputs.push_back({QString::fromUtf8(n.symbol), QString::fromUtf8(n.meaning),
                              inputText(h.data, n.field, style), QString::fromUtf8(n.unit)});
    inputs.push_back({QStringLiteral("Aturan"), QStringLiteral("Aturan perhitungan"),
                      qs(std::string(aturanName(h.data.aturan))), QString()});
    const std::vector<Column> inputColumns = {{QStringLiteral("Besaran"), 26, Qt::AlignLeft},
                                              {QStringLiteral("Keterangan"), 44, Qt::AlignLeft},
                                              {QStringLiteral("Nilai"), 23, Qt::AlignRight},
                                              {QStringLiteral("Satuan"), 15, Qt::AlignLeft}};
    double inputsWidth = 0;
    for (const Column& c : inputColumns)
        inputsWidth += c.width;
    const double inputsHeight =
        table(page, QPointF(0, y), inputColumns, inputs, TABLE_ROW, TABLE_POINTS);
    // The drawing takes what the inputs leave free, but is made no wider than the table is high.
    // For a rectangle on A4 the table has 16 rows, 70.4 mm in all, and the space is 180 − 108 − 5
    // = 67 mm, so 67 applies.
    const double sectionWidth = std::min(w - inputsWidth - 5, inputsHeight);
    picture(page, notationPicture(h, style, 300), QPointF(w - sectionWidth, y), sectionWidth);
    // The drawing counts as square here, its width standing for its height. The 6 mm also hold the
    // headings of the curve tables, which are set above `y`.
    y += std::max(inputsHeight, sectionWidth) + 6;

    // The annotated diagram on the left, the two curve tables on the right.
    const double diagramWidth = 96;
    const double diagramHeight =
        picture(page, annotatedDiagramPicture(h, style, date, marks, joins, biaksial),
                QPointF(0, y), diagramWidth);

    const double tablesLeft = diagramWidth + 5;
    const double tablesWidth = w - tablesLeft;
    // Both curves are read up to this count, so each must hold at least that many points.
    const int n = h.nTitik;
    // Room besides the rows: the second heading with its gaps takes 9 mm, and the rest is a
    // reserve at the bottom.
    const double titles = 2 * 5.0 + 4;
    // Two tables of n points and a heading row each share the height. If 142 mm are left, 18
    // points give 128 / 38 = 3.37 mm, while 20 points give 128 / 42 = 3.05 mm, which is too low
    // for two tables.
    const double rowHeight = std::min(TABLE_ROW, (bottom - y - titles) / (2.0 * (n + 1)));
    const double points = CURVE_POINTS * rowHeight / TABLE_ROW;
    std::vector<QStringList> nominal, reduced;
    // Each curve's cells are made once and serve both layouts below. Point i stands in row i of
    // both lists, which the combined table relies on.
    for (int i = 0; i < n; ++i) {
        const QString row = QString::number(i + 1);
        nominal.push_back({row, qs(FrmAngka(h.Kurva[i].Pn, 0, 1, style)),
                           qs(FrmAngka(h.Kurva[i].Mn, 0, 1, style)), pointNote(h.Kurva[i].label)});
        reduced.push_back({row, qs(FrmAngka(h.KurvaR[i].phiPn, 0, 1, style)),
                           qs(FrmAngka(h.KurvaR[i].phiMn, 0, 1, style)),
                           qs(FrmAngka(h.KurvaR[i].phi, 0, 2, style))});
    }
    const double numberWidth = 7, valueWidth = 20;
    // On A4 this leaves 79 − 7 − 40 = 32 mm for the notes, which hold words and need more room
    // than the numbers.
    const double lastWidth = tablesWidth - numberWidth - 2 * valueWidth;
    if (rowHeight >= MIN_SPLIT_ROW) {
        double ty = y;
        page.text(QRectF(tablesLeft, ty - 5, tablesWidth, 4.5),
                  QStringLiteral("Kurva interaksi tanpa reduksi"), 8, Qt::AlignLeft, true);
        // The next table starts 9 mm below this one; its heading begins 5 mm above it, so 4 mm
        // stay free between the two.
        ty += table(page, QPointF(tablesLeft, ty),
                    {{QStringLiteral("No"), numberWidth, Qt::AlignHCenter},
                     {QStringLiteral("Pn (kN)"), valueWidth, Qt::AlignRight},
                     {QStringLiteral("Mn (kN\u00B7m)"), valueWidth, Qt::AlignRight},
                     {QStringLiteral("Keterangan"), lastWidth, Qt::AlignLeft}},
                    nominal, rowHeight, points) +
              9;
        page.text(QRectF(tablesLeft, ty - 5, tablesWidth, 4.5),
                  QStringLiteral("Kurva interaksi dengan faktor reduksi"), 8, Qt::AlignLeft, true);
        table(page, QPointF(tablesLeft, ty),
              {{QStringLiteral("No"), numberWidth, Qt::AlignHCenter},
               {QStringLiteral("\u03C6Pn (kN)"), valueWidth, Qt::AlignRight},
               {QStringLiteral("\u03C6Mn (kN\u00B7m)"), valueWidth, Qt::AlignRight},
               {QStringLiteral("\u03C6"), lastWidth, Qt::AlignRight}},
              reduced, rowHeight, points);
    } else {
        // Many points: both curves side by side in one table, so that its rows stay legible.
        std::vector<QStringList> both;
        // Takes the number, Pn and Mn from the first list and everything but the repeated number
        // from the second: six cells for six columns. The point's note is dropped for lack of
        // room.
        for (int i = 0; i < n; ++i)
            both.push_back(nominal[static_cast<std::size_t>(i)].mid(0, 3) +
                           reduced[static_cast<std::size_t>(i)].mid(1));
        // The height is shared out anew, now for one table. With 142 mm and 20 points, 137 / 21 =
        // 6.5 mm is limited to 4.4 mm, full size again. The 5 mm held back are for the line of
        // units below.
        const double row = std::min(TABLE_ROW, (bottom - y - 5) / (n + 1.0));
        // Five equal columns of 14.4 mm on A4 are narrower than before, hence the font at nine
        // tenths and the units moved out of the headings.
        const double cell = (tablesWidth - numberWidth) / 5;
        page.text(QRectF(tablesLeft, y - 5, tablesWidth, 4.5),
                  QStringLiteral("Kurva nominal dan dengan reduksi"), 8, Qt::AlignLeft, true);
        table(page, QPointF(tablesLeft, y),
              {{QStringLiteral("No"), numberWidth, Qt::AlignHCenter},
               {QStringLiteral("Pn"), cell, Qt::AlignRight},
               {QStringLiteral("Mn"), cell, Qt::AlignRight},
               {QStringLiteral("\u03C6Pn"), cell, Qt::AlignRight},
               {QStringLiteral("\u03C6Mn"), cell, Qt::AlignRight},
               {QStringLiteral("\u03C6"), cell, Qt::AlignRight}},
              both, row, CURVE_POINTS * 0.9 * row / TABLE_ROW);
        page.text(QRectF(tablesLeft, y + row * (n + 1) + 0.5, tablesWidth, 4),
                  QStringLiteral("Gaya dalam kN, momen dalam kN\u00B7m."), 6.5);
    }

    // Under the diagram: the external load with its verdict, and how the listed loads stand.
    double noteY = y + diagramHeight + 2;
    page.text(QRectF(0, noteY, diagramWidth, 4.5),
              QStringLiteral("Beban luar: Pu = %1 kN, Mu = %2 kN\u00B7m")
                  .arg(inputText(h.data, Field::Pu, style), inputText(h.data, Field::Mu, style)),
              8);
    noteY += 4.5;
    // The load from the form is checked here separately, as it need not be among the listed loads.
    try {
        // As the load list checks a load without Muy, on any section.
        const CekBeban c = ringkasan(Pemeriksa(h).periksa(Load{"", h.data.Pu, h.data.Mu, 0}));
        page.text(
            QRectF(0, noteY, diagramWidth, 4.5),
            QStringLiteral("D/C radial %1 \u00B7 D/C aksial %2 \u2014 %3")
                .arg(ratioText(c.dcRadial, style), ratioText(c.dcAksial, style), verdict(c.aman)),
            8, Qt::AlignLeft, !c.aman);
        // Advanced only after the line is drawn: if the check is refused, the summary moves up and
        // leaves no gap.
        noteY += 4.5;
    } catch (const Refusal&) {
        // A result holds finite loads only; nothing to say otherwise.
    }
    for (const QString& line : loadSummary(loads, style)) {
        page.text(QRectF(0, noteY, diagramWidth, 4.5), line, 8);
        noteY += 4.5;
    }
}

// The listed loads' checks, `count` rows from `first`, as a table below the page's header;
// every page of the table has its title and its column heads. The moments are named as
// checked: magnified ones Mc, the two of a biaxial load combined, each beside the input.
void loadPage(Page& page, const std::vector<CheckedLoad>& loads, std::size_t first,
              std::size_t count, const NumberStyle& style) {
    // Called once per load page with that page's first index. The caller picks `count` so that the
    // rows and their heading fit, as nothing is broken across pages here.
    const double w = page.size().width();
    double y = HEADER_HEIGHT + 1;
    page.text(QRectF(0, y, w, 5),
              first == 0 ? QStringLiteral("Pemeriksaan beban terhadap kurva rencana (%1 beban)")
                               .arg(loads.size())
                         : QStringLiteral("Pemeriksaan beban terhadap kurva rencana (lanjutan, "
                                          "beban %1 dst.)")
                               .arg(first + 1),
              9, Qt::AlignLeft, true);
    y += 7;
    // Looks at the whole list, not just this page's rows, so that the columns are the same on each
    // page of the table. A biaxial check with Muy = 0 does not call for the extra columns by
    // itself.
    const bool biaxial = std::any_of(loads.begin(), loads.end(), [](const CheckedLoad& l) {
        return l.biaksial && l.biaksial->Muy != 0;
    });
    const bool magnified = std::any_of(loads.begin(), loads.end(),
                                       [](const CheckedLoad& l) { return l.masukan.has_value(); });
    auto num = [&](double v) { return qs(FrmAngka(v, 0, 2, style)); };
    std::vector<QStringList> rows;
    std::vector<bool> unsafe;
    rows.reserve(count);
    // The second bound ends the last page, which is seldom full.
    for (std::size_t i = first; i < first + count && i < loads.size(); ++i) {
        const CheckedLoad& l = loads[i];
        const CekBeban& c = l.check;
        QStringList row = {QString::number(i + 1), qs(l.nama), num(c.Pu)};
        // The cells are pushed in the same sequence as the columns further down, under the same
        // conditions: nine cells for a biaxial list, eight for a magnified one, seven otherwise.
        // The table matches them by position, so both places must change together.
        if (biaxial) {
            // The moments before magnification come first, then those of the biaxial check, and
            // last the plain check with Muy = 0, so a mixed list still fills every cell.
            const double Mux = l.masukan ? l.masukan->Mux : l.biaksial ? l.biaksial->Mux : c.Mu;
            const double Muy = l.masukan ? l.masukan->Muy : l.biaksial ? l.biaksial->Muy : 0;
            row << num(Mux) << num(Muy);
        } else if (magnified) {
            // In a list where only some loads are magnified, a dash shows that this one has no
            // separate input and was checked as it stands.
            row << (l.masukan ? num(l.masukan->Mux) : QStringLiteral("\u2013"));
        }
        row << num(c.Mu) << ratioText(c.dcRadial, style) << ratioText(c.dcAksial, style)
            << verdict(c.aman);
        rows.push_back(row);
        unsafe.push_back(!c.aman);
    }
    const double n = 21;
    const double ratio = 20;
    // The name's width is set to 0 for now, so that the sum below counts just the fixed columns.
    std::vector<Column> columns = {{QStringLiteral("No"), biaxial ? 10.0 : 12.0, Qt::AlignRight},
                                   {QStringLiteral("Nama"), 0, Qt::AlignLeft},
                                   {QStringLiteral("Pu (kN)"), n, Qt::AlignRight}};
    if (biaxial) {
        columns.push_back({QStringLiteral("Mux (kN\u00B7m)"), n, Qt::AlignRight});
        columns.push_back({QStringLiteral("Muy (kN\u00B7m)"), n, Qt::AlignRight});
        columns.push_back(
            {magnified ? QStringLiteral("|Mc| (kN\u00B7m)") : QStringLiteral("|M| (kN\u00B7m)"), n,
             Qt::AlignRight});
    } else if (magnified) {
        columns.push_back({QStringLiteral("Mu (kN\u00B7m)"), n, Qt::AlignRight});
        columns.push_back({QStringLiteral("Mc (kN\u00B7m)"), n, Qt::AlignRight});
    } else {
        columns.push_back({QStringLiteral("Mu (kN\u00B7m)"), 22, Qt::AlignRight});
    }
    columns.push_back({QStringLiteral("D/C radial"), ratio, Qt::AlignRight});
    columns.push_back({QStringLiteral("D/C aksial"), ratio, Qt::AlignRight});
    columns.push_back({QStringLiteral("Status"), 24, Qt::AlignLeft});
    double used = 0;
    for (const Column& c : columns)
        used += c.width;
    // Index 1 is the name, which takes what is left. On A4 that is 180 − 158 = 22 mm for a biaxial
    // list and 180 − 119 = 61 mm for a plain one. The floor of 10 mm keeps the column from
    // vanishing on narrow paper, where the table then becomes wider than the page.
    columns[1].width = std::max(10.0, w - used);
    table(page, QPointF(0, y), columns, rows, TABLE_ROW, TABLE_POINTS, &unsafe);
    if (biaxial || magnified) {
        // One row more than the loads because of the heading; this is the height that the table
        // has just taken.
        const double below = y + TABLE_ROW * static_cast<double>(rows.size() + 1) + 1;
        page.text(QRectF(0, below, w, 4),
                  biaxial ? (magnified ? QStringLiteral("|Mc| = \u221A(Mcx\u00B2 + Mcy\u00B2): "
                                                        "momen gabungan yang diperbesar dan "
                                                        "diperiksa; Mux, Muy seperti diberikan.")
                                       : QStringLiteral("|M| = \u221A(Mux\u00B2 + Muy\u00B2): "
                                                        "momen gabungan yang diperiksa."))
                          : QStringLiteral("Mu seperti diberikan; Mc = \u03B4\u00B7M2 momen "
                                           "yang diperbesar dan diperiksa."),
                  7);
    }
}

} // namespace

// Reads like "Kolom 400 × 500 mm, 8 D22". All four values go into one arg() call.
QString columnTitle(const DataKolom& d, const Derived& derived, const NumberStyle& style) {
    return QStringLiteral("Kolom %1 \u00D7 %2 mm, %3 D%4")
        .arg(qs(GeneralNumber(d.b, style)), qs(GeneralNumber(d.h, style)),
             qs(GeneralNumber(derived.nTul, style)), qs(GeneralNumber(d.dia, style)));
}

// Rectangles keep the wording of the overload above; other shapes are described from the section,
// since the form's b, h and bar count need not apply to them.
QString columnTitle(const HasilHitung& hasil, const NumberStyle& style) {
    const Section& s = hasil.section;
    if (s.bentuk == Bentuk::Persegi)
        return columnTitle(hasil.data, hasil.derived, style);
    // False from the start when there are no bars, so front() is not reached below. If the
    // diameters differ, no single one is named and just the number of bars is given.
    bool oneSize = !s.bars.empty();
    for (const Tulangan& t : s.bars)
        oneSize = oneSize && t.dia == s.bars.front().dia;
    const QString count = qs(GeneralNumber(static_cast<double>(s.bars.size()), style));
    const QString bars =
        oneSize ? QStringLiteral("%1 D%2").arg(count, qs(GeneralNumber(s.bars.front().dia, style)))
                : QStringLiteral("%1 batang").arg(count);
    QString title =
        s.bentuk == Bentuk::Bulat
            ? QStringLiteral("Kolom bulat D %1 mm, %2").arg(qs(GeneralNumber(s.D, style)), bars)
            : QStringLiteral("Kolom poligon %1 \u00D7 %2 mm, %3")
                  .arg(qs(GeneralNumber(s.b, style)), qs(GeneralNumber(s.h, style)), bars);
    if (s.sengkang == Sengkang::Spiral)
        title += QStringLiteral(", spiral");
    return title;
}

// Leaves 180 × 267 mm for drawing. It has to be applied before painting starts, because
// paintReport takes the paper from the device as it finds it.
void setReportPageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

// Returns the number of pages painted, or 0 if the device cannot be painted on. `rancangan` and
// `kelangsingan` may be null, which leaves out their parts.
int paintReport(QPagedPaintDevice& device, const HasilHitung& hasil, const NumberStyle& style,
                const QDate& date, const std::vector<CheckedLoad>& loads,
                const RancanganLaporan* rancangan, const LaporanKelangsingan* kelangsingan) {
    const QString text = fromCp1252(renderKolomOut(hasil, style));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text that ends in a line break splits into one empty string too many. Left in, it would be
    // counted as a line and could cost a blank last page.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    // The same rectangle that each Page works out for itself, so the counts below match what is
    // drawn.
    const QSizeF paper = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const double textTop = HEADER_HEIGHT + 8;
    // On A4 this is (267 − 17 − 7) / 3.9 = 62 lines. At least 1, because it is a divisor just
    // below.
    const int perPage =
        std::max(1, static_cast<int>((paper.height() - textTop - FOOTER_HEIGHT) / TEXT_LINE));
    // Rounded up in whole numbers: 100 lines give (100 + 61) / 62 = 2 pages.
    const int textPages = static_cast<int>((lines.size() + perPage - 1) / perPage);
    // One row is taken off for the heading: on A4, 243 / 4.4 − 1 gives 54 loads per page. An empty
    // list comes to no pages at all.
    const std::size_t loadsPerPage = static_cast<std::size_t>(
        std::max(1.0, (paper.height() - HEADER_HEIGHT - 8 - FOOTER_HEIGHT) / TABLE_ROW - 1));
    const int loadPages = static_cast<int>((loads.size() + loadsPerPage - 1) / loadsPerPage);
    const int designPages = rancangPageCount(rancangan);
    const int biaxialPages = biaksialPageCount(loads);
    const int slenderPages =
        kelangsingan ? halamanKelangsingan(*kelangsingan, paper, HEADER_HEIGHT, FOOTER_HEIGHT) : 0;
    // The terms stand in the order in which the loop below takes the parts. A new part needs a
    // term here, a branch there and a place in the index of every part after it.
    const int pages = 1 + loadPages + biaxialPages + designPages + slenderPages + textPages;
    std::vector<TandaBeban> marks;
    marks.reserve(loads.size());
    for (const CheckedLoad& l : loads)
        marks.push_back({l.check.Pu, l.check.Mu, l.check.aman, l.nama});
    // A biaxial list's diagram is the meridian of its governing load, as in the window.
    std::optional<PermukaanRencana> permukaan;
    // Stays empty if no load has a biaxial check; the first page is then given a null pointer.
    std::optional<DaftarBiaksial> biaksial;
    if (std::any_of(loads.begin(), loads.end(),
                    [](const CheckedLoad& l) { return l.biaksial.has_value(); })) {
        std::vector<CekBiaksial> checks;
        std::vector<std::string> names;
        for (const CheckedLoad& l : loads)
            if (l.biaksial) {
                // Checks and names are added in pairs, so an index means the same load in both.
                // Loads without a biaxial check are skipped, so these indices can differ from
                // those of `loads`.
                checks.push_back(*l.biaksial);
                names.push_back(l.nama);
            }
        permukaan.emplace(hasil);
        biaksial = daftarBiaksial(*permukaan, std::move(checks), std::move(names));
    }

    const std::string_view aturan = aturanName(hasil.data.aturan);
    // The name of the rule set is a string_view, which need not end in a null character; its
    // length is therefore passed along.
    const QString title = columnTitle(hasil, style) + QStringLiteral(" \u00B7 Aturan: ") +
                          QString::fromUtf8(aturan.data(), static_cast<qsizetype>(aturan.size()));
    // The month is written in Indonesian like the rest of the report, whatever the system's
    // language.
    const QString day = QLocale(QLocale::Indonesian).toString(date, QStringLiteral("d MMMM yyyy"));

    QPainter p;
    // Nothing has been drawn at this point, so a failure leaves just the zero to tell the caller.
    if (!p.begin(&device))
        return 0;
    // Made anew for each report, because the metrics inside belong to this device.
    FontCache fonts;
    for (int number = 1; number <= pages; ++number) {
        // A started painter already stands on the first page; asking for one there too would put a
        // blank sheet in front.
        if (number > 1)
            device.newPage();
        Page page(p, device, fonts);
        headerAndFooter(page, title, day, number, pages);
        if (number == 1) {
            firstPage(page, hasil, style, date, loads, marks,
                      kelangsingan ? kelangsingan->garis : std::vector<GarisPembesaran>(),
                      biaksial ? &*biaksial : nullptr);
            continue;
        }
        // Each test gives the last page of its part and relies on the earlier parts having left by
        // `continue`. With 100 loads on A4, page 2 starts at load index 0 and page 3 at 54.
        if (number <= 1 + loadPages) {
            const std::size_t from = static_cast<std::size_t>(number - 2) * loadsPerPage;
            loadPage(page, loads, from, loadsPerPage, style);
            continue;
        }
        if (number <= 1 + loadPages + biaxialPages) {
            paintBiaksialPage(p, page.size(), HEADER_HEIGHT, device.logicalDpiY(), hasil, loads,
                              style, date);
            continue;
        }
        // `rancangan` is dereferenced here without a test, so rancangPageCount() must give 0 for a
        // null pointer.
        if (number <= 1 + loadPages + biaxialPages + designPages) {
            paintRancangPage(p, page.size(), HEADER_HEIGHT, device.logicalDpiY(), *rancangan,
                             style);
            continue;
        }
        // With a null `kelangsingan` the count is 0, so this branch is not entered and the pointer
        // is not followed. The index passed on starts from 0 within the part.
        if (number <= 1 + loadPages + biaxialPages + designPages + slenderPages) {
            paintHalamanKelangsingan(p, page.size(), HEADER_HEIGHT, FOOTER_HEIGHT,
                                     device.logicalDpiY(), *kelangsingan,
                                     number - 2 - loadPages - biaxialPages - designPages, style);
            continue;
        }
        // What is left is text. The pages before it are subtracted to give the index of the first
        // line on this page.
        const int first =
            (number - 2 - loadPages - biaxialPages - designPages - slenderPages) * perPage;
        // The heading stands on the first text page only. The lines start at the same height on
        // every page, so the count per page holds for all of them.
        if (first == 0)
            page.text(QRectF(0, HEADER_HEIGHT + 1, page.size().width(), 5),
                      QStringLiteral("Isi berkas \"Kolom.out\""), 9, Qt::AlignLeft, true);
        for (int i = 0; i < perPage && first + i < lines.size(); ++i)
            page.text(QRectF(0, textTop + i * TEXT_LINE, page.size().width(), TEXT_LINE),
                      lines[first + i], TEXT_POINTS, Qt::AlignLeft, false, true);
    }
    // Completes the document on the device; reportPdf needs that before it returns the bytes.
    p.end();
    return pages;
}

// The writer fills `bytes` through the buffer, which must be open before the writer is used. The
// number of pages painted is not passed on, so a caller cannot tell from it whether painting
// started.
QByteArray reportPdf(const HasilHitung& hasil, const NumberStyle& style, const QDate& date,
                     const std::vector<CheckedLoad>& loads, const RancanganLaporan* rancangan,
                     const LaporanKelangsingan* kelangsingan) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kolom"));
    pdf.setTitle(columnTitle(hasil, style));
    // Set before painting, because each Page takes its scale from it: 600 / 25.4 is about 23.6
    // device units per millimetre.
    pdf.setResolution(600);
    setReportPageLayout(pdf);
    paintReport(pdf, hasil, style, date, loads, rancangan, kelangsingan);
    return bytes;
}

} // namespace kolom
