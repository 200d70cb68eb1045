#pragma once
// The design dialog: the search runs on a worker thread with a progress bar and can
// be cancelled; its ranked layouts fill a table, the selected one is drawn with its
// ratios, and "Pakai" hands its dia, nx and ny (a circle's ring: dia and n) to the window.

#include "engine/rancang.h"
#include "report/number_format.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class QTimer;

namespace kolom {

class SurfaceWidget;

class RancangDialog final : public QDialog {
    Q_OBJECT
public:
    // The search itself; replaceable so that tests can hold it up.
    using Pencari = std::function<HasilRancang(const PermintaanRancang&, const KemajuanRancang&)>;

    explicit RancangDialog(NumberStyle style, QWidget* parent = nullptr);
    // Stops a running search and waits for it.
    ~RancangDialog() override;

    void setPencari(Pencari pencari) { pencari_ = std::move(pencari); }

    // Starts the search of the request; a running one is stopped first. A request
    // without loads shows why and searches nothing.
    void mulai(PermintaanRancang permintaan);
    // Stops the running search; its rows are not shown.
    void batalkan();
    bool sedangMencari() const { return thread_ != nullptr; }

    // The request and result of the last search that ran to its end.
    const std::optional<PermintaanRancang>& permintaan() const { return selesaiPermintaan_; }
    const std::optional<HasilRancang>& hasil() const { return hasil_; }

    QTableWidget* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* buttonPakai() const { return pakai_; }
    QPushButton* buttonBatalkan() const { return batal_; }
    QLabel* summary() const { return summary_; }
    QLabel* ratios() const { return ratios_; }
    SurfaceWidget* section() const { return section_; }

signals:
    // "Pakai" on the selected row.
    void dipakai(const TataTulangan& tata);
    // A search ran to its end (not emitted when it was stopped).
    void selesai();

protected:
    void reject() override;

private:
    struct Pekerjaan;
    void onThreadFinished(std::shared_ptr<Pekerjaan> job, QThread* thread);
    void showRows();
    // Whether a row is selected whose layout carries every load.
    bool selectedSafe() const;
    void showSelected();
    void setSearching(bool searching);
    QString number(double v, int decimals) const;

    NumberStyle style_;
    Pencari pencari_;
    PermintaanRancang berjalan_; // the request of the running search
    std::optional<PermintaanRancang> selesaiPermintaan_;
    std::optional<HasilRancang> hasil_;
    std::shared_ptr<Pekerjaan> job_;
    QThread* thread_ = nullptr;
    QTimer* poll_ = nullptr;

    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* batal_ = nullptr;
    QPushButton* pakai_ = nullptr;
    QLabel* ratios_ = nullptr;
    SurfaceWidget* section_ = nullptr;
};

} // namespace kolom
