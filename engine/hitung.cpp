/*
 * Builds the nominal and the reduced interaction curve of a column section. The rectangle of the
 * form goes through the layer solvers. A section without legacy layers is solved by bisection on
 * the force of its strain plane. Both routes fill a HasilHitung with data, section, derived
 * quantities and counts, then hand susunKurva three callables that solve points. That order
 * matters, because susunKurva reads those fields from the result. Points are solved in N and N·mm,
 * rows are turned to kN and kN·m afterwards, and a result with a non-finite force ends as a
 * Refusal.
 */
#include "engine/hitung.h"

#include "engine/domain.h"
#include "engine/material.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kolom {

namespace {

// The section's forces come from these inputs alone; the message names them all.
Refusal overflow() {
    return Refusal({"Hasil perhitungan melampaui jangkauan bilangan: periksa " +
                    std::string(fieldLabel(Field::b)) + ", " + std::string(fieldLabel(Field::h)) +
                    ", " + std::string(fieldLabel(Field::dia)) + ", " +
                    std::string(fieldLabel(Field::fy)) + " dan " +
                    std::string(fieldLabel(Field::fc)) + "."});
}

void requireUsable(const HasilHitung& r) {
    bool ok = std::isfinite(r.derived.Po) && std::isfinite(r.derived.Ast) &&
              std::isfinite(r.derived.rho) && std::isfinite(r.Pbatas);
    for (const KurvaRow& k : r.Kurva)
        ok = ok && std::isfinite(k.Pn) && std::isfinite(k.Mn);
    for (const SolvedPoint& p : r.points) {
        ok = ok && std::isfinite(p.solution.Cc) && std::isfinite(p.solution.c);
        for (const LayerResult& l : p.solution.layers)
            ok = ok && std::isfinite(l.regLapis) && std::isfinite(l.gayaLapis);
    }
    if (!ok)
        throw overflow();
    // The nominal curve is finite, so only a reduction factor can overflow the reduced one.
    for (const KurvaRRow& k : r.KurvaR) {
        if (!std::isfinite(k.phiPn) || !std::isfinite(k.phiMn)) {
            // The factor of larger magnitude is the one blamed: with 0.65 for phiKolom and 0.9 for
            // phiBalok the message names phiBalok, and a tie names phiKolom.
            const Field factor = std::fabs(r.data.phiKolom) >= std::fabs(r.data.phiBalok)
                                     ? Field::phiKolom
                                     : Field::phiBalok;
            throw Refusal({std::string(fieldLabel(factor)) +
                           ": terlalu besar: hasil kalinya dengan Pn atau Mn melampaui jangkauan "
                           "bilangan."});
        }
    }
}

// Puts the tension-controlled point among the rows by descending load, before the
// first row below it (never above row 2 nor below "Full tarik"), and renumbers the
// rows after it. Its layer table comes just before that of pure bending.
void insertBatasTarik(HasilHitung& r, std::vector<double>& regTarik, Solution s) {
    // Rows are compared in N, before susunKurva converts them. With loads 3000, 2400, 1200, 0,
    // −800 and a new point at 700, k passes rows 2 and 3 and stops at 4, so pure bending moves to
    // row 5. A row of equal load stays above the new one. The bound k < last keeps "Full tarik" at
    // the end.
    const int last = static_cast<int>(r.Kurva.size());
    int k = 2;
    while (k < last && !(r.Kurva[static_cast<std::size_t>(k - 1)].Pn < s.Pn))
        ++k;
    const auto at = static_cast<std::ptrdiff_t>(k - 1);
    r.Kurva.insert(r.Kurva.begin() + at, KurvaRow{s.Pn, s.Mn, "Batas tarik"});
    // The strains must take the same insertion as the rows, since φ is looked up by a shared
    // index.
    regTarik.insert(regTarik.begin() + at, s.epsT);
    for (SolvedPoint& p : r.points)
        if (p.row >= k)
            ++p.row;
    // Inserting before the last element relies on pure bending being the point solved last. s is
    // moved here, after its load, moment and strain have been read.
    r.points.insert(r.points.end() - 1, SolvedPoint{k, JenisTitik::BatasTarik, std::move(s)});
}

} // namespace

