#include "ui/report_pages.h"

#include "report/kolom_out.h"
#include "ui/painter_surface.h"
#include "ui/picture.h"

#include <QBuffer>
#include <QFontDatabase>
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

namespace kolom {

namespace {

constexpr double HEADER_HEIGHT = 9;  // mm, header band with its rule
constexpr double FOOTER_HEIGHT = 7;  // mm, page number band
constexpr double TEXT_LINE = 3.9;    // mm, one line of "Kolom.out"
constexpr double TEXT_POINTS = 8.5;  // the monospaced font of "Kolom.out"
constexpr double TABLE_ROW = 4.4;    // mm, a table row at full size
constexpr double TABLE_POINTS = 8.0; // the table font at full size
constexpr double CURVE_POINTS = 7.0; // the curve tables' font at full size
constexpr double TEXT_UNITS_PER_MM = 100;
// Below this row height (mm) the two curve tables become one of both curves.
constexpr double MIN_SPLIT_ROW = 3.2;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Windows-1252 bytes as text: Latin-1 except the typographic characters of 0x80..0x9F.
QString fromCp1252(const std::string& bytes) {
    static constexpr std::array<char16_t, 32> HIGH = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes)
        text += (c >= 0x80 && c < 0xA0) ? QChar(HIGH[c - 0x80]) : QChar(c);
    return text;
}

// Draws in millimetres from the top-left corner of the printable area.
class Page {
public:
    Page(QPainter& p, QPagedPaintDevice& device) : p_(p), dpi_(device.logicalDpiY()) {
        const QRectF r = device.pageLayout().paintRect(QPageLayout::Millimeter);
        size_ = r.size();
        p_.resetTransform();
        p_.scale(device.logicalDpiX() / 25.4, dpi_ / 25.4);
    }
    QSizeF size() const { return size_; }
    QPainter& painter() { return p_; }

    // A font of `points` as it reads on paper in text units (see text()).
    QFont font(double points, bool bold = false, bool mono = false) const {
        QFont f =
            mono ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QGuiApplication::font();
        if (mono) {
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
        }
        f.setPointSizeF(points * 25.4 * TEXT_UNITS_PER_MM / dpi_);
        f.setBold(bold);
        return f;
    }
    // Text is laid out in hundredths of a millimetre: font sizes are rounded to whole
    // units of the painter, and a millimetre is too coarse a unit for that.
    void text(const QRectF& r, const QString& s, double points, int flags = Qt::AlignLeft,
              bool bold = false, bool mono = false) {
        p_.save();
        p_.translate(r.topLeft());
        p_.scale(1 / TEXT_UNITS_PER_MM, 1 / TEXT_UNITS_PER_MM);
        p_.setFont(font(points, bold, mono));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(QPointF(0, 0), r.size() * TEXT_UNITS_PER_MM),
                    flags | Qt::AlignVCenter | Qt::TextSingleLine, s);
        p_.restore();
    }
    void rule(double y, double width = 0.25) {
        p_.setPen(QPen(Qt::black, width));
        p_.drawLine(QPointF(0, y), QPointF(size_.width(), y));
    }

private:
    QPainter& p_;
    double dpi_;
    QSizeF size_;
};

void headerAndFooter(Page& page, const QString& title, const QString& date, int number, int count) {
    const double w = page.size().width();
    page.text(QRectF(0, 0, w * 0.75, 6), title, 9, Qt::AlignLeft, true);
    page.text(QRectF(w * 0.5, 0, w * 0.5, 6), date, 9, Qt::AlignRight);
    page.rule(7);
    const double h = page.size().height();
    page.text(QRectF(0, h - 5, w, 5), QStringLiteral("Halaman %1 dari %2").arg(number).arg(count),
              8, Qt::AlignHCenter);
}

struct Column {
    QString heading;
    double width; // mm
    int align;
};

