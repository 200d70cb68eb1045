#include "ui/biaxial_view.h"

#include "draw/biaxial_plot.h"
#include "engine/refusal.h"
#include "ui/surface_widget.h"

#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QValue3DAxis>
#include <cmath>

namespace kolom {

namespace {

// The least side of each view.
constexpr int VIEW_PIXELS = 380;

constexpr int LEVELS = 24;
constexpr int DIRECTIONS = 72;
// More listed loads than this are not all drawn as points in 3-D.
constexpr std::size_t MAX_POINTS = 400;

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
    series->dataProxy()->resetArray(data);
    series->setDrawMode(QSurface3DSeries::DrawSurface);
    series->setFlatShadingEnabled(true);
    series->setBaseColor(t.aman ? QColor(0, 160, 0) : QColor(220, 0, 0));
    return series;
}

} // namespace

struct BiaksialView::Graph {
    Q3DSurface* surface = nullptr; // owned by its container
};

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
    grid->setRowStretch(2, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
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
    caption(QStringLiteral("Permukaan rencana 3-D (putar dengan tetikus)"), 2);
    kontur_ = new SurfaceWidget(this, style_);
    kontur_->setObjectName("biaksialKontur");
    grows(kontur_);
    meridian_ = new SurfaceWidget(this, style_);
    meridian_->setObjectName("biaksialMeridian");
    grows(meridian_);
    grid->addWidget(kontur_, 2, 0);
    grid->addWidget(meridian_, 2, 1);
    // The same menu as the diagram's, for the view it is opened on.
    menu_ = new QMenu(this);
    menu_->setObjectName("biaksialMenuGambar");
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
            menuArea_ = area;
            menu_->popup(area->mapToGlobal(at));
        });
    }
    if (openGlTersedia()) {
        graph_->surface = new Q3DSurface;
        graph_->surface->axisX()->setTitle(QStringLiteral("Mnx (kN·m)"));
        graph_->surface->axisY()->setTitle(QStringLiteral("Pn (kN)"));
        graph_->surface->axisZ()->setTitle(QStringLiteral("Mny (kN·m)"));
        for (QValue3DAxis* axis :
             {graph_->surface->axisX(), graph_->surface->axisY(), graph_->surface->axisZ()})
            axis->setTitleVisible(true);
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

BiaksialView::~BiaksialView() = default;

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
    return graph_->surface->renderToImage(4, size);
}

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
    text += c.dcRadial ? num(*c.dcRadial, 4) : QStringLiteral("–");
    text += QStringLiteral(", D/C momen ") + (c.dcMomen ? num(*c.dcMomen, 4) : QStringLiteral("–"));
    text += c.aman ? QStringLiteral(" — AMAN") : QStringLiteral(" — TIDAK AMAN");
    judul_->setText(text);
    shown_ = c;
    Plot_Kontur(*kontur_, *surface, c, style_);
    Plot_Meridian(*meridian_, *surface, c, style_);

    if (!graph_->surface)
        return;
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
    double R = 1;
    for (const auto& level : mesh)
        for (const TitikPermukaan& p : level)
            R = std::max({R, std::fabs(p.Mx), std::fabs(p.My)});
    std::vector<Titik3D> shown(loads.begin(), loads.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                  loads.size(), MAX_POINTS)));
    shown.push_back(Titik3D{Pu, Mux, Muy, c.aman});
    for (const Titik3D& t : shown)
        graph_->surface->addSeries(pointSeries(t, 0.035 * R));
}

} // namespace kolom