double phiLama(double P, double Pbatas, const DataKolom& d) noexcept {
    return phiBebanAksial(P, Pbatas, FaktorReduksi{d.phiKolom, d.phiBalok});
}

double phiRegangan(double epsT, const DataKolom& d) noexcept {
    return phiReganganTarik(ruleSet(d.aturan), epsT, d.fy, FaktorReduksi{d.phiKolom, d.phiBalok});
}

// The fixed five are Pn0, PnMax, balanced, pure bending and full tension. With nTambahan = 3 that
// makes 11 rows, or 12 where the rules have the tension-controlled point.
int jumlahTitik(int nTambahan, Aturan aturan) noexcept {
    return 5 + 2 * nTambahan + (ruleSet(aturan).titikBatasTarik ? 1 : 0);
}

// Looks the row up by kind, since an inserted row can shift it. A result from withoutPoints has no
// points to search and gets the row of the legacy schedule.
int barisBalans(const HasilHitung& hasil) noexcept {
    for (const SolvedPoint& p : hasil.points)
        if (p.kind == JenisTitik::Balans)
            return p.row;
    return 3 + hasil.nTambahan;
}

// Copies field by field so that the large point list is not copied first and dropped later. A
// field added to HasilHitung has to be added here too, or the copy silently keeps its default.
HasilHitung withoutPoints(const HasilHitung& hasil) {
    HasilHitung out;
    out.data = hasil.data;
    out.section = hasil.section;
    out.layers = hasil.layers;
    out.derived = hasil.derived;
    out.nTambahan = hasil.nTambahan;
    out.nTitik = hasil.nTitik;
    out.Kurva = hasil.Kurva;
    out.KurvaR = hasil.KurvaR;
    out.Pnb = hasil.Pnb;
    out.Mnb = hasil.Mnb;
    out.Pbatas = hasil.Pbatas;
    return out;
}

