#pragma once
// The view "Biaksial": for one load, the contour of the design surface at its Pu and the
// meridian in its moment direction, both through the drawing surface, and the surface
// in 3-D with every listed load where OpenGL can draw it.

#include "draw/surface_record.h"
#include "engine/biaxial.h"
#include "engine/hitung.h"
#include "report/number_format.h"
#include "ui/picture.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;

namespace kolom {

class SurfaceWidget;
class AreaBerbingkai;
class PutarTetikus;

// One listed load as the 3-D view marks it.
struct Titik3D {
    double Pu = 0, Mux = 0, Muy = 0;
    bool aman = true;
};

class BiaksialView final : public QDialog {
    Q_OBJECT
public:
    BiaksialView(NumberStyle style, QWidget* parent = nullptr);
    ~BiaksialView() override;

    // Draws the load `nama` against the surface; `loads` are the points of the 3-D view.
    void tampilkan(std::shared_ptr<const PermukaanRencana> surface, const QString& nama, double Pu,
                   double Mux, double Muy, const std::vector<Titik3D>& loads);

    SurfaceWidget* kontur() const { return kontur_; }
    SurfaceWidget* meridian() const { return meridian_; }
    QLabel* judul() const { return judul_; }
    // The 3-D graph's container, or empty where OpenGL is missing.
    QWidget* tigaDimensi() const { return view3d_; }
    QLabel* catatan3d() const { return note3d_; }
    // The frame the window draws around a plane view (kontur() or meridian()): tick values,
    // axis titles and legend, as the annotated pictures have.
    const SurfaceRecord& bingkai(const SurfaceWidget* area) const;
    // The 3-D graph's mouse handling; empty where OpenGL is missing.
    PutarTetikus* putar3d() const { return turn_; }

    // The 3-D graph rendered into an image of that size; null without OpenGL.
    QImage gambar3d(const QSize& size) const;

    // Whether this platform can give the 3-D graph an OpenGL context: never offscreen.
    static bool openGlTersedia();

    // The result the surface belongs to, named in the annotated pictures' captions.
    void setHasil(const HasilHitung& hasil) { hasil_ = hasil; }
    // A view's picture as shown, or inside its frame (axes, legend, caption on white) once a
    // load and a result are shown; `area` is kontur() or meridian().
    Picture gambar(const SurfaceWidget* area, bool annotated) const;

    // What the views' right-click menu does with a picture: copy it; save it, offering it
    // plain or annotated under a suggested name.
    using CopyHook = std::function<void(const Picture&)>;
    using SaveHook = std::function<void(const Picture& plain, const std::function<Picture()>&,
                                        const QString& suggested)>;
    void setPictureHooks(CopyHook copy, SaveHook save) {
        copyHook_ = std::move(copy);
        saveHook_ = std::move(save);
    }
    QMenu* pictureMenu() const { return menu_; }

private:
    NumberStyle style_;
    QLabel* judul_ = nullptr;
    SurfaceWidget* kontur_ = nullptr;
    SurfaceWidget* meridian_ = nullptr;
    AreaBerbingkai* konturFrame_ = nullptr;
    AreaBerbingkai* meridianFrame_ = nullptr;
    PutarTetikus* turn_ = nullptr;
    QWidget* view3d_ = nullptr;
    QLabel* note3d_ = nullptr;
    QMenu* menu_ = nullptr;
    const SurfaceWidget* menuArea_ = nullptr; // the view the menu was opened on
    std::optional<CekBiaksial> shown_;
    std::optional<HasilHitung> hasil_;
    CopyHook copyHook_;
    SaveHook saveHook_;
    struct Graph;
    std::unique_ptr<Graph> graph_;
};

} // namespace kolom
