/*
 * Builds the project's PDF report in memory and hooks it into the folder run. proyekPdf first
 * queues one drawing function per page (cover, storeys, section types, unsafe loads) and paints
 * them afterwards in that order, which lets the footer state the total number of pages. The
 * functions refer to locals of proyekPdf, so they must run before it returns. Halaman gives a page
 * its painter in millimetres and moves y down as table rows are drawn. runProyekExport hands the
 * PDF to runProyek as an extra file, to be replaced together with the tables.
 */
#include "app/proyek_pdf.h"

#include "app/batch.h"
#include "app/locale_style.h"
#include "app/version.h"
#include "draw/diagram_plot.h"
#include "engine/rancang.h"
#include "ui/picture.h"
#include "ui/report_writer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <functional>
#include <limits>

namespace kolom {

namespace {

constexpr double ROW = 5.0;       // mm
constexpr double POINTS = 8.5;    // table text
constexpr double HEADER = 9;      // mm, the header band
constexpr double FOOTER = 7;      // mm, the page number band
constexpr int PICTURE_SIDE = 380; // pixels of each drawing before it is scaled
const QColor MERAH_MUDA(255, 199, 206);

// The clauses of a rule set that the check applies.
QString pasal(Aturan a) {
    // There is no default label, so a compiler can warn when a new rule set has no text here. Lama
    // leaves the switch for the text after it.
    switch (a) {
    case Aturan::SNI2847_2019:
        return QStringLiteral("SNI 2847:2019 pasal 22.2 (asumsi desain lentur dan aksial), 22.4 "
                              "(kekuatan aksial, Pn,maks), 21.2 (faktor reduksi \u03C6), 6.6.4 "
                              "(pembesaran momen kolom tak bergoyang)");
    case Aturan::ACI318_19:
        return QStringLiteral("ACI 318-19 section 22.2 (design assumptions), 22.4 (axial "
                              "strength, Pn,max), 21.2 (strength reduction factors \u03C6), "
                              "6.6.4 (moment magnification, nonsway)");
    case Aturan::Lama:
        break;
    }
    return QStringLiteral("aturan lama program: \u03C6 menurut beban aksial, \u03B21 dari 30 MPa");
}

// A column of a printed table, not of the building: width is in millimetres, and flags hold the Qt
// alignment used for both heading and cells.
struct Kolom {
    QString title;
    double width;
    int flags;
};

// A page under construction: its painter in millimetres from the printable area's corner.
class Halaman {
public:
    // The painter is held by reference and must outlive the page; its scale to millimetres has to
    // be set by the caller.
    Halaman(QPainter& p, double dpi, QSizeF size) : p_(p), out_(p, dpi), size_(size) {}
    ReportWriter& out() { return out_; }
    QPainter& painter() { return p_; }
    QSizeF size() const { return size_; }
    double bawah() const { return size_.height() - FOOTER - 2; }

