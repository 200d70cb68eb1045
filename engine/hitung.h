#pragma once
// The recalculation: layers, derived quantities, every solved point, both curves.

#include "engine/data_kolom.h"
#include "engine/section.h"
#include "engine/solver.h"

#include <string>
#include <vector>

namespace kolom {

// The rows named for the legacy rules; the current rules add the tension-controlled
// point, placed by its load, and move the rows below it down by one.
enum class JenisTitik {
    PnMax,      // row 2
    Tekan,      // compression-zone extras, rows 3 … 2 + r
    Balans,     // row 3 + r
    Tarik,      // tension-zone extras, rows 4 + r … 3 + 2r
    BalokMurni, // row 4 + 2r, pure bending
    BatasTarik, // current rules only: the deepest layer at the tension-controlled limit
};

struct SolvedPoint {
    int row = 0; // curve row, from 1
    JenisTitik kind = JenisTitik::PnMax;
    Solution solution;
};

struct KurvaRow {
    double Pn = 0; // kN
    double Mn = 0; // kN·m
    std::string label;
};

struct KurvaRRow {
    double phiPn = 0; // kN
    double phiMn = 0; // kN·m
    double phi = 0;
};

struct HasilHitung {
    DataKolom data;
    Section section;
    std::vector<Lapis> layers; // section.layers
    Derived derived;
    int nTambahan = 0;
    int nTitik = 0;
    std::vector<SolvedPoint> points; // in solving order
    std::vector<KurvaRow> Kurva;     // rows 1 … nTitik, from index 0
    std::vector<KurvaRRow> KurvaR;   // rows 1 … nTitik, from index 0
    double Pnb = 0;                  // kN, the balanced load
    double Mnb = 0;                  // N·mm, the balanced moment
    double Pbatas = 0;               // kN, used by the legacy rules only
};

// The reduction factor of a point of nominal axial load P (kN) under the legacy
// rules: phiKolom above Pbatas (kN), phiBalok at and below zero, linear between.
double phiLama(double P, double Pbatas, const DataKolom& d) noexcept;

// The reduction factor under the current rules for the net tensile strain epsT of
// the deepest layer (tension positive): phiKolom up to the yield strain, phiBalok
// from the tension-controlled limit of d.aturan on, linear in epsT between.
double phiRegangan(double epsT, const DataKolom& d) noexcept;

// The number of curve rows: 5 + 2·nTambahan, one more under the current rules.
int jumlahTitik(int nTambahan, Aturan aturan) noexcept;

// The curve row of the balanced point, from 1.
int barisBalans(const HasilHitung& hasil) noexcept;

// The result less its points in solving order: the design boundaries keep a copy, and the
// points' layer tables are the bulk of it.
HasilHitung withoutPoints(const HasilHitung& hasil);

// The whole analysis. Throws Refusal when checkDomain objects, when a load has
// no neutral axis in the bracket, or when the results overflow.
HasilHitung Hitung(const DataKolom& d);

// The analysis of any section about its x axis, with d's materials, rule set and curve
// schedule (b, h, cx, cy, dia, nx and ny of d are not read). For sectionOf(d) it is Hitung(d).
// Any other section has no legacy layers: its points are solved on the force function of
// the strain plane, their layer tables group the bars by height, and under the current rules
// its reduction factors come from the rule set for its transverse reinforcement. Throws
// Refusal under the legacy rules, which know the form's rectangle only.
HasilHitung Hitung(const Section& s, const DataKolom& d);

} // namespace kolom
