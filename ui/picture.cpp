/*
 * Builds pictures as recorded drawing operations and replays them through one painting routine
 * onto raster images, SVG and PDF. Builders either take the recordings of on-screen widgets or
 * plot a result into a fresh Picture without a window; the annotated variants then wrap such a
 * plain picture in a captioned frame, keeping its drawing as a layer. The export path goes the
 * other way: a format is chosen from the file extension, a device is set up for it, and
 * paintPicture replays the drawing, layers and inset in logical pixels. Scaling is left to the
 * device or painter, so the recordings stay the same for every output.
 */
#include "ui/picture.h"

#include "draw/biaxial_plot.h"
#include "draw/diagram_biaksial.h"

#include "draw/diagram_plot.h"
#include "draw/section_drawings.h"
#include "draw/twips.h"
#include "ui/form1.h"
#include "ui/painter_surface.h"
#include "ui/report_pages.h"
#include "ui/surface_widget.h"

#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace kolom {

namespace {

// Position and size are converted separately, so the right edge is the converted left plus the
// converted width, not a conversion of left + width.
QRect placedRect(const Placement& p) {
    return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width),
                 twipsToPixels(p.height));
}

// The inner region of a placed area, in the coordinates of its container.
QRect innerRect(const Placement& p) {
    // Without a border the inner region is the whole placed rectangle; with one, width and height
    // each shrink by twice AREA_BORDER.
    const int border = p.border ? AREA_BORDER : 0;
    return placedRect(p).adjusted(border, border, -border, -border);
}

// What a picture area starts from: the form's font on the button colour.
Picture blankPicture(QSize size, const NumberStyle& style) {
    Picture pic;
    pic.size = size;
    pic.background = QGuiApplication::palette().color(QPalette::Button);
    pic.font = formFont(QGuiApplication::font());
    // A throwaway 1×1 image supplies the resolution that raster images report, so point sizes are
    // measured as they will be in pictureImage.
    pic.fontDpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
    pic.style = style;
    return pic;
}

// Replays one recording at the painter's current origin. The clip uses the recording's own `size`,
// while background, font and number style come from the whole picture, so layers and inset share
// them. Save and restore keep the clip and any painter changes from reaching the next recording.
void replayInto(QPainter& p, const SurfaceRecord& drawing, QSize size, const Picture& pic,
                bool vector) {
    p.save();
    p.setClipRect(QRect(QPoint(0, 0), size));
    PainterSurface s(size, pic.background, pic.font, pic.style, pic.fontDpi);
    s.setJoinSegments(vector);
    s.setPainter(&p);
    drawing.replay(s);
    // The surface lets go of the painter before the painter's state is restored.
    s.setPainter(nullptr);
    p.restore();
}

// How a file names the rule set of its results, e.g. "aturan SNI 2847:2019".
QString aturanText(const Picture& pic) {
    // An empty result is the signal titleOf tests to leave the rule set out.
    if (!pic.aturan)
        return {};
    const std::string_view name = aturanName(*pic.aturan);
    // A string_view need not end in a null character, so its length is passed along.
    return QStringLiteral("aturan ") +
           QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

// "Diagram Interaksi", with the rule set when the picture has results.
QString titleOf(const Picture& pic) {
    const QString aturan = aturanText(pic);
    return aturan.isEmpty() ? QStringLiteral("Diagram Interaksi")
                            : QStringLiteral("Diagram Interaksi, ") + aturan;
}

QByteArray svgOf(const Picture& picture) {
    // The file names the family that is really used, not an alias of this system.
    Picture pic = picture;
    pic.font.setFamily(QFontInfo(picture.font).family());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(pic.size);
    // A view box equal to the size makes one SVG user unit one logical pixel.
    svg.setViewBox(QRect(QPoint(0, 0), pic.size));
    svg.setResolution(static_cast<int>(PICTURE_DPI));
    svg.setTitle(titleOf(pic));
    svg.setDescription(QStringLiteral("Kolom"));
    QPainter p(&svg);
    paintPicture(p, pic, true);
    // The generator writes the document when painting ends, so `bytes` is complete only after this
    // call.
    p.end();
    return bytes;
}

QByteArray pdfOf(const Picture& pic) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Kolom"));
    pdf.setTitle(titleOf(pic));
    pdf.setResolution(1200);
    // Logical pixels become points, 72 to the inch: at 96 pixels per inch a width of 960 gives 720
    // points, or 10 inches.
    const QSizeF points = QSizeF(pic.size) * 72.0 / PICTURE_DPI;
    // The layout is set before the painter starts, so that it applies to the first page.
    // ExactMatch keeps the size from snapping to a standard paper, Portrait leaves width and
    // height unswapped even for a wide picture, and the empty margins put the origin at the page's
    // corner.
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    // Device units per logical pixel: 1200 / 96 = 12.5. After scaling, the painting code can keep
    // using logical pixels.
    const double k = pdf.resolution() / PICTURE_DPI;
    p.scale(k, k);
    paintPicture(p, pic, true);
    // Ending the painter finishes the PDF, which must happen before the bytes are returned.
    p.end();
    return bytes;
}

} // namespace