namespace {

// The curve's rows of a result whose data, derived quantities and counts are set: first in
// the legacy schedule (rows in N and N·mm while the points are solved, each with the strain
// of its deepest layer, which the current rules take φ from), then the tension-controlled
// point where the rules have it, then the reduced curve. cariM(P) solves the point of the
// axial load P (N), balans() the balanced point and batasTarik() the tension-controlled one.
template <class CariM, class Balans, class BatasTarik>
void susunKurva(HasilHitung& r, CariM cariM, Balans balans, BatasTarik batasTarik) {
    const DataKolom& d = r.data;
    const Derived& q = r.derived;
    const int n = r.nTambahan;
    const double rr = d.nTambahan;
    const RuleSet& rules = ruleSet(d.aturan);
    const int barisLama = 5 + 2 * n;
    r.Kurva.assign(static_cast<std::size_t>(barisLama), KurvaRow{});
    std::vector<double> regTarik(static_cast<std::size_t>(barisLama), 0);
    // Takes a row number from 1 and indexes the vector afresh at each call, so it still works
    // after an insertion has moved the storage.
    auto row = [&](int k) -> KurvaRow& { return r.Kurva[static_cast<std::size_t>(k - 1)]; };
    // Writes the row, its strain and the point from one solution, which keeps the three in step.
    // The move comes last because the two lines before it still read s.
    auto solved = [&](int k, JenisTitik kind, Solution s, const char* label) {
        row(k) = KurvaRow{s.Pn, s.Mn, label};
        regTarik[static_cast<std::size_t>(k - 1)] = s.epsT;
        r.points.push_back(SolvedPoint{k, kind, std::move(s)});
    };
    // Room for PnMax, the balanced point, 2n extras, pure bending and a possible
    // tension-controlled point.
    r.points.reserve(static_cast<std::size_t>(4 + 2 * n));

    // The first and last rows have no solved neutral axis. Infinite strains put them beyond both
    // limits of φ, so they get the compression and the tension factor outright.
    const double inf = std::numeric_limits<double>::infinity();
    row(1) = KurvaRow{q.Po, 0, "Pn0"};
    regTarik.front() = -inf; // the whole section compressed
    solved(2, JenisTitik::PnMax, cariM(q.PnMax), "PnMax dan Mn e-min");
    // The balanced point is solved ahead of the extras because its load divides the compression
    // zone from the tension zone.
    Solution b = balans();
    const double Pnb = b.Pn;
    r.Mnb = b.Mn;
    solved(3 + n, JenisTitik::Balans, std::move(b), "Kondisi Balans");
    if (n > 0) {
        // Dividing by n + 1 keeps the extras off the end points. With PnMax = 2400, Pnb = 1200 and
        // n = 2 the step is 400, giving 2000 and 1600; below balance the step is again 400, giving
        // 800 and 400.
        const double step = (q.PnMax - Pnb) / (rr + 1);
        for (int i = 1; i <= n; ++i) {
            const double P = q.PnMax - i * step;
            solved(2 + i, JenisTitik::Tekan, cariM(P), "--");
        }
        const double stepTarik = Pnb / (rr + 1);
        for (int i = 1; i <= n; ++i) {
            const double P = Pnb - i * stepTarik;
            solved(3 + n + i, JenisTitik::Tarik, cariM(P), "++");
        }
    }
    // Solved here but held back: its place can be found only once the rows down to full tension
    // are filled and pure bending is the last point.
    std::optional<Solution> tarik;
    if (rules.titikBatasTarik)
        tarik = batasTarik();
    solved(4 + 2 * n, JenisTitik::BalokMurni, cariM(0), "Balok Murni");
    // Full tension counts the steel alone, at yield; tension is negative in the curve.
    row(5 + 2 * n) = KurvaRow{-q.Ast * d.fy, 0, "Full tarik"};
    regTarik.back() = inf; // every layer in tension

    if (tarik)
        insertBatasTarik(r, regTarik, std::move(*tarik));

    // Only the rows change units, e.g. 2,400,000 N to 2400 kN. The solutions in r.points and the
    // moment r.Mnb stay in N and N·mm.
    for (KurvaRow& k : r.Kurva) {
        k.Pn = k.Pn / 1000;
        k.Mn = k.Mn / 1000000;
    }

    // The smaller of 0.1·fc·Ag and the balanced load. For fc = 25 and Ag = 160,000 mm² the first
    // is 400 kN. The balanced row is read after the conversion so that both are in kN.
    r.Pbatas = ((0.1 * d.fc) * q.Ag) / 1000;
    r.Pnb = row(barisBalans(r)).Pn;
    if (r.Pbatas > r.Pnb)
        r.Pbatas = r.Pnb;

    r.KurvaR.reserve(r.Kurva.size());
    for (std::size_t i = 0; i < r.Kurva.size(); ++i) {
        const KurvaRow& k = r.Kurva[i];
        const double phi = rules.phi == AturanPhi::ReganganTarik ? phiRegangan(regTarik[i], d)
                                                                 : phiLama(k.Pn, r.Pbatas, d);
        r.KurvaR.push_back(KurvaRRow{k.Pn * phi, k.Mn * phi, phi});
    }
    // Comes last because it also checks the reduced rows.
    requireUsable(r);
}

} // namespace

HasilHitung Hitung(const DataKolom& d) {
    // The domain check precedes any arithmetic, and its reasons are thrown together in one
    // Refusal.
    if (std::vector<std::string> reasons = checkDomain(d); !reasons.empty())
        throw Refusal(std::move(reasons));

    HasilHitung r;
    r.data = d;
    r.section = sectionOf(d);
    r.layers = r.section.layers;
    r.derived = derivedQuantities(r.section, d);
    r.nTambahan = static_cast<int>(d.nTambahan);
    r.nTitik = jumlahTitik(r.nTambahan, d.aturan);
    susunKurva(
        r,
        [&](double P) {
            // Loads come from derived quantities that may have overflowed, so a non-finite one is
            // stopped before the solver iterates on it.
            if (!std::isfinite(P))
                throw overflow();
            return iterasi_cariM(P, d, r.layers);
        },
        [&] { return Hitung_Balans(d, r.layers); }, [&] { return Hitung_BatasTarik(d, r.layers); });
    return r;
}

