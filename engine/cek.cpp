#include "engine/cek.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

namespace kolom {

struct Pemeriksa::Batas {
    HasilHitung hasil; // without the solved points' layer tables
    std::once_flag kurvaSekali, permukaanSekali;
    std::unique_ptr<const KurvaRencana> kurva;
    // Set once the curve is built: a check reads it without the once flag's call.
    std::atomic<const KurvaRencana*> kurvaSiap{nullptr};
    std::shared_ptr<const PermukaanRencana> permukaan;
};

namespace {

// The uniaxial boundary's check in the surface's terms: the moments at C carry the load's
// sign, as the surface gives them.
void dariKurva(CekBiaksial& c, const CekBeban& k, double Mux) {
    c.Pu = k.Pu;
    c.Mux = Mux;
    c.Muy = 0;
    c.phiPnC = k.phiPnC;
    if (k.phiMnC) {
        c.phiMnxC = Mux < 0 && *k.phiMnC != 0 ? -*k.phiMnC : *k.phiMnC;
        c.phiMnyC = 0.0;
    }
    c.dcRadial = k.dcRadial;
    c.phiMnPu = k.phiMnPu;
    c.dcMomen = k.dcAksial;
    c.aman = k.aman;
}

} // namespace

CekBeban ringkasan(const HasilCek& h) {
    CekBeban c = ringkasan(h.cek);
    if (h.cek.Muy == 0)
        c.Mu = h.cek.Mux;
    return c;
}

Pemeriksa::Pemeriksa(const HasilHitung& hasil, std::optional<Kelangsingan> kelangsingan,
                     bool biaksial)
    : Pemeriksa(withoutPoints(hasil), std::move(kelangsingan), biaksial) {}

Pemeriksa::Pemeriksa(HasilHitung&& hasil, std::optional<Kelangsingan> kelangsingan, bool biaksial)
    : batas_(std::make_shared<Batas>()), biaksial_(biaksial) {
    batas_->hasil = std::move(hasil);
    batas_->hasil.points = {}; // the solved points' layer tables are the bulk of it
    // The uniaxial boundary checks |Mu|: a section without the mirror about x bends
    // differently either way.
    simetriX_ = batas_->hasil.section.simetriX;
    simetriY_ = batas_->hasil.section.simetriY;
    if (kelangsingan && kelangsingan->aktif)
        langsing_ = kelangsingan;
}

Pemeriksa Pemeriksa::dengan(std::optional<Kelangsingan> kelangsingan, bool biaksial) const {
    Pemeriksa p = *this;
    p.langsing_ = kelangsingan && kelangsingan->aktif ? kelangsingan : std::nullopt;
    p.biaksial_ = biaksial;
    return p;
}

const HasilHitung& Pemeriksa::hasil() const noexcept {
    return batas_->hasil;
}

const KurvaRencana& Pemeriksa::kurva() const {
    Batas& b = *batas_;
    if (const KurvaRencana* k = b.kurvaSiap.load(std::memory_order_acquire))
        return *k;
    std::call_once(b.kurvaSekali, [&] {
        b.kurva = std::make_unique<KurvaRencana>(b.hasil);
        b.kurvaSiap.store(b.kurva.get(), std::memory_order_release);
    });
    return *b.kurva;
}

std::shared_ptr<const PermukaanRencana> Pemeriksa::permukaanBersama() const {
    Batas& b = *batas_;
    std::call_once(b.permukaanSekali,
                   [&] { b.permukaan = std::make_shared<const PermukaanRencana>(b.hasil); });
    return b.permukaan;
}

const PermukaanRencana& Pemeriksa::permukaan() const {
    Batas& b = *batas_;
    std::call_once(b.permukaanSekali,
                   [&] { b.permukaan = std::make_shared<const PermukaanRencana>(b.hasil); });
    return *b.permukaan;
}

HasilCek Pemeriksa::periksa(const Load& b) const {
    HasilCek out;
    auto cek = [&](CekBiaksial& c, double Pu, double Mux, double Muy) {
        out.padaKurva = keKurva(Mux, Muy);
        if (out.padaKurva)
            dariKurva(c, kurva().cek(Pu, Mux), Mux);
        else
            c = permukaan().cek(Pu, Mux, Muy);
    };
    if (!langsing_) {
        cek(out.cek, b.Pu, b.Mux, b.Muy);
        return out;
    }
    auto besar = std::make_shared<const PembesaranBeban>(
        perbesarBeban(*langsing_, batas_->hasil.section, batas_->hasil.data, b, biaksial_));
    const PembesaranBeban& m = *besar;
    out.pembesaran = std::move(besar);
    if (m.stabil()) {
        // Without moments about both axes y's Mc is no moment of the load.
        cek(out.cek, b.Pu, *m.x.Mc, biaksial_ ? *m.y.Mc : 0.0);
        return out;
    }
    // A load that buckles is unsafe: it keeps only the design moment at Pu.
    CekBiaksial first;
    cek(first, b.Pu, b.Mux, b.Muy);
    out.cek = tidakStabil(b, first.phiMnPu);
    return out;
}

} // namespace kolom