Picture pictureOf(const SurfaceWidget& area, const SurfaceWidget* inset) {
    Picture pic;
    pic.size = area.logicalSize();
    pic.background = area.background();
    pic.font = area.font();
    pic.fontDpi = area.image().logicalDpiY();
    pic.style = area.numberStyle();
    pic.drawing = area.record();
    // Visibility is asked relative to the parent, so the inset counts as shown even while the
    // window itself is hidden.
    if (inset && inset->isVisibleTo(area.parentWidget())) {
        // The offset between the two content areas. Geometry is relative to a widget's parent, so
        // the subtraction needs both to share one. With the inset at x = 410 and contents 2 in,
        // and the area at x = 10 and contents 1 in, the result is 410 + 2 - 10 - 1 = 401.
        const QPoint at = inset->geometry().topLeft() + inset->contentsRect().topLeft() -
                          area.geometry().topLeft() - area.contentsRect().topLeft();
        pic.inset = PictureInset{inset->record(), QRect(at, inset->logicalSize())};
    }
    return pic;
}

std::optional<DaftarBiaksial> daftarBiaksial(const PermukaanRencana& permukaan,
                                             std::vector<CekBiaksial> checks,
                                             std::vector<std::string> names) {
    if (checks.empty())
        return std::nullopt;
    // The index is taken before `checks` is moved away in the next statement.
    const std::size_t pilihan = bebanPenentu(checks);
    // Only the surface's address is kept, so the surface must outlive the returned list. `garis`
    // stays empty for the caller to fill.
    return DaftarBiaksial{&permukaan, std::move(checks), std::move(names), pilihan};
}

namespace {

// Indexes `checks` without testing, so callers ask usable() first. `names` may be shorter than
// `checks`; a load without a name is passed as an empty string.
DiagramArah plotArah(DrawingSurface& s, const DaftarBiaksial& b, const NumberStyle& style) {
    const CekBiaksial& c = b.checks[b.pilihan];
    return Plot_KurvaArah(s, *b.permukaan, arahMomen(c.Mux, c.Muy), b.checks, &b.names,
                          b.pilihan < b.names.size() ? b.names[b.pilihan] : std::string(), style);
}

// False for a null list, a list without a surface, or a choice outside the checks, which includes
// an empty list.
bool usable(const DaftarBiaksial* b) {
    return b && b->permukaan && b->pilihan < b->checks.size();
}

} // namespace

