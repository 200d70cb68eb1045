/*
 * Turns mouse events into camera rotation and zoom, writes tick labels in the user's number style,
 * and rounds axis ranges. Press, move and release share `turning_` and `last_`: a press starts a
 * turn, and each move applies the distance from the last position.
 */
#include "ui/view3d.h"

#include "draw/diagram_annotated.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <algorithm>
#include <cmath>

namespace kolom {

namespace {

constexpr float DERAJAT_PER_PIKSEL = 0.4f;
constexpr float LANGKAH_ZOOM = 1.15f;

// Null while the handler has no scene; the callers then leave the view alone.
Q3DCamera* cameraOf(const QAbstract3DInputHandler& h) {
    return h.scene() ? h.scene()->activeCamera() : nullptr;
}

} // namespace

void PutarTetikus::mousePressEvent(QMouseEvent* event, const QPoint& mousePos) {
    if (event->button() != Qt::LeftButton)
        return;
    turning_ = true;
    last_ = mousePos;
}

void PutarTetikus::mouseReleaseEvent(QMouseEvent* event, const QPoint& mousePos) {
    (void)mousePos;
    if (event->button() == Qt::LeftButton)
        turning_ = false;
}

void PutarTetikus::mouseMoveEvent(QMouseEvent* event, const QPoint& mousePos) {
    Q3DCamera* camera = cameraOf(*this);
    if (!turning_ || !camera || !(event->buttons() & Qt::LeftButton)) {
        // The position is followed even when nothing turns, so a later turn does not start with a
        // jump.
        last_ = mousePos;
        return;
    }
    const QPoint d = mousePos - last_;
    last_ = mousePos;
    // A drag of 100 pixels turns the camera by 40 degrees.
    camera->setXRotation(camera->xRotation() + DERAJAT_PER_PIKSEL * static_cast<float>(d.x()));
    // Up and down stop at looking straight down or level, so that up stays up.
    camera->setYRotation(std::clamp(
        camera->yRotation() + DERAJAT_PER_PIKSEL * static_cast<float>(d.y()), 0.0f, 90.0f));
}

void PutarTetikus::wheelEvent(QWheelEvent* event) {
    Q3DCamera* camera = cameraOf(*this);
    const int delta = event->angleDelta().y();
    if (!camera || delta == 0)
        return;
    // Zooming by a factor makes a step in and a step out cancel: 100 goes to 115 and back to 100.
    const float zoom =
        delta > 0 ? camera->zoomLevel() * LANGKAH_ZOOM : camera->zoomLevel() / LANGKAH_ZOOM;
    camera->setZoomLevel(std::clamp(zoom, std::max(10.0f, camera->minZoomLevel()),
                                    std::min(500.0f, camera->maxZoomLevel())));
}

QString AngkaSumbu3D::teks(double value) const {
    // A tick at zero that the axis computed as a sum of steps can be a hair off it.
    const double shown = std::fabs(value) < 1e-9 ? 0.0 : value;
    return QString::fromStdString(FrmAngka(shown, 0, decimals_, style_));
}

// The graph draws with a copy of the formatter; without this override the copy would be a plain
// one and lose the number style.
QValue3DAxisFormatter* AngkaSumbu3D::createNewInstance() const {
    return new AngkaSumbu3D(style_, decimals_);
}

QString AngkaSumbu3D::stringForValue(qreal value, const QString& format) const {
    (void)format;
    return teks(value);
}

void AngkaSumbu3D::populateCopy(QValue3DAxisFormatter& copy) const {
    QValue3DAxisFormatter::populateCopy(copy);
    auto& own = static_cast<AngkaSumbu3D&>(copy);
    own.style_ = style_;
    own.decimals_ = decimals_;
}

SumbuBulat sumbuBulat(double lo, double hi) {
    // Written as a negation so that NaN is caught too; the result is then the default axis from 0
    // to 1.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi))
        return {};
    const std::vector<double> ticks = nilaiTik(lo, hi, 5);
    if (ticks.size() < 2)
        return {lo, hi, 1, 0};
    const double step = ticks[1] - ticks[0];
    SumbuBulat s;
    // With a step of 100, -130 to 470 becomes -200 to 500 in 7 segments. The 1e-9 keeps an end
    // already on a step: 0.3 / 0.1 comes out just under 3, and floor alone would give 2.
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    s.segmen = std::max(1, static_cast<int>(std::lround((s.max - s.min) / step)));
    s.desimal = desimalTik(step);
    return s;
}

} // namespace kolom
