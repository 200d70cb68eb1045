#pragma once
// The one window: fourteen input fields, the calculate button with its stale
// marker, the diagram picture, the section thumbnail and the result grid. It
// shows the document's record and last recalculation, and puts each edit on its stack.

#include "draw/drawing_surface.h"
#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "report/number_format.h"
#include "storage/file_io.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;

namespace kolom {

class Dokumen;
class SurfaceWidget;
class TableGrid;
struct CheckedLoad;
struct LaporanKelangsingan;
struct Picture;
struct RancanganLaporan;

inline constexpr char CAPTION_WINDOW[] = "Diagram Interaksi Rodidize Double Simetri";
inline constexpr char CAPTION_FRESH[] = "O K";
inline constexpr char CAPTION_STALE[] = "Tekan untuk hitung ulang !!";

// The window flags of a fixed-size window: no maximise button.
Qt::WindowFlags fixedWindowFlags();
// Centres a window on the primary screen.
void centreOnScreen(QWidget& window);

// The form as designed; inside the main window its least size.
QSize designedFormSize();
// Where the diagram picture lies in the form, and where the start-up puts the thumbnail.
Placement diagramPlacement();
Placement thumbnailPlacement();
// The form's font: the largest up to 8 points in which every label fits its designed width.
QFont formFont(QFont base);

class Form1 final : public QWidget {
    Q_OBJECT
public:
    // Shows one message to the user; replaceable so that nothing blocks in tests.
    using MessageHook = std::function<void(const QString& title, const QString& text)>;
    // Asks where to save: the chosen file and filter, or nothing when cancelled.
    struct SaveQuestion {
        QString title;
        QStringList filters;
        QString suggestedName;
    };
    struct SaveAnswer {
        QString path;
        QString filter;
    };
    using SaveDialogHook = std::function<std::optional<SaveAnswer>(const SaveQuestion&)>;
    // Lets the user set up the printer; false when cancelled.
    using PrintDialogHook = std::function<bool(QPrinter& printer)>;
    // The listed loads checked against the last recalculation, for the report.
    using ListedLoadsHook = std::function<std::vector<CheckedLoad>()>;
    // The design search for the report's page, while it is current; null otherwise.
    using DesignHook = std::function<const RancanganLaporan*()>;
    // The report's slenderness page, with slenderness on.
    using KelangsinganHook = std::function<std::optional<LaporanKelangsingan>()>;
    // Why the report cannot be made now (listed loads still being checked); empty when it can.
    using ReportBlockHook = std::function<QString()>;

    // On its own, with a document of its own for the folder.
    Form1(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent = nullptr);
    // A view of the window's document: the record, the section and the results are its.
    Form1(NumberStyle screenStyle, Dokumen& dokumen, QWidget* parent = nullptr);
    ~Form1() override;
    QSize sizeHint() const override;

    // The window's Load: place the thumbnail, read "default.txt", fill the fields, recalculate.
    void startUp();
    // The recalculation of the button and the start-up.
    void Hitung();
    // Marks the shown results stale.
    void ChangeInterface();
    // Chooses the rule set of the next recalculation and marks the results stale. A
    // reduction-factor field that holds the previous set's code value gets the new set's;
    // a typed one is kept. Returns the fields kept.
    std::vector<Field> setAturan(Aturan aturan);
    // The section of the next recalculation when it is not the form's rectangle: a circle or
    // a polygon from "Penampang", with fc, fy and the other values from the form. None: the
    // form's rectangle. Marks the results stale, shows the section in the large picture and
    // keeps it in "penampang.txt" (none: removes that file); the rectangle's fields are not
    // used meanwhile and are disabled. An edit of the document, to undo.
    void setPenampang(std::optional<Section> s);
    const std::optional<Section>& penampang() const;
    // Each field's edit becomes one command on the document's stack once it is taken: when
    // the field is left or Enter is pressed, before a recalculation and before any other edit.
    void commitFields();
    // A field's text as an edit or its undo puts it: no command of its own. `stored` is the
    // text as the start-up read it from "default.txt", read as the file is.
    void putFieldText(Field f, const QString& text,
                      const std::optional<std::string>& stored = std::nullopt);
    const std::optional<std::string>& storedText(Field f) const {
        return storedTexts_[fieldIndex(f)];
    }
    Dokumen& dokumen() const { return *doc_; }
    // Whether the shown results are older than the inputs (the button asks for a recalculation).
    bool isStale() const;
    // Whether the record differs from what "default.txt" last received or gave.
    bool inputsUnsaved() const;

    // While held, messages wait, and appear at the release: the start-up's appear over a
    // window whose every control is filled. Holds nest.
    void holdMessages();
    void releaseMessages();

    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }
    void setSaveDialogHook(SaveDialogHook hook) { saveDialogHook_ = std::move(hook); }
    void setPrintDialogHook(PrintDialogHook hook) { printDialogHook_ = std::move(hook); }
    void setListedLoadsHook(ListedLoadsHook hook) { listedLoadsHook_ = std::move(hook); }
    // The caption line of a biaxial list's diagram (its moment direction and load), empty
    // while the diagram is the one about x; the annotated picture then frames a meridian.
    using DiagramArahHook = std::function<std::optional<std::string>()>;
    void setDiagramArahHook(DiagramArahHook hook) { diagramArahHook_ = std::move(hook); }
    void setDesignHook(DesignHook hook) { designHook_ = std::move(hook); }
    void setKelangsinganHook(KelangsinganHook hook) { kelangsinganHook_ = std::move(hook); }
    void setReportBlockHook(ReportBlockHook hook) { reportBlockHook_ = std::move(hook); }

