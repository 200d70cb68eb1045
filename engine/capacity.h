#pragma once
// The design boundary of a computed column and the demand/capacity ratios of one
// load against it: along the ray from the origin (constant eccentricity) and at
// constant axial load.

#include "engine/hitung.h"
#include "engine/solver.h"

#include <optional>
#include <vector>

namespace kolom {

// The reduction factor of a boundary point with the resultants r, as the reduced
// curve gives its rows: from the axial load under the legacy rules, from the net
// tensile strain r.epsT (so from the neutral-axis depth) under the current rules.
// Every boundary point takes its φ from here.
double phiTitik(const Resultant& r, const HasilHitung& hasil) noexcept;

// One point of the design boundary: neutral-axis depth and the reduced resultants.
struct TitikRencana {
    double c = 0;     // mm; 0 stands for full tension
    double phiPn = 0; // kN, compression positive
    double phiMn = 0; // kN·m
};

// The check of one load. A value that does not exist is left empty.
struct CekBeban {
    double Pu = 0; // kN, as given
    double Mu = 0; // kN·m, as given (its magnitude is checked)
    // The radial capacity point C: none at the origin or when the ray meets no boundary.
    std::optional<double> phiPnC; // kN
    std::optional<double> phiMnC; // kN·m
    std::optional<double> dcRadial;
    // The design moment at Pu: none above the cap or below the tension end.
    std::optional<double> phiMnPu; // kN·m
    std::optional<double> dcAksial;
    bool aman = false; // inside or on the boundary
};

// A radial ratio this close above 1 still counts as on the boundary: the boundary
// is solved to that accuracy.
inline constexpr double TOLERANSI_RASIO = 1e-9;

// The design boundary: from full tension along the reduced curve φ·(Pn, Mn) of every
// neutral-axis depth up to the depth where Pn reaches PnMax, then the cap at φ·PnMax
// back to M = 0. Built once per result; checks are cheap and exact to 1e-9 relative or better.
class KurvaRencana {
public:
    explicit KurvaRencana(const HasilHitung& hasil);

    // The load Pu (kN, compression positive) and Mu (kN·m). Throws Refusal naming Pu or
    // Mu when one of them is not a finite number.
    CekBeban cek(double Pu, double Mu) const;

    // The boundary point of the neutral-axis depth c > 0 (mm), without the cap.
    TitikRencana titik(double c) const noexcept;

    double phiPnMax() const noexcept { return capP_; }     // kN, the cap level
    double phiMnMax() const noexcept { return capM_; }     // kN·m, the cap's outer end
    double phiPnTarik() const noexcept { return tarikP_; } // kN, the tension end
    double cMax() const noexcept { return cMax_; }         // mm, where Pn reaches PnMax

    // The boundary as a polygon, tension end first, the cap's outer end and (0, φ·PnMax)
    // last; the curve between two vertices is solved exactly, the polygon only guides.
    std::vector<TitikRencana> simpul() const;

private:
    struct Vertex {
        double c;
        double P; // kN
        double M; // kN·m
        double theta;
        bool curveToNext; // the boundary to the next vertex is the curve, not a straight join
    };
    struct Run {
        std::size_t first;
        std::size_t last; // inclusive
        bool rising;
    };
    struct Crossing {
        double P;
        double M;
    };

    void build();
    std::vector<Run> runsOf(std::size_t count, double Vertex::*key) const;
    template <class Side> std::optional<Crossing> crossing(std::size_t k, Side side) const;
    std::optional<Crossing> rayCrossing(std::size_t k, double dM, double dP) const;
    std::optional<Crossing> levelCrossing(std::size_t k, double Pu) const;
    static std::optional<std::size_t> segmentIn(const std::vector<Vertex>& v, const Run& run,
                                                double Vertex::*key, double value);

    HasilHitung hasil_; // without the solved points' layer tables
    std::vector<Vertex> v_;
    std::size_t curveCount_ = 0; // vertices 0 … curveCount_ − 1 are the curve; then the cap top
    std::vector<Run> thetaRuns_;
    std::vector<Run> pRuns_;
    double capP_ = 0;
    double capM_ = 0;
    double tarikP_ = 0;
    double cMax_ = 0;
};

} // namespace kolom
