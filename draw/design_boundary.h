#pragma once
// The design boundary as the diagram draws it beside checked loads.

#include "engine/capacity.h"

#include <vector>

namespace kolom {

struct TitikGaris {
    double M = 0; // kN·m
    double P = 0; // kN
};

// A load's ratio is measured to its capacity point: within this band about 1 the line
// passes through that point itself.
inline constexpr double PITA_TITIK_KAPASITAS = 0.05;

// The boundary of KurvaRencana as a line, tension end first and (0, φ·PnMax) last.
// Its vertices are exact boundary points, added until no chord strays from the curve by
// more than 1e-4 of the extent (dM, dP, the curve's own) at its midpoint. The capacity
// point of every check whose radial ratio lies within PITA_TITIK_KAPASITAS of 1 is a
// vertex too, so that along such a load's ray the line crosses where its verdict does:
// a safe load lies inside or on it, an unsafe one outside. Farther loads are farther
// from the line than it strays from the curve.
std::vector<TitikGaris> garisRencana(const KurvaRencana& kurva, double dM, double dP,
                                     const std::vector<CekBeban>& checks);

} // namespace kolom
