/*
 * Checks loads with their moments magnified for slenderness and writes the results as CSV, in one
 * form for a single moment and one for moments about both axes. Each form has its own check loop,
 * header, line and CSV function, and the last checkLoadsLangsing chooses between them by whether
 * the list has Muy. The capacity columns of both headers are cut from the constants of the plain
 * check. Checks and loads are paired by position, so the CSV holds good only when no load was
 * refused.
 */
#include "app/load_check_langsing.h"

#include "app/progress.h"
#include "engine/plain_number.h"
#include "engine/refusal.h"
#include "recalc/beban_langsing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kolom {

namespace {

// Tests the value and not the text, so a load that leaves an optional column blank still fills its
// place with an empty cell.
std::string asReadIfAny(const std::string& text, const std::optional<double>& v) {
    return v ? asRead(text, *v) : std::string();
}

// The place is counted from 1, so index 0 is reported as "Beban ke-1".
std::string problem(std::size_t i, const Beban& b, const std::string& reason) {
    return "Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama + "\"): " + reason;
}

} // namespace

// The optional columns appear only if the list has them. With M1 and without beta_dns the header
// begins nama,Pu,Mu,M1,Mc,delta and goes on from phiPn_C.
std::string loadCheckHeaderLangsing(const LoadList& list) {
    std::string header = "nama,Pu,Mu";
    if (list.adaM1x)
        header += ",M1";
    if (list.adaBetaDns)
        header += ",beta_dns";
    header += ",Mc,delta";
    const std::string_view capacity(LOAD_CHECK_HEADER);
    // The cut keeps the comma before phiPn_C, so none is added between the two parts.
    header += capacity.substr(capacity.find(",phiPn_C"));
    return header;
}

// The cells must follow loadCheckHeaderLangsing column by column, with the same two conditions on
// the list.
std::string loadCheckLineLangsing(const LoadList& list, const Beban& load, const CekLangsing& c) {
    std::string line = csvField(load.nama);
    // Captures line by reference: each call extends the same text, so the order of the calls is
    // the order of the columns.
    auto add = [&](const std::string& cell) { addCell(line, cell); };
    add(asRead(load.PuText, load.Pu));
    add(asRead(load.MuText, load.Mu));
    if (list.adaM1x)
        add(asReadIfAny(load.M1xText, load.M1x));
    if (list.adaBetaDns)
        add(asReadIfAny(load.betaDnsText, load.betaDns));
    // Unstable about y, the load has no magnified moment either.
    const bool stable = c.pembesaran.stabil();
    add(stable ? csvFixed(c.pembesaran.x.Mc, 2) : std::string());
    // Here delta is emptied together with Mc, so a load unstable about y alone does not show a
    // usable delta for x.
    add(stable ? csvFixed(c.pembesaran.x.delta, 3) : std::string());
    add(csvFixed(c.cek.phiPnC, 2));
    add(csvFixed(c.cek.phiMnC, 2));
    add(csvFixed(c.cek.dcRadial, 4));
    add(csvFixed(c.cek.phiMnPu, 2));
    add(csvFixed(c.cek.dcAksial, 4));
    add(c.cek.aman ? "AMAN" : "TIDAK AMAN");
    return line;
}

// Each load goes through cekLangsing by itself, and a Refusal is caught inside the loop so that
// the loads after it are still checked. A refused load leaves no entry in checks, which is then
// shorter than the list.
LoadChecksLangsing checkLoadsLangsing(const HasilHitung& hasil, const LoadList& list,
                                      const Kelangsingan& setelan) {
    // The curve is built once from the analysis and shared by all loads, since it does not depend
    // on them.
    const KurvaRencana kurva(hasil);
    LoadChecksLangsing out;
    out.checks.reserve(list.loads.size());
    TerminalProgress progress("Memeriksa beban", list.loads.size());
    for (std::size_t i = 0; i < list.loads.size(); ++i) {
        const Beban& b = list.loads[i];
        try {
            out.checks.push_back(cekLangsing(kurva, hasil.data, setelan, bebanLangsing(b)));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back(problem(i, b, reason));
        }
        progress(i + 1);
    }
    return out;
}

