#pragma once
// The dialog of "Kolom" → "Kelangsingan…": the slenderness settings of the column, each
// with a line on what it means, and for each axis k·lu/r, the limit and whether the
// moments are magnified.

#include "engine/data_kolom.h"
#include "engine/kelangsingan.h"
#include "report/number_format.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kolom {

class KelangsinganDialog final : public QDialog {
    Q_OBJECT
public:
    // `data` is the column the summary is worked for.
    KelangsinganDialog(const Kelangsingan& setelan, const DataKolom& data, NumberStyle screenStyle,
                       QWidget* parent = nullptr);
    ~KelangsinganDialog() override;

    // The settings as typed; empty while a value is not allowed.
    std::optional<Kelangsingan> setelan() const;

    // What k·lu/r does about one axis under the typed settings, in a line.
    QString ringkasanSumbu(Sumbu sumbu) const;

    // The section the summary is worked for, where it is not the form's rectangle of `data`.
    void setPenampang(const Section& section);

    QCheckBox* aktif() const { return aktif_; }
    QLineEdit* lu() const { return lu_; }
    QLineEdit* kx() const { return kx_; }
    QLineEdit* ky() const { return ky_; }
    QCheckBox* bergoyangX() const { return bergoyangX_; }
    QCheckBox* bergoyangY() const { return bergoyangY_; }
    QLineEdit* betaDns() const { return betaDns_; }
    QComboBox* ei() const { return ei_; }
    QLabel* ringkasan() const { return ringkasan_; }
    QLabel* masalah() const { return masalah_; }
    QPushButton* buttonOk() const { return ok_; }

private:
    void refresh();
    QString number(double v, int decimals) const;
    std::optional<double> valueOf(const QLineEdit* field) const;

    DataKolom data_;
    std::optional<Section> penampang_;
    NumberStyle style_;
    char decimal_ = '.';
    QCheckBox* aktif_ = nullptr;
    QLineEdit* lu_ = nullptr;
    QLineEdit* kx_ = nullptr;
    QLineEdit* ky_ = nullptr;
    QCheckBox* bergoyangX_ = nullptr;
    QCheckBox* bergoyangY_ = nullptr;
    QLineEdit* betaDns_ = nullptr;
    QComboBox* ei_ = nullptr;
    QLabel* ringkasan_ = nullptr;
    QLabel* masalah_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kolom
