#pragma once
// The application window: a menu bar above the unchanged form and a status line
// below it. The form keeps its designed layout at the least size; a larger window gives the
// room to the diagram.

#include "engine/aturan.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"
#include "engine/section.h"
#include "report/number_format.h"
#include "storage/file_io.h"
#include "ui/question.h"
#include "ui/surface_widget.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QScrollArea;
class QSettings;

namespace kolom {

class BebanDialog;
class Dokumen;
class BebanModel;
class BiaksialView;
class PermukaanRencana;
class Form1;
class KelangsinganDialog;
class PenampangBulatDialog;
class PenampangPoligonDialog;
class RancangDialog;
struct RancanganLaporan;
class StatusLabel;

// Between two parts of the status line.
inline constexpr char STATUS_SEPARATOR[] = "  |  ";
// Before the ratios of the status line while the inputs differ from those they were computed for.
inline constexpr char STATUS_OLD[] = "(usang) ";
class KurvaRencana;

// Where a dialog of `size` (frame included) goes so that it leaves `keep` (the diagram)
// uncovered: right of the window, else left of it, else as far right of `keep` as the
// screen allows; always inside `available`. All in global coordinates.
QPoint besidePlace(const QRect& window, const QRect& keep, QSize size, const QRect& available);
// Where the window moves so that a dialog of `size` fits beside it: to the left edge of
// `available`, when the dialog fits on neither side as it stands but both fit side by side.
std::optional<QPoint> roomBeside(const QRect& window, QSize size, const QRect& available);
// The window's own settings (sizes of dialogs) in the user's configuration folder,
// kolom/jendela.ini there; never in the working folder.
std::unique_ptr<QSettings> appSettings();

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The parts of the status line, shown left to right, each only when it holds a text.
    enum class StatusPart {
        Aturan,     // the rule set in use
        Beban,      // the external load's ratios and verdict
        Daftar,     // the worst of the listed loads
        Peringatan, // how typed or stored values were read
        Count,
    };

    // Shows one message to the user; replaceable so that nothing blocks in tests.
    using MessageHook = std::function<void(const QString& title, const QString& text)>;

