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

Derived derivedQuantities(const DataKolom& d) noexcept {
    Derived q;
    q.Ag = d.b * d.h;
    q.nTul = 2 * d.nx + 2 * (d.ny - 2);
    q.Ast = ((q.nTul * 0.25) * PI) * (d.dia * d.dia);
    q.rho = (q.Ast / q.Ag) * 100;
    q.Po = 0.85 * d.fc * (q.Ag - q.Ast) + q.Ast * d.fy;
    q.PnMax = 0.8 * q.Po;
    return q;
}

} // namespace kolom
