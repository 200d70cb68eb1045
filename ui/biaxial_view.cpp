/*
 * Shows how one load stands against a column's biaxial design surface, in a dialog with a contour
 * at its Pu, a meridian in the direction of its moment and a 3-D mesh among the listed loads. The
 * constructor builds the widgets once; tampilkan() then checks the load and redraws the views from
 * that one result. Each plane view sits in a frame widget that takes its scale from the plot
 * already drawn, so plots come before frames. The check is kept, so that pictures copied or saved
 * from the context menu can be annotated later.
 */
#include "ui/biaxial_view.h"

#include "draw/biaxial_plot.h"
#include "draw/diagram_annotated.h"
#include "draw/diagram_plot.h"
#include "engine/refusal.h"
#include "ui/surface_widget.h"
#include "ui/view3d.h"

#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QValue3DAxis>
#include <cmath>

namespace kolom {

namespace {

// The least side of each view.
constexpr int VIEW_PIXELS = 380;

// Passed to jaring() as the fineness of the 3-D mesh; the contour and the meridian do not depend
// on it.
constexpr int LEVELS = 24;
constexpr int DIRECTIONS = 72;
// More listed loads than this are not all drawn as points in 3-D.
constexpr std::size_t MAX_POINTS = 400;

// Turns each inner vector of the mesh into one row of the surface. The vertical axis of the graph
// is y, so P goes there and the moments lie on x and z; the axis titles in the constructor follow
// the same order. The array is allocated here and passes to the data proxy with resetArray().
QSurfaceDataArray* meshArray(const std::vector<std::vector<TitikPermukaan>>& mesh) {
    auto* data = new QSurfaceDataArray;
    data->reserve(static_cast<qsizetype>(mesh.size()));
    for (const std::vector<TitikPermukaan>& level : mesh) {
        auto* row = new QSurfaceDataRow(static_cast<qsizetype>(level.size()));
        for (std::size_t i = 0; i < level.size(); ++i)
            (*row)[static_cast<qsizetype>(i)].setPosition(
                QVector3D(static_cast<float>(level[i].Mx), static_cast<float>(level[i].P),
                          static_cast<float>(level[i].My)));
        data->append(row);
    }
    return data;
}

// A load as a small square patch facing up.
QSurface3DSeries* pointSeries(const Titik3D& t, double half) {
    // Two rows of two points at the same height Pu make one flat cell; columns step along Mux and
    // rows along Muy. With Mux = 100 and half = 7 the patch runs from 93 to 107 in x. The size is
    // in axis units, so the caller scales it to the range shown.
    auto* data = new QSurfaceDataArray;
    for (int r = 0; r < 2; ++r) {
        auto* row = new QSurfaceDataRow(2);
        for (int c = 0; c < 2; ++c)
            (*row)[c].setPosition(QVector3D(static_cast<float>(t.Mux + (c ? half : -half)),
                                            static_cast<float>(t.Pu),
                                            static_cast<float>(t.Muy + (r ? half : -half))));
        data->append(row);
    }
    auto* series = new QSurface3DSeries;
    // The proxy takes over the array; the series itself is the caller's until it is added to the
    // graph.
    series->dataProxy()->resetArray(data);
    series->setDrawMode(QSurface3DSeries::DrawSurface);
    series->setFlatShadingEnabled(true);
    series->setBaseColor(t.aman ? QColor(0, 160, 0) : QColor(220, 0, 0));
    return series;
}

} // namespace

// A plane view inside the frame of its annotated picture: the area is a child placed where
// the frame leaves the plot, and grows with the frame.
class AreaBerbingkai final : public QWidget {
public:
    AreaBerbingkai(QWidget* parent, NumberStyle style, QSize plot)
        : QWidget(parent), style_(std::move(style)), smallest_(plot) {
        area_ = new SurfaceWidget(this, style_);
        setMinimumSize(plot);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    SurfaceWidget* area() const { return area_; }
    const SurfaceRecord& frame() const { return frame_; }

    // Frames the area's drawing as it stands.
    void setBingkai(const Bingkai& bingkai) {
        bingkai_ = bingkai;
        // margins() reads bingkai_, so the new frame is stored first. The minimum is built from
        // smallest_ each time and not from the current minimum, so repeated calls do not let the
        // widget grow.
        const QSize m = margins();
        setMinimumSize(smallest_ + m);
        relayout();
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }
    void paintEvent(QPaintEvent*) override {
        // Paints only the recorded frame; the plot is the child widget's own painting. Font and
        // resolution are taken from the area, so that the frame's text is measured as the plot's
        // is.
        Picture pic;
        pic.size = size();
        pic.background = Qt::white;
        pic.font = area_->font();
        pic.fontDpi = area_->image().logicalDpiY();
        pic.style = style_;
        pic.drawing = frame_;
        QPainter p(this);
        paintPicture(p, pic, false);
    }

private:
    // What the frame takes around a plot, whatever its size.
    QSize margins() const {
        if (!bingkai_)
            return {};
        // Lays the frame out around a trial plot of 100 by 100 and takes the 100 off again.
        // Rounding up keeps a fraction of a pixel from being lost: a total width of 163.2 becomes
        // 164, which leaves 64 for the frame.
        const TataLetakBingkai t = tataLetakBingkai(100, 100, *bingkai_);
        return {static_cast<int>(std::ceil(t.lebar)) - 100,
                static_cast<int>(std::ceil(t.tinggi)) - 100};
    }
    void relayout() {
        // The area's own border lies outside its plot. The geometry is therefore moved out and
        // widened by it, so that the plot itself fills the place in the frame: with a border of 1
        // on each side, a plot 400 wide needs a widget 402 wide.
        const QMargins border = area_->contentsMargins();
        if (!bingkai_) {
            area_->setGeometry(rect());
            return;
        }
        // While the widget is smaller than the frame's margins the difference would be negative;
        // the plot is then laid out at 50 pixels at least.
        const QSize plot = (size() - margins()).expandedTo(QSize(50, 50));
        const TataLetakBingkai t = tataLetakBingkai(plot.width(), plot.height(), *bingkai_);
        area_->setGeometry(static_cast<int>(t.kiri) - border.left(),
                           static_cast<int>(t.atas) - border.top(),
                           plot.width() + border.left() + border.right(),
                           plot.height() + border.top() + border.bottom());
        // The frame's scale is read from what the area last drew, so the plot must be drawn before
        // setBingkai() is called. The record starts empty, so that nothing of the frame at an
        // earlier size remains in it.
        const SurfaceState& st = area_->record().state();
        frame_ = SurfaceRecord();
        Plot_Bingkai(frame_, t, SkalaPlot{st.x1, st.y1, st.x2, st.y2}, *bingkai_, style_);
        update();
    }

    NumberStyle style_;
    // The least size of the plot alone, without the frame.
    QSize smallest_;
    SurfaceWidget* area_ = nullptr;
    // Empty until the first setBingkai(); until then the area fills the whole widget.
    std::optional<Bingkai> bingkai_;
    SurfaceRecord frame_;
};

// The pointer stays null where openGlTersedia() is false; gambar3d() and tampilkan() test it
// before they touch the graph.
struct BiaksialView::Graph {
    Q3DSurface* surface = nullptr; // owned by its container
};

// Having a context is not enough: it must also become current on a surface of the same format. The
// two platforms without a real screen are refused by name before anything is created. Needs the
// QGuiApplication to exist.
bool BiaksialView::openGlTersedia() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface probe;
    probe.setFormat(context.format());
    probe.create();
    return probe.isValid() && context.makeCurrent(&probe);
}

BiaksialView::BiaksialView(NumberStyle style, QWidget* parent)
    : QDialog(parent), style_(std::move(style)), graph_(std::make_unique<Graph>()) {
    setObjectName("BiaksialView");
    setWindowTitle(QStringLiteral("Biaksial"));
    // Maximised, the views share the whole screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);
    // Only the row of the views stretches; the title and captions keep their height.
    grid->setRowStretch(2, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    // Used for the third column alone, for the graph or the note in its place. The framed views
    // set their own minimum, which grows with the frame.
    auto grows = [](QWidget* view) {
        view->setMinimumSize(VIEW_PIXELS, VIEW_PIXELS);
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    };
    judul_ = new QLabel(this);
    judul_->setObjectName("biaksialJudul");
    grid->addWidget(judul_, 0, 0, 1, 3);
    auto caption = [&](const QString& text, int column) {
        auto* l = new QLabel(text, this);
        grid->addWidget(l, 1, column);
    };
    caption(QStringLiteral("Kontur Mnx–Mny pada Pu (nominal bertitik)"), 0);
    caption(QStringLiteral("Meridian P–M pada arah momen beban"), 1);
    caption(QStringLiteral("Permukaan rencana 3-D (seret: putar, gulir: perbesar)"), 2);
    // The frame widget owns the area inside it; kontur_ and meridian_ are only shortcuts to the
    // two areas.
    konturFrame_ = new AreaBerbingkai(this, style_, QSize(VIEW_PIXELS, VIEW_PIXELS));
    kontur_ = konturFrame_->area();
    kontur_->setObjectName("biaksialKontur");
    meridianFrame_ = new AreaBerbingkai(this, style_, QSize(VIEW_PIXELS, VIEW_PIXELS));
    meridian_ = meridianFrame_->area();
    meridian_->setObjectName("biaksialMeridian");
    grid->addWidget(konturFrame_, 2, 0);
    grid->addWidget(meridianFrame_, 2, 1);
    // The same menu as the diagram's, for the view it is opened on.
    menu_ = new QMenu(this);
    menu_->setObjectName("biaksialMenuGambar");
    // Does nothing until a hook is set and the menu has been opened on a view.
    auto copy = [this](bool annotated) {
        if (copyHook_ && menuArea_)
            copyHook_(gambar(menuArea_, annotated));
    };
    menu_->addAction(QStringLiteral("Salin gambar"), this, [copy] { copy(false); })
        ->setObjectName("actionKonteksSalinGambar");
    menu_->addAction(QStringLiteral("Salin gambar beranotasi"), this, [copy] { copy(true); })
        ->setObjectName("actionKonteksSalinGambarBeranotasi");
    menu_
        ->addAction(QStringLiteral("Simpan gambar\u2026"), this,
                    [this] {
                        if (!saveHook_ || !menuArea_)
                            return;
                        // Held in a local, because the annotated picture is made only when the
                        // hook calls the function, and menuArea_ may by then be another view.
                        const SurfaceWidget* area = menuArea_;
                        saveHook_(
                            gambar(area, false), [this, area] { return gambar(area, true); },
                            area == kontur_ ? QStringLiteral("Kontur Biaksial.png")
                                            : QStringLiteral("Meridian Biaksial.png"));
                    })
        ->setObjectName("actionKonteksSimpanGambar");
    for (SurfaceWidget* area : {kontur_, meridian_}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& at) {
            // Set before the menu opens, since popup() returns at once and the actions read it
            // when they are chosen.
            menuArea_ = area;
            menu_->popup(area->mapToGlobal(at));
        });
    }
    if (openGlTersedia()) {
        graph_->surface = new Q3DSurface;
        graph_->surface->axisX()->setTitle(QStringLiteral("Momen \u03C6Mnx (kN\u00B7m)"));
        graph_->surface->axisY()->setTitle(QStringLiteral("Beban aksial \u03C6Pn (kN)"));
        graph_->surface->axisZ()->setTitle(QStringLiteral("Momen \u03C6Mny (kN\u00B7m)"));
        for (QValue3DAxis* axis :
             {graph_->surface->axisX(), graph_->surface->axisY(), graph_->surface->axisZ()})
            axis->setTitleVisible(true);
        // Labels large enough to read in a view of this size.
        QFont font = graph_->surface->activeTheme()->font();
        font.setPointSize(40);
        graph_->surface->activeTheme()->setFont(font);
        turn_ = new PutarTetikus(graph_->surface);
        graph_->surface->setActiveInputHandler(turn_);
        graph_->surface->scene()->activeCamera()->setCameraPreset(
            Q3DCamera::CameraPresetIsometricRightHigh);
        view3d_ = QWidget::createWindowContainer(graph_->surface, this);
        view3d_->setObjectName("biaksial3d");
        grows(view3d_);
        grid->addWidget(view3d_, 2, 2);
    } else {
        note3d_ = new QLabel(
            QStringLiteral("Tampilan 3-D memerlukan OpenGL, yang tidak tersedia di layar ini. "
                           "Kontur dan meridian tetap berlaku."),
            this);
        note3d_->setObjectName("biaksialCatatan3d");
        note3d_->setWordWrap(true);
        grows(note3d_);
        note3d_->setAlignment(Qt::AlignCenter);
        grid->addWidget(note3d_, 2, 2);
    }
}