    MainWindow(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads "beban.csv", then the form's start-up: read "default.txt", fill the fields,
    // recalculate.
    void startUp();
    // Places the window on the primary screen, shows it, then runs the start-up,
    // so that the start-up's messages appear over the window.
    void start();
    // Places the window in the available part of a screen: centred when it fits,
    // else at the top-left corner with the form scrolling inside, so that the title
    // bar, the menus and every control stay reachable. `frame` is the window frame.
    void placeOn(const QRect& available, const QMargins& frame);

    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    // Asks before closing with unsaved inputs or with load cells that are not numbers.
    void setQuestionHook(QuestionHook hook);

    // The listed loads, shown by the dialog of "Beban" → "Daftar beban…".
    BebanModel* loadList() const { return loads_; }
    // The dialog, once opened.
    BebanDialog* loadDialog() const { return dialog_; }
    void openLoadDialog();
    // "Beban" → "Buka daftar beban…" and "Simpan daftar beban sebagai…": any CSV file as
    // the list, which is then saved as beban.csv, and the list saved to another file. The
    // hook answers the file dialog (an empty name: cancelled); replaceable in tests.
    using FileNameHook = std::function<QString(bool save, const QString& suggested)>;
    void setFileNameHook(FileNameHook hook) { fileNameHook_ = std::move(hook); }
    void openListFile();
    void saveListAs();
    // "Beban" → "Biaksial…": the selected load of the list, or the external load when none
    // is selected, against the biaxial design surface.
    void openBiaxialView();
    BiaksialView* biaxialView() const { return biaxial_; }
    // The progress and the cancel of a check of listed loads on the workers.
    QProgressBar* checkProgress() const { return checkProgress_; }
    QPushButton* checkCancel() const { return checkCancel_; }
    // "Rancang" → "Pilih tulangan…": the design search of the typed section against the
    // listed loads, in its dialog.
    void openDesignDialog();
    RancangDialog* designDialog() const { return designDialog_; }
    QMenu* menuRancang() const { return menuRancang_; }
    // The last design search while it speaks for the last recalculation and the list.
    const RancanganLaporan* currentDesign() const;

    Form1* form() const { return form_; }
    // The window's state, read by every view, with the undo stack of every edit.
    Dokumen* dokumen() const { return doc_; }
    // "Sunting": "Urungkan" and "Ulangi" of the document's stack. A text field with the focus
    // keeps its own undo of what is being typed.
    QMenu* menuSunting() const { return menuSunting_; }
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    QMenu* menuBerkas() const { return menuBerkas_; }
    // "Hitung": the recalculation of the button, also on F5 and Ctrl+Return.
    QMenu* menuHitung() const { return menuHitung_; }
    QAction* recalcAction() const { return recalcAction_; }
    QMenu* menuBeban() const { return menuBeban_; }
    QMenu* menuAturan() const { return menuAturan_; }
    QMenu* menuKolom() const { return menuKolom_; }
    // "Penampang": the form's rectangle, or a circle or polygon from its dialog.
    QMenu* menuPenampang() const { return menuPenampang_; }
    // The checkable item of a shape in the menu "Penampang".
    QAction* penampangAction(Bentuk bentuk) const;
    void openBulatDialog();
    void openPoligonDialog();
    PenampangBulatDialog* bulatDialog() const { return bulatDialog_; }
    PenampangPoligonDialog* poligonDialog() const { return poligonDialog_; }
    // The slenderness settings in use, from "kolom.ini".
    const Kelangsingan& kelangsingan() const;
    // Opens the dialog of "Kolom" → "Kelangsingan…"; accepting it applies the settings.
    void openKelangsinganDialog();
    KelangsinganDialog* kelangsinganDialog() const { return kelangsinganDialog_; }
    // Keeps the settings in "kolom.ini" and checks the listed loads with them; an edit, to
    // undo.
    void setKelangsingan(const Kelangsingan& setelan);
    // The settings a result is checked with: slenderness reads the form's rectangle, so it
    // is off for any other section.
    Kelangsingan kelangsinganBerlaku(const HasilHitung& hasil) const;
    // The radio item of a rule set in the menu "Aturan".
    QAction* aturanAction(Aturan aturan) const;
    // The scroll area around the form when the window does not fit its screen, else null.
    QScrollArea* scroller() const { return scroller_; }

    void setStatusPart(StatusPart part, const QString& text);
    QString statusPart(StatusPart part) const;
    // The whole status line; it is shown shortened with "…" when it is wider than the window.
    QString statusText() const;
    // The status line as it is shown.
    QString shownStatusText() const;

protected:
    // Asks about inputs not yet recalculated and load cells that are not numbers.
    void closeEvent(QCloseEvent* event) override;
    // The name and ratios of the listed load under the pointer, as the diagram's tooltip.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the window may close, after the user has answered.
    bool confirmClose();
    // Whether the inputs differ from those of the shown ratios.
    bool ratiosOld() const;
    // Remembers the load dialog's size for the next time it opens.
    void keepDialogSize();
    void refreshStatus();
    void buildMenuAturan();
    void buildMenuPenampang();
    // Checks the shape of the form's section in the menu "Penampang".
    void showPenampang();
    // Checks the form's rule set in the menu; names in the status line and the dialog the
    // rule set of the shown results and, when it differs, the chosen one.
    void showAturan();
    void chooseAturan(Aturan aturan);
    class AturanCommand;
    // The rule set and the settings as an edit or its undo puts them.
    void terapkanAturan(Aturan aturan);
    void terapkanKelangsingan(const Kelangsingan& setelan);
    // For the dialog: which results its ratios come from.
    QString resultNote() const;

    void onRecalculated();
    // The workers checking the list started or ended.
    void onChecksChanged();
    void showCheckProgress();
    void onListChanged();
    // Replaces "beban.csv" with the list, unless a cell is not a number. A file refused at
    // start-up is first moved aside under a name of its own.
    void saveList();
    // False when the refused file is still in the way.
    // Renames a file of the folder to stem-<date>extension (never over another name); none
    // when there is no such file.
    std::optional<MovedAside> moveAsideDated(const std::string& fileName, std::string_view stem,
                                             std::string_view extension) const;
    QString folderName() const;
    bool moveRefusedFileAside();
    void showFileNote();
    // The form's own load in the status line, magnified where the column is slender.
    void showFormLoadStatus();
    // Puts the list of beban.csv in the window after another program changed the file.
    void reloadChangedList();
    void refreshLoadStatus();
    void drawListedLoads();
    // A biaxial list's diagram: the meridian in the chosen load's moment direction (the
    // governing load's while none is chosen); false where no load has a biaxial check.
    bool drawBiaxialLoads();
    // The ring and name of the load chosen in the dialog, over the diagram.
    void drawChosenLoad();
    // The diagram again with the listed loads, while it shows the last recalculation.
    void redrawDiagram();
    // The row of the listed load whose marker is within a few pixels of a point of the
    // diagram, the nearest; -1 for none.
    int loadAt(QPoint pixel) const;

    NumberStyle style_;
    Dokumen* doc_ = nullptr;
    MessageHook messageHook_;
    QuestionHook questionHook_;
    FileNameHook fileNameHook_;
    BebanModel* loads_ = nullptr;
    BebanDialog* dialog_ = nullptr;
    BiaksialView* biaxial_ = nullptr;
    void refreshBiaxialView();
    QString fileNote_;
    // The diagram with its loads but without the ring, and the operations with the ring.
    std::optional<SurfaceWidget::Shot> unmarked_;
    std::size_t markedOps_ = 0;
    // The moment direction (rad) the diagram of a biaxial list follows; empty otherwise.
    std::optional<double> arahDiagram_;
    std::string arahCatatan_; // its caption line
    // "beban.csv" was refused at start-up and still holds what the user must not lose.
    bool refusedFile_ = false;
    bool refusedIni_ = false; // kolom.ini was refused at start-up and is still in place
    FileStamp iniStamp_;      // kolom.ini as last read or written here
    FileStamp bebanStamp_;    // beban.csv as last read or written here
    std::unique_ptr<WindowLock> windowLock_;
    QString movedNote_;
    // Which typed reduction factors the last switch of the rule set kept.
    QString keptFactors_;

    Form1* form_ = nullptr;
    QMenu* menuBerkas_ = nullptr;
    QMenu* menuSunting_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QMenu* menuHitung_ = nullptr;
    QAction* recalcAction_ = nullptr;
    QMenu* menuBeban_ = nullptr;
    QMenu* menuAturan_ = nullptr;
    QMenu* menuKolom_ = nullptr;
    QMenu* menuPenampang_ = nullptr;
    std::array<QAction*, 3> penampangActions_{};
    PenampangBulatDialog* bulatDialog_ = nullptr;
    // Kept between openings, so that the typed coordinates stay as typed.
    PenampangPoligonDialog* poligonDialog_ = nullptr;
    KelangsinganDialog* kelangsinganDialog_ = nullptr;
    QMenu* menuRancang_ = nullptr;
    RancangDialog* designDialog_ = nullptr;
    std::unique_ptr<RancanganLaporan> design_;
    std::array<QAction*, ALL_ATURAN.size()> aturanActions_{};
    StatusLabel* status_ = nullptr;
    QProgressBar* checkProgress_ = nullptr;
    QPushButton* checkCancel_ = nullptr;
    QTimer* checkPoll_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    std::array<QString, static_cast<std::size_t>(StatusPart::Count)> parts_;
};

} // namespace kolom
