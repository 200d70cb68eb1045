#pragma once
// The interaction diagram: moment across, axial load up, both curves, the
// point numbers, the guide lines and the external load.

#include "draw/drawing_surface.h"
#include "engine/capacity.h"
#include "engine/hitung.h"

#include <string>
#include <utility>
#include <vector>

namespace kolom {

// Draws from the result's curve tables (kN, kN·m) and its Pu and Mu.
void Plot_KurvaINT(DrawingSurface& picture1, const HasilHitung& hasil);

// One listed load as the diagram marks it.
struct TandaBeban {
    TandaBeban() = default;
    TandaBeban(double pu, double mu, bool safe, std::string name = {})
        : Pu(pu), Mu(mu), aman(safe), nama(std::move(name)) {}
    double Pu = 0; // kN
    double Mu = 0; // kN·m; drawn at its magnitude
    bool aman = true;
    std::string nama; // shown beside its arrow when the load lies beyond the frame
};

// The frame of a diagram in user units: the moment from −0.05·dM to Mmax + 0.05·dM, the
// axial load from Pmin − 0.05·dP to Pmax + 0.05·dP.
struct BingkaiDiagram {
    double Pmax = 0;
    double Pmin = 0;
    double Mmax = 0;
    double dP = 1;
    double dM = 1;
};

// How far listed loads may widen the frame beyond the curve's own extent, in that extent
// on each side: a magnified moment of 1e15 kN·m would otherwise shrink the curve to a line.
inline constexpr double LIPAT_BINGKAI = 1;

// The curve's frame widened to cover the loads (and the point (Mu, Pu) when given), at
// most LIPAT_BINGKAI of the curve's extent each way.
BingkaiDiagram bingkaiDenganBeban(const BingkaiDiagram& kurva, const std::vector<TandaBeban>& loads,
                                  const TandaBeban* luar = nullptr);

// The loads as crosses in the colour of their verdict; a load beyond the frame as an arrow at
// its edge pointing towards it, with its name. No loads, no drawing call.
void Plot_Tanda(DrawingSurface& picture1, const BingkaiDiagram& bingkai,
                const std::vector<TandaBeban>& loads);

inline constexpr Rgb WARNA_AMAN{0, 140, 0};
inline constexpr Rgb WARNA_TIDAK_AMAN{230, 0, 0};

// The listed loads as small crosses over the diagram that Plot_KurvaBeban drew for the
// same result and loads, in the colour of their verdict. No loads, no drawing call.
void Plot_Beban(DrawingSurface& picture1, const HasilHitung& hasil,
                const std::vector<TandaBeban>& loads);

// The diagram with listed loads, the boundary of their verdicts (kurva, of the same result)
// and the loads: the frame covers the curve, the loads and the form's own within
// LIPAT_BINGKAI (bingkaiDenganBeban); the thick line
// is the design boundary itself, on which every safe load lies inside and every unsafe one
// outside (garisRencana). No loads: Plot_KurvaINT alone. `checked`, when given, holds the
// loads' checks against kurva already made, in the same order, so that none is made twice.
void Plot_KurvaBeban(DrawingSurface& picture1, const HasilHitung& hasil, const KurvaRencana& kurva,
                     const std::vector<TandaBeban>& loads,
                     const std::vector<CekBeban>* checked = nullptr);

} // namespace kolom