    // The large picture as shown, with the thumbnail when it is shown over it.
    Picture shownPicture() const;
    // The shown diagram inside its annotation (axes, legend, caption); the notation drawing
    // and a window without a result stay plain.
    Picture annotatedShownPicture() const;
    // Puts the shown picture, plain or annotated, on the clipboard as an image and as SVG.
    void copyPicture(bool annotated = false);
    // Saves the shown picture as PNG (1×, 2×, 4×), SVG or PDF, plain or annotated, asking for
    // the file.
    void savePicture();
    // The same for any picture of the program (the biaxial views): `annotated` is made only
    // when the chosen kind asks for it; `suggested` is the file name offered.
    void copyPictureOf(const Picture& picture);
    void savePictureOf(const Picture& plain, const std::function<Picture()>& annotated,
                       const QString& suggested);
    // Prints the report of the last recalculation.
    void printReport();
    // Saves the report of the last recalculation as PDF, asking for the file.
    void saveReportPdf();
    // The menu of a right-click on either picture.
    QMenu* pictureMenu() const { return pictureMenu_; }

    // The text box of a record value; see CONTROL_NUMBER for its control name.
    QLineEdit* textField(Field f) const { return fields_[fieldIndex(f)]; }
    QPushButton* command1() const { return command1_; }
    SurfaceWidget* picture1() const { return picture1_; }
    SurfaceWidget* picture2() const { return picture2_; }
    TableGrid* grid() const { return grid_; }
    const DataKolom& record() const;
    const std::optional<HasilHitung>& lastResult() const;
    const std::filesystem::path& folder() const;

    // How the values were read and what is unusual in them: the layout of
    // "default.txt" at start-up, every field whose text was read only in part or
    // not at all, and the last recalculation's warnings.
    QStringList warnings() const;
    // Whether a field's text is marked as read only in part or not at all.
    bool isFieldMarked(Field f) const { return fieldWarnings_[fieldIndex(f)].has_value(); }
    // The raw sixth line of "default.txt" at start-up, if it had one.
    const std::optional<std::string>& storedSixthLine() const { return sixthLine_; }

signals:
    // A recalculation has finished and its results are shown (not emitted on a refusal).
    void recalculated();
    // The list that warnings() returns has changed.
    void warningsChanged();
    // The shown results have just become older than the inputs.
    void staleMarked();
    // A field's text changed and the record holds its new parse.
    void inputChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class FieldCommand;
    void buildControls();
    // The section as chosen, without a command: the edit and its undo.
    void terapkanPenampang(std::optional<Section> s);
    // Grown beyond the designed size, the diagram takes the room and the controls beside it
    // move right with its edge.
    void followSize();
    void fitFont();
    void onFieldChanged(Field f, const QString& text);
    void showNotation();
    // The analysis of a section other than the form's rectangle; empty, with the reason told,
    // when there is none.
    std::optional<HasilHitung> hitungPenampang(const Section& s);
    // "penampang.txt": the chosen circle or polygon taken at start-up, and kept or removed
    // as the choice changes, unless the start-up refused the file, which then stays as it is.
    void bacaPenampangTerpilih();
    void simpanPenampangTerpilih();
    // The files of a recalculation of a circle or polygon: the inputs and the section.
    std::vector<FileFailure> simpanMasukanPenampang();
    void refuse(const std::vector<std::string>& reasons);
    // The listed loads with their checks, for the report; none without a list.
    std::vector<CheckedLoad> listedLoads() const;
    void message(const QString& title, const QString& text);
    std::optional<SaveAnswer> askSave(const SaveQuestion& question);
    bool writeFile(const QString& path, const QByteArray& bytes);
    void markField(Field f);
    // False, after telling the user why, when the report cannot be made now.
    bool reportReady(const QString& title);

    NumberStyle style_;
    Dokumen* doc_ = nullptr;
    // The fields' texts as the last command or the start-up left them, and their stored texts.
    std::array<QString, FIELD_COUNT> committedTexts_;
    std::array<std::optional<std::string>, FIELD_COUNT> committedStored_;
    bool penampangFileKept_ = false;
    MessageHook messageHook_;
    SaveDialogHook saveDialogHook_;
    PrintDialogHook printDialogHook_;
    ListedLoadsHook listedLoadsHook_;
    DiagramArahHook diagramArahHook_;
    DesignHook designHook_;
    KelangsinganHook kelangsinganHook_;
    ReportBlockHook reportBlockHook_;
    QMenu* pictureMenu_ = nullptr;
    std::array<std::optional<std::string>, FIELD_COUNT> fieldWarnings_;
    std::array<bool, FIELD_COUNT> fieldStops_{}; // read not as meant: no recalculation
    std::array<std::optional<std::string>, FIELD_COUNT> storedTexts_; // as the start-up put them
    std::vector<std::string> fileWarnings_;
    std::vector<std::string> recalcWarnings_;
    std::optional<std::string> sixthLine_;
    QPalette plainFieldPalette_;
    bool startedUp_ = false;
    // Whether the large picture shows the diagram of hasil_, not the notation drawing.
    bool diagramShown_ = false;
    std::optional<DataKolom> savedInputs_;
    int messageHolds_ = 0;
    std::vector<std::pair<QString, QString>> waitingMessages_;

    std::array<QLineEdit*, FIELD_COUNT> fields_{};
    QPushButton* command1_ = nullptr;
    SurfaceWidget* picture1_ = nullptr;
    SurfaceWidget* picture2_ = nullptr;
    TableGrid* grid_ = nullptr;
    std::vector<std::pair<QWidget*, int>> rightColumn_; // with its designed left edge
};

} // namespace kolom
