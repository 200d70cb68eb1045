#pragma once
// What the 3-D view of the design surface needs besides the graph itself: its mouse
// handling, its tick labels in the user's number style and its round axis ranges.

#include "report/number_format.h"

#include <QPoint>
#include <QString>
#include <QtDataVisualization/QAbstract3DInputHandler>
#include <QtDataVisualization/QValue3DAxisFormatter>

namespace kolom {

// Left-drag turns the camera about the surface, the wheel zooms in and out.
class PutarTetikus final : public QAbstract3DInputHandler {
public:
    explicit PutarTetikus(QObject* parent = nullptr) : QAbstract3DInputHandler(parent) {}

    void mousePressEvent(QMouseEvent* event, const QPoint& mousePos) override;
    void mouseReleaseEvent(QMouseEvent* event, const QPoint& mousePos) override;
    void mouseMoveEvent(QMouseEvent* event, const QPoint& mousePos) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool turning_ = false;
    QPoint last_;
};

// The tick values of an axis with `decimals` decimals, as the report writes numbers.
class AngkaSumbu3D final : public QValue3DAxisFormatter {
public:
    AngkaSumbu3D(NumberStyle style, int decimals, QObject* parent = nullptr)
        : QValue3DAxisFormatter(parent), style_(std::move(style)), decimals_(decimals) {}
    QString teks(double value) const;

protected:
    QValue3DAxisFormatter* createNewInstance() const override;
    QString stringForValue(qreal value, const QString& format) const override;
    void populateCopy(QValue3DAxisFormatter& copy) const override;

private:
    NumberStyle style_;
    int decimals_;
};

// An axis from lo to hi widened to round ends, split at round steps.
struct SumbuBulat {
    double min = 0, max = 1;
    int segmen = 1;
    int desimal = 0;
};
SumbuBulat sumbuBulat(double lo, double hi);

} // namespace kolom
