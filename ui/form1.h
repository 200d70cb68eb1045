#pragma once
// The one window: fourteen input fields, the calculate button with its stale
// marker, the diagram picture, the section thumbnail and the result grid. It
// owns the column's record and the last recalculation.

#include "draw/drawing_surface.h"
#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "report/number_format.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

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

signals:
    // A recalculation has finished and its results are shown (not emitted on a refusal).
    void recalculated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fitFont();
    void onFieldChanged(Field f, const QString& text);
    void showNotation();
    void message(const QString& title, const QString& text) const;

    NumberStyle style_;
    std::filesystem::path folder_;
    DataKolom data_;
    std::optional<HasilHitung> hasil_;
    MessageHook messageHook_;

    std::array<QLineEdit*, FIELD_COUNT> fields_{};
    QPushButton* command1_ = nullptr;
    SurfaceWidget* picture1_ = nullptr;
    SurfaceWidget* picture2_ = nullptr;
    TableGrid* grid_ = nullptr;
};

} // namespace kolom
