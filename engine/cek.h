#pragma once
// One checker per computed column: every load, uniaxial or biaxial, plain or slender, goes
// through `periksa` and comes back as one result. The choice of boundary is made here only.

#include "engine/beban.h"
#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/hitung.h"
#include "engine/kelangsingan.h"

#include <memory>
#include <optional>

namespace kolom {

struct HasilCek {
    // The check of the moments checked: cek.Pu, cek.Mux and cek.Muy are the magnified
    // moments of a slender column's stable load, else the load's own. A load checked on the
    // uniaxial boundary has φMny = 0 at C and no strain plane.
    CekBiaksial cek;
    // Where the column is slender; out of line, so that a plain check stays small.
    std::shared_ptr<const PembesaranBeban> pembesaran;
    bool padaKurva = false; // on the uniaxial boundary, not the surface
};

// The check as the uniaxial lists show it. On the uniaxial boundary these are that
// boundary's own values to the bit, Mu signed as checked.
CekBeban ringkasan(const HasilCek& h);

class Pemeriksa {
public:
    // kelangsingan: the moments are magnified where it is aktif. biaksial: the list has
    // moments about both axes, so y is magnified as x is (its minimum moment too, for a
    // load with Muy = 0); else only the stability about y is asked.
    explicit Pemeriksa(const HasilHitung& hasil, std::optional<Kelangsingan> kelangsingan = {},
                       bool biaksial = true);
    // The same taking the result over, without a copy of it.
    explicit Pemeriksa(HasilHitung&& hasil, std::optional<Kelangsingan> kelangsingan = {},
                       bool biaksial = true);

    // A checker of other slenderness settings sharing this one's boundaries.
    Pemeriksa dengan(std::optional<Kelangsingan> kelangsingan, bool biaksial = true) const;

    // Throws Refusal when a value of the load is not finite, or when the magnification
    // refuses it.
    HasilCek periksa(const Load& beban) const;

    // Whether a load of these moments goes to the uniaxial boundary: Muy = 0 on a section
    // mirror-symmetric about y, and a negative Mux only where it is about x too.
    bool keKurva(double Mux, double Muy) const noexcept {
        return Muy == 0 && simetriY_ && (Mux >= 0 || simetriX_);
    }

    // Built on first use, once, and safe to share between threads.
    const KurvaRencana& kurva() const;
    const PermukaanRencana& permukaan() const;
    std::shared_ptr<const PermukaanRencana> permukaanBersama() const;

    const HasilHitung& hasil() const noexcept;
    const std::optional<Kelangsingan>& kelangsingan() const noexcept { return langsing_; }

private:
    struct Batas;
    std::shared_ptr<Batas> batas_;
    std::optional<Kelangsingan> langsing_; // only when aktif
    bool biaksial_ = true;
    bool simetriX_ = false, simetriY_ = false; // the section's mirrors
};

} // namespace kolom
