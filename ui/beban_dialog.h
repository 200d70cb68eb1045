#pragma once
// The load-list dialog: a table of the listed loads with their ratios and verdicts,
// rows to add, delete, sort and paste, and the worst load at one click.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableView;

namespace kolom {

class BebanModel;

class BebanDialog final : public QDialog {
    Q_OBJECT
public:
    BebanDialog(BebanModel* model, QWidget* parent = nullptr);
    ~BebanDialog() override;

    QTableView* table() const { return table_; }
    QPushButton* buttonTambah() const { return tambah_; }
    QPushButton* buttonHapus() const { return hapus_; }
    QPushButton* buttonTempel() const { return tempel_; }
    QPushButton* buttonTerburuk() const { return terburuk_; }
    // The problems of the last paste and of the marked cells, and how the file stands.
    QLabel* problemLine() const { return problems_; }

    // Appends the rows of a tab-separated or CSV text and shows what was wrong with it.
    void pasteText(const QString& text);
    // Selects the load with the largest ratio and scrolls to it.
    void selectWorst();
    // Deletes the selected rows.
    void deleteSelected();
    // A note of the main window on the file, e.g. why "beban.csv" was not replaced.
    void setFileNote(const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshProblems();

    BebanModel* model_;
    QTableView* table_ = nullptr;
    QPushButton* tambah_ = nullptr;
    QPushButton* hapus_ = nullptr;
    QPushButton* tempel_ = nullptr;
    QPushButton* terburuk_ = nullptr;
    QLabel* problems_ = nullptr;
    QStringList pasteProblems_;
    QString fileNote_;
};

} // namespace kolom
