#pragma once
// The dialogs of "Penampang": a circle with bars on a ring, and a polygon with its bars
// typed or pasted from a spreadsheet. Each refuses what cannot be a section, naming the
// field, row or column and what is allowed, and gives the section once it can stand.

#include "engine/geometri.h"
#include "engine/section.h"
#include "report/number_format.h"
#include "storage/penampang_file.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kolom {

// The cells of a pasted block: rows of numbers, or why it cannot be read.
struct Tempelan {
    std::vector<std::vector<double>> rows;
    QStringList masalah;
};

// A block copied from a spreadsheet: one row a line, cells separated by tabs, ";" or ","
// (the first of them the text holds). Under tabs or ";" a decimal comma is read as well as
// a point. A first line without numbers is a heading and is skipped, as are empty lines.
// Each row needs `columns` numbers.
Tempelan bacaTempelan(std::string_view text, int columns);

class PenampangBulatDialog final : public QDialog {
    Q_OBJECT
public:
    // Starts from `awal` when it is a circle, else from a common column.
    PenampangBulatDialog(const std::optional<Section>& awal, NumberStyle screenStyle,
                         QWidget* parent = nullptr);
    ~PenampangBulatDialog() override;

    // The section as typed; empty while a value is not allowed.
    std::optional<Section> penampang() const;
    // Why the typed values make no section, one line each.
    QStringList masalah() const;

    QLineEdit* editD() const { return D_; }
    QLineEdit* editSelimut() const { return selimut_; }
    QLineEdit* editDia() const { return dia_; }
    QLineEdit* editN() const { return n_; }
    QComboBox* comboSengkang() const { return sengkang_; }
    QLabel* labelMasalah() const { return masalah_; }
    QLabel* labelPeringatan() const { return peringatan_; }
    QPushButton* buttonOk() const { return ok_; }

private:
    void refresh();
    struct Hasil {
        std::optional<Section> section;
        QStringList masalah;
    };
    Hasil periksa() const;

    NumberStyle style_;
    char decimal_ = '.';
    QLineEdit* D_ = nullptr;
    QLineEdit* selimut_ = nullptr;
    QLineEdit* dia_ = nullptr;
    QLineEdit* n_ = nullptr;
    QComboBox* sengkang_ = nullptr;
    QLabel* masalah_ = nullptr;
    QLabel* peringatan_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class PenampangPoligonDialog final : public QDialog {
    Q_OBJECT
public:
    // Starts from `awal` when it is a polygon, else from an L of 600 × 600 mm. `folder` is
    // where "penampang.csv" is read from.
    PenampangPoligonDialog(const std::optional<Section>& awal, NumberStyle screenStyle,
                           std::filesystem::path folder = {}, QWidget* parent = nullptr);
    ~PenampangPoligonDialog() override;

    std::optional<Section> penampang() const;
    QStringList masalah() const;

    // Replaces the vertices or the bars with a block from a spreadsheet; false, and the
    // table unchanged, with the reasons shown, when the block cannot be read.
    bool tempelTitik(const QString& text);
    bool tempelBatang(const QString& text);
    // Fills both tables and the ties.
    void isiDari(const std::vector<Titik2>& titik, const std::vector<BatangDiberikan>& batang,
                 Sengkang sengkang);

    // Reads the folder's "penampang.csv" and offers its polygons and rectangles by name;
    // false, with the reasons shown and the tables unchanged, when the table is refused or
    // holds none of them.
    bool bacaDaftar();
    // Fills the tables from the section of that name in the table read last; false when
    // there is none.
    bool pakaiNama(const QString& nama);

    QComboBox* comboNama() const { return nama_; }
    QPushButton* buttonBacaTabel() const { return bacaTabel_; }
    QLabel* labelSumber() const { return sumber_; }
    QTableWidget* tableTitik() const { return titik_; }
    QTableWidget* tableBatang() const { return batang_; }
    QComboBox* comboSengkang() const { return sengkang_; }
    QLabel* labelMasalah() const { return masalah_; }
    QLabel* labelPeringatan() const { return peringatan_; }
    QPushButton* buttonOk() const { return ok_; }

private:
    void refresh();
    bool tempel(QTableWidget* table, const QString& what, const QString& text);
    struct Hasil {
        std::optional<Section> section;
        QStringList masalah;
    };
    Hasil periksa() const;

    NumberStyle style_;
    char decimal_ = '.';
    std::filesystem::path folder_;
    HasilPenampang tabel_;
    QComboBox* nama_ = nullptr;
    QPushButton* bacaTabel_ = nullptr;
    QLabel* sumber_ = nullptr;
    QTableWidget* titik_ = nullptr;
    QTableWidget* batang_ = nullptr;
    QComboBox* sengkang_ = nullptr;
    QLabel* masalah_ = nullptr;
    QLabel* peringatan_ = nullptr;
    QPushButton* ok_ = nullptr;
    QStringList pasteProblems_;
    bool filling_ = false;
};

} // namespace kolom
