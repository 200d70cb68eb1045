#pragma once
// The design surface of a computed column under moments about both axes, and the
// check of one load (Pu, Mux, Muy) against it.
//
// x runs along b and y along h, origin at the centre; Mux bends about x with
// compression on a face of width b (the uniaxial Mu), Muy about y. By double symmetry
// only |Mux| and |Muy| count. A strain plane is given by the angle of its neutral axis
// from the x axis (0: bending about x, π/2: about y) and its depth c from the extreme
// compression fibre.

#include "engine/capacity.h"
#include "engine/hitung.h"

#include <optional>
#include <vector>

namespace kolom {

struct Jejak; // a plane on a traced curve of the surface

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
    // The strain plane of C: neutral-axis angle (rad, 0 … π/2) and depth (mm); empty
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

    // The meridian in the moment direction alpha (rad, 0 … π/2), tension end first,
    // then the curve to its corner with the cap, then (cap, 0). The samples only
    // guide; every check solves between them.
    std::vector<TitikMeridian> meridian(double alpha, bool nominal = false) const;

    // |φMn| at the axial load Pu (kN) in the moment direction alpha; empty above the cap
    // or below the tension end.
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
    struct Eval {
        double c;
        double sudut;
        double P;
        double M;
        double s; // the side value whose sign change is sought
    };
    struct Meridian {
        double alpha;
        std::vector<TitikMeridian> curve; // tension end … corner
        std::vector<double> jump;         // per cell: mm² of bars whose displaced concrete steps
    };

    // The surface point, and the nominal axial load (kN) of the same plane.
    TitikPermukaan point(double sudut, double c, bool nominal, double* Pn = nullptr) const;
    // The surface point of a plane whose forces are g.
    TitikPermukaan design(const GayaBidang& g, double sudut, bool nominal) const;
    // The angles at depth c between which the moment turns past alpha, with their forces;
    // w is the weight of hi in the point whose moment points along alpha.
    struct AngleBracket {
        double lo = 0, hi = 0, w = 0;
        GayaBidang glo, ghi;
    };
    AngleBracket angleBracket(double alpha, double c, double guess, double window) const;
    // The meridian point at depth c the share w of the way from the plane of forces g0 at
    // angle t0 to that of g1 at t1, its moment taken along alpha.
    TitikMeridian between(const GayaBidang& g0, double t0, const GayaBidang& g1, double t1,
                          double w, double alpha, double c, bool nominal) const;
    // The neutral-axis angle at depth c whose moment points along alpha, from a guess.
    double angleFor(double alpha, double c, double guess, double window = 0.08) const;
    // The point at depth c whose moment points along alpha, with a first guess of the angle.
    TitikMeridian along(double alpha, double c, double guess, bool nominal, double* Pn = nullptr,
                        double window = 0.08) const;
    TitikMeridian corner(double alpha, bool nominal) const;
    // The corner solved by depth between the stored meridian's samples, as on the axes.
    TitikMeridian cornerByDepth(double alpha, bool nominal) const;
    // The last stored depth of m below the cap at alpha (0 < alpha < π/2) and the meridian
    // point there; j = 0 where there is none.
    struct TopSample {
        std::size_t j = 0;
        TitikMeridian t;
    };
    TopSample topSample(const Meridian& m, double alpha, bool nominal) const;
    // The corner of the nominal corner plane (sudut, c) whose nominal moment along alpha
    // is Mn (kN·m).
    TitikMeridian cornerPoint(double sudut, double c, double Mn, bool nominal) const;
    // The corner reached from the meridian point `from` below the cap by following the
    // curve of the planes whose moment points along alpha (0 < alpha < π/2); empty where
    // the curve is lost. path, if given: the curve's points on the way, the corner last.
    std::optional<TitikMeridian> traceCorner(double alpha, const TitikMeridian& from, bool nominal,
                                             std::vector<Jejak>* path = nullptr) const;
    Meridian build(double alpha, bool nominal) const;
    // The stored meridian nearest to alpha.
    const Meridian& nearest(double alpha, bool nominal) const;
    // Every crossing of the side value along the meridian at alpha. jumpScale: how much
    // the side value may change per mm² of bars whose displaced concrete steps. The cells
    // are first chosen by the stored meridian nearest to alpha; `every` looks at each cell
    // at alpha itself, for where the stored one leads astray.
    template <class Side>
    std::vector<Eval> crossings(double alpha, bool nominal, Side side, double jumpScale,
                                bool every = false) const;
    // kN per mm² of displaced concrete.
    double jumpForce() const noexcept { return (0.85 * hasil_.data.fc) / 1000; }
    double pbatas(double sudut) const;

    HasilHitung hasil_; // without the solved points' layer tables
    double transisi_ = 0;
    double cTop_ = 0;
    double cap_[2] = {0, 0};   // design, nominal (kN)
    double tarik_[2] = {0, 0}; // design, nominal (kN)
    std::vector<double> depths_;
    std::vector<Meridian> meridians_[2];
};

} // namespace kolom
