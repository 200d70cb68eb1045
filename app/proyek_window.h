#pragma once
// The window of a project folder: every column with its worst load, sortable and filterable
// to the unsafe ones, and the chosen column's section, diagram and loads. It only reads the
// project's files; the single-column form beside it keeps its own folder and files.

#include "app/proyek.h"
#include "report/number_format.h"
#include "ui/picture.h"

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

namespace kolom {

class BiaksialView;
class Dokumen;
class MainWindow;

// What a finished read and check left: a project and its results, or the refusals.
struct ProyekTerbuka {
    std::filesystem::path folder;
    std::shared_ptr<const Proyek> proyek;
    std::shared_ptr<const HasilProyek> hasil;
};

// One row per column of kolom.csv. Qt::UserRole gives the value a column sorts by.
class ProyekModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolom { Lantai, Label, Penampang, Kombinasi, Station, DC, Status, JumlahKolom };

    ProyekModel(NumberStyle style, QObject* parent = nullptr);
    void setProyek(std::shared_ptr<const Proyek> p, std::shared_ptr<const HasilProyek> h);
    bool aman(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    NumberStyle style_;
    std::shared_ptr<const Proyek> proyek_;
    std::shared_ptr<const HasilProyek> hasil_;
};

// The table's rows, all or only the unsafe ones.
class ProyekFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setHanyaTidakAman(bool on);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    // Texts by their numbers as well: "C2" before "C10", "Lt9" before "Lt10".
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool hanyaTidakAman_ = false;
};

// The loads of one column as the force table gives them, with their check; read-only.
class BebanKolomModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolom { Kombinasi, Station, Pu, Mux, Muy, DCRadial, DCMomen, Status, JumlahKolom };

    BebanKolomModel(NumberStyle style, QObject* parent = nullptr);
    // `kolom`: the column's index in the project, none for an empty list.
    void setKolom(std::shared_ptr<const Proyek> p, std::shared_ptr<const HasilProyek> h,
                  std::optional<std::size_t> kolom);
    // The force table's row shown in `row`.
    std::size_t barisGaya(int row) const { return baris_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    NumberStyle style_;
    std::shared_ptr<const Proyek> proyek_;
    std::shared_ptr<const HasilProyek> hasil_;
    std::vector<std::size_t> baris_;
};

// Shows a recorded picture scaled into the widget, keeping its proportions.
class GambarProyek final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPicture(std::optional<Picture> picture);
    const std::optional<Picture>& picture() const { return picture_; }
    QSize sizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Picture> picture_;
};

class ProyekWindow final : public QMainWindow {
    Q_OBJECT
public:
    using MessageHook = std::function<void(const QString& title, const QString& text)>;
    // Asks for a folder; an empty path answers "none".
    using FolderHook = std::function<std::filesystem::path()>;

    // The project and its chosen row are kept in the document, the window's when given.
    explicit ProyekWindow(NumberStyle style, QWidget* parent = nullptr, Dokumen* dokumen = nullptr);
    // Waits for a read still running: its thread must not outlive the window.
    ~ProyekWindow() override;

    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    void setFolderHook(FolderHook hook) { folderHook_ = std::move(hook); }

    // "Berkas" → "Buka proyek…": asks for the folder, then opens it.
    void bukaDialog();
    // Reads and checks the folder on a worker thread; the table shows it when it is done.
    // A read still running is cancelled.
    void buka(const std::filesystem::path& folder);
    // Discards the running read: its result is never shown.
    void batal();
    bool sibuk() const { return jalan_ != nullptr; }
    // Whether any worker still runs, a cancelled one included.
    bool berjalan() const { return !threads_.empty(); }

    // The project shown; empty before the first accepted read.
    const std::optional<ProyekTerbuka>& terbuka() const { return terbuka_; }
    // Chooses a column by its row in the shown (sorted, filtered) table.
    void pilihBaris(int row);
    // The chosen column's index in the project.
    std::optional<std::size_t> kolomDipilih() const;
    // "Biaksial…": the chosen load of the list, else the column's worst, against its surface.
    void bukaBiaksial();

    ProyekModel* model() const { return model_; }
    ProyekFilter* filter() const { return filter_; }
    QTableView* tabel() const { return tabel_; }
    QCheckBox* hanyaTidakAman() const { return hanyaTidakAman_; }
    QProgressBar* kemajuan() const { return kemajuan_; }
    QPushButton* tombolBatal() const { return batal_; }
    QPushButton* tombolBiaksial() const { return biaksial_; }
    BebanKolomModel* bebanModel() const { return beban_; }
    QTableView* tabelBeban() const { return tabelBeban_; }
    GambarProyek* gambarPenampang() const { return penampang_; }
    GambarProyek* gambarDiagram() const { return diagram_; }
    BiaksialView* biaksialView() const { return biaksialView_; }
    QLabel* keterangan() const { return keterangan_; }

signals:
    // A read ended and was shown or refused; not for a cancelled one.
    void selesai(bool diterima);

private:
    struct Jalan;
    void onSelesai(const std::shared_ptr<Jalan>& jalan);
    // The folder was read; its check runs.
    void memeriksa(const std::shared_ptr<Jalan>& jalan, std::size_t kolom, std::size_t beban);
    void tampilkanKolom(std::optional<std::size_t> kolom);
    // "Hanya yang tidak aman": the table's rows, the chosen column kept where it stays.
    void saring(bool hanyaTidakAman);
    void pesan(const QString& title, const QString& text);
    void aturSibuk(bool sibuk);

    NumberStyle style_;
    MessageHook messageHook_;
    FolderHook folderHook_;
    ProyekModel* model_ = nullptr;
    ProyekFilter* filter_ = nullptr;
    QTableView* tabel_ = nullptr;
    QCheckBox* hanyaTidakAman_ = nullptr;
    QProgressBar* kemajuan_ = nullptr;
    QPushButton* batal_ = nullptr;
    QPushButton* biaksial_ = nullptr;
    QLabel* keterangan_ = nullptr;
    BebanKolomModel* beban_ = nullptr;
    QTableView* tabelBeban_ = nullptr;
    GambarProyek* penampang_ = nullptr;
    GambarProyek* diagram_ = nullptr;
    BiaksialView* biaksialView_ = nullptr;
    std::shared_ptr<Jalan> jalan_;  // the read whose result will be shown
    std::vector<QThread*> threads_; // every thread still running, cancelled ones too
    std::optional<ProyekTerbuka> terbuka_;
    QPointer<Dokumen> doc_;
    bool menyaring_ = false; // the filter changes the rows; the view's moves are not choices
};

// Adds "Buka proyek…" to the window's menu "Berkas"; the project window is made on first
// use, as a window of its own beside the form. Returns it through `dibuat` when made.
void pasangProyek(MainWindow& window, NumberStyle style,
                  std::function<void(ProyekWindow&)> dibuat = {});

} // namespace kolom