// A ruled table with a heading row; returns the height it took.
double table(Page& page, QPointF at, const std::vector<Column>& columns,
             const std::vector<QStringList>& rows, double rowHeight, double points) {
    QPainter& p = page.painter();
    double width = 0;
    for (const Column& c : columns)
        width += c.width;
    const double height = rowHeight * static_cast<double>(rows.size() + 1);
    p.fillRect(QRectF(at, QSizeF(width, rowHeight)), QColor(230, 230, 230));
    double x = at.x();
    for (const Column& c : columns) {
        page.text(QRectF(x + 1, at.y(), c.width - 2, rowHeight), c.heading, points, c.align, true);
        x += c.width;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = at.y() + rowHeight * static_cast<double>(r + 1);
        x = at.x();
        for (std::size_t c = 0; c < columns.size() && c < static_cast<std::size_t>(rows[r].size());
             ++c) {
            page.text(QRectF(x + 1, y, columns[c].width - 2, rowHeight),
                      rows[r][static_cast<qsizetype>(c)], points, columns[c].align);
            x += columns[c].width;
        }
    }
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at, QSizeF(width, height)));
    p.drawLine(QPointF(at.x(), at.y() + rowHeight), QPointF(at.x() + width, at.y() + rowHeight));
    p.setPen(QPen(QColor(170, 170, 170), 0.1));
    for (std::size_t r = 2; r <= rows.size(); ++r) {
        const double y = at.y() + rowHeight * static_cast<double>(r);
        p.drawLine(QPointF(at.x(), y), QPointF(at.x() + width, y));
    }
    return height;
}

// A picture scaled into a box of `width` mm, its aspect kept; returns its height.
double picture(Page& page, const Picture& pic, QPointF at, double width) {
    QPainter& p = page.painter();
    const double k = width / pic.size.width();
    p.save();
    p.translate(at);
    p.scale(k, k);
    paintPicture(p, pic, true);
    p.restore();
    const double height = pic.size.height() * k;
    p.setPen(QPen(Qt::black, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(at, QSizeF(width, height)));
    return height;
}

QString inputText(const DataKolom& d, Field f, const NumberStyle& style) {
    return qs(GeneralNumber(field(d, f), style));
}

void firstPage(Page& page, const HasilHitung& h, const NumberStyle& style,
               const std::vector<TandaBeban>& marks) {
    const double w = page.size().width();
    const double bottom = page.size().height() - FOOTER_HEIGHT;
    double y = HEADER_HEIGHT + 1;
    page.text(QRectF(0, y, w, 7), QStringLiteral("Diagram Interaksi Kolom Persegi"), 13,
              Qt::AlignLeft, true);
    y += 9;

    // The inputs on the left, the section with its notation on the right.
    std::vector<QStringList> inputs;
    for (Field f : ALL_FIELDS) {
        const FieldInfo& info = fieldInfo(f);
        inputs.push_back(
            {qs(std::string(info.name)), qs(std::string(info.label)), inputText(h.data, f, style)});
    }
    inputs.push_back({QStringLiteral("aturan"), QStringLiteral("Aturan perhitungan"),
                      qs(std::string(aturanName(h.data.aturan)))});
    const double inputsHeight = table(page, QPointF(0, y),
                                      {{QStringLiteral("Isian"), 21, Qt::AlignLeft},
                                       {QStringLiteral("Keterangan"), 56, Qt::AlignLeft},
                                       {QStringLiteral("Nilai"), 22, Qt::AlignRight}},
                                      inputs, TABLE_ROW, TABLE_POINTS);
    const double sectionWidth = std::min(w - 104, inputsHeight);
    picture(page, notationPicture(h, style, 300), QPointF(w - sectionWidth, y), sectionWidth);
    y += std::max(inputsHeight, sectionWidth) + 6;

    // The diagram on the left, the two curve tables on the right.
    const double diagramWidth = 96;
    page.text(QRectF(0, y - 5, diagramWidth, 4.5),
              QStringLiteral("Mn (kN-m) mendatar, Pn (kN) tegak; garis tebal: dengan reduksi"), 7);
    const double diagramHeight =
        picture(page, diagramPicture(h, style, marks), QPointF(0, y), diagramWidth);

    const double tablesLeft = diagramWidth + 5;
    const double tablesWidth = w - tablesLeft;
    const int n = h.nTitik;
    const double titles = 2 * 5.0 + 4;
    const double rowHeight = std::min(TABLE_ROW, (bottom - y - titles) / (2.0 * (n + 1)));
    const double points = CURVE_POINTS * rowHeight / TABLE_ROW;
    std::vector<QStringList> nominal, reduced;
    for (int i = 0; i < n; ++i) {
        const QString row = QString::number(i + 1);
        nominal.push_back({row, qs(FrmAngka(h.Kurva[i].Pn, 0, 1, style)),
                           qs(FrmAngka(h.Kurva[i].Mn, 0, 1, style)), qs(h.Kurva[i].label)});
        reduced.push_back({row, qs(FrmAngka(h.KurvaR[i].phiPn, 0, 1, style)),
                           qs(FrmAngka(h.KurvaR[i].phiMn, 0, 1, style)),
                           qs(FrmAngka(h.KurvaR[i].phi, 0, 2, style))});
    }
    const double numberWidth = 5, valueWidth = 20;
    const double lastWidth = tablesWidth - numberWidth - 2 * valueWidth;
    if (rowHeight >= MIN_SPLIT_ROW) {
        double ty = y;
        page.text(QRectF(tablesLeft, ty - 5, tablesWidth, 4.5),
                  QStringLiteral("Kurva interaksi tanpa reduksi"), 8, Qt::AlignLeft, true);
        ty += table(page, QPointF(tablesLeft, ty),
                    {{QStringLiteral("No"), numberWidth, Qt::AlignHCenter},
                     {QStringLiteral("Pn (kN)"), valueWidth, Qt::AlignRight},
                     {QStringLiteral("Mn (kN-m)"), valueWidth, Qt::AlignRight},
                     {QStringLiteral("Keterangan"), lastWidth, Qt::AlignLeft}},
                    nominal, rowHeight, points) +
              9;
        page.text(QRectF(tablesLeft, ty - 5, tablesWidth, 4.5),
                  QStringLiteral("Kurva interaksi dengan faktor reduksi"), 8, Qt::AlignLeft, true);
        table(page, QPointF(tablesLeft, ty),
              {{QStringLiteral("No"), numberWidth, Qt::AlignHCenter},
               {QStringLiteral("\u03C6Pn (kN)"), valueWidth, Qt::AlignRight},
               {QStringLiteral("\u03C6Mn (kN-m)"), valueWidth, Qt::AlignRight},
               {QStringLiteral("\u03C6"), lastWidth, Qt::AlignRight}},
              reduced, rowHeight, points);
    } else {
        // Many points: both curves side by side in one table, so that its rows stay legible.
        std::vector<QStringList> both;
        for (int i = 0; i < n; ++i)
            both.push_back(nominal[static_cast<std::size_t>(i)].mid(0, 3) +
                           reduced[static_cast<std::size_t>(i)].mid(1));
        const double row = std::min(TABLE_ROW, (bottom - y - 5) / (n + 1.0));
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
                  QStringLiteral("Gaya dalam kN, momen dalam kN-m."), 6.5);
    }

    const double noteY = y + diagramHeight + 3;
    page.text(QRectF(0, noteY, diagramWidth, 5),
              QStringLiteral("Beban luar: Pu = %1 kN, Mu = %2 kN-m")
                  .arg(inputText(h.data, Field::Pu, style), inputText(h.data, Field::Mu, style)),
              8);
}