// A usable biaxial list takes precedence: `loads` and `joins` are then ignored, and the joins come
// from the list itself. Otherwise the plain curve is drawn without loads, and the curve with
// markers when there are some.
Picture diagramPicture(const HasilHitung& hasil, const NumberStyle& style,
                       const std::vector<TandaBeban>& loads,
                       const std::vector<GarisPembesaran>& joins, const DaftarBiaksial* biaksial) {
    const QRect area = innerRect(diagramPlacement());
    const QRect thumb = innerRect(thumbnailPlacement());
    Picture pic = blankPicture(area.size(), style);
    SurfaceRecord thumbnail;
    Plot_Penampang(thumbnail, hasil.section, hasil.data,
                   {hasil.derived.nTul, hasil.derived.rho, hasil.data.dia}, style);
    if (usable(biaksial))
        plotArah(pic.drawing, *biaksial, style);
    else if (loads.empty())
        Plot_KurvaINT(pic.drawing, hasil);
    else
        Plot_KurvaBeban(pic.drawing, hasil, KurvaRencana(hasil), loads);
    if (!usable(biaksial)) {
        Plot_Pembesaran(pic.drawing, hasil, joins);
    } else {
        // Only joins of loads lying in the chosen load's moment direction are kept. `garis` may be
        // shorter than `checks` or hold empty entries; those loads simply get no join.
        const CekBiaksial& c = biaksial->checks[biaksial->pilihan];
        const double alpha = arahMomen(c.Mux, c.Muy);
        std::vector<GarisPembesaran> marked;
        for (std::size_t i = 0; i < biaksial->garis.size() && i < biaksial->checks.size(); ++i)
            if (biaksial->garis[i] && padaArah(biaksial->checks[i], alpha))
                marked.push_back(*biaksial->garis[i]);
        Plot_Pembesaran(pic.drawing, hasil, marked);
    }
    // Both placements share the container's coordinates, so subtracting the area's corner makes
    // the thumbnail relative to the picture: a thumbnail at (400, 60) over an area at (100, 50)
    // lands at (300, 10).
    pic.inset = PictureInset{thumbnail, thumb.translated(-area.topLeft())};
    pic.aturan = hasil.data.aturan;
    return pic;
}

Picture annotatedPicture(const Picture& plain, const Bingkai& bingkai) {
    // The scale is read from the state the recording ended with, so the plain drawing must already
    // be plotted.
    const SurfaceState& st = plain.drawing.state();
    const TataLetakBingkai t = tataLetakBingkai(plain.size.width(), plain.size.height(), bingkai);
    Picture pic;
    // Rounded up so that a fractional frame is not cut: 812.3 becomes 813.
    pic.size = QSize(static_cast<int>(std::ceil(t.lebar)), static_cast<int>(std::ceil(t.tinggi)));
    pic.background = Qt::white;
    pic.font = plain.font;
    pic.fontDpi = plain.fontDpi;
    pic.style = plain.style;
    // The caption names the rule set; the plain picture's corner line about it is left out.
    Plot_Bingkai(pic.drawing, t, SkalaPlot{st.x1, st.y1, st.x2, st.y2}, bingkai, plain.style);
    const QPoint at(static_cast<int>(t.kiri), static_cast<int>(t.atas));
    pic.layers.push_back(PictureInset{plain.drawing, QRect(at, plain.size)});
    // The plain picture's own layers follow its drawing and shift by the same offset, which keeps
    // their stacking order.
    for (const PictureInset& layer : plain.layers)
        pic.layers.push_back(PictureInset{layer.drawing, layer.rect.translated(at)});
    if (plain.inset) {
        // On the screen the thumbnail reaches over the area's border; here it stays inside
        // the plot's box.
        QRect r = plain.inset->rect.translated(at);
        // QRect's right edge is left + width - 1. With the plot at x = 80 and 600 wide, its last
        // column is 679 and the inset may reach 678 at most, leaving one column free; the next
        // line likewise keeps the first row free. Both moves keep the inset's size.
        r.moveRight(std::min(r.right(), at.x() + plain.size.width() - 2));
        r.moveTop(std::max(r.top(), at.y() + 1));
        pic.inset = PictureInset{plain.inset->drawing, r};
    }
    return pic;
}

namespace {

// The materials, the rule set and the date, in a line.
std::string materialsLine(const HasilHitung& h, const NumberStyle& style, const QDate& date) {
    // Passing all the values to one arg() call substitutes them in a single pass, so a percent
    // sign inside a value is not taken for a placeholder. The fixed Indonesian locale gives the
    // month name in the language of the caption whatever the system's language.
    const std::string_view aturan = aturanName(h.data.aturan);
    return QStringLiteral("fc %1 MPa \u00B7 fy %2 MPa \u00B7 Aturan: %3 \u00B7 %4")
        .arg(QString::fromStdString(GeneralNumber(h.data.fc, style)),
             QString::fromStdString(GeneralNumber(h.data.fy, style)),
             QString::fromUtf8(aturan.data(), static_cast<qsizetype>(aturan.size())),
             QLocale(QLocale::Indonesian).toString(date, QStringLiteral("d MMMM yyyy")))
        .toStdString();
}

// A biaxial view's caption: its title, the column, then the materials; the views are
// narrower than the diagram.
std::vector<std::string> viewCaption(const std::string& title, const HasilHitung& h,
                                     const NumberStyle& style, const QDate& date) {
    return {title, columnTitle(h, style).toStdString(), materialsLine(h, style, date)};
}

} // namespace