namespace {

// The bars grouped by height, from the compression face down: the layer tables of a
// section that has no legacy layers.
std::vector<Lapis> barisBatang(const Section& s, double top) {
    // Sorting a copy leaves the section's bar order alone and brings bars of equal height
    // together. Heights computed from angles may differ by rounding, hence the tolerance: at a
    // depth of 440 mm it is about 4.4e-7 mm. Each bar is compared with the first of its group.
    std::vector<Lapis> out;
    std::vector<Tulangan> bars = s.bars;
    std::sort(bars.begin(), bars.end(),
              [](const Tulangan& a, const Tulangan& b) { return a.y > b.y; });
    for (const Tulangan& t : bars) {
        const double y = top - t.y;
        if (!out.empty() && std::fabs(out.back().yLapis - y) <= 1e-9 * (1 + std::fabs(y)))
            out.back().AsLapis += t.As;
        else
            out.push_back(Lapis{y, t.As});
    }
    return out;
}

// The point at the depth c about x, with its layer table.
Solution titikPada(const Section& s, const DataKolom& d, const std::vector<Lapis>& layers,
                   double top, double c) {
    // Pn, Mn and the tensile strain come from the strain plane; the layer loop rebuilds the steel
    // forces for the table. c must be above zero, as the strains divide by it.
    const GayaBidang g = gayaBidang(s, d, 0, c);
    Solution out;
    out.c = c;
    out.Pn = g.Pn;
    out.Mn = g.Mnx;
    out.epsT = g.epsT;
    double steel = 0;
    for (const Lapis& l : layers) {
        LayerResult r;
        r.yLapis = l.yLapis;
        r.AsLapis = l.AsLapis;
        // Strain is linear from zero at the neutral axis. For c = 300, a layer at 440 gets 140/300
        // of the concrete strain in tension, and one at 50 gets 250/300 in compression.
        const double reg = (REGANGAN_BETON * (l.yLapis - c)) / c; // tension positive
        // The table keeps the strain as a magnitude; the sign survives in the force.
        r.regLapis = std::fabs(reg);
        r.gayaLapis = (reg < 0 ? -1 : 1) * fSteel(r.regLapis, d.fy) * l.AsLapis;
        steel += r.gayaLapis;
        out.layers.push_back(r);
    }
    // The block's force is what the plane carries beyond the steel's stresses.
    out.Cc = g.Pn + steel;
    out.y0 = top;
    return out;
}

} // namespace

