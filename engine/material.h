#pragma once
// Material laws: the stress-block depth factor, the steel law and the concrete block.

namespace kolom {

inline constexpr double ES = 200000; // MPa, steel modulus

// Depth factor of the rectangular stress block for a concrete strength in MPa.
double Beta1(double fc) noexcept;

// Steel stress magnitude (MPa) for a strain magnitude, elastic–perfectly plastic.
double fSteel(double reg, double fy) noexcept;

struct Blok {
    double Cc = 0; // N, compression of the block, positive
    double y0 = 0; // mm, depth of that force below the compression face
};

// Block of depth a over the full width b, never deeper than the section.
Blok BlokDesakRodidize(double a, double h, double b, double fc) noexcept;

} // namespace kolom