std::vector<std::string> diagramCaption(const HasilHitung& h, const NumberStyle& style,
                                        const QDate& date) {
    const QString first =
        QStringLiteral("Diagram interaksi P\u2013M \u2014 ") + columnTitle(h, style);
    return {first.toStdString(), materialsLine(h, style, date)};
}

Picture annotatedDiagramPicture(const HasilHitung& hasil, const NumberStyle& style,
                                const QDate& date, const std::vector<TandaBeban>& loads,
                                const std::vector<GarisPembesaran>& joins,
                                const DaftarBiaksial* biaksial) {
    std::vector<std::string> caption = diagramCaption(hasil, style, date);
    if (usable(biaksial)) {
        const CekBiaksial& c = biaksial->checks[biaksial->pilihan];
        // The direction's counts are rebuilt here from the checks, since diagramPicture does not
        // return them. Each check adds to exactly one counter: five checks with two along the
        // direction give ditandai 2 and lainnya 3.
        DiagramArah d;
        d.alpha = arahMomen(c.Mux, c.Muy);
        for (const CekBiaksial& b : biaksial->checks)
            ++(padaArah(b, d.alpha) ? d.ditandai : d.lainnya);
        caption.push_back(keteranganArah(
            d, biaksial->pilihan < biaksial->names.size() ? biaksial->names[biaksial->pilihan] : "",
            style));
        return annotatedPicture(diagramPicture(hasil, style, loads, joins, biaksial),
                                bingkaiKurvaArah(std::move(caption)));
    }
    // A positive Pu or Mu in the input tells the frame that the result has a load of its own,
    // apart from the listed ones.
    const bool external = hasil.data.Pu > 0 || hasil.data.Mu > 0;
    return annotatedPicture(
        diagramPicture(hasil, style, loads, joins),
        bingkaiKurva(external, !loads.empty(), std::move(caption), !joins.empty()));
}

Picture notationPicture(const HasilHitung& hasil, const NumberStyle& style, int side) {
    Picture pic = blankPicture(QSize(side, side), style);
    // Plot_Notasi takes a second surface for the thumbnail; that recording is dropped, and the
    // picture has no inset.
    SurfaceRecord thumbnail;
    Plot_Notasi(pic.drawing, thumbnail, hasil.section, hasil.data,
                {hasil.derived.nTul, hasil.derived.rho, hasil.data.dia}, style);
    return pic;
}

Picture konturPicture(const PermukaanRencana& surface, const CekBiaksial& load,
                      const NumberStyle& style, int side) {
    // `aturan` stays empty here and in meridianPicture, so no corner line is painted; the
    // annotated versions name the rule set in their caption.
    Picture pic = blankPicture(QSize(side, side), style);
    Plot_Kontur(pic.drawing, surface, load, style);
    return pic;
}

Picture meridianPicture(const PermukaanRencana& surface, const CekBiaksial& load,
                        const NumberStyle& style, int side) {
    Picture pic = blankPicture(QSize(side, side), style);
    Plot_Meridian(pic.drawing, surface, load, style);
    return pic;
}

std::string konturTitle(const CekBiaksial& load, const NumberStyle& style) {
    // The bytes are a UTF-8 dash. A hex escape runs on over any hex digits after it, so the
    // character that follows must not be one; M is not.
    return "Kontur Mnx\xE2\x80\x93Mny pada Pu = " + FrmAngka(load.Pu, 0, 1, style) + " kN";
}

std::string meridianTitle(const CekBiaksial& load, const NumberStyle& style) {
    // Absolute values fold the direction into the first quadrant, so the angle runs from 0 to 90:
    // Mux = 50 with Muy = -50 gives 45. Two zero moments give 0.
    const double degrees =
        std::atan2(std::fabs(load.Muy), std::fabs(load.Mux)) * (180 / 3.14159265358979);
    return "Meridian P\xE2\x80\x93M pada arah momen " + FrmAngka(degrees, 0, 1, style) +
           "\xC2\xB0 dari sumbu x";
}

