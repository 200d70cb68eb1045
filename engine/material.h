#pragma once
// Material laws: the stress-block depth factor, the steel law and the concrete block.

#include "engine/aturan.h"

namespace kolom {

inline constexpr double ES = 200000; // MPa, steel modulus

// Depth factor of the rectangular stress block for a concrete strength in MPa,
// under the legacy rules: 0.85 up to 30 MPa, 0.65 above 58 MPa.
double Beta1(double fc) noexcept;

// The depth factor under a rule set; the current codes step down from 28 MPa
// and reach 0.65 at 55 MPa.
double Beta1(double fc, Aturan aturan) noexcept;

// Yield strain of the steel, fy/Es.
double regLeleh(double fy) noexcept;

// Net tensile strain from which a section is tension-controlled under a current
// rule set: 0.005 (SNI 2847:2019) or fy/Es + 0.003 (ACI 318-19). The legacy rules
// have no such limit; they get the SNI value.
double regBatasTarik(double fy, Aturan aturan) noexcept;

// Steel stress magnitude (MPa) for a strain magnitude, elastic–perfectly plastic.
double fSteel(double reg, double fy) noexcept;

struct Blok {
    double Cc = 0; // N, compression of the block, positive
    double y0 = 0; // mm, depth of that force below the compression face
};

// Block of depth a over the full width b, never deeper than the section.
Blok BlokDesakRodidize(double a, double h, double b, double fc) noexcept;

} // namespace kolom
