#include "ui/dokumen.h"

#include <QUndoStack>

namespace kolom {

Dokumen::Dokumen(QObject* parent) : QObject(parent), undo_(new QUndoStack(this)) {
    // A long session keeps the last edits only: every command holds its values, a whole
    // opened load list among them.
    undo_->setUndoLimit(UNDO_LIMIT);
}

Dokumen::~Dokumen() = default;

void Dokumen::bukaFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    undo_->clear();
    emit dibuka();
}

void Dokumen::bukaProyek(std::filesystem::path folder) {
    proyek_ = std::move(folder);
    barisProyek_.reset();
    undo_->clear();
    emit proyekChanged();
}

void Dokumen::pilihBarisProyek(std::optional<std::size_t> row) {
    if (row == barisProyek_)
        return;
    barisProyek_ = row;
    emit proyekChanged();
}

void Dokumen::setPenampang(std::optional<Section> s) {
    penampang_ = std::move(s);
    emit penampangChanged();
}

void Dokumen::setKelangsingan(const Kelangsingan& setelan) {
    kelangsingan_ = setelan;
    emit kelangsinganChanged();
}

void Dokumen::setHasil(HasilHitung hasil) {
    hasil_ = std::move(hasil);
    pemeriksa_.reset();
    emit hasilChanged();
}

std::shared_ptr<const Pemeriksa> Dokumen::pemeriksa() const {
    if (!pemeriksa_ && hasil_)
        pemeriksa_ = std::make_shared<const Pemeriksa>(*hasil_);
    return pemeriksa_;
}

std::shared_ptr<const KurvaRencana> Dokumen::kurva() const {
    const std::shared_ptr<const Pemeriksa> p = pemeriksa();
    if (!p)
        return nullptr;
    // Owned by the checker: whoever holds the curve holds the checker.
    return std::shared_ptr<const KurvaRencana>(p, &p->kurva());
}

std::shared_ptr<const PermukaanRencana> Dokumen::permukaan() const {
    const std::shared_ptr<const Pemeriksa> p = pemeriksa();
    return p ? p->permukaanBersama() : nullptr;
}

void Dokumen::pilihBeban(int row) {
    if (row == bebanDipilih_)
        return;
    bebanDipilih_ = row;
    emit bebanDipilihChanged(row);
}

void Dokumen::catat(QUndoCommand* command) {
    // A field's edit taken here pushes its own command first.
    if (!mencatat_) {
        mencatat_ = true;
        emit akanMencatat();
        mencatat_ = false;
    }
    undo_->push(command);
}

void Dokumen::tandaiTersimpan() {
    undo_->setClean();
}

} // namespace kolom
