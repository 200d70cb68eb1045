#pragma once
// The load-list dialog: a table of the listed loads with their ratios and verdicts,
// rows to add, delete and paste with undo and redo, a sorted view that leaves the
// list's order alone, and the worst load at one click.

#include "ui/question.h"

#include <QDialog>
#include <QModelIndex>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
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
    QPushButton* buttonUrungkan() const { return urungkan_; }
    QPushButton* buttonUlangi() const { return ulangi_; }
    // The rule set and freshness of the ratios shown.
    QLabel* resultLine() const { return result_; }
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
    // Which results the ratios come from, e.g. the rule set they were computed under.
    void setResultNote(const QString& note);
    // Selects a cell of the list (a row and column of the model, not of the sorted view).
    void showCell(const QModelIndex& modelIndex);
    // Asks before closing with cells that are not numbers.
    void setQuestionHook(QuestionHook hook) { questionHook_ = std::move(hook); }

    // Closes unless cells are not numbers and the user chooses to correct them.
    void done(int result) override;

    // The model's row of the current load when the user chose it, or -1.
    int currentLoad() const;
    // How wide the dialog must be to show every column that is not hidden.
    int columnsWidth() const;

signals:
    // The current load changed: its row in the model, or -1 for none.
    void loadSelected(int modelRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshProblems();
    // The model's row of a row of the view.
    int modelRow(int viewRow) const;

    BebanModel* model_;
    QSortFilterProxyModel* view_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* tambah_ = nullptr;
    QPushButton* hapus_ = nullptr;
    QPushButton* tempel_ = nullptr;
    QPushButton* terburuk_ = nullptr;
    QPushButton* urungkan_ = nullptr;
    QPushButton* ulangi_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* problems_ = nullptr;
    QuestionHook questionHook_;
    // What the last paste said; it goes with the next change of the list, which may take the
    // pasted rows away or renumber them.
    QStringList pasteProblems_;
    bool pasting_ = false;
    QString fileNote_;
};

} // namespace kolom
