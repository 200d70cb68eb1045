#pragma once
// The design surface of a computed column under moments about both axes, and the
// check of one load (Pu, Mux, Muy) against it.
//
// x and y are the section's axes through the centroid of its gross outline; Mux bends
// about x with compression on the side of +y (for the form's rectangle the uniaxial Mu),
// Muy about y with compression on the side of +x. A strain plane is given by the angle of
// its neutral axis from the x axis (0: bending about x, π/2: about y) and its depth c
// from the extreme compression fibre. The surface is one continuous function of the two,
// for any section and any moment direction.

#include "engine/capacity.h"
#include "engine/hitung.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kolom {

// The check of one load. A value that does not exist is left empty.
struct CekBiaksial {
    double Pu = 0, Mux = 0, Muy = 0; // kN, kN·m, as given
    // The radial capacity point C, on the ray from the origin through the load; its
    // moments carry the load's signs.
    std::optional<double> phiPnC, phiMnxC, phiMnyC; // kN, kN·m
    std::optional<double> dcRadial;
    std::optional<double> phiMnPu; // kN·m, |φMn| at Pu in the load's moment direction
    std::optional<double> dcMomen;
    bool aman = false;
    // The strain plane of C: neutral-axis angle (rad, 0 … 2π) and depth (mm); empty
    // where C is on the cap, at the tension end or does not exist.
    std::optional<double> sudutC, cC;
};

// The check as the uniaxial lists show it: Mu and φMn at C the magnitudes of both
// moments, the constant-load ratio in dcAksial.
CekBeban ringkasan(const CekBiaksial& c);

// One point of the surface: kN, kN·m.
struct TitikPermukaan {
    double P = 0;
    double Mx = 0;
    double My = 0;
};

// One point of a meridian: the surface in one moment direction, in the plane of P and
// the moment's magnitude.
struct TitikMeridian {
    double P = 0;     // kN
    double M = 0;     // kN·m, ≥ 0
    double sudut = 0; // rad, the neutral-axis angle
    double c = 0;     // mm; 0 at the tension end
};

class PermukaanRencana {
public:
    explicit PermukaanRencana(const HasilHitung& hasil);

    // Throws Refusal naming Pu, Mux or Muy when one of them is not a finite number.
    CekBiaksial cek(double Pu, double Mux, double Muy) const;

    // The surface point of a strain plane (sudut in rad, c > 0 in mm), without the cap;
    // nominal: without φ.
    TitikPermukaan titik(double sudut, double c, bool nominal = false) const;

    // The meridian in the moment direction alpha (rad from the x axis), tension end first,
    // then the curve to its corner with the cap, then (cap, 0). The samples only draw it;
    // every check solves the surface itself.
    std::vector<TitikMeridian> meridian(double alpha, bool nominal = false) const;

    // The least |φMn| at the axial load Pu (kN) in the moment direction alpha; empty above
    // the cap or below the tension end.
    std::optional<double> momenPada(double Pu, double alpha, bool nominal = false) const;

    // The contour at Pu: n moment directions evenly round the full turn from the x axis,
    // each with its (Mx, My); empty where Pu is outside.
    std::vector<TitikPermukaan> kontur(double Pu, int n, bool nominal = false) const;

    // The mesh of the 3-D view: `levels` contours from the tension end to the cap, each
    // of `directions` points round the full turn (the first repeated last, closed).
    std::vector<std::vector<TitikPermukaan>> jaring(int levels, int directions) const;

