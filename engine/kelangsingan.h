#pragma once
// Slender columns: the member's own second-order moments (P-δ) by moment magnification
// of a column braced against sidesway, per bending axis, before the load check.
//
// Axis x is the axis the section bends about today (parallel to the width): its
// moment is Mux, its dimension h. Axis y is across it: moment Muy, dimension b.

#include "engine/beban.h"
#include "engine/biaxial.h"
#include "engine/capacity.h"
#include "engine/data_kolom.h"

#include <optional>
#include <string>

namespace kolom {

struct Kelangsingan {
    bool aktif = false;
    double lu = 0;   // mm, unsupported length
    double kx = 1.0; // effective length factor for bending about x
    double ky = 1.0;
    // A column that sways in a direction keeps the end moments of the frame analysis.
    bool bergoyangX = false;
    bool bergoyangY = false;
    double betaDns = 0.6; // sustained share of the factored axial load
    enum class RumusEI {
        A, // 0.4·Ec·Ig / (1 + βdns)
        B, // (0.2·Ec·Ig + Es·Ise) / (1 + βdns)
    } ei = RumusEI::A;

    friend bool operator==(const Kelangsingan&, const Kelangsingan&) = default;
};

// Why a value cannot be a setting, in Indonesian, or empty when it can.
std::optional<std::string> salahLu(double lu);
std::optional<std::string> salahK(double k);
std::optional<std::string> salahBetaDns(double betaDns);

enum class Sumbu { X, Y };

// What a column has about one axis, whatever the load.
struct SumbuKolom {
    double dimensi = 0; // mm: h about x, b about y
    double r = 0;       // mm, 0.3·dimensi
    double k = 1;
    double klr = 0; // k·lu/r
    double Ig = 0;  // mm⁴, of the gross concrete section
    double Ise = 0; // mm⁴, of the bars about the section's centroid
    bool bergoyang = false;
};

SumbuKolom sumbuKolom(const Kelangsingan& s, const DataKolom& d, Sumbu sumbu);
// The same from the section's geometry: the form's rectangle as above; a circle with
// r = 0.25·D; any other outline with r = √(Ig/Ag) about the axis. Ise of the bars as placed,
// dimensi the outline's extent across the axis.
SumbuKolom sumbuKolom(const Kelangsingan& s, const Section& section, const DataKolom& d,
                      Sumbu sumbu);

// Ec = 4700·√fc (MPa).
double modulusBeton(double fc) noexcept;

// EIeff (N·mm²) of the chosen formula.
double kekakuanEfektif(const Kelangsingan& s, const SumbuKolom& a, double fc,
                       double betaDns) noexcept;

// Pc = π²·EIeff / (k·lu)² in kN, for k·lu > 0.
double bebanKritis(const Kelangsingan& s, const SumbuKolom& a, double fc, double betaDns) noexcept;

// k·lu/r up to which slenderness is neglected: min(34 + 12·M1/M2, 40), with M1/M2
// signed negative for single curvature; 22 when there is no ratio (equal end moments
// in single curvature).
double batasKelangsingan(std::optional<double> rasioM1M2) noexcept;

// The magnification of one load about one axis.
struct PembesaranSumbu {
    double M2 = 0;               // kN·m, the larger end moment as given
    std::optional<double> rasio; // M1/|M2| as used; empty without M1
    double batas = 22;
    bool bergoyang = false;
    bool diperbesar = false; // neither neglected nor swaying
    // Where magnified:
    double M2min = 0; // kN·m, Pu·(15 + 0.03·d)
    bool minimumMenentukan = false;
    double EI = 0; // N·mm²
    double Pc = 0; // kN
    double Cm = 1;
    bool stabil = true;          // Pu < 0.75·Pc
    std::optional<double> delta; // at least 1; empty when unstable; 1 when not magnified
    std::optional<double> Mc;    // kN·m, signed as M2; empty when unstable
};

// Throws Refusal when Pu, M2 or M1 is not finite, when |M1| exceeds |M2|, or when
// βdns is outside 0 … 1.
PembesaranSumbu perbesarSumbu(const Kelangsingan& s, const DataKolom& d, Sumbu sumbu, double Pu,
                              double M2, std::optional<double> M1, double betaDns);
// The same for the column's axis a (from sumbuKolom) and the concrete strength fc (MPa).
PembesaranSumbu perbesarSumbu(const Kelangsingan& s, const SumbuKolom& a, double fc, Sumbu sumbu,
                              double Pu, double M2, std::optional<double> M1, double betaDns);

struct PembesaranBeban {
    PembesaranSumbu x, y;
    bool stabil() const noexcept { return x.stabil && y.stabil; }
};

// Both axes; a uniaxial load (biaksial false) is magnified about x only, and y holds its
// stability about y with no moment (its Mc is not a moment of the load).
PembesaranBeban perbesarBeban(const Kelangsingan& s, const DataKolom& d, const Load& b,
                              bool biaksial);
// The same for any section, with d's materials.
PembesaranBeban perbesarBeban(const Kelangsingan& s, const Section& section, const DataKolom& d,
                              const Load& b, bool biaksial);

// The window's load list still checks slender loads on a boundary it chose itself, with the
// two below; everything else goes through `Pemeriksa` (engine/cek.h), which also chooses.
//
// The uniaxial check of a load with the magnified moment: the check of (Pu, Mcx) against
// the boundary of the column d (its section is the boundary's). A load unstable about either
// axis is unsafe: it keeps only
// the design moment at Pu.
struct CekLangsing {
    PembesaranBeban pembesaran;
    CekBeban cek;
};
CekLangsing cekLangsing(const KurvaRencana& kurva, const DataKolom& d, const Kelangsingan& s,
                        const Load& b);

// The biaxial check of a load with Mux and Muy magnified separately: the check of
// (Pu, Mcx, Mcy) against the design surface of the column d, whose section is the surface's.
// An unstable load is
// unsafe: it keeps only the design moment at Pu in the direction of the given moments.
struct CekLangsingBiaksial {
    PembesaranBeban pembesaran;
    CekBiaksial cek;
};
CekLangsingBiaksial cekLangsingBiaksial(const PermukaanRencana& permukaan, const DataKolom& d,
                                        const Kelangsingan& s, const Load& b);

// The check of a load that buckles: unsafe, keeping only the design moment at Pu of its own
// moments.
CekBiaksial tidakStabil(const Load& b, std::optional<double> phiMnPu);

} // namespace kolom