// The loop stops at the shorter of the two lists, so it does not read past either; an empty list
// gives the header line alone.
std::string loadCheckCsvLangsing(const LoadList& list, const std::vector<CekLangsing>& checks) {
    std::string csv = loadCheckHeaderLangsing(list) + "\n";
    for (std::size_t i = 0; i < checks.size() && i < list.loads.size(); ++i) {
        csv += loadCheckLineLangsing(list, list.loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
}

// The same loop as for one moment, but against the design surface, which is likewise built once
// before the first load.
LoadChecksLangsingBiaksial checkLoadsLangsingBiaksial(const HasilHitung& hasil,
                                                      const LoadList& list,
                                                      const Kelangsingan& setelan) {
    const PermukaanRencana permukaan(hasil);
    LoadChecksLangsingBiaksial out;
    out.checks.reserve(list.loads.size());
    TerminalProgress progress("Memeriksa beban", list.loads.size());
    for (std::size_t i = 0; i < list.loads.size(); ++i) {
        const Beban& b = list.loads[i];
        try {
            out.checks.push_back(
                cekLangsingBiaksial(permukaan, hasil.data, setelan, bebanLangsing(b)));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back(problem(i, b, reason));
        }
        progress(i + 1);
    }
    return out;
}

// Here M1y has a column of its own, and the magnified values come in pairs, both moments before
// both deltas; loadCheckLineLangsingBiaksial keeps that order.
std::string loadCheckHeaderLangsingBiaksial(const LoadList& list) {
    std::string header = "nama,Pu,Mux,Muy";
    if (list.adaM1x)
        header += ",M1x";
    if (list.adaM1y)
        header += ",M1y";
    if (list.adaBetaDns)
        header += ",beta_dns";
    header += ",Mcx,Mcy,delta_x,delta_y";
    const std::string_view capacity(LOAD_CHECK_HEADER_BIAKSIAL);
    header += capacity.substr(capacity.find(",phiPn_C"));
    return header;
}

std::string loadCheckLineLangsingBiaksial(const LoadList& list, const Beban& load,
                                          const CekLangsingBiaksial& c) {
    std::string line = csvField(load.nama);
    auto add = [&](const std::string& cell) { addCell(line, cell); };
    add(asRead(load.PuText, load.Pu));
    add(asRead(load.MuText, load.Mu));
    add(asRead(load.MuyText, load.Muy));
    if (list.adaM1x)
        add(asReadIfAny(load.M1xText, load.M1x));
    if (list.adaM1y)
        add(asReadIfAny(load.M1yText, load.M1y));
    if (list.adaBetaDns)
        add(asReadIfAny(load.betaDnsText, load.betaDns));
    // One flag for both axes: if either is unstable, Mcx and Mcy are both left empty.
    const bool stable = c.pembesaran.stabil();
    const PembesaranSumbu& x = c.pembesaran.x;
    const PembesaranSumbu& y = c.pembesaran.y;
    // An unstable load has no magnified moments about either axis.
    add(stable ? csvFixed(x.Mc, 2) : std::string());
    add(stable ? csvFixed(y.Mc, 2) : std::string());
    // The deltas are written without asking stable, so one with a finite value still shows when
    // the moments are empty. This differs from the form with one moment.
    add(csvFixed(x.delta, 3));
    add(csvFixed(y.delta, 3));
    add(csvFixed(c.cek.phiPnC, 2));
    add(csvFixed(c.cek.phiMnxC, 2));
    add(csvFixed(c.cek.phiMnyC, 2));
    add(csvFixed(c.cek.dcRadial, 4));
    add(csvFixed(c.cek.phiMnPu, 2));
    add(csvFixed(c.cek.dcMomen, 4));
    add(c.cek.aman ? "AMAN" : "TIDAK AMAN");
    return line;
}

// Row i takes its name and inputs from load i and its results from check i, so both lists must be
// in the same order with nothing left out.
std::string loadCheckCsvLangsingBiaksial(const LoadList& list,
                                         const std::vector<CekLangsingBiaksial>& checks) {
    std::string csv = loadCheckHeaderLangsingBiaksial(list) + "\n";
    for (std::size_t i = 0; i < checks.size() && i < list.loads.size(); ++i) {
        csv += loadCheckLineLangsingBiaksial(list, list.loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
}

// True for no checks at all, as in the form with one moment, so an empty list counts as safe.
bool allSafeLangsing(const std::vector<CekLangsingBiaksial>& checks) noexcept {
    return std::all_of(checks.begin(), checks.end(),
                       [](const CekLangsingBiaksial& c) { return c.cek.aman; });
}

// Told apart from the function of the same name above by its leading LoadCheckOutcome, which
// carries what the caller has gathered so far. The list's Muy column alone chooses the form, not
// the values in it: a list whose Muy are all 0 is still checked about both axes.
LoadCheckOutcome checkLoadsLangsing(LoadCheckOutcome out, const HasilHitung& hasil,
                                    const LoadList& list, const Kelangsingan& setelan) {
    if (list.adaMuy) {
        LoadChecksLangsingBiaksial biaxial = checkLoadsLangsingBiaksial(hasil, list, setelan);
        // The CSV is built before the call, even when there are problems, and its rows then do not
        // match their loads; the problems go along so that the outcome can be settled on them
        // first. Moving problems out leaves checks untouched, so the order in which the arguments
        // are evaluated does not matter.
        return checkedOutcome(std::move(out), std::move(biaxial.problems),
                              loadCheckCsvLangsingBiaksial(list, biaxial.checks),
                              allSafeLangsing(biaxial.checks));
    }
    LoadChecksLangsing checked = checkLoadsLangsing(hasil, list, setelan);
    // One unsafe load makes the whole list unsafe. The verdict is taken before the call, while
    // checked is still whole.
    const bool safe = std::all_of(checked.checks.begin(), checked.checks.end(),
                                  [](const CekLangsing& c) { return c.cek.aman; });
    return checkedOutcome(std::move(out), std::move(checked.problems),
                          loadCheckCsvLangsing(list, checked.checks), safe);
}

} // namespace kolom