Picture annotatedKonturPicture(const Picture& plain, const CekBiaksial& load,
                               const HasilHitung& hasil, const NumberStyle& style,
                               const QDate& date) {
    return annotatedPicture(
        plain, bingkaiKontur(load, viewCaption(konturTitle(load, style), hasil, style, date)));
}

Picture annotatedMeridianPicture(const Picture& plain, const CekBiaksial& load,
                                 const HasilHitung& hasil, const NumberStyle& style,
                                 const QDate& date) {
    return annotatedPicture(
        plain, bingkaiMeridian(load, viewCaption(meridianTitle(load, style), hasil, style, date)));
}

// Paints in stacking order: drawing, layers, inset, then the rule set's line on top. Each part is
// moved to its corner before replay, because replayInto clips from the origin.
void paintPicture(QPainter& p, const Picture& pic, bool vector) {
    replayInto(p, pic.drawing, pic.size, pic, vector);
    for (const PictureInset& layer : pic.layers) {
        p.save();
        p.translate(layer.rect.topLeft());
        replayInto(p, layer.drawing, layer.rect.size(), pic, vector);
        p.restore();
    }
    if (pic.inset) {
        p.save();
        p.translate(pic.inset->rect.topLeft());
        replayInto(p, pic.inset->drawing, pic.inset->rect.size(), pic, vector);
        p.restore();
    }
    // The legacy rules' picture is the window's as it always was; a current code's says which
    // code its curves follow, wherever the picture is pasted.
    if (pic.aturan && ruleSet(*pic.aturan).namedInReport) {
        p.save();
        QFont font = pic.font;
        // A point size is turned into units by the device's resolution, so it is rescaled to keep
        // its size in logical pixels. A 9-point font meant at 96 dpi is 12 pixels high; at 1200
        // dpi it becomes 0.72 points, again 12 units, which the PDF's scale then enlarges. Without
        // a device the font is left as it is.
        const int deviceDpi = p.device() ? p.device()->logicalDpiY() : 0;
        if (pic.fontDpi > 0 && deviceDpi > 0 && deviceDpi != pic.fontDpi)
            font.setPointSizeF(font.pointSizeF() * pic.fontDpi / deviceDpi);
        p.setFont(font);
        p.setPen(Qt::black);
        const std::string_view name = aturanName(*pic.aturan);
        // Keeps the text 6 pixels from the sides and 4 from the top and bottom.
        const QRect room = QRect(QPoint(0, 0), pic.size).adjusted(6, 4, -6, -4);
        p.drawText(room, Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Aturan: ") +
                       QString::fromUtf8(name.data(), static_cast<int>(name.size())));
        p.restore();
    }
}

std::optional<PictureFormat> pictureFormatFor(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower needs a value in the range of unsigned char; a plain char may be negative for
    // non-ASCII bytes. "A.PNG" gives ".png", and a name without an extension matches nothing.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png")
        return PictureFormat::Png;
    if (ext == ".svg")
        return PictureFormat::Svg;
    if (ext == ".pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

QImage pictureImage(const Picture& pic, int scale) {
    QImage image(pic.size * scale, QImage::Format_RGB32);
    // With the ratio set before painting starts, the painter works in logical pixels: a 400 × 300
    // picture at scale 2 fills 800 × 600 device pixels.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, so it is filled first.
    image.fill(pic.background);
    QPainter p(&image);
    paintPicture(p, pic, false);
    return image;
}

QByteArray pictureFile(const Picture& pic, PictureFormat format, int scale) {
    switch (format) {
    case PictureFormat::Svg:
        return svgOf(pic);
    case PictureFormat::Pdf:
        return pdfOf(pic);
    case PictureFormat::Png:
        // PNG leaves the switch for the raster path below.
        break;
    }
    QImage image = pictureImage(pic, scale);
    // The file says how large it is meant to be: 96 of its pixels per inch at 1×.
    const int dotsPerMeter = static_cast<int>(std::lround(PICTURE_DPI * scale / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    if (pic.aturan)
        image.setText(QStringLiteral("Title"), titleOf(pic));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace kolom
