#pragma once
// The one window: fourteen input fields, the calculate button with its stale
// marker, the diagram picture, the section thumbnail and the result grid. It
// owns the column's record and the last recalculation.

#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "report/number_format.h"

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
class QPushButton;

namespace kolom {

class SurfaceWidget;
class TableGrid;

inline constexpr char CAPTION_WINDOW[] = "Diagram Interaksi Rodidize Double Simetri";
inline constexpr char CAPTION_FRESH[] = "O K";
inline constexpr char CAPTION_STALE[] = "Tekan untuk hitung ulang !!";

// The window flags of a fixed-size window: no maximise button.
Qt::WindowFlags fixedWindowFlags();
// Centres a window on the primary screen.
void centreOnScreen(QWidget& window);

class Form1 final : public QWidget {
    Q_OBJECT
public:
    // Shows one message to the user; replaceable so that nothing blocks in tests.
    using MessageHook = std::function<void(const QString& title, const QString& text)>;

    Form1(NumberStyle screenStyle, std::filesystem::path folder, QWidget* parent = nullptr);
    ~Form1() override;

    // The window's Load: place the thumbnail, read "default.txt", fill the fields, recalculate.
    void startUp();
    // The recalculation of the button and the start-up.
    void Hitung();
    // Marks the shown results stale.
    void ChangeInterface();

    void setMessageHook(MessageHook hook) { messageHook_ = std::move(hook); }

    // The text box of a record value; see CONTROL_NUMBER for its control name.
    QLineEdit* textField(Field f) const { return fields_[fieldIndex(f)]; }
    QPushButton* command1() const { return command1_; }
    SurfaceWidget* picture1() const { return picture1_; }
    SurfaceWidget* picture2() const { return picture2_; }
    TableGrid* grid() const { return grid_; }
    const DataKolom& record() const { return data_; }
    const std::optional<HasilHitung>& lastResult() const { return hasil_; }
    const std::filesystem::path& folder() const { return folder_; }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fitFont();
    void onFieldChanged(Field f, const QString& text);
    void showNotation();
    void message(const QString& title, const QString& text) const;
    void markField(Field f);

    NumberStyle style_;
    std::filesystem::path folder_;
    DataKolom data_;
    std::optional<HasilHitung> hasil_;
    MessageHook messageHook_;
    std::array<std::optional<std::string>, FIELD_COUNT> fieldWarnings_;
    std::vector<std::string> fileWarnings_;
    std::vector<std::string> recalcWarnings_;
    std::optional<std::string> sixthLine_;
    QPalette plainFieldPalette_;
    bool startedUp_ = false;

    std::array<QLineEdit*, FIELD_COUNT> fields_{};
    QPushButton* command1_ = nullptr;
    SurfaceWidget* picture1_ = nullptr;
    SurfaceWidget* picture2_ = nullptr;
    TableGrid* grid_ = nullptr;
};

} // namespace kolom