    // A row of cells; a shaded heading or a coloured unsafe row.
    void baris(double& y, const std::vector<Kolom>& cols, const QStringList& cells, bool judul,
               bool merah = false) {
        double lebar = 0;
        for (const Kolom& c : cols)
            lebar += c.width;
        // The fill comes first because later painting covers earlier: after the text it would hide
        // the cells. It spans the full table width even when there are fewer cells than columns.
        if (judul || merah)
            p_.fillRect(QRectF(0, y, lebar, ROW), judul ? QColor(230, 230, 230) : MERAH_MUDA);
        double x = 0;
        for (std::size_t i = 0; i < cols.size() && i < static_cast<std::size_t>(cells.size());
             ++i) {
            // One millimetre stays free on either side, so a 26 mm column leaves 24 mm for its
            // text.
            out_.text(QRectF(x + 1, y, cols[i].width - 2, ROW), cells[static_cast<qsizetype>(i)],
                      POINTS, cols[i].flags, judul);
            x += cols[i].width;
        }
        p_.setPen(QPen(Qt::black, 0.1));
        p_.drawLine(QPointF(0, y + ROW), QPointF(lebar, y + ROW));
        // y is the caller's variable: moving it on here is what stacks successive rows.
        y += ROW;
    }

private:
    QPainter& p_;
    ReportWriter out_;
    QSizeF size_;
};

using Lukis = std::function<void(Halaman&)>;

QString teks(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Expects the result of a check that ran to its end: the pages index h.cek by table row and
// h.ringkasan by column without testing the sizes.
QByteArray proyekPdf(const Proyek& p, const HasilProyek& h, const QString& namaProyek,
                     const NumberStyle& style, const QDate& date) {
    // The writer points to the buffer and the buffer to the bytes, so they are declared in this
    // order and destroyed in reverse.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kolom"));
    pdf.setTitle(QStringLiteral("Proyek ") + namaProyek);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    const QSizeF paper = pdf.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const double rowsTop = HEADER + 11;
    // A4 less the margins is 180 by 267 mm and rowsTop is 20, so (267 - 20 - 7 - 4) / 5 - 1 gives
    // 46 rows; the 1 taken off is the heading row. The floor of one keeps the paging loops
    // advancing and the later division valid.
    const auto perPage =
        static_cast<std::size_t>(std::max(1.0, (paper.height() - rowsTop - FOOTER - 4) / ROW - 1));
    auto num = [&](double v, int d) { return teks(FrmAngka(v, 0, d, style)); };
    // An empty ratio, of a load whose ray meets no boundary, prints as a dash rather than a
    // number.
    auto rasio = [&](const std::optional<double>& v) {
        return v ? num(*v, 4) : QStringLiteral("\u2013");
    };
    auto status = [](bool aman) {
        return aman ? QStringLiteral("AMAN") : QStringLiteral("TIDAK AMAN");
    };

    std::vector<Lukis> pages;

    // The cover.
    std::size_t tidakAman = 0;
    for (const RingkasanKolom& r : h.ringkasan)
        tidakAman += r.aman ? 0 : 1;
    // Captures by reference are enough here: what the cover uses lives until the painting loop at
    // the end has run.
    pages.push_back([&](Halaman& pg) {
        ReportWriter& out = pg.out();
        const double w = pg.size().width();
        double y = HEADER + 6;
        out.text(QRectF(0, y, w, 10), QStringLiteral("Pemeriksaan kolom proyek ") + namaProyek, 16,
                 Qt::AlignLeft, true);
        y += 14;
        const std::string_view nama = aturanName(p.pengaturan.aturan);
        const QStringList lines = {
            QStringLiteral("Aturan: ") +
                QString::fromUtf8(nama.data(), static_cast<qsizetype>(nama.size())),
            QStringLiteral("Versi program: kolom-batch ") + QString::fromUtf8(KOLOM_VERSION),
            QStringLiteral("Kolom: %1, beban: %2, jenis penampang: %3")
                .arg(p.kolom.size())
                .arg(p.gaya.baris.size())
                .arg(p.penampang.penampang.size()),
            QStringLiteral("Kolom tidak aman: %1").arg(tidakAman),
        };
        for (const QString& l : lines) {
            out.text(QRectF(0, y, w, ROW + 1), l, 10);
            y += ROW + 2;
        }
        // A second writer on the same painter that wraps its text, for paragraphs too long for one
        // line. Its boxes have fixed heights, and the steps of y after them are chosen to clear
        // those.
        ReportWriter wrap(pg.painter(), pdf.logicalDpiY(), Qt::TextWordWrap);
        wrap.text(QRectF(0, y, w, 16),
                  QStringLiteral("Pasal yang diterapkan: ") + pasal(p.pengaturan.aturan), 9);
        y += 20;
        out.text(QRectF(0, y, w, ROW + 1), QStringLiteral("Berkas masukan (SHA-256)"), 11,
                 Qt::AlignLeft, true);
        y += ROW + 3;
        // The digest column takes what the other two leave, 134 of 180 mm, because a SHA-256 value
        // is 64 hexadecimal digits long.
        const std::vector<Kolom> cols = {{QStringLiteral("Berkas"), 30, Qt::AlignLeft},
                                         {QStringLiteral("Bita"), 16, Qt::AlignRight},
                                         {QStringLiteral("SHA-256"), w - 46, Qt::AlignLeft}};
        pg.baris(y, cols, {cols[0].title, cols[1].title, cols[2].title}, true);
        for (const auto& [name, content] : p.berkas) {
            // The digest covers the contents held in the project, not the files on disk, which may
            // have changed since they were read.
            const QByteArray data(content.data(), static_cast<qsizetype>(content.size()));
            pg.baris(y, cols,
                     {teks(name), QString::number(content.size()),
                      QString::fromLatin1(
                          QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex())},
                     false);
        }
        y += 6;
        wrap.text(QRectF(0, y, w, 20),
                  QStringLiteral("Pu = \u2212P (tekan negatif pada tabel gaya bila tekan = "
                                 "negatif), Mux tentang sumbu x penampang (sumbu lokal 3), Muy "
                                 "tentang sumbu y (sumbu lokal 2); gaya dalam kN, momen dalam "
                                 "kN\u00B7m. D/C radial: beban dibagi titik kapasitas pada sinar "
                                 "yang sama."),
                  9);
    });

    // A table per storey, in the order of kolom.csv.
    std::vector<std::string> lantai;
    // The search keeps the order of first appearance, which a sorted set would lose, and gives a
    // storey one table even when its columns are scattered through the list.
    for (const KolomProyek& k : p.kolom)
        if (std::find(lantai.begin(), lantai.end(), k.lantai) == lantai.end())
            lantai.push_back(k.lantai);
    // The widths add up to 170 mm of the 180 available; baris does not check that a table fits.
    const std::vector<Kolom> kolomCols = {{QStringLiteral("Label"), 26, Qt::AlignLeft},
                                          {QStringLiteral("Penampang"), 26, Qt::AlignLeft},
                                          {QStringLiteral("Kombinasi kritis"), 50, Qt::AlignLeft},
                                          {QStringLiteral("Station"), 20, Qt::AlignRight},
                                          {QStringLiteral("D/C"), 20, Qt::AlignRight},
                                          {QStringLiteral("Status"), 28, Qt::AlignRight}};
    for (const std::string& l : lantai) {
        std::vector<std::size_t> ks;
        for (std::size_t k = 0; k < p.kolom.size(); ++k)
            if (p.kolom[k].lantai == l)
                ks.push_back(k);
        // With 46 rows a page, 100 columns on a storey take three pages of 46, 46 and 8. The title
        // and heading are repeated on each.
        for (std::size_t from = 0; from < ks.size(); from += perPage) {
            // l, ks and from are copied because these loop variables are gone when the page is
            // painted; the rest is captured by reference and still exists then.
            pages.push_back([&, l, ks, from](Halaman& pg) {
                double y = HEADER + 1;
                pg.out().text(QRectF(0, y, pg.size().width(), 7),
                              QStringLiteral("Lantai ") + teks(l), 13, Qt::AlignLeft, true);
                y = rowsTop;
                QStringList head;
                for (const Kolom& c : kolomCols)
                    head << c.title;
                pg.baris(y, kolomCols, head, true);
                for (std::size_t i = from; i < ks.size() && i < from + perPage; ++i) {
                    const std::size_t k = ks[i];
                    const RingkasanKolom& r = h.ringkasan[k];
                    const BarisGaya& g = p.gaya.baris[r.kritis];
                    pg.baris(y, kolomCols,
                             {teks(p.kolom[k].label), teks(p.kolom[k].penampang), teks(g.nama()),
                              teks(g.stationText), rasio(r.dcMaks), status(r.aman)},
                             false, !r.aman);
                }
            });
        }
    }

    // A page per section type that a column uses.
    for (std::size_t s = 0; s < p.penampang.penampang.size(); ++s) {
        // An empty surface marks a type without columns, which gets no page. The pointer is
        // dereferenced below on the strength of this test.
        if (!h.permukaan[s])
            continue;
        pages.push_back([&, s](Halaman& pg) {
            const PermukaanRencana& surf = *h.permukaan[s];
            const HasilHitung& hasil = surf.hasil();
            std::vector<TandaBeban> marks;
            std::optional<std::size_t> terburuk;
            double kunci = -1;
            std::size_t jumlahKolom = 0;
            for (std::size_t k = 0; k < p.kolom.size(); ++k) {
                if (p.penampangKolom[k] != s)
                    continue;
                ++jumlahKolom;
                for (std::size_t row : p.bebanKolom[k]) {
                    const CekBiaksial& c = h.cek[row];
                    // The mark uses the forces in the check's result, not those of the force
                    // table. The two moments become one resultant: Mux = 30 and Muy = 40 are drawn
                    // at 50.
                    marks.push_back({c.Pu, std::hypot(c.Mux, c.Muy), c.aman});
                    const double dc =
                        c.dcRadial ? *c.dcRadial : std::numeric_limits<double>::infinity();
                    // Ranks as periksaProyek does, with a missing ratio as infinity and the first
                    // of equals kept, but over the loads of all columns of this type.
                    if (!terburuk || dc > kunci) {
                        kunci = dc;
                        terburuk = row;
                    }
                }
            }
            const double w = pg.size().width();
            double y = HEADER + 1;
            const PenampangBernama& sec = p.penampang.penampang[s];
            pg.out().text(
                QRectF(0, y, w, 7),
                QStringLiteral("Penampang ") + teks(sec.nama) +
                    QStringLiteral(" \u2014 %1 kolom, %2 beban").arg(jumlahKolom).arg(marks.size()),
                13, Qt::AlignLeft, true);
            y += 9;
            // Two pictures with a 5 mm gap: on 180 mm each is 87.5 mm wide and the right one
            // starts at 92.5.
            const double side = (w - 5) / 2;
            const Picture notasi = notationPicture(hasil, style, PICTURE_SIDE);
            const Picture diagram = diagramPicture(hasil, style, marks);
            const double h1 = framedPicture(pg.painter(), notasi, QPointF(0, y), side);
            const double h2 = framedPicture(pg.painter(), diagram, QPointF(side + 5, y), side);
            // The pictures may differ in height, so the taller one decides where the caption goes.
            y += std::max(h1, h2) + 2;
            pg.out().text(QRectF(0, y, w, ROW),
                          QStringLiteral("Kiri: penampang. Kanan: diagram P\u2013M dengan setiap "
                                         "beban jenis ini, |Mu| = \u221A(Mux\u00B2 + Muy\u00B2)."),
                          POINTS);
            y += ROW + 2;
            const CekBiaksial& c = h.cek[*terburuk];
            const BarisGaya& g = p.gaya.baris[*terburuk];
            // kolomBeban leads from a table row back to its column, as the loop above kept just
            // the row.
            const KolomProyek& kol = p.kolom[p.kolomBeban[*terburuk]];
            pg.out().text(QRectF(0, y, w, ROW),
                          QStringLiteral("Beban terburuk: lantai %1, label %2, %3, station %4, "
                                         "D/C %5")
                              .arg(teks(kol.lantai), teks(kol.label), teks(g.nama()),
                                   teks(g.stationText), rasio(c.dcRadial)),
                          POINTS);
            y += ROW;
            pg.out().text(QRectF(0, y, w, ROW),
                          QStringLiteral("Kiri: meridian pada arah momennya. Kanan: kontur pada "
                                         "Pu-nya (nominal bertitik)."),
                          POINTS);
            y += ROW + 1;
            const Picture meridian = meridianPicture(surf, c, style, PICTURE_SIDE);
            const Picture kontur = konturPicture(surf, c, style, PICTURE_SIDE);
            framedPicture(pg.painter(), meridian, QPointF(0, y), side);
            framedPicture(pg.painter(), kontur, QPointF(side + 5, y), side);
        });
    }

    // Every unsafe load.
    std::vector<std::size_t> unsafe;
    for (std::size_t row = 0; row < h.cek.size(); ++row)
        if (!h.cek[row].aman)
            unsafe.push_back(row);
    // These widths add up to 178 of the 180 mm, so widening one column means narrowing another.
    const std::vector<Kolom> bebanCols = {{QStringLiteral("Lantai"), 20, Qt::AlignLeft},
                                          {QStringLiteral("Label"), 16, Qt::AlignLeft},
                                          {QStringLiteral("Penampang"), 22, Qt::AlignLeft},
                                          {QStringLiteral("Kombinasi"), 28, Qt::AlignLeft},
                                          {QStringLiteral("Station"), 14, Qt::AlignRight},
                                          {QStringLiteral("Pu (kN)"), 18, Qt::AlignRight},
                                          {QStringLiteral("Mux (kN-m)"), 22, Qt::AlignRight},
                                          {QStringLiteral("Muy (kN-m)"), 22, Qt::AlignRight},
                                          {QStringLiteral("D/C"), 16, Qt::AlignRight}};
    // Rounded up, 93 unsafe loads at 46 a page make 3 pages and 92 make 2. At least one page is
    // made, so that a project without unsafe loads says so in words.
    const std::size_t halamanTakAman =
        std::max<std::size_t>(1, (unsafe.size() + perPage - 1) / perPage);
    for (std::size_t n = 0; n < halamanTakAman; ++n) {
        pages.push_back([&, n](Halaman& pg) {
            double y = HEADER + 1;
            pg.out().text(QRectF(0, y, pg.size().width(), 7),
                          QStringLiteral("Beban tidak aman (%1)").arg(unsafe.size()), 13,
                          Qt::AlignLeft, true);
            if (unsafe.empty()) {
                pg.out().text(QRectF(0, y + 9, pg.size().width(), ROW),
                              QStringLiteral("Semua beban aman."), 10);
                return;
            }
            y = rowsTop;
            QStringList head;
            for (const Kolom& c : bebanCols)
                head << c.title;
            pg.baris(y, bebanCols, head, true);
            // Page n takes its own slice of the list: with 46 rows a page, n = 1 covers entries 46
            // to 91.
            for (std::size_t i = n * perPage; i < unsafe.size() && i < (n + 1) * perPage; ++i) {
                const std::size_t row = unsafe[i];
                const BarisGaya& g = p.gaya.baris[row];
                const KolomProyek& k = p.kolom[p.kolomBeban[row]];
                pg.baris(y, bebanCols,
                         {teks(k.lantai), teks(k.label), teks(k.penampang), teks(g.nama()),
                          teks(g.stationText), num(g.Pu, 1), num(g.Mux, 1), num(g.Muy, 1),
                          rasio(h.cek[row].dcRadial)},
                         false, true);
            }
        });
    }

    // The date is written in Indonesian like the report's text, whatever the system's language;
    // the numbers follow the style passed in.
    const QString day = QLocale(QLocale::Indonesian).toString(date, QStringLiteral("d MMMM yyyy"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return {};
    const double dpi = pdf.logicalDpiY();
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // The writer opens with its first page ready, so a new page is begun only between pages;
        // otherwise a blank one would lead the report.
        if (n > 0)
            pdf.newPage();
        // scale multiplies the transform already set, so without the reset the second page would
        // be enlarged twice. At 600 dots per inch a millimetre is about 23.6 dots.
        painter.resetTransform();
        painter.scale(pdf.logicalDpiX() / 25.4, dpi / 25.4);
        Halaman pg(painter, dpi, paper);
        const double w = paper.width();
        // The running head ends with the line at 7 mm, inside the HEADER band that the page
        // functions leave free.
        pg.out().text(QRectF(0, 0, w * 2 / 3, 6), QStringLiteral("Proyek ") + namaProyek, 9,
                      Qt::AlignLeft, true);
        pg.out().text(QRectF(w * 2 / 3, 0, w / 3, 6), day, 9, Qt::AlignRight);
        painter.setPen(QPen(Qt::black, 0.25));
        painter.drawLine(QPointF(0, 7), QPointF(w, 7));
        pg.out().text(QRectF(0, paper.height() - 5, w, 5),
                      QStringLiteral("Halaman %1 dari %2").arg(n + 1).arg(pages.size()), 8,
                      Qt::AlignHCenter);
        pages[n](pg);
    }
    // Ending the painter completes the document in the buffer, so it must come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

// Needs both request.proyek and request.pdf to be set: they are dereferenced without a test.
int runProyekExport(const BatchRequest& request) {
    const std::filesystem::path folder = workingFolder();
    const NumberStyle style = numberStyleFrom(QLocale::system());
    const QDate today = QDate::currentDate();
    PermintaanProyek r;
    r.folder = *request.proyek;
    r.rancang = request.rancang;
    // Without diameters in the request, the whole DIAMETER_ULIR list is offered to the design.
    r.diameter =
        request.diameter.value_or(std::vector<double>(DIAMETER_ULIR.begin(), DIAMETER_ULIR.end()));
    r.xlsx = request.xlsx;
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(*request.proyek, ec).lexically_normal();
    // A folder given as "." or with a closing slash normalises to a path that ends in a separator
    // and has an empty file name; its parent then yields the name, so "/data/gedung/." is titled
    // gedung.
    if (abs.filename().empty())
        abs = abs.parent_path();
    // If the absolute path cannot be formed, the title falls back to the folder as it was typed.
    const QString nama =
        QString::fromStdString(ec ? request.proyek->string() : abs.filename().string());
    // Called inside runProyek, while the locals it refers to still exist, and not at all for a
    // refused or cancelled check, so no report is painted for those.
    r.tambahan = [&](const Proyek& p, const HasilProyek& h) {
        const QByteArray pdf = proyekPdf(p, h, nama, style, today);
        return std::vector<FileContent>{
            {folder / *request.pdf,
             std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()))}};
    };
    const ProyekOutcome done = runProyek(r);
    printMessages(done.warnings, done.messages);
    return writeStandardOutput(done.keluar, done.exitCode);
}

} // namespace kolom
