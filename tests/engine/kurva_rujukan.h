#pragma once
// The load check as it was first built, kept as the reference of the constant-cost one:
// the boundary sampled at a few hundred depths, each check bracketing its crossing
// along the monotone runs of the samples and refining it by regula falsi on the layer sums.

#include "engine/capacity.h"

#include <optional>
#include <vector>

namespace kolom::testing {

// The design boundary: from full tension along the reduced curve φ·(Pn, Mn) of every
// neutral-axis depth up to the depth where Pn reaches PnMax, then the cap at φ·PnMax
// back to M = 0. Built once per result; checks are cheap and exact to 1e-9 relative or better.
class KurvaRujukan {
public:
    explicit KurvaRujukan(const HasilHitung& hasil);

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

} // namespace kolom::testing
