#pragma once
// The design boundary of a computed column and the demand/capacity ratios of one
// load against it: along the ray from the origin (constant eccentricity) and at
// constant axial load.

#include "engine/hitung.h"
#include "engine/solver.h"

#include <cstdint>
#include <optional>
#include <utility>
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
// back to M = 0. Built once per result, in time linear in the layers; a check locates its
// stretch of the boundary by an index and solves the closed form there, exact to 1e-9
// relative or better, in a time that does not grow with the layers.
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
    const HasilHitung& hasil() const noexcept { return hasil_; }

    // The boundary as a polygon of a few hundred vertices for drawing, tension end first,
    // the cap's outer end and (0, φ·PnMax) last; the checks solve the curve exactly.
    std::vector<TitikRencana> simpul() const;

private:
    // A stretch of depths in which every layer keeps its state (elastic or yielded, in
    // tension or compression, inside the block or not), the block is either growing or
    // the full depth and φ follows one formula. Nominal resultants in kN and kN·m:
    //   Pn = p0 + p1·c + pm/c,  Mn = m0 + m1·c + m2·c² + mm/c,  φ = f0 + fP·Pn + fC/c.
    // Under the current rules a layer whose bars the block's edge runs through adds the
    // closed form of a circular segment: those layers ride along with the piece.
    struct Lintas {
        std::vector<std::pair<double, double>> layers; // (yLapis mm, 0.85·fc·AsLapis N)
        double r = 0;                                  // mm, the bars' radius
        double beta = 0;
        double tengah = 0; // mm, h/2
        // A section without the form's layers: the piece is the force of the strain plane.
        bool umum = false;
    };
    struct Piece {
        double p0, p1, pm;
        double m0, m1, m2, mm;
        double f0, fP, fC;
        Lintas lintas;
    };
    // A stretch of the boundary along which the key (the angle, or the reduced axial
    // load) is monotone: a curve of one piece, or a straight join.
    struct Segment {
        double c0, c1;         // depths of the ends
        double P0, M0, P1, M1; // reduced ends, kN and kN·m
        double key0, key1;     // least and greatest key
        int piece;             // −1 for a straight join
    };
    // The segments whose key range meets each of equal buckets of the key's range.
    struct Index {
        double lo = 0;
        double perUnit = 0;
        std::vector<std::uint32_t> first; // bucket b holds items[first[b] … first[b + 1])
        std::vector<std::uint32_t> items;
        void build(const std::vector<Segment>& segments, double lo, double hi, double slack);
        template <class Visit> void visit(double key, Visit&& f) const;
    };

    void build();

    HasilHitung hasil_; // without the solved points' layer tables
    std::vector<Piece> pieces_;
    std::vector<Segment> raySegments_;   // keyed by the direction of (M, P)
    std::vector<Segment> levelSegments_; // keyed by the reduced axial load, the cap left out
    Index rayIndex_;
    Index levelIndex_;
    double levelScale_ = 0; // kN, the greatest |P| of the level segments
    struct Span {
        double lo, hi; // mm, the depths of a piece
    };
    std::vector<Span> spans_;    // of pieces_, in order of depth
    std::vector<double> bounds_; // the merged cuts, 0 and 3·h

    double capP_ = 0;
    double capM_ = 0;
    double tarikP_ = 0;
    double cMax_ = 0;
};

} // namespace kolom
