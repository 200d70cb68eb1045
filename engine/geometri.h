#pragma once
// Builders and checks of sections other than the form's rectangle: a circle with bars on a
// ring, a polygon with explicit bars. Every builder puts the outline's centroid at the origin.

#include "engine/section.h"

#include <string>
#include <vector>

namespace kolom {

// A circle of diameter D with n bars of diameter dia on a ring whose radius is
// D/2 − selimut (selimut from the face to the bar centres); the first bar on +x, the rest
// counter-clockwise at equal angles.
Section sectionBulat(double D, double selimut, double dia, int n, Sengkang sengkang);

// A bar as given in a table: its centre (mm) and diameter (mm).
struct BatangDiberikan {
    double x = 0;
    double y = 0;
    double dia = 0;
};

// A polygon of the given vertices (mm, either orientation) with the given bars, both in the
// same coordinates; the result is turned counter-clockwise and moved so that the outline's
// centroid is the origin. Expects a valid polygon: see periksaPoligon.
Section sectionPoligon(const std::vector<Titik2>& titik, const std::vector<BatangDiberikan>& batang,
                       Sengkang sengkang);

// The section with its bars replaced by the given ones, centres in mm from the outline's
// centroid; the legacy layers go, and the mirror symmetries are found again.
Section gantiBatang(Section s, const std::vector<BatangDiberikan>& batang);

// Why a polygon cannot be a section, in Indonesian, one message per fault: fewer than three
// vertices, a zero area, an outline that crosses itself. Empty when it can.
std::vector<std::string> periksaPoligon(const std::vector<Titik2>& titik);

// Why the bars of a section cannot stand, in Indonesian: a bar (named by its number from 1)
// whose circle leaves the outline, two bars whose circles overlap, a bar of no size.
std::vector<std::string> periksaBatang(const Section& s);

// What an engineer should be told of a sound section, in Indonesian: fewer than 6 bars with
// a spiral or 4 with ties, a reinforcement ratio outside 1–8 %.
std::vector<std::string> peringatanPenampang(const Section& s);

} // namespace kolom
