#include "app/load_check_langsing.h"

#include "engine/plain_number.h"
#include "engine/refusal.h"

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

LoadCheckOutcome checkLoadsLangsing(LoadCheckOutcome out, const HasilHitung& hasil,
                                    const LoadList& list, const Kelangsingan& setelan) {
    const KurvaRencana kurva(hasil);
    std::string csv = loadCheckHeaderLangsing(list) + "\n";
    bool safe = true;
    for (std::size_t i = 0; i < list.loads.size(); ++i) {
        const Beban& b = list.loads[i];
        try {
            const CekLangsing c = cekLangsing(kurva, hasil.data, setelan, slender(b));
            csv += loadCheckLineLangsing(list, b, c);
            csv += '\n';
            safe = safe && c.cek.aman;
        } catch (const Refusal& e) {
            for (const std::string& reason : e.reasons())
                out.messages.push_back("Beban ke-" + std::to_string(i + 1) + " (\"" + b.nama +
                                       "\"): " + reason);
        }
    }
    if (!out.messages.empty()) {
        out.exitCode = 1;
        return out;
    }
    out.csv = std::move(csv);
    out.exitCode = safe ? 0 : 3;
    return out;
}

} // namespace kolom
