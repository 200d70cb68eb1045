#pragma once
// The window's state in one place, read by every view: what is open (the single column of
// the working folder, or a project folder and its chosen row), the inputs (the record, the
// section when it is not the form's rectangle, the slenderness settings), the chosen load,
// the results with the design boundary and surface they give, and the one undo stack every
// edit goes through. The load list's rows stay in its model, which reads the rest from here.

#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/cek.h"
#include "engine/data_kolom.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"
#include "engine/section.h"

#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <filesystem>
#include <memory>
#include <optional>

class QUndoStack;

namespace kolom {

class Dokumen final : public QObject {
    Q_OBJECT
public:
    // The edits that can be undone, the oldest dropped beyond it.
    static constexpr int UNDO_LIMIT = 100;

    explicit Dokumen(QObject* parent = nullptr);
    ~Dokumen() override;

    // The single column's folder; opening one forgets what could be undone.
    const std::filesystem::path& folder() const noexcept { return folder_; }
    void bukaFolder(std::filesystem::path folder);
    // A project folder opened beside the single column, and its chosen row (the column's
    // index in the project). Opening one forgets what could be undone.
    const std::optional<std::filesystem::path>& proyek() const noexcept { return proyek_; }
    void bukaProyek(std::filesystem::path folder);
    std::optional<std::size_t> barisProyek() const noexcept { return barisProyek_; }
    void pilihBarisProyek(std::optional<std::size_t> row);

    // The record as the fields hold it; only the form writes it, as the user types.
    const DataKolom& data() const noexcept { return data_; }
    DataKolom& data() noexcept { return data_; }
    // The section of the next recalculation when it is not the form's rectangle.
    const std::optional<Section>& penampang() const noexcept { return penampang_; }
    void setPenampang(std::optional<Section> s);
    const Kelangsingan& kelangsingan() const noexcept { return kelangsingan_; }
    void setKelangsingan(const Kelangsingan& setelan);

    // The last recalculation; its checker, with the design boundary and surface it makes
    // when first asked for, is shared with the workers that check loads.
    const std::optional<HasilHitung>& hasil() const noexcept { return hasil_; }
    void setHasil(HasilHitung hasil);
    std::shared_ptr<const Pemeriksa> pemeriksa() const;
    std::shared_ptr<const KurvaRencana> kurva() const;
    std::shared_ptr<const PermukaanRencana> permukaan() const;

    // The load list's row chosen in its dialog; -1 for none.
    int bebanDipilih() const noexcept { return bebanDipilih_; }
    void pilihBeban(int row);

    // Every edit of the inputs and of the load list, to undo and redo.
    QUndoStack* undoStack() const noexcept { return undo_; }
    // Pushes an edit; a field's edit still being typed is taken first, so that the order of
    // the stack is the order of the edits.
    void catat(QUndoCommand* command);
    // Marks what the files now hold as the state without unsaved changes.
    void tandaiTersimpan();

signals:
    // Emitted before a command is pushed: a view with an edit in progress takes it now.
    void akanMencatat();
    void dibuka();
    void proyekChanged();
    void penampangChanged();
    void kelangsinganChanged();
    void hasilChanged();
    void bebanDipilihChanged(int row);

private:
    std::filesystem::path folder_;
    std::optional<std::filesystem::path> proyek_;
    std::optional<std::size_t> barisProyek_;
    DataKolom data_;
    std::optional<Section> penampang_;
    Kelangsingan kelangsingan_;
    std::optional<HasilHitung> hasil_;
    mutable std::shared_ptr<const Pemeriksa> pemeriksa_;
    int bebanDipilih_ = -1;
    QUndoStack* undo_ = nullptr;
    bool mencatat_ = false;
};

// An edit whose undo and redo run the same function with the value before and after it.
template <class T, class Apply> class PerintahNilai final : public QUndoCommand {
public:
    PerintahNilai(const QString& text, T before, T after, Apply apply)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
          apply_(std::move(apply)) {}
    void redo() override { apply_(after_); }
    void undo() override { apply_(before_); }

private:
    T before_;
    T after_;
    Apply apply_;
};

template <class T, class Apply>
QUndoCommand* perintahNilai(const QString& text, T before, T after, Apply apply) {
    return new PerintahNilai<T, Apply>(text, std::move(before), std::move(after), std::move(apply));
}

} // namespace kolom
