#include "engine/section.h"

namespace kolom {

double LuasTul(double d) noexcept {
    const double r = d / 2;
    return (r * r) * PI;
}

std::vector<Lapis> LayerTul_Rodidize(const DataKolom& d) {
    const int ny = static_cast<int>(d.ny);
    const double s = (d.h - 2 * d.cy) / (d.ny - 1);
    const double bar = LuasTul(d.dia);
    std::vector<Lapis> layers(static_cast<std::size_t>(ny));
    for (int i = 1; i <= ny; ++i) {
        Lapis& l = layers[static_cast<std::size_t>(i - 1)];
        l.yLapis = d.cy + (i - 1) * s;
        l.AsLapis = (i == 1 || i == ny) ? bar * d.nx : 2 * bar;
    }
    return layers;
}

Section sectionOf(const DataKolom& d) {
    Section s;
    s.b = d.b;
    s.h = d.h;
    s.layers = LayerTul_Rodidize(d);
    const int nx = static_cast<int>(d.nx);
    const double bar = LuasTul(d.dia);
    const double sx = (d.b - 2 * d.cx) / (d.nx - 1);
    const double left = d.cx - d.b / 2;
    const double right = (d.b - d.cx) - d.b / 2;
    s.bars.reserve(static_cast<std::size_t>(2 * nx + 2 * (static_cast<int>(s.layers.size()) - 2)));
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        const double y = d.h / 2 - s.layers[i].yLapis;
        if (i == 0 || i + 1 == s.layers.size()) {
            for (int j = 1; j <= nx; ++j)
                s.bars.push_back(Tulangan{j == nx ? right : left + (j - 1) * sx, y, bar});
        } else {
            s.bars.push_back(Tulangan{left, y, bar});
            s.bars.push_back(Tulangan{right, y, bar});
        }
    }
    return s;
}

Derived derivedQuantities(const DataKolom& d) noexcept {
    Derived q;
    q.Ag = d.b * d.h;
    q.nTul = 2 * d.nx + 2 * (d.ny - 2);
    q.Ast = ((q.nTul * 0.25) * PI) * (d.dia * d.dia);
    q.rho = (q.Ast / q.Ag) * 100;
    q.Po = 0.85 * d.fc * (q.Ag - q.Ast) + q.Ast * d.fy;
    q.PnMax = ruleSet(d.aturan).faktorPnMax * q.Po;
    return q;
}

} // namespace kolom
