#include "app/load_check_langsing.h"

#include "engine/plain_number.h"
#include "engine/refusal.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kolom {

namespace {

std::string fixed(const std::optional<double>& v, int decimals) {
    if (!v || !std::isfinite(*v))
        return {};
    std::string s = fixedText(*v, decimals);
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string asRead(const std::string& text, const std::optional<double>& v) {
    if (!v)
        return {};
    return text.empty() ? shortestText(*v) : text;
}

BebanLangsing slender(const Beban& b) {
    BebanLangsing l;
    l.Pu = b.Pu;
    l.Mux = b.Mu;
    l.M1x = b.M1x;
    l.betaDns = b.betaDns;
    return l;
}

} // namespace

std::string loadCheckHeaderLangsing(const LoadList& list) {
    std::string header = "nama,Pu,Mu";
    if (list.adaM1x)
        header += ",M1";
    if (list.adaBetaDns)
        header += ",beta_dns";
    header += ",Mc,delta";
    const std::string_view capacity(LOAD_CHECK_HEADER);
    header += capacity.substr(capacity.find(",phiPn_C"));
    return header;
}

std::string loadCheckLineLangsing(const LoadList& list, const Beban& load, const CekLangsing& c) {
    std::string line = csvField(load.nama);
    auto add = [&](const std::string& cell) {
        line += ',';
        line += cell;
    };
    add(load.PuText.empty() ? shortestText(load.Pu) : load.PuText);
    add(load.MuText.empty() ? shortestText(load.Mu) : load.MuText);
    if (list.adaM1x)
        add(asRead(load.M1xText, load.M1x));
    if (list.adaBetaDns)
        add(asRead(load.betaDnsText, load.betaDns));
    add(fixed(c.pembesaran.x.Mc, 2));
    add(fixed(c.pembesaran.x.delta, 3));
    add(fixed(c.cek.phiPnC, 2));
    add(fixed(c.cek.phiMnC, 2));
    add(fixed(c.cek.dcRadial, 4));
    add(fixed(c.cek.phiMnPu, 2));
    add(fixed(c.cek.dcAksial, 4));
    add(c.cek.aman ? "AMAN" : "TIDAK AMAN");
    return line;
}

LoadChecksLangsing checkLoadsLangsing(const HasilHitung& hasil, const LoadList& list,
                                      const Kelangsingan& setelan) {
    const KurvaRencana kurva(hasil);
    LoadChecksLangsing out;
    out.checks.reserve(list.loads.size());
    for (std::size_t i = 0; i < list.loads.size(); ++i) {
        const Beban& b = list.loads[i];
        try {
            out.checks.push_back(cekLangsing(kurva, hasil.data, setelan, slender(b)));
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.problems.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
        }
    }
    return out;
}

std::string loadCheckCsvLangsing(const LoadList& list, const std::vector<CekLangsing>& checks) {
    std::string csv = loadCheckHeaderLangsing(list) + "\n";
    for (std::size_t i = 0; i < checks.size() && i < list.loads.size(); ++i) {
        csv += loadCheckLineLangsing(list, list.loads[i], checks[i]);
        csv += '\n';
    }
    return csv;
}

LoadCheckOutcome checkLoadsLangsing(LoadCheckOutcome out, const HasilHitung& hasil,
                                    const LoadList& list, const Kelangsingan& setelan) {
    LoadChecksLangsing checked = checkLoadsLangsing(hasil, list, setelan);
    if (!checked.problems.empty()) {
        out.exitCode = 1;
        out.messages = std::move(checked.problems);
        return out;
    }
    out.csv = loadCheckCsvLangsing(list, checked.checks);
    const bool safe = std::all_of(checked.checks.begin(), checked.checks.end(),
                                  [](const CekLangsing& c) { return c.cek.aman; });
    out.exitCode = safe ? 0 : 3;
    return out;
}

} // namespace kolom
