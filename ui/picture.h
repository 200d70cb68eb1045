#pragma once
// A picture as the window shows it: the drawing of the large picture area and,
// when it is shown over it, the section thumbnail. Pictures are replayed from
// the drawing operations onto images at any scale, SVG and PDF.

#include "draw/diagram_annotated.h"
#include "draw/diagram_langsing.h"
#include "draw/diagram_plot.h"
#include "draw/surface_record.h"
#include "engine/aturan.h"
#include "engine/biaxial.h"
#include "engine/hitung.h"
#include "report/number_format.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace kolom {

class SurfaceWidget;

struct PictureInset {
    SurfaceRecord drawing;
    QRect rect; // in the picture's logical pixels
};

struct Picture {
    QSize size; // logical pixels
    QColor background;
    QFont font;
    double fontDpi = 96; // the resolution the font's point size is meant at
    NumberStyle style;
    SurfaceRecord drawing;
    std::vector<PictureInset> layers;  // over the drawing, in order
    std::optional<PictureInset> inset; // over everything
    // The rule set of the results drawn, named in exported files; none for a picture
    // without results.
    std::optional<Aturan> aturan;
};

// The area as shown, with the inset area over it when that is shown.
Picture pictureOf(const SurfaceWidget& area, const SurfaceWidget* inset);

// A biaxial list as the diagram shows it: the meridian in the moment direction of one
// load (`pilihan`), with the loads of that direction.
struct DaftarBiaksial {
    const PermukaanRencana* permukaan = nullptr;
    std::vector<CekBiaksial> checks;
    std::vector<std::string> names; // in the same order
    std::size_t pilihan = 0;
    // The joins of magnified loads, in the same order where given; drawn for the loads the
    // diagram marks.
    std::vector<std::optional<GarisPembesaran>> garis = {};
};

// The governing load's diagram of a biaxial list of these checks and names; empty without
// checks.
std::optional<DaftarBiaksial> daftarBiaksial(const PermukaanRencana& permukaan,
                                             std::vector<CekBiaksial> checks,
                                             std::vector<std::string> names);

// The diagram and thumbnail of a result as the window draws them after a
// recalculation, with the listed loads' markers and the joins of magnified loads, made
// without a window. With `biaksial` the diagram is its meridian, as the window draws it.
Picture diagramPicture(const HasilHitung& hasil, const NumberStyle& style,
                       const std::vector<TandaBeban>& loads = {},
                       const std::vector<GarisPembesaran>& joins = {},
                       const DaftarBiaksial* biaksial = nullptr);

// The plain picture, as the window shows it, inside a frame drawn around it on a white
// ground: the plain drawing keeps its operations and is placed as a layer. The frame reads
// the plot's scale from the plain drawing.
Picture annotatedPicture(const Picture& plain, const Bingkai& bingkai);

// The caption of an annotated diagram: the column, its materials, the rule set and the date.
std::vector<std::string> diagramCaption(const HasilHitung& hasil, const NumberStyle& style,
                                        const QDate& date);

// The interaction diagram of a result with the listed loads' markers, annotated.
// With `biaksial`, the meridian of the list, its direction named in the caption.
Picture annotatedDiagramPicture(const HasilHitung& hasil, const NumberStyle& style,
                                const QDate& date, const std::vector<TandaBeban>& loads = {},
                                const std::vector<GarisPembesaran>& joins = {},
                                const DaftarBiaksial* biaksial = nullptr);

// The notation drawing of a result in a square of `side` logical pixels.
Picture notationPicture(const HasilHitung& hasil, const NumberStyle& style, int side);

// The contour and the meridian of a biaxial check, `side` pixels square.
Picture konturPicture(const PermukaanRencana& surface, const CekBiaksial& load,
                      const NumberStyle& style, int side);
Picture meridianPicture(const PermukaanRencana& surface, const CekBiaksial& load,
                        const NumberStyle& style, int side);

// The titles of the biaxial views' captions: the contour's names the axial load, the
// meridian's the moment direction.
std::string konturTitle(const CekBiaksial& load, const NumberStyle& style);
std::string meridianTitle(const CekBiaksial& load, const NumberStyle& style);

// The plain picture of a biaxial view (konturPicture, meridianPicture or the view's own)
// inside its frame, captioned with its title, the column, its materials, rule set and date.
Picture annotatedKonturPicture(const Picture& plain, const CekBiaksial& load,
                               const HasilHitung& hasil, const NumberStyle& style,
                               const QDate& date);
Picture annotatedMeridianPicture(const Picture& plain, const CekBiaksial& load,
                                 const HasilHitung& hasil, const NumberStyle& style,
                                 const QDate& date);

// Paints the picture with its top-left corner at the painter's origin, one
// logical pixel per painter unit, clipped to its size. Vector outputs join
// connected segments into one path.
void paintPicture(QPainter& painter, const Picture& picture, bool vector);

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (any case); empty for any other.
std::optional<PictureFormat> pictureFormatFor(const std::filesystem::path& path);

// The picture at `scale` device pixels per logical pixel.
QImage pictureImage(const Picture& picture, int scale);

// The bytes of a picture file; `scale` applies to PNG.
QByteArray pictureFile(const Picture& picture, PictureFormat format, int scale = 1);

} // namespace kolom