// Defined here, where Graph is a complete type, as deleting it through graph_ requires.
BiaksialView::~BiaksialView() = default;

// Falls back to the plain picture while no load has been shown or hasil_ is empty. The annotated
// picture is built from the plain one and the check kept by tampilkan().
Picture BiaksialView::gambar(const SurfaceWidget* area, bool annotated) const {
    const Picture plain = pictureOf(*area, nullptr);
    if (!annotated || !shown_ || !hasil_)
        return plain;
    const QDate today = QDate::currentDate();
    return area == kontur_ ? annotatedKonturPicture(plain, *shown_, *hasil_, style_, today)
                           : annotatedMeridianPicture(plain, *shown_, *hasil_, style_, today);
}

QImage BiaksialView::gambar3d(const QSize& size) const {
    if (!graph_->surface)
        return {};
    // The first argument is the number of samples for antialiasing.
    return graph_->surface->renderToImage(4, size);
}

// Without a surface, or when the engine refuses the load, it returns before changing anything, so
// the title, plots and kept check still belong together, to the load shown before.
void BiaksialView::tampilkan(std::shared_ptr<const PermukaanRencana> surface, const QString& nama,
                             double Pu, double Mux, double Muy, const std::vector<Titik3D>& loads) {
    if (!surface)
        return;
    CekBiaksial c;
    try {
        c = surface->cek(Pu, Mux, Muy);
    } catch (const Refusal&) {
        return;
    }
    auto num = [&](double v, int decimals) {
        return QString::fromStdString(FrmAngka(v, 0, decimals, style_));
    };
    QString text = nama + QStringLiteral(": Pu = %1 kN, Mux = %2 kN·m, Muy = %3 kN·m — D/C radial ")
                              .arg(num(Pu, 1), num(Mux, 1), num(Muy, 1));
    // A ratio the check does not give is shown as a dash, not as zero; the verdict follows in
    // either case.
    text += c.dcRadial ? num(*c.dcRadial, 4) : QStringLiteral("–");
    text += QStringLiteral(", D/C momen ") + (c.dcMomen ? num(*c.dcMomen, 4) : QStringLiteral("–"));
    text += c.aman ? QStringLiteral(" — AMAN") : QStringLiteral(" — TIDAK AMAN");
    judul_->setText(text);
    shown_ = c;
    Plot_Kontur(*kontur_, *surface, c, style_);
    Plot_Meridian(*meridian_, *surface, c, style_);
    // Both plots are drawn by now, which the frames need for their scale.
    konturFrame_->setBingkai(bingkaiKontur(c, {}));
    meridianFrame_->setBingkai(bingkaiMeridian(c, {}));

    if (!graph_->surface)
        return;
    // seriesList() returns a list of its own, so removing from the graph does not disturb the
    // loop. Each series is taken off the graph before it is deleted.
    for (QSurface3DSeries* old : graph_->surface->seriesList()) {
        graph_->surface->removeSeries(old);
        delete old;
    }
    const std::vector<std::vector<TitikPermukaan>> mesh = surface->jaring(LEVELS, DIRECTIONS);
    auto* series = new QSurface3DSeries;
    series->dataProxy()->resetArray(meshArray(mesh));
    // A wire mesh, so that the loads inside it show.
    series->setDrawMode(QSurface3DSeries::DrawWireframe);
    series->setWireframeColor(QColor(60, 100, 200));
    graph_->surface->addSeries(series);
    // The axes cover the whole surface and the loads, the loads within the same multiple of
    // the surface as the diagram's frame; beyond, a load sits at the edge.
    double R = 1, Plo = 0, Phi = 0;
    for (const auto& level : mesh)
        for (const TitikPermukaan& p : level) {
            R = std::max({R, std::fabs(p.Mx), std::fabs(p.My)});
            Plo = std::min(Plo, p.P);
            Phi = std::max(Phi, p.P);
        }
    const double dP = Phi - Plo > 0 ? Phi - Plo : 1;
    // Kept apart from R, which grows in the loop below: otherwise one far load would raise the
    // limit for the next. If the surface reached 200 and LIPAT_BINGKAI were 1, a moment of 1000
    // would widen R to 400 and no further.
    const double Rsurface = R;
    // The first loads in list order, up to the limit. The chosen load is appended after the cut,
    // so it is drawn even when it stands beyond it: of 1000 loads, 400 and the chosen one are
    // kept.
    std::vector<Titik3D> shown(loads.begin(), loads.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                  loads.size(), MAX_POINTS)));
    shown.push_back(Titik3D{Pu, Mux, Muy, c.aman});
    for (const Titik3D& t : shown) {
        if (std::isfinite(t.Mux) && std::isfinite(t.Muy))
            R = std::max({R, std::min(std::fabs(t.Mux), (1 + LIPAT_BINGKAI) * Rsurface),
                          std::min(std::fabs(t.Muy), (1 + LIPAT_BINGKAI) * Rsurface)});
        if (std::isfinite(t.Pu)) {
            Plo = std::min(Plo, std::max(t.Pu, Plo - LIPAT_BINGKAI * dP));
            Phi = std::max(Phi, std::min(t.Pu, Phi + LIPAT_BINGKAI * dP));
        }
    }
    // One symmetric range serves both moment axes, so that Mux and Muy are drawn to the same scale
    // with zero in the middle.
    const SumbuBulat m = sumbuBulat(-R, R);
    const SumbuBulat p = sumbuBulat(Plo, Phi);
    auto setAxis = [&](QValue3DAxis* axis, const SumbuBulat& b) {
        axis->setRange(static_cast<float>(b.min), static_cast<float>(b.max));
        axis->setSegmentCount(b.segmen);
        axis->setSubSegmentCount(1);
        // The axis takes over the formatter and deletes the one it replaces, so a new one is made
        // for each call.
        axis->setFormatter(new AngkaSumbu3D(style_, b.desimal));
    };
    setAxis(graph_->surface->axisX(), m);
    setAxis(graph_->surface->axisZ(), m);
    setAxis(graph_->surface->axisY(), p);
    // Clamps to the rounded axis ranges, not to R, Plo and Phi, so a load is moved only when it
    // lies outside what the axes show.
    auto atEdge = [](const Titik3D& t, const SumbuBulat& mb, const SumbuBulat& pb) {
        return Titik3D{std::clamp(t.Pu, pb.min, pb.max), std::clamp(t.Mux, mb.min, mb.max),
                       std::clamp(t.Muy, mb.min, mb.max), t.aman};
    };
    // Stops before the last entry, the chosen load, which is drawn separately below. With R = 200
    // a patch has a half side of 7 and is 14 kN·m wide, and the chosen one 28.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        graph_->surface->addSeries(pointSeries(atEdge(shown[i], m, p), 0.035 * R));
    // The load shown in the plane views: twice the size, its edges in blue.
    const Titik3D chosen = atEdge(shown.back(), m, p);
    QSurface3DSeries* own = pointSeries(chosen, 0.07 * R);
    own->setBaseColor(c.aman ? QColor(0, 160, 0) : QColor(220, 0, 0));
    own->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
    own->setWireframeColor(QColor(0, 70, 200));
    graph_->surface->addSeries(own);
}

// Any area other than the meridian gets the contour's frame. The reference is to the widget's live
// record, which the next resize or setBingkai() records anew.
const SurfaceRecord& BiaksialView::bingkai(const SurfaceWidget* area) const {
    return area == meridian_ ? meridianFrame_->frame() : konturFrame_->frame();
}

} // namespace kolom
