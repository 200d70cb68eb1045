#pragma once
// Section model: the concrete outline, the bars, the legacy steel layers of the form's
// rectangle and the quantities derived from them.

#include "engine/data_kolom.h"

#include <vector>

namespace kolom {

// π as the analysis uses it: fifteen significant digits, not the double nearest π.
inline constexpr double PI = 3.14159265358979;

// Area of one bar of diameter d (mm → mm²).
double LuasTul(double d) noexcept;

struct Lapis {
    double yLapis = 0;  // depth of the bar centres below the compression face, mm
    double AsLapis = 0; // total steel area of the layer, mm²
};

// Layers 1 … ny, stored from index 0. Expects ny to be a whole number from 2 to MAX_LAPIS.
std::vector<Lapis> LayerTul_Rodidize(const DataKolom& d);

// One bar: its centre from the centroid of the gross outline, its area and diameter.
struct Tulangan {
    double x = 0;   // mm
    double y = 0;   // mm; for the form's rectangle the face of layer 1 is at y = h/2
    double As = 0;  // mm²
    double dia = 0; // mm; the circle whose part inside the stress block displaces concrete
};

enum class Bentuk {
    Persegi, // the form's rectangle
    Bulat,   // a circle of diameter D
    Poligon, // a simple polygon, convex or not
};

struct Titik2 {
    double x = 0; // mm
    double y = 0; // mm
    friend bool operator==(const Titik2&, const Titik2&) = default;
};

// The section as every part of the analysis sees it: the outline and the bars, both
// about the centroid of the gross outline, which every moment is taken about.
struct Section {
    Bentuk bentuk = Bentuk::Persegi;
    double b = 0; // mm, the extent along x (a circle: D)
    double h = 0; // mm, the extent along y (a circle: D)
    double D = 0; // mm, a circle's diameter; 0 for polygons
    // The polygon counter-clockwise (the rectangle's four corners from (−b/2, −h/2));
    // empty for a circle.
    std::vector<Titik2> outline;
    // The form's rectangle: column by column from x = −b/2, each column from y = −h/2 up.
    std::vector<Tulangan> bars;
    // The legacy layers that the uniaxial tables sum over in their own order: the form's
    // rectangle only, empty for every other section.
    std::vector<Lapis> layers;
    Sengkang sengkang = Sengkang::Ikat;
    // Mirror symmetries of outline and bars together, which let a check fold a moment's
    // sign: simetriX under y → −y (Mnx changes sign), simetriY under x → −x (Mny does).
    bool simetriX = false;
    bool simetriY = false;
};

// The section of the inputs: nx bars on each face of width b, ny bars along each face
// of depth h, cx and cy to the bar centres. Expects the counts checkDomain accepts; the
// bars alone follow any finite counts from 2 (a count that is not whole places no bar
// on its far face), which the drawings of typed inputs rely on.
Section sectionOf(const DataKolom& d);

// The area and moments of a polygon (either orientation: counter-clockwise gives positive
// values) about the origin.
struct MomenPoligon {
    double luas = 0; // mm², signed
    double sx = 0;   // mm³, Σ x·dA
    double sy = 0;   // mm³, Σ y·dA
    double ix = 0;   // mm⁴, Σ y²·dA
    double iy = 0;   // mm⁴, Σ x²·dA
};
MomenPoligon momenPoligon(const std::vector<Titik2>& p) noexcept;

// Properties of the gross outline about its centroid, and of the bars.
struct SifatPenampang {
    double Ag = 0;  // mm²
    double Ast = 0; // mm², the bars' areas summed
    double Ix = 0;  // mm⁴, about the x axis through the centroid
    double Iy = 0;  // mm⁴
    double rx = 0;  // mm, radius of gyration for bending about x: √(Ix/Ag)
    double ry = 0;  // mm
};

SifatPenampang sifatPenampang(const Section& s) noexcept;

struct Derived {
    double Ag = 0;    // mm²
    double nTul = 0;  // bar count
    double Ast = 0;   // mm²
    double rho = 0;   // percent
    double Po = 0;    // N
    double PnMax = 0; // N
};

Derived derivedQuantities(const DataKolom& d) noexcept;
// The same quantities with the bars counted in the section; equal to the above for
// sectionOf(d). Any other section takes Ag and Ast from its geometry, and PnMax from the
// rule set's factor for its transverse reinforcement.
Derived derivedQuantities(const Section& s, const DataKolom& d) noexcept;

} // namespace kolom