HasilHitung Hitung(const Section& s, const DataKolom& input) {
    if (!s.layers.empty() && s.bentuk == Bentuk::Persegi) {
        if (s.sengkang == Sengkang::Ikat)
            return Hitung(input);
        // A spiral rectangle: its own factors and cap, on the force of its bars as placed.
        Section bare = s;
        // With its layers gone the copy fails the test above, so the second call goes on to the
        // general route instead of recursing again.
        bare.layers.clear();
        return Hitung(bare, input);
    }
    // A copy, because the factors of the input are replaced below by those of the rule set.
    DataKolom d = input;
    const RuleSet& rules = ruleSet(d.aturan);
    if (d.aturan == Aturan::Lama)
        throw Refusal({"Aturan lama hanya untuk penampang persegi dari isian; pilih "
                       "SNI 2847:2019 atau ACI 318-19 untuk penampang ini."});
    // checkDomain is not used here, since the form's dimensions are not read. The negated
    // comparisons also refuse NaN, and the separate finiteness tests refuse infinity.
    std::vector<std::string> reasons;
    if (!(d.fc > 0) || !std::isfinite(d.fc))
        reasons.push_back(std::string(fieldLabel(Field::fc)) + ": harus lebih dari 0.");
    if (!(d.fy > 0) || !std::isfinite(d.fy))
        reasons.push_back(std::string(fieldLabel(Field::fy)) + ": harus lebih dari 0.");
    if (s.bars.empty())
        reasons.push_back("Penampang: tidak ada tulangan.");
    // Whole numbers within the range make the later conversion to int exact.
    if (!(d.nTambahan >= 0 && d.nTambahan <= MAX_TAMBAHAN &&
          d.nTambahan == std::floor(d.nTambahan)))
        reasons.push_back(std::string(fieldLabel(Field::nTambahan)) +
                          ": harus bilangan bulat 0 sampai " + std::to_string(MAX_TAMBAHAN) + ".");
    if (!reasons.empty())
        throw Refusal(std::move(reasons));
    // Set before r.data is filled, because susunKurva takes φ from the data in the result.
    const FaktorReduksi f = faktorReduksiKode(rules, s.sengkang);
    d.phiKolom = f.kolom;
    d.phiBalok = f.balok;

    HasilHitung r;
    r.data = d;
    r.section = s;
    r.derived = derivedQuantities(s, d);
    const Derived& q = r.derived;
    r.nTambahan = static_cast<int>(d.nTambahan);
    const int n = r.nTambahan;
    r.nTitik = jumlahTitik(n, d.aturan);
    const double top = seratTerluar(s, 0);
    const std::vector<Lapis> layers = barisBatang(s, top);
    // back() is valid because a section without bars was refused above.
    const double deepest = layers.back().yLapis;
    // Upper end of the search for the neutral axis: for 400 × 300 the diagonal is 500 and the
    // bracket ends at 1500 mm.
    const double cTop = 3 * std::hypot(s.b, s.h);

    auto cariM = [&](double P) {
        if (!std::isfinite(P))
            throw overflow();
        // Bisection on the depth c. The lower end, c = 0, is not evaluated because the strains
        // divide by c; the test that P exceeds the full tension load stands in for it.
        const auto residual = [&](double c) { return gayaBidang(s, d, 0, c).Pn - P; };
        double lo = 0, hi = cTop;
        if (!(residual(hi) >= 0) || !(P > -q.Ast * d.fy))
            throw Refusal({"beban aksial Pn = " + fixedText(P / 1000, 1) +
                           " kN tidak mempunyai garis netral pada penampang ini."});
        // Halves the bracket until it is 1e-13 of its upper end: from 1500 mm, a root near 150
        // takes about 47 passes. The cap of 200 bounds the loop when the root lies close to zero
        // and the tolerance shrinks with it.
        int passes = 0;
        for (; passes < 200 && hi - lo > 1e-13 * hi; ++passes) {
            const double m = lo + (hi - lo) / 2;
            (residual(m) < 0 ? lo : hi) = m;
        }
        Solution out = titikPada(s, d, layers, top, lo + (hi - lo) / 2);
        out.passes = passes;
        return out;
    };

    susunKurva(
        r, cariM,
        [&] {
            // With fy = 400 and the deepest layer at 440 mm, c = 0.6 · 440 = 264 mm. The strain is
            // then set to the yield value itself, so rounding cannot shift φ.
            Solution b = titikPada(s, d, layers, top, (600 / (600 + d.fy)) * deepest);
            b.epsT = regLeleh(d.fy);
            return b;
        },
        [&] {
            // Similar triangles give the depth at which the deepest layer reaches the limit
            // strain. Storing the limit itself keeps rounding from leaving φ just short of
            // phiBalok.
            const double limit = regBatasTarik(d.fy, d.aturan);
            Solution t =
                titikPada(s, d, layers, top, (REGANGAN_BETON / (REGANGAN_BETON + limit)) * deepest);
            t.epsT = limit;
            return t;
        });
    return r;
}

} // namespace kolom