    double phiPnMax() const noexcept { return cap_[0]; }     // kN, the cap
    double phiPnTarik() const noexcept { return tarik_[0]; } // kN, the tension end
    double PnMax() const noexcept { return cap_[1]; }        // kN, the nominal cap
    double PnTarik() const noexcept { return tarik_[1]; }    // kN, the nominal tension end
    const HasilHitung& hasil() const noexcept { return hasil_; }

private:
    // A solved plane: its angle and depth, and its surface point.
    struct Akar {
        double sudut = 0, c = 0;
        TitikPermukaan t;
        double Pn = 0; // N, nominal
    };
    // A plane with the derivatives of its surface point by the angle and by ln c.
    struct AkarTurunan {
        Akar akar;
        TitikPermukaan dSudut, dLnC;
    };
    // Equal buckets over two keys, each holding the table cells whose padded key ranges
    // meet it; the first key is a moment direction and wraps round the turn.
    struct Indeks {
        int n1 = 0, n2 = 0;
        double lo2 = 0, hi2 = 0;
        std::vector<std::uint32_t> first, items;
    };
    struct Tabel {
        std::vector<TitikPermukaan> node; // angle-major, DEPTHS per angle
        Indeks sinar;                     // by (moment direction, elevation of the scaled point)
        Indeks level;                     // by (moment direction, P)
    };

    TitikPermukaan design(const GayaBidang& g, double sudut, bool nominal) const;
    // The plane (sudut, c) with its surface point.
    Akar bidang(double sudut, double c, bool nominal) const;
    // Whether the surface has exact derivatives: φ follows the strain, or none.
    bool turunanAda(bool nominal) const noexcept;
    AkarTurunan bidangTurunan(double sudut, double c, bool nominal) const;
    double pbatas(double sudut) const;
    double sudutKe(int i) const noexcept;
    const TitikPermukaan& node(bool nominal, int i, int j) const noexcept;
    double depthAt(int i, int j) const noexcept;
    void buildNodes();
    void buildTable(bool nominal);
    // The neighbourhood search: every root of F(sudut, c) = 0 started from the cells that
    // `want` admits, solved by Newton's method in (sudut, ln c) with a line search.
    // everyCellToo: where the load's buckets hold none, every cell is looked at, for a
    // root that must exist. semua: every root, not only the first pass's.
    template <class F, class Want>
    void solveCells(const Indeks& index, double key1, double key2, bool nominal, F f, Want want,
                    std::vector<Akar>& out, bool everyCellToo, bool semua = false) const;
    // J0: a first Jacobian of f in (sudut, ln c), or by differences where none. Where the
    // passes close in on one of the roots `known`, they stop there: empty, with `again` set.
    template <class F>
    std::optional<Akar> newton(double sudut, double c, bool nominal, F f,
                               const double* J0 = nullptr, std::span<const Akar> known = {},
                               bool* again = nullptr) const;
    // Damped least squares (Levenberg–Marquardt) where Newton's method stalls.
    template <class F> std::optional<Akar> teredam(double sudut, double c, bool nominal, F f) const;
    // The roots along one fixed angle, where the section is symmetric about it.
    template <class F> void solveRow(int i, bool nominal, F f, std::vector<Akar>& out) const;
    std::optional<double> momenPadaTerlipat(double Pu, double alpha, bool nominal) const;
    // Every crossing of the contour at Pu in the direction alpha, moments ≥ 0 in rising
    // order, the cells where Newton's method stalled tried too (the least crossing, and a count
    // of them, may be one of theirs); none above the cap or below the tension end.
    struct Silang {
        double M = 0; // kN·m, the moment in the direction
        Akar akar;    // its plane; none (c = 0) where the contour closes to a point
    };
    std::optional<std::vector<Silang>> momenLevel(double Pu, double alpha, bool nominal) const;

    HasilHitung hasil_;        // without the solved points' layer tables
    bool simetri_ = false;     // mirror-symmetric about both axes: moments fold into one quarter
    double cap_[2] = {0, 0};   // design, nominal (kN)
    double tarik_[2] = {0, 0}; // design, nominal (kN)
    double pScale_ = 1, mScale_ = 1;
    double cornerMin_ = 0, cornerMax_ = 0; // kN·m, the moments of the rows' corners
    double cLo_ = 0, cTop_ = 0;
    std::vector<double> cMax_;   // per angle: where Pn reaches PnMax
    std::vector<double> fraksi_; // the depths of a row as fractions of its cMax
    Tabel tabel_[2];             // design, nominal
};

} // namespace kolom