QString ratioText(const std::optional<double>& v, const NumberStyle& style) {
    return v ? qs(FrmAngka(*v, 0, 4, style)) : QStringLiteral("di luar");
}

// The listed loads' checks, `count` rows from `first`, as a table below the page's header.
void loadPage(Page& page, const std::vector<CheckedLoad>& loads, std::size_t first,
              std::size_t count, const NumberStyle& style) {
    const double w = page.size().width();
    double y = HEADER_HEIGHT + 1;
    if (first == 0) {
        page.text(
            QRectF(0, y, w, 5),
            QStringLiteral("Pemeriksaan beban terhadap kurva rencana (%1 beban)").arg(loads.size()),
            9, Qt::AlignLeft, true);
    }
    y += 7;
    std::vector<QStringList> rows;
    for (std::size_t i = first; i < first + count && i < loads.size(); ++i) {
        const CekBeban& c = loads[i].check;
        rows.push_back({QString::number(i + 1), qs(loads[i].nama), qs(FrmAngka(c.Pu, 0, 2, style)),
                        qs(FrmAngka(c.Mu, 0, 2, style)), ratioText(c.dcRadial, style),
                        ratioText(c.dcAksial, style),
                        c.aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN")});
    }
    const double rest = w - 12 - 4 * 22 - 24;
    table(page, QPointF(0, y),
          {{QStringLiteral("No"), 12, Qt::AlignRight},
           {QStringLiteral("Nama"), rest, Qt::AlignLeft},
           {QStringLiteral("Pu (kN)"), 22, Qt::AlignRight},
           {QStringLiteral("Mu (kN-m)"), 22, Qt::AlignRight},
           {QStringLiteral("D/C radial"), 22, Qt::AlignRight},
           {QStringLiteral("D/C aksial"), 22, Qt::AlignRight},
           {QStringLiteral("Status"), 24, Qt::AlignLeft}},
          rows, TABLE_ROW, TABLE_POINTS);
}

} // namespace

QString columnTitle(const DataKolom& d, const Derived& derived, const NumberStyle& style) {
    return QStringLiteral("Kolom %1 \u00D7 %2 mm, %3 D%4")
        .arg(qs(GeneralNumber(d.b, style)), qs(GeneralNumber(d.h, style)),
             qs(GeneralNumber(derived.nTul, style)), qs(GeneralNumber(d.dia, style)));
}

void setReportPageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

int paintReport(QPagedPaintDevice& device, const HasilHitung& hasil, const NumberStyle& style,
                const QDate& date, const std::vector<CheckedLoad>& loads,
                const std::optional<LaporanKelangsingan>& kelangsingan) {
    const QString text = fromCp1252(renderKolomOut(hasil, style));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    const QSizeF paper = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const double textTop = HEADER_HEIGHT + 8;
    const int perPage =
        std::max(1, static_cast<int>((paper.height() - textTop - FOOTER_HEIGHT) / TEXT_LINE));
    const int textPages = static_cast<int>((lines.size() + perPage - 1) / perPage);
    const std::size_t loadsPerPage = static_cast<std::size_t>(
        std::max(1.0, (paper.height() - HEADER_HEIGHT - 8 - FOOTER_HEIGHT) / TABLE_ROW - 1));
    const int loadPages = static_cast<int>((loads.size() + loadsPerPage - 1) / loadsPerPage);
    const int slenderPages =
        kelangsingan ? halamanKelangsingan(*kelangsingan, paper, HEADER_HEIGHT, FOOTER_HEIGHT) : 0;
    const int pages = 1 + loadPages + slenderPages + textPages;
    std::vector<TandaBeban> marks;
    marks.reserve(loads.size());
    for (const CheckedLoad& l : loads)
        marks.push_back({l.check.Pu, l.check.Mu, l.check.aman});

    const QString title = columnTitle(hasil.data, hasil.derived, style);
    const QString day = QLocale(QLocale::Indonesian).toString(date, QStringLiteral("d MMMM yyyy"));

    QPainter p;
    if (!p.begin(&device))
        return 0;
    for (int number = 1; number <= pages; ++number) {
        if (number > 1)
            device.newPage();
        Page page(p, device);
        headerAndFooter(page, title, day, number, pages);
        if (number == 1) {
            firstPage(page, hasil, style, marks);
            continue;
        }
        if (number <= 1 + loadPages) {
            const std::size_t from = static_cast<std::size_t>(number - 2) * loadsPerPage;
            loadPage(page, loads, from, loadsPerPage, style);
            continue;
        }
        if (number <= 1 + loadPages + slenderPages) {
            paintHalamanKelangsingan(p, page.size(), HEADER_HEIGHT, FOOTER_HEIGHT,
                                     device.logicalDpiY(), *kelangsingan, number - 2 - loadPages,
                                     style);
            continue;
        }
        const int first = (number - 2 - loadPages - slenderPages) * perPage;
        if (first == 0)
            page.text(QRectF(0, HEADER_HEIGHT + 1, page.size().width(), 5),
                      QStringLiteral("Isi berkas \"Kolom.out\""), 9, Qt::AlignLeft, true);
        for (int i = 0; i < perPage && first + i < lines.size(); ++i)
            page.text(QRectF(0, textTop + i * TEXT_LINE, page.size().width(), TEXT_LINE),
                      lines[first + i], TEXT_POINTS, Qt::AlignLeft, false, true);
    }
    p.end();
    return pages;
}

QByteArray reportPdf(const HasilHitung& hasil, const NumberStyle& style, const QDate& date,
                     const std::vector<CheckedLoad>& loads,
                     const std::optional<LaporanKelangsingan>& kelangsingan) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kolom"));
    pdf.setTitle(columnTitle(hasil.data, hasil.derived, style));
    pdf.setResolution(600);
    setReportPageLayout(pdf);
    paintReport(pdf, hasil, style, date, loads, kelangsingan);
    return bytes;
}

} // namespace kolom
